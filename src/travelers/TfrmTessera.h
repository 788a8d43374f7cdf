#pragma once
// " Tessera viaggiatore": one traveler's membership card, printed 100 mm x 67 mm with the
// organisation's logo and three lines about it, a box for a passport photo and the traveler's
// details. The three lines live in "Tessera.ini" between uses. Made for one card, owned by the
// travelers window; what is edited here only changes the printed card.
#include <QDialog>
#include <memory>

class AppContext;
class QLineEdit;
namespace Ui {
class TfrmTessera;
}

class TfrmTessera : public QDialog {
    Q_OBJECT
public:
    // What the card prints of the traveler.
    struct Traveler {
        QString nome, indirizzo, cap, citta, prov, tessera, iscrizione;
    };

    // Reads the organisation lines from "Tessera.ini": missing ones are empty.
    TfrmTessera(AppContext& ctx, QWidget* owner);
    ~TfrmTessera() override;

    void setTraveler(const Traveler& traveler);

    void cmdStampaClick();

    // Every way out (Annulla, the close box, Escape, a printed card) stores the organisation
    // lines first; text the file cannot hold keeps the window open.
    void done(int result) override;

private:
    QString text(const QLineEdit* field) const; // trimmed
    // False, after telling the user, when a line holds characters Windows-1252 lacks.
    bool organisationStorable();
    void print();

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmTessera> ui_;
};
