/*
 * A fixed-size dialog, parented to the departure card, that lets the user pick a date. Clicking
 * the button and activating a day both go through the context's command runner to cmdAnnullaClick.
 * That hands the selected date to the subclass's importDate and then accepts the dialog. On every
 * show, the calendar is recentred inside its group box.
 */
#include "calendar/DatePickerDialog.h"

#include "calendar/TfrmCalendario.h"
#include "platform/AppContext.h"
#include "ui_DatePickerDialog.h"
#include "widgets/MonthCalendar.h"

#include <QLayout>

DatePickerDialog::DatePickerDialog(AppContext& ctx, TfrmCalendario& card, const QString& caption)
    : QDialog(&card), ctx_(ctx), card_(card), ui_(std::make_unique<Ui::DatePickerDialog>()) {
    ui_->setupUi(this);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Today comes from the context's clock; a later startAt call replaces it before the dialog is
    // shown.
    ui_->MonthCalendar->setSelectedDate(ctx_.clock().today());
    monthcalendar::followPage(ui_->MonthCalendar);
    // Both the button and the calendar's activated signal run the same handler, so the two import
    // paths cannot differ.
    connect(ui_->cmdAnnulla, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdAnnullaClick(); }); });
    connect(ui_->MonthCalendar, &QCalendarWidget::activated, this,
            [this] { ctx_.runCommand([this] { cmdAnnullaClick(); }); });
}

DatePickerDialog::~DatePickerDialog() = default;

void DatePickerDialog::startAt(const QDate& date) {
    ui_->MonthCalendar->setSelectedDate(date);
}

QDate DatePickerDialog::selectedDate() const {
    return ui_->MonthCalendar->selectedDate();
}

void DatePickerDialog::cmdAnnullaClick() {
    // The date reaches the card before accept closes the dialog.
    importDate(selectedDate());
    accept();
}

void DatePickerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QCalendarWidget* calendar = ui_->MonthCalendar;
    const QSize frame = ui_->grpCalendario->size();
    // The calendar is centred with integer halves, after QDialog::showEvent has run. A 300-wide
    // frame and a 250-wide calendar give x = 150 - 125 = 25.
    calendar->move(frame.width() / 2 - calendar->width() / 2,
                   frame.height() / 2 - calendar->height() / 2);
}
