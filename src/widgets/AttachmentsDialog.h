#pragma once
// The attachments dialog shared by the destinations and calendar cards: up to three files,
// each with a description, opened by the desktop. It stores nothing itself: it is filled from
// its owner's card and, on "Applica e chiudi", hands the six values back to it.
#include "platform/Cp1252.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class AttachmentsDialog;
}

struct Attachment {
    QString file;
    QString description;
    bool operator==(const Attachment&) const = default;
};
using Attachments = std::array<Attachment, 3>;

// The attachments as fields of a card, captioned as the dialog shows them, for the
// Windows-1252 check before they are kept or stored.
std::vector<cp1252::LabelledText> attachmentFields(const Attachments& values);

// The refusal for a card's fields and attachments that Windows-1252 cannot hold as typed;
// empty when the card can be stored.
QString cardRefusal(std::vector<cp1252::LabelledText> fields, const Attachments& values);

// A card window's hidden labels lblFile01..03 and lblDesc01..03: the card's attachments,
// trimmed, as the dialog left them.
struct AttachmentLabels {
    std::array<QLabel*, 3> files;
    std::array<QLabel*, 3> descriptions;
    Attachments values() const;
    void set(const Attachments& values) const;
};

class AttachmentsDialog : public QDialog {
    Q_OBJECT
public:
    ~AttachmentsDialog() override;

    // Trimmed, as the fields show them.
    Attachments attachments() const;

    // slot is 0..2.
    void cmdSfogliaClick(int slot);
    void cmdApriClick(int slot);
    void cmdApplicaClick();

protected:
    // The owner's values are shown trimmed.
    AttachmentsDialog(AppContext& ctx, const Attachments& current, QWidget* owner);
    // "Applica e chiudi": the owner takes the trimmed values. Closing otherwise changes nothing.
    virtual void applyAttachments(const Attachments& values) = 0;

private:
    struct Slot {
        QLineEdit* file;
        QLineEdit* description;
        QPushButton* browse;
        QPushButton* open;
    };
    AppContext& ctx_;
    std::unique_ptr<Ui::AttachmentsDialog> ui_;
    std::array<Slot, 3> slots_;
};
