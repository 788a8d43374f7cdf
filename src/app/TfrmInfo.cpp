/*
 * Runs the about window: a fixed-size dialog showing the logo, the maker, and the product's web
 * page and mail address. It has two links, each a bold underlined label with an icon, drawn navy.
 * Each turns to the hover colour while the mouse is over either part, and a click hands the mail
 * link or the web page to the shared MakerLinks helpers.
 */
#include "app/TfrmInfo.h"

#include "app/MakerLinks.h"
#include "media/Resources.h"
#include "platform/AppContext.h"
#include "platform/Product.h"
#include "ui_TfrmInfo.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"

TfrmInfo::TfrmInfo(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmInfo>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui_->imgLogo->setPixmap(QPixmap(QString::fromLatin1(res::kLogo)));
    ui_->imgMail->setPixmap(QPixmap(res::icon("mail")));
    ui_->imgSito->setPixmap(QPixmap(res::icon("web")));
    ui_->lblAutore->setText(QString::fromLatin1(product::kMaker));
    ui_->lblIndirizzi->setText(QString::fromLatin1(product::kWebPage) + QLatin1Char('\n') +
                               QString::fromLatin1(product::kEmail));
    for (QLabel* link : {ui_->lblMail, ui_->lblSito}) {
        QFont font = link->font();
        font.setBold(true);
        font.setUnderline(true);
        link->setFont(font);
    }
    // Label and icon both get the filter and the pointing cursor, so either one works as the link.
    for (QLabel* w : {ui_->lblMail, ui_->imgMail, ui_->lblSito, ui_->imgSito}) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
    paintLink(ui_->lblMail, false);
    paintLink(ui_->lblSito, false);
    connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmInfo::~TfrmInfo() = default;

void TfrmInfo::lblMailClick() {
    sendMailToMaker(ctx_);
}

void TfrmInfo::lblSitoClick() {
    openMakerWebPage(ctx_);
}

void TfrmInfo::paintLink(QLabel* link, bool hover) {
    colours::paintText(link, hover ? colours::kHover : colours::kNavy);
}

bool TfrmInfo::eventFilter(QObject* watched, QEvent* event) {
    QLabel* link = nullptr;
    // An icon is mapped to its label, so hovering the icon recolours the label's text.
    if (watched == ui_->lblMail || watched == ui_->imgMail)
        link = ui_->lblMail;
    else if (watched == ui_->lblSito || watched == ui_->imgSito)
        link = ui_->lblSito;
    if (!link)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        paintLink(link, true);
        break;
    case QEvent::Leave:
        paintLink(link, false);
        break;
    case QEvent::MouseButtonPress:
        return true; // so that the release comes to the link too
    case QEvent::MouseButtonRelease:
        // A release that CommandBar::isClick does not accept passes on to the default handling.
        if (!CommandBar::isClick(watched, event))
            break;
        // link is captured by value and compared with the mail label to pick between mail and web
        // page.
        ctx_.runCommand([this, link] {
            if (link == ui_->lblMail)
                lblMailClick();
            else
                lblSitoClick();
        });
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
