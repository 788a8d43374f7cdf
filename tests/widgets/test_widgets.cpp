/*
 * Checks the shared widget helpers on real Qt widgets: focus colours from
 * fields::highlightOnFocus, fields that refuse typing or take Enter, CommandBar's hover, mouse,
 * keyboard and tab-order handling, and CentredWindow's scrolling and centring. Tests that move
 * focus first show the window and wait until it is active, because focus changes need an active
 * window. TestApp supplies the context that CommandBar reports to, and its recorded messages are
 * read back to check errors. Events are sent straight to the widgets through
 * QApplication::sendEvent or QTest.
 */
#include "TestDoubles.h"
#include "widgets/CentredWindow.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"
#include "widgets/FieldBehaviour.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

namespace {

// Base is the background role a line edit paints, which highlightOnFocus is expected to change.
QColor base(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}
// WindowText is the label text colour, which CommandBar switches between the command colour and
// kHover.
QColor ink(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

// An Enter type needs a QEnterEvent; any other type is sent as a buttonless mouse event at (1, 1).
// Tests use this to hover commands and move over the background.
void send(QWidget* w, QEvent::Type type) {
    if (type == QEvent::Enter) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(w, &e);
    } else {
        QMouseEvent e(type, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// A card window whose one group, with a field in its far corner, is larger than 800 x 600.
class WideWindow : public CentredWindow {
public:
    // The group is 1200 x 900, and the corner field spans 1080..1180 by 860..884 inside it. In an
    // 800 x 600 window both scroll bars are needed, and focusing the field has to scroll far in
    // both directions.
    WideWindow() : group(new QWidget(this)), corner(new QLineEdit(group)) {
        group->setMinimumSize(1200, 900);
        corner->setGeometry(1080, 860, 100, 24);
        addCentredGroup(group);
    }
    // Searches only the window's direct children, so a scroll bar nested deeper is not picked;
    // returns nullptr if there is no bar of that orientation.
    QScrollBar* bar(Qt::Orientation o) const {
        for (QScrollBar* b : findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (b->orientation() == o)
                return b;
        return nullptr;
    }
    QWidget* group;
    QLineEdit* corner;
};

} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // Each field keeps its own colour while unfocused and takes kFocus while focused; moving focus
    // away restores its own colour.
    void focusColours() {
        QWidget window;
        auto* a = new QLineEdit(&window);
        auto* b = new QLineEdit(&window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(a);
        window.layout()->addWidget(b);
        fields::highlightOnFocus(a, colours::kSkyBlue);
        fields::highlightOnFocus(b, colours::kMoneyGreen);
        window.show();
        // Without an active window setFocus would send no focus event and the colours would not
        // change.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        a->setFocus();
        QCOMPARE(base(a), colours::kFocus);
        QCOMPARE(base(b), colours::kMoneyGreen);
        b->setFocus();
        QCOMPARE(base(a), colours::kSkyBlue);
        QCOMPARE(base(b), colours::kFocus);
    }

    // Drawn, not read back: a dialog with a style sheet whose flags are set after it (as every
    // fixed-size dialog does) polishes its children again and once dropped their palette colours.
    void coloursSurviveTheWindowStyleSheet() {
        TestApp app;
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("dialog"));
        dialog.setStyleSheet(QStringLiteral("QDialog#dialog { background: #C0C0C0; }"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* focused = new QLineEdit(&dialog);
        auto* field = new QLineEdit(&dialog);
        auto* image = new QLabel(&dialog);
        auto* caption = new QLabel(QStringLiteral("Salva Salva Salva"), &dialog);
        for (QWidget* w : {static_cast<QWidget*>(focused), static_cast<QWidget*>(field),
                           static_cast<QWidget*>(image), static_cast<QWidget*>(caption)})
            layout->addWidget(w);
        // The flags are set after the style sheet and the children, the order the comment above
        // describes.
        dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                              Qt::WindowCloseButtonHint);
        // The list form gives both fields the same unfocused colour.
        fields::highlightOnFocus({focused, field}, colours::kMoneyGreen);
        CommandBar bar(app.context(), nullptr, colours::kNavy, &dialog);
        bar.add(image, caption, QStringLiteral(" Salva"), [] {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        focused->setFocus();

        // Grabs what the dialog actually paints over a child's rectangle, so the check sees drawn
        // pixels rather than the palette.
        const auto shot = [&](QWidget* w) {
            return dialog.grab(QRect(w->mapTo(&dialog, QPoint()), w->size())).toImage();
        };
        const QImage fieldShot = shot(field);
        // The middle pixel of the unfocused field must still show its own colour after the
        // re-polish.
        QCOMPARE(fieldShot.pixelColor(fieldShot.width() / 2, fieldShot.height() / 2),
                 colours::kMoneyGreen);
        const QImage focusedShot = shot(focused);
        QCOMPARE(focusedShot.pixelColor(focusedShot.width() / 2, focusedShot.height() / 2),
                 colours::kFocus);
        const QImage captionShot = shot(caption);
        int navyInk = 0; // the caption's text pixels lean to blue, not to grey
        for (int y = 0; y < captionShot.height(); ++y)
            for (int x = 0; x < captionShot.width(); ++x) {
                const QColor c = captionShot.pixelColor(x, y);
                // Grey pixels have about equal channels and count zero; a pixel counts only when
                // blue exceeds red by more than 40, as navy text does.
                navyInk += c.blue() - c.red() > 40;
            }
        QVERIFY(navyInk > 0);
    }

    // After refuseTyping, typed keys, Delete, Ctrl+V and a committed input-method string all leave
    // the text as it was, while a single Backspace empties the whole field.
    void pickerFieldRefusesTyping() {
        QLineEdit field;
        fields::refuseTyping(&field);
        field.setText(QStringLiteral("Roma, Parigi"));
        QTest::keyClicks(&field, QStringLiteral("xyz"));
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QInputMethodEvent composed; // an accented letter from a dead key or an input method
        composed.setCommitString(QStringLiteral("è"));
        QApplication::sendEvent(&field, &composed);
        QCOMPARE(field.text(), QStringLiteral("Roma, Parigi"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QVERIFY(field.text().isEmpty());
    }

    // Return and Enter each run the action once, and returnPressed never fires, so neither key
    // reaches QLineEdit's own handling.
    void enterRunsItsActionAndGoesNoFurther() {
        QLineEdit field;
        int runs = 0;
        bool returnPressed = false;
        connect(&field, &QLineEdit::returnPressed, this, [&] { returnPressed = true; });
        fields::onEnter(&field, [&] { ++runs; });
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClick(&field, Qt::Key_Enter);
        QCOMPARE(runs, 2);
        QVERIFY(!returnPressed);
    }

    // Entering a command's image or caption shows its text in the info label and lights that
    // caption in kHover while the other returns to kNavy. Moving over the background registered
    // with addBackground clears the info label and unlights the caption.
    void commandHoverAndReset() {
        TestApp app;
        QWidget window;
        auto* info = new QLabel(&window);
        auto* img1 = new QLabel(&window);
        auto* cap1 = new QLabel(QStringLiteral("Salva"), &window);
        auto* img2 = new QLabel(&window);
        auto* cap2 = new QLabel(QStringLiteral("Elimina"), &window);
        CommandBar bar(app.context(), info, colours::kNavy, &window);
        bar.add(img1, cap1, QStringLiteral(" Salva la scheda"), [] {});
        bar.add(img2, cap2, QStringLiteral(" Elimina la scheda"), [] {});
        bar.addBackground(&window);

        send(img1, QEvent::Enter);
        QCOMPARE(info->text(), QStringLiteral(" Salva la scheda"));
        QCOMPARE(ink(cap1), colours::kHover);
        QCOMPARE(ink(cap2), colours::kNavy);
        send(cap2, QEvent::Enter);
        QCOMPARE(info->text(), QStringLiteral(" Elimina la scheda"));
        QCOMPARE(ink(cap1), colours::kNavy);
        QCOMPARE(ink(cap2), colours::kHover);
        send(&window, QEvent::MouseMove);
        QVERIFY(info->text().isEmpty());
        QCOMPARE(ink(cap2), colours::kNavy);
    }

    // The action runs only on a left-button release inside the image or caption: the release at
    // (200, 200) lies outside the 40 x 40 image, and the right button is ignored, so runs stays 2.
    // The second run throws, and the exception becomes one Error message carrying its what() text.
    void commandRunsOnReleaseInsideAndReportsWhatItThrows() {
        TestApp app;
        QLabel image, caption;
        image.resize(40, 40);
        caption.resize(60, 20);
        int runs = 0;
        CommandBar bar(app.context(), nullptr, colours::kBlack, nullptr);
        bar.add(&image, &caption, QStringLiteral(" Prova"), [&] {
            if (++runs == 2)
                throw std::runtime_error("disco pieno");
        });
        QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&caption, Qt::LeftButton, {},
                            QPoint(5, 5)); // throws: reported, program goes on
        QTest::mouseRelease(&image, Qt::LeftButton, {},
                            QPoint(200, 200)); // released outside: nothing
        QTest::mouseRelease(&image, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(runs, 2);
        QCOMPARE(app.messages().all().size(), size_t(1));
        QCOMPARE(app.messages().all().front().kind, RecordedMessage::Error);
        QCOMPARE(app.messages().last(), QStringLiteral("disco pieno"));
    }

    // The image is the command's single tab stop. Focusing it lights the command as hovering does,
    // Return and Space run it, and losing focus unlights it and clears the info label.
    void commandFromTheKeyboard() {
        TestApp app;
        QWidget window;
        auto* info = new QLabel(&window);
        auto* field = new QLineEdit(&window);
        auto* image = new QLabel(&window);
        auto* caption = new QLabel(QStringLiteral("Salva"), &window);
        int runs = 0;
        CommandBar bar(app.context(), info, colours::kNavy, &window);
        bar.add(image, caption, QStringLiteral(" Salva la scheda"), [&] { ++runs; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), image);
        QCOMPARE(info->text(), QStringLiteral(" Salva la scheda"));
        QCOMPARE(ink(caption), colours::kHover);
        QTest::keyClick(image, Qt::Key_Return);
        QTest::keyClick(image, Qt::Key_Space);
        QTest::keyClick(image, Qt::Key_A); // other keys do nothing
        QCOMPARE(runs, 2);
        QTest::keyClick(image, Qt::Key_Tab); // on to the field: the command is no longer lit
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(ink(caption), colours::kNavy);
        QVERIFY(info->text().isEmpty());
        QCOMPARE(caption->focusPolicy(), Qt::NoFocus); // one stop per command
    }

    // Commands drawn above the fields still leave the first field the focus when a window opens.
    void commandsComeAfterTheFieldsInTheTabOrder() {
        TestApp app;
        QWidget window;
        auto* image = new QLabel(&window);
        auto* caption = new QLabel(QStringLiteral("Nuovo"), &window);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        CommandBar bar(app.context(), nullptr, colours::kNavy, &window);
        bar.add(image, caption, QStringLiteral(" Nuova scheda"), [] {});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), first);
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), image);
    }

    // On a screen smaller than the card the window scrolls; on a larger one it centres.
    void windowScrollsWhatDoesNotFit() {
        WideWindow w;
        // Clearing the window state keeps a maximised state from overriding the 800 x 600 size.
        w.setWindowState(Qt::WindowNoState);
        w.resize(800, 600);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QScrollBar* across = w.bar(Qt::Horizontal);
        QScrollBar* down = w.bar(Qt::Vertical);
        QVERIFY(across->isVisible() && down->isVisible());
        // Every pixel of the group can be reached.
        QCOMPARE(across->maximum(), 1200 - (800 - down->width()));
        QCOMPARE(down->maximum(), 900 - (600 - across->height()));
        across->setValue(0);
        down->setValue(0);
        QCOMPARE(w.group->pos(), QPoint(0, 0));

        // The field that takes the focus comes into view, clear of the bars.
        w.corner->clearFocus();
        w.corner->setFocus(Qt::TabFocusReason);
        const QRect field(w.corner->mapTo(&w, QPoint(0, 0)), w.corner->size());
        // The visible area ends at the left edge of the vertical bar and the top edge of the
        // horizontal bar.
        QVERIFY(QRect(0, 0, down->x(), across->y()).contains(field));

        // The wheel scrolls the window.
        down->setValue(0);
        // A delta of -120 is one notch scrolled down, aimed at a point over the corner field.
        QWheelEvent wheel(QPointF(5, 5), w.corner->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &wheel); // a field passes the wheel on to its window
        QVERIFY(down->value() > 0);
        // The group moves up by exactly the scroll value.
        QCOMPARE(w.group->y(), -down->value());

        // Room enough: no bars, the group centred again.
        w.resize(1400, 1100);
        // 1400 x 1100 is larger than the 1200 x 900 group, so both bars go away; QTRY_VERIFY polls
        // because the resize and relayout may take effect later.
        QTRY_VERIFY(!across->isVisible() && !down->isVisible());
        // centredPosition is given the frame size, not the client size.
        QCOMPARE(w.group->pos(),
                 CentredWindow::centredPosition(w.frameGeometry().size(), w.group->size()));
    }

    // Without a caption, the info text becomes the image's tooltip unchanged, blanks included.
    void iconCommandWithoutCaptionShowsATooltip() {
        TestApp app;
        QLabel image;
        CommandBar bar(app.context(), nullptr, colours::kNavy, nullptr);
        bar.add(&image, nullptr, QStringLiteral(" Guida "), [] {});
        QCOMPARE(image.toolTip(), QStringLiteral(" Guida "));
    }
};

QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
