#pragma once
// The travelers archive card: one traveler at a time, shown, edited, saved to and read from
// "Viaggiatori.pro". Created once and kept: closing only hides it, card and position included.
#include "travelers/TravelerFile.h"
#include "widgets/AppWindows.h"
#include "widgets/CentredWindow.h"
#include "widgets/PickerCaller.h"
#include "widgets/UnsavedCard.h"

#include <QString>
#include <array>
#include <memory>

class AppContext;
class CommandBar;
namespace Ui {
class TfrmClienti;
}

class TfrmClienti : public CentredWindow, public PickerCaller, public ArchiveReloadable {
    Q_OBJECT
public:
    explicit TfrmClienti(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmClienti() override;

    // A stored traveler chosen in the search window becomes the current card, once the card's
    // unsaved edits are settled.
    void loadRecord(int number, const TViaggiatore& record);
    // The preferred destinations, which the destinations picker adds to.
    Field pickerField(const QString& tag) override;
    // The archive was replaced: the card shown may no longer be in it.
    void reloadArchives() override;

    // Commands, as the user runs them.
    void imgNuovoClick();
    void imgSalvaClick();
    void imgTrovaClick(); // "Cerca"
    void imgImportaClick();
    void imgEsportaClick();
    void imgExcelClick();
    void imgEliminaClick();
    void imgGuidaClick();
    void imgPrimoClick();
    void imgIndietroClick();
    void imgAvantiClick();
    void imgUltimoClick();
    void cmdCodFiscClick();
    void cmdIvaClick();
    void cmdInviaClick();
    void cmdTesseraClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A field of the card: its control (line, list or memo) and its caption as the user sees
    // it; in the record's order.
    struct Field {
        QWidget* control;
        QString caption;
        QString exportLabel;
    };
    QString text(size_t field) const; // trimmed
    void setText(size_t field, const QString& value);
    void clearCard();
    void newCard(); // cleared, the focus in txtNome
    void showRecord(int number, const TViaggiatore& record);
    // The card's stored fields and number, and putting them back (unsaved edits).
    QStringList cardValues() const;
    void restoreCard(const QStringList& values);
    bool saveCard(); // "Salva": true when the card was stored
    TViaggiatore cardRecord() const;
    // Refuses, naming the field, text the archive cannot hold as typed.
    bool checkStorable();
    TravelerFile travelerFile() const;
    void navigate(Navigation<TViaggiatore> (TravelerFile::*move)(RecordNumber));

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmClienti> ui_;
    CommandBar* commands_;
    std::array<Field, 18> fields_;
    UnsavedCard unsaved_;
};
