// The real message boxes: the text alone, no icon, one blank line between a message's parts.
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void displayText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one line") << "Attenzione: password errata."
                                  << "Attenzione: password errata.";
        // Each LF CR pair counts as one line break, so two pairs give the single blank line
        // between the parts.
        QTest::newRow("parts joined by LF CR LF CR") << "Prima.\n\r\n\rSeconda."
                                                     << "Prima.\n\nSeconda.";
        QTest::newRow("parts joined by CR LF CR LF") << "Prima.\r\n\r\nSeconda."
                                                     << "Prima.\n\nSeconda.";
        QTest::newRow("single CR LF") << "Prima.\r\nSeconda."
                                      << "Prima.\nSeconda.";
        // A CR with no LF after it counts as a line break of its own.
        QTest::newRow("lone CR") << "Prima.\rSeconda."
                                 << "Prima.\nSeconda.";
    }
    void displayText() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(QtMessages::displayText(text), shown);
    }

    void boxShowsTheTextAlone() {
        // The markup has to appear literally, which the plain-text format checked below ensures.
        const QString text = QStringLiteral("Si è verificato un errore <b>imprevisto</b>.\r\n\r\n"
                                            "Accertarsi che il pacchetto sia installato.");
        const auto box = QtMessages::makeBox(QStringLiteral("Tramonda"), text, QMessageBox::Ok);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->windowTitle(), QStringLiteral("Tramonda"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The box holds the converted text, not the raw text with its CR characters.
        QCOMPARE(box->text(), QtMessages::displayText(text));
    }

    // The three-way question as the user answers it: a button, or Escape for Annulla.
    void askAnswers_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("Sì") << "Sì" << int(Messages::Answer::Yes);
        QTest::newRow("No") << "No" << int(Messages::Answer::No);
        QTest::newRow("Annulla") << "Annulla" << int(Messages::Answer::Cancel);
        // An empty press means Escape, which has to count as Annulla.
        QTest::newRow("Escape") << "" << int(Messages::Answer::Cancel);
    }
    void askAnswers() {
        QFETCH(QString, press);
        QFETCH(int, answer);
        QStringList buttons;
        QString title;
        // A zero-delay timer fires only once an event loop runs, here the modal loop of the box
        // that ask opens. It records the box's title and buttons and then answers it, so that ask
        // can return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If no message box is active, nothing is recorded or pressed, and the title and
            // button checks below fail.
            if (!box)
                return;
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            if (press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // Buttons are found by their Italian labels, so these clicks also check the labels.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press)
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        QtMessages messages;
        const Messages::Answer got =
            messages.ask(QStringLiteral("Tramonda"),
                         QStringLiteral("Salvare le modifiche alla scheda corrente?"));
        QCOMPARE(int(got), answer);
        QCOMPARE(title, QStringLiteral("Tramonda"));
        // Sorting makes the check independent of the order in which the platform style lays out
        // the buttons.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Annulla", "No", "Sì"}));
    }

    void questionBoxShowsTheTextAlone() {
        const auto box = QtMessages::makeQuestionBox(
            QStringLiteral("Tramonda"),
            QStringLiteral("Salvare le modifiche alla scheda corrente?"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->text(), QStringLiteral("Salvare le modifiche alla scheda corrente?"));
        // Yes is the default button, so Enter answers Sì.
        QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                 box->button(QMessageBox::Yes));
    }
};

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
