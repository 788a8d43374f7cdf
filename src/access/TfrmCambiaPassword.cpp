/*
 * Dialog that changes the stored password. OK is enabled only while all three fields hold
 * non-blank text. Its click, run through the context's runCommand, reads the store, checks the old
 * password, then checks the confirmation, and only then writes. Each non-spontaneous show clears
 * the fields. Every way of closing (success, the close button, or Esc through reject) reaches
 * closeEvent, which brings back the password window when the context has one.
 */
#include "access/TfrmCambiaPassword.h"

#include "access/Crypt.h"
#include "access/PasswordStore.h"
#include "access/TfrmPassword.h"
#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "platform/Text.h"
#include "ui_TfrmCambiaPassword.h"
#include "widgets/Colours.h"
#include "widgets/FieldBehaviour.h"

#include <QCloseEvent>

namespace {
std::string typed(const QLineEdit* field) {
    // Field text as a byte string from cp1252::fromQString, the form the store compares and
    // enciphers.
    return cp1252::fromQString(field->text());
}
bool blank(const QLineEdit* field) {
    return text::trimmed(typed(field)).empty();
}
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmCambiaPassword>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    fields::highlightOnFocus({ui_->txtPasswordOld, ui_->txtPasswordNew, ui_->txtConferma},
                             colours::kWhite);
    fields::chainEnter({ui_->txtPasswordOld, ui_->txtPasswordNew, ui_->txtConferma});
    // Enter in the last field goes to OK when it is enabled, otherwise back to the first field to
    // fill what is blank.
    fields::onEnter(ui_->txtConferma, [this] {
        if (ui_->cmdOK->isEnabled())
            ui_->cmdOK->setFocus();
        else
            ui_->txtPasswordOld->setFocus();
    });
    for (QLineEdit* f : {ui_->txtPasswordOld, ui_->txtPasswordNew, ui_->txtConferma})
        connect(f, &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldChange);
    connect(ui_->cmdOK, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdOKClick(); }); });
    connect(ui_->cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

TfrmCambiaPassword::~TfrmCambiaPassword() = default;

void TfrmCambiaPassword::fieldChange() {
    ui_->cmdOK->setEnabled(!blank(ui_->txtPasswordOld) && !blank(ui_->txtPasswordNew) &&
                           !blank(ui_->txtConferma));
}

void TfrmCambiaPassword::showFailure() {
    ctx_.messages().show(
        QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                       "modifica della password. Si consiglia di reinstallare il software."));
}

void TfrmCambiaPassword::cmdOKClick() {
    // The store is opened on every click, at the settings file's path inside the context's folder.
    PasswordStore store(ctx_.nativePath(QString::fromLatin1(PasswordStore::kFileName)));
    std::string stored;
    try {
        stored = store.read();
    } catch (const Crypt::ConversionError&) {
        // An undecipherable store stops the change before anything is compared or written.
        showFailure();
        return;
    }
    // The old password is compared after normalization, so a typed "abc " matches a stored "ABC".
    if (stored != PasswordStore::normalized(typed(ui_->txtPasswordOld))) {
        ctx_.messages().show(QStringLiteral("Attenzione: vecchia password errata."));
        ui_->txtPasswordOld->clear();
        ui_->txtPasswordOld->setFocus();
        return;
    }
    // The confirmation must match exactly, letter case included.
    if (text::trimmed(typed(ui_->txtPasswordNew)) != text::trimmed(typed(ui_->txtConferma))) {
        ctx_.messages().show(
            QStringLiteral("Attenzione: la nuova password non è stata confermata "
                           "correttamente. E' necessario reinserire entrambi i valori."));
        ui_->txtPasswordNew->clear();
        ui_->txtConferma->clear();
        ui_->txtPasswordNew->setFocus();
        return;
    }
    try {
        // write upper-cases, so "Abc" typed twice passes the case-sensitive confirmation and is
        // stored as "ABC".
        store.write(typed(ui_->txtPasswordNew));
    } catch (const IniFileError&) {
        showFailure();
        return;
    }
    ctx_.messages().show(QStringLiteral("Modifica della password avvenuta con successo."));
    // close runs closeEvent, which hands control back to the password window.
    close();
}

void TfrmCambiaPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every opening, not a window restored from the task bar.
    if (event->spontaneous())
        return;
    ui_->txtPasswordOld->clear();
    ui_->txtPasswordNew->clear();
    ui_->txtConferma->clear();
    ui_->lblMemory->clear();
    ui_->txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event) {
    ui_->lblMemory->clear();
    event->accept();
    // find returns null when no password window exists; then nothing is shown.
    if (auto* gate = ctx_.windows().find<TfrmPassword>())
        gate->showEmpty();
}

void TfrmCambiaPassword::reject() {
    // Esc is routed to close so that closeEvent runs; a bare hide would not bring the password
    // window back.
    close();
}
