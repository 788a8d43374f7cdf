#pragma once
// The destinations archive's card window: one card of "Destinazioni.db" at a time, with its
// photo and attachments; new, save, delete, navigation in card-number order, export to Word,
// web search and compaction.
#include "destinations/DestinationStore.h"
#include "widgets/AppWindows.h"
#include "widgets/AttachmentsDialog.h"
#include "widgets/CentredWindow.h"
#include "widgets/UnsavedCard.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <memory>
#include <optional>

class AppContext;
class CommandBar;
class QFrame;
class QLabel;
class QPlainTextEdit;
namespace Ui {
class TfrmDestinazioni;
}

class TfrmDestinazioni : public CentredWindow, public ArchiveReloadable {
    Q_OBJECT
public:
    explicit TfrmDestinazioni(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmDestinazioni() override;

    // What the attachments dialog and the search window read and write.
    Attachments attachments() const;
    void setAttachments(const Attachments& values);
    // Shows a stored card (the search window's choice), once the card's unsaved edits are
    // settled; a photo chosen and not saved goes with them.
    void loadCard(const DestinationCard& card);
    // The database was replaced: its connection goes and a new card is shown.
    void reloadArchives() override;

    // Commands, as the user runs them.
    void imgNuovoClick();
    void imgSalvaClick();
    void imgTrovaClick(); // "Cerca"
    void imgEsportaClick();
    void imgRiepilogoClick(); // "Cerca sul Web"
    void imgEliminaClick();
    void imgGuidaClick(); // "Allega file"
    void imgVacuumClick();
    void imgHelpClick();
    void imgZoomClick();
    void cmdFotoClick();
    void imgPrimoClick();
    void imgIndietroClick();
    void imgAvantiClick();
    void imgUltimoClick();

    // The address "Cerca sul Web" opens for a destination name.
    static QString webSearchAddress(const QString& destination);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Section {
        QFrame* group;
        QLabel* act;
        QLabel* off;
        QPlainTextEdit* memo;
    };
    std::optional<std::int64_t> position() const;
    void clearCard();
    void selectSection(size_t index);
    void showCard(const DestinationCard& card);
    void showCardIfAny(const std::optional<DestinationCard>& card);
    // The card's stored fields, its number and a pending photo; and the card as stored again.
    QStringList cardValues() const;
    void restoreCard(const QStringList& values);
    bool saveCard(); // "Salva": true when the card was stored
    // imgFoto shows the JPEG, scaled down to the box when larger; the placeholder when the
    // bytes are empty or not a JPEG it can read.
    void showPhoto(const QByteArray& jpeg);
    void showPlaceholder();
    // ";" and '"' become blanks in the fields, as they will be stored.
    void cleanFields();
    bool checkStorable();
    DestinationCard cardOnScreen() const;
    AttachmentLabels attachmentLabels() const;
    QString destination() const; // txtDestinazione, trimmed

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmDestinazioni> ui_;
    CommandBar* commands_;
    std::array<Section, 5> sections_;
    size_t currentSection_ = 0;
    DestinationStore store_;
    QByteArray photoBytes_; // the JPEG imgFoto shows; empty with the placeholder
    QImage photo_;          // the same, decoded at its real size
    UnsavedCard unsaved_;
};
