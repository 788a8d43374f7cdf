/*
 * Runs the help window: a fixed-size dialog that shows whatever title and text a caller passes to
 * showTopic, modally through the context. The guide link, a label and its icon, is drawn white. It
 * turns to the hover colour when the mouse enters it and back to white as the mouse moves over the
 * form or the text. A click opens the file that ctx_.filePath gives for the guide.
 */
#include "app/TfrmHelpForm.h"

#include "media/Resources.h"
#include "platform/AppContext.h"
#include "ui_TfrmHelpForm.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"

#include <QDir>

TfrmHelpForm::TfrmHelpForm(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmHelpForm>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui_->imgLogo->setPixmap(QPixmap(res::kLogo));
    ui_->imgPDF->setPixmap(QPixmap(res::icon("pdf")));
    QFont link = ui_->lblPDF->font();
    link.setUnderline(true);
    ui_->lblPDF->setFont(link);
    paintLink(colours::kWhite);
    for (QWidget* w : {static_cast<QWidget*>(ui_->lblPDF), static_cast<QWidget*>(ui_->imgPDF)}) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
    // Over the form or the memo the link turns white again.
    for (QWidget* w : {static_cast<QWidget*>(this), ui_->memTopic->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmHelpForm::~TfrmHelpForm() = default;

void TfrmHelpForm::showTopic(const QString& title, const QString& text) {
    ui_->panTitle->setText(title);
    // CR LF becomes LF, so each paragraph separator shows as one empty line.
    ui_->memTopic->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Each topic opens scrolled to the top.
    ui_->memTopic->moveCursor(QTextCursor::Start);
    // The link may have been left in the hover colour when the window last closed.
    paintLink(colours::kWhite);
    ctx_.modal().run(*this);
}

QString TfrmHelpForm::title() const {
    return ui_->panTitle->text();
}
QString TfrmHelpForm::topic() const {
    return ui_->memTopic->toPlainText();
}

void TfrmHelpForm::lblPDFClick() {
    const QString guide = ctx_.filePath(QString::fromLatin1(kGuideFile));
    ctx_.openOrTell(guide, QString(),
                    desktop::cannotOpen(desktop::named(QStringLiteral("la guida"),
                                                       QDir::toNativeSeparators(guide))));
}

void TfrmHelpForm::paintLink(const QColor& colour) {
    colours::paintText(ui_->lblPDF, colour);
}

bool TfrmHelpForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter is acted on only for the link. Any mouse move over the form or the text viewport,
    // which mouse tracking reports, resets the colour.
    const bool onLink = watched == ui_->lblPDF || watched == ui_->imgPDF;
    if (onLink && event->type() == QEvent::Enter)
        paintLink(colours::kHover);
    else if (!onLink && event->type() == QEvent::MouseMove)
        paintLink(colours::kWhite);
    else if (onLink && CommandBar::isClick(watched, event)) {
        ctx_.runCommand([this] { lblPDFClick(); });
        // The click is consumed here, so the label or icon does no further handling of it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
