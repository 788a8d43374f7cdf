#pragma once
// The trip calendar: a year panel that opens a year's archive, and a card panel that shows,
// edits, saves and deletes the departures of that year ("<yyyy>.par").
#include "calendar/DepartureFile.h"
#include "widgets/AppWindows.h"
#include "widgets/AttachmentsDialog.h"
#include "widgets/CentredWindow.h"
#include "widgets/PickerCaller.h"
#include "widgets/UnsavedCard.h"

#include <QDate>
#include <memory>
#include <optional>

class AppContext;
class CommandBar;
class DepartureAlert;
class DepartureListing;
class QComboBox;
class QLabel;
class QLineEdit;
namespace Ui {
class TfrmCalendario;
}

class TfrmCalendario : public CentredWindow, public PickerCaller, public ArchiveReloadable {
    Q_OBJECT
public:
    explicit TfrmCalendario(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmCalendario() override;

    // The main window calls this before every showing: each visit starts at the year panel.
    void showYearPanel();

    // What the other calendar windows read and write.
    QDate calendarDate() const;  // the day selected in calPartenze
    QString archiveYear() const; // lblAnno, trimmed
    // A found record replaces the card, once the card's unsaved edits are settled.
    void loadRecord(int number, const TPartenza& record);
    Attachments attachments() const;
    void setAttachments(const Attachments& values);
    void setDepartureDay(const QString& day, const QString& monthName);
    void setReturnDate(const QString& date);
    // The destination, travelers and companions fields the pickers add to.
    Field pickerField(const QString& tag) override;
    // The year files were replaced: the card shown may no longer be in its year.
    void reloadArchives() override;

    // Commands, as the user runs them.
    void cmdApriClick();
    void picImminentiClick(); // also imgPartenze
    void cmdMeseClick();
    void calPartenzeDblClick();
    void cmdICalendarClick();
    void imgGuidaClick();
    void imgNuovoClick();
    void imgDuplicaClick();
    void imgSalvaClick();
    void imgTrovaClick();
    void imgEsportaClick();
    void imgEliminaClick();
    void imgAllegaClick();
    void imgPrimoClick();
    void imgIndietroClick();
    void imgAvantiClick();
    void imgUltimoClick();
    void impDestinazioneClick();
    void impViaggiatoriClick();
    void impAccompagnatoriClick();
    void impPartenzaClick();
    void impRientroClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    DepartureFile yearFile() const;
    // The four digits of txtAnno; none while they are fewer.
    std::optional<int> typedYear() const;
    std::optional<int> position() const;
    void setPosition(std::optional<int> number);
    void clearCard();
    void newCard(); // cleared, the focus in txtDestinazione
    void showRecord(int number, const TPartenza& record);
    QList<QLineEdit*> textFields() const;
    // The card's stored fields and number, and putting them back (unsaved edits).
    QStringList cardValues() const;
    void restoreCard(const QStringList& values);
    bool saveCard(); // "Salva": true when the card was stored
    void navigate(Navigation<TPartenza> (DepartureFile::*move)(RecordNumber));
    bool checkRequired(); // the save's first checks; false after telling the user
    // Refuses, naming the field, text the year file cannot hold as typed.
    // Where the date pickers open: the card's departure day in the archive's year, or today's
    // day and month in that year.
    QDate cardDepartureDate() const;
    bool checkStorable();
    TPartenza cardRecord() const;
    AttachmentLabels attachmentLabels() const;
    void reportArchiveFailure();
    void refuseKey(QLineEdit* field, const QString& typed);
    template <class Listing> void showListing();
    void pickTravelers(const char* tag);

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmCalendario> ui_;
    CommandBar* commands_;
    std::unique_ptr<DepartureAlert> alert_;
    int year_ = 0; // of the opened archive
    UnsavedCard unsaved_;
};
