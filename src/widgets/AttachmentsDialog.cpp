/*
 * Lets a card edit three attachment slots, each a file path and a description, and checks them
 * before handing them back. The constructor copies the owner's values, trimmed, into the three
 * slot rows and wires each row's browse and open buttons, with every click running through
 * ctx_.runCommand. Browsing only replaces a path and opening only uses it. Nothing reaches the
 * owner until cmdApplicaClick passes the Windows-1252 check and calls applyAttachments, after
 * which the dialog accepts. The free functions build the captioned field list used for that check.
 */
#include "widgets/AttachmentsDialog.h"

#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "ui_AttachmentsDialog.h"
#include "widgets/Colours.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>

namespace {
const QString kDialogTitle = QStringLiteral("Selezionare un file e premere Apri:");
const QString kFilter = QStringLiteral("Tutti i file (*.*)");

} // namespace

// Two entries per slot, file then description, captioned by the 1-based slot number: three slots
// give six entries, from "File allegato 1" through "File allegato 3 - Descrizione".
std::vector<cp1252::LabelledText> attachmentFields(const Attachments& values) {
    std::vector<cp1252::LabelledText> fields;
    for (size_t i = 0; i < values.size(); ++i) {
        const QString slot = QStringLiteral("File allegato %1").arg(i + 1);
        fields.push_back({slot, values[i].file});
        fields.push_back({slot + QStringLiteral(" - Descrizione"), values[i].description});
    }
    return fields;
}

// fields is taken by value, so the caller's list is left as it was; the attachment entries are
// appended after the card's own fields in the list checked.
QString cardRefusal(std::vector<cp1252::LabelledText> fields, const Attachments& values) {
    for (cp1252::LabelledText& f : attachmentFields(values))
        fields.push_back(std::move(f));
    return cp1252::refusal(fields);
}

Attachments AttachmentLabels::values() const {
    Attachments values;
    // values is a fixed array of three, so this reads all three label pairs, and every label
    // pointer must be set.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = {fields::trimmed(files[i]->text()), fields::trimmed(descriptions[i]->text())};
    return values;
}

void AttachmentLabels::set(const Attachments& values) const {
    for (size_t i = 0; i < values.size(); ++i) {
        files[i]->setText(fields::trimmed(values[i].file));
        descriptions[i]->setText(fields::trimmed(values[i].description));
    }
}

AttachmentsDialog::AttachmentsDialog(AppContext& ctx, const Attachments& current, QWidget* owner)
    : QDialog(owner), ctx_(ctx), ui_(std::make_unique<Ui::AttachmentsDialog>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Row order fixes the slot index captured by the button lambdas below: row 0 holds the ...01
    // widgets.
    slots_ = {{{ui_->txtFile01, ui_->txtDesc01, ui_->cmdSfoglia01, ui_->cmdApri01},
               {ui_->txtFile02, ui_->txtDesc02, ui_->cmdSfoglia02, ui_->cmdApri02},
               {ui_->txtFile03, ui_->txtDesc03, ui_->cmdSfoglia03, ui_->cmdApri03}}};
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots_[size_t(i)];
        QPalette red = s.file->palette();
        red.setColor(QPalette::Text, Qt::red);
        s.file->setPalette(red);
        fields::refuseTyping(s.file); // only "Sfoglia..." fills it; backspace empties it
        fields::highlightOnFocus({s.file, s.description}, colours::kMoneyGreen);
        // Connected before the text is filled in below, so a slot that opens with a path also gets
        // its open button enabled by this handler.
        connect(s.file, &QLineEdit::textChanged, this, [open = s.open](const QString& path) {
            open->setEnabled(!fields::trimmed(path).isEmpty());
        });
        connect(s.browse, &QPushButton::clicked, this,
                [this, i] { ctx_.runCommand([this, i] { cmdSfogliaClick(i); }); });
        connect(s.open, &QPushButton::clicked, this,
                [this, i] { ctx_.runCommand([this, i] { cmdApriClick(i); }); });
        s.file->setText(fields::trimmed(current[size_t(i)].file));
        s.description->setText(fields::trimmed(current[size_t(i)].description));
        // Cursor at 0 shows the start of a long path rather than its end.
        s.file->setCursorPosition(0);
        s.description->setCursorPosition(0);
    }
    connect(ui_->cmdApplica, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdApplicaClick(); }); });
}

AttachmentsDialog::~AttachmentsDialog() = default;

Attachments AttachmentsDialog::attachments() const {
    Attachments values;
    for (size_t i = 0; i < 3; ++i)
        values[i] = {fields::trimmed(slots_[i].file->text()),
                     fields::trimmed(slots_[i].description->text())};
    return values;
}

void AttachmentsDialog::cmdSfogliaClick(int slot) {
    // Start beside the slot's current file, else in the user's home: never among the archives.
    const QString current = fields::trimmed(slots_.at(size_t(slot)).file->text());
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString path = ctx_.fileDialogs().openFile(this, kDialogTitle, kFilter, folder);
    if (path.isEmpty())
        return; // cancelled: the slot keeps its file
    // setText fires textChanged, which enables this slot's open button.
    const BusyCursor busy;
    slots_.at(size_t(slot)).file->setText(QDir::toNativeSeparators(path));
}

void AttachmentsDialog::cmdApriClick(int slot) {
    const QString path = fields::trimmed(slots_.at(size_t(slot)).file->text());
    // An empty slot has nothing to open.
    if (path.isEmpty())
        return;
    ctx_.openOrTell(path, QString(),
                    desktop::cannotOpen(desktop::named(QStringLiteral("il file"), path)));
}

void AttachmentsDialog::cmdApplicaClick() {
    const Attachments values = attachments();
    // Only the six attachment entries are checked here.
    const QString refused = cp1252::refusal(attachmentFields(values));
    if (!refused.isEmpty()) {
        ctx_.messages().show(refused); // the dialog stays open with the paths as chosen
        return;
    }
    // The owner takes the values before accept closes the dialog.
    applyAttachments(values);
    accept();
}
