#pragma once
// The two date pickers of a departure card: a month calendar that starts at today (or where the
// card says with startAt), a button
// "Importa" and a double click on a day that both hand the selected date to the card.
#include <QDate>
#include <QDialog>
#include <memory>

class AppContext;
class TfrmCalendario;
namespace Ui {
class DatePickerDialog;
}

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    ~DatePickerDialog() override;

    void startAt(const QDate& date);
    QDate selectedDate() const;
    // "Importa" and the double click: the card takes the date, the dialog closes.
    void cmdAnnullaClick();

protected:
    DatePickerDialog(AppContext& ctx, TfrmCalendario& card, const QString& caption);
    // Writes the date into the card; closing by the close box writes nothing.
    virtual void importDate(const QDate& date) = 0;
    TfrmCalendario& card() const { return card_; }
    void showEvent(QShowEvent* event) override;

private:
    AppContext& ctx_;
    TfrmCalendario& card_;
    std::unique_ptr<Ui::DatePickerDialog> ui_;
};
