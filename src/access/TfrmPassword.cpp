/*
 * Login dialog. The typed text, normalized, is compared with the deciphered stored password; a
 * match emits passwordAccepted and hides the dialog, while a mismatch clears the field. The change
 * button swaps this window for the change-password window, whose closing calls showEmpty to bring
 * this one back. Closing this window ends the run through the context.
 */
#include "access/TfrmPassword.h"

#include "access/Crypt.h"
#include "access/PasswordStore.h"
#include "access/TfrmCambiaPassword.h"
#include "media/Resources.h"
#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "platform/Product.h"
#include "platform/Text.h"
#include "ui_TfrmPassword.h"
#include "widgets/Colours.h"
#include "widgets/FieldBehaviour.h"

#include <QCloseEvent>

TfrmPassword::TfrmPassword(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmPassword>()) {
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(product::kName) + QStringLiteral(" - Autenticazione"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The logo is fitted within 96 by 96 pixels, keeping its aspect ratio.
    ui_->imgLogo->setPixmap(QPixmap(QString::fromLatin1(res::kLogo)).scaled(96, 96, Qt::KeepAspectRatio,
                                                                          Qt::SmoothTransformation));

    fields::highlightOnFocus(ui_->txtPassword, colours::kWhite);
    // Enter submits only when the field is non-blank, the same rule that enables OK.
    fields::onEnter(ui_->txtPassword, [this] {
        if (!text::trimmed(cp1252::fromQString(ui_->txtPassword->text())).empty())
            ctx_.runCommand([this] { cmdOKClick(); });
    });
    connect(ui_->txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { ctx_.runCommand([this] { cmdOKClick(); }); });
    connect(ui_->btnCambiaPassword, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { btnCambiaPasswordClick(); }); });
    connect(ui_->cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

TfrmPassword::~TfrmPassword() = default;

void TfrmPassword::txtPasswordChange() {
    ui_->cmdOK->setEnabled(!text::trimmed(cp1252::fromQString(ui_->txtPassword->text())).empty());
}

void TfrmPassword::cmdOKClick() {
    PasswordStore store(ctx_.nativePath(QString::fromLatin1(PasswordStore::kFileName)));
    std::string stored;
    try {
        stored = store.read();
    } catch (const Crypt::ConversionError&) {
        // An undecipherable store leaves the window open with the field as typed.
        ctx_.messages().show(QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                            "lettura della password. Si consiglia di reinstallare il software."));
        return;
    }
    // OK and Enter need non-blank text, so an empty store (read returns empty) matches nothing
    // typed through them.
    if (stored != PasswordStore::normalized(cp1252::fromQString(ui_->txtPassword->text()))) {
        ctx_.messages().show(QStringLiteral("Attenzione: password errata."));
        ui_->txtPassword->clear();
        ui_->txtPassword->setFocus();
        return;
    }
    // The signal is emitted before hiding, so its receivers run while this window is still shown.
    emit passwordAccepted();
    hide();
}

void TfrmPassword::btnCambiaPasswordClick() {
    // When no change-password window is registered, nothing happens and this window stays open.
    if (auto* change = ctx_.windows().find<TfrmCambiaPassword>()) {
        change->show();
        hide();
    }
}

void TfrmPassword::showEmpty() {
    ui_->txtPassword->clear();
    ui_->lblMemory->clear();
    show();
    // activateWindow makes the returning window take keyboard focus.
    activateWindow();
    ui_->txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event) {
    // The password window is the run's main form: leaving it ends the run.
    event->accept();
    // Every close ends the run, including Esc, because reject is routed to close.
    ctx_.endRun();
}

void TfrmPassword::reject() { close(); }
