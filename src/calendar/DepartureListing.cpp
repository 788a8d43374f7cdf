/*
 * Lists one year's departure records in a grid window, one row for each record that a selection
 * accepts. Each command builds a selection over today's year and calls load. load reads the year
 * file through fill, stores the record numbers of the rows it adds in listed_ and keeps the year
 * in listedYear_. The iCalendar command passes that year and those numbers to the export, so it
 * writes what the grid shows. The month and day windows build their selection and caption from a
 * chosen date, or from today when none was set.
 */
#include "calendar/DepartureListing.h"

#include "calendar/DepartureFile.h"
#include "calendar/ICalendarExport.h"
#include "platform/AppContext.h"
#include "platform/Text.h"

namespace {

constexpr int kLastBoldColumn = 11;

// Ten titles, one for each width in the constructor; the nine named ones follow the untitled first
// column in the order load passes the record's fields.
QStringList titles() {
    return {QString(),
            QStringLiteral(" Destinazione"),
            QStringLiteral(" Scopo del viaggio"),
            QStringLiteral(" Data partenza"),
            QStringLiteral(" Data rientro"),
            QStringLiteral(" Viaggiatori"),
            QStringLiteral(" Accompagnatori"),
            QStringLiteral(" Trasporto"),
            QStringLiteral(" Spese"),
            QStringLiteral(" Note")};
}

// Copies year, month and day one by one, so the selections compare against the same Date type that
// departureDate returns.
Date dateOf(const QDate& d) {
    return Date{d.year(), d.month(), d.day()};
}

// The parts of a date as the captions and selections use them: "05", "marzo", "2024", and
// the whole date "05/03/2024".
struct DateParts {
    std::string text;
    QString day;
    QString month;
    std::string year;
};

DateParts partsOf(const QDate& d) {
    // The positions follow the dd/mm/yyyy text: for "05/03/2024", substr(0, 2) gives the day "05"
    // and substr(6, 4) the year "2024"; the month comes from the month name, not from the digits.
    const std::string text = dateText(dateOf(d));
    return {text, QString::fromLatin1(text.substr(0, 2)),
            QString::fromLatin1(text::asciiLower(monthName(d.month()))), text.substr(6, 4)};
}

} // namespace

DepartureListing::DepartureListing(AppContext& ctx, const char* name, QWidget* parent)
    : ListingWindow(ctx,
                    {name,
                     titles(),
                     {50, 300, 300, 100, 100, 300, 300, 300, 300, 300},
                     Widths::AtOpening,
                     kLastBoldColumn,
                     {{"Imminenti", " Visualizza l'elenco delle partenze imminenti.", "imminenti"},
                      {"Passate", " Visualizza l'elenco delle partenze passate.", "passate"},
                      {"Odierne", " Visualizza l'elenco delle partenze odierne.", "oggi"},
                      {"Tutte", " Visualizza l'elenco di tutte le partenze in archivio.", "tutte"}},
                     " Esporta dati in un file di Microsoft Word.",
                     " Esporta dati in un file di Microsoft Excel."},
                    parent) {
    // The opening caption matches the imminent load that TfrmPartenzeImm runs on opening; every
    // load then replaces it with its own caption.
    setWindowTitle(QStringLiteral(" Partenze imminenti"));
    addCalendarExport(" Esporta le partenze elencate in un file iCalendar, con i loro avvisi.",
                      [this] { imgICalendarClick(); });
}

QDate DepartureListing::today() const {
    return ctx_.clock().today();
}

void DepartureListing::load(int year, const QString& caption, const Selection& accept) {
    setWindowTitle(caption);
    // The year and the numbers are reset before the read, so listed_ matches only the rows this
    // load adds, even when the load stops early.
    listedYear_ = year;
    listed_.clear();
    fill([&](ListingRows& rows) {
        // Read only: a year file the user may read but not write still lists.
        DepartureFile file(ctx_.nativePath(QString()), year, ctx_.fileSystem());
        // When begin refuses the count, nothing is scanned and listed_ stays empty.
        if (!rows.begin(file.ContaPartenze()))
            return;
        file.scan([&](int number, const TPartenza& record) {
            if (!accept(record))
                return;
            // The number is kept in the same callback that adds the row, so listed_ follows the
            // grid's order; readDepartures walks it with one forward cursor and relies on that
            // order matching the scan.
            listed_.push_back(number);
            // In the order of the titles.
            const std::string_view fields[] = {
                record.Destinazione, record.Scopo,       record.DataPartenza,
                record.DataRientro,  record.Viaggiatori, record.Accompagnatori,
                record.Trasporto,    record.Spese,       record.Note};
            rows.add(fields);
        });
    });
}

void DepartureListing::imgAggiornaClick() {
    const Date t = dateOf(today());
    // Imminence depends on each record's own days of warning, not on a fixed span; a record whose
    // departure date or warning cannot be read makes isImminent raise ArchiveError.
    load(t.year, QStringLiteral(" Partenze imminenti"),
         [t](const TPartenza& r) { return isImminent(r, t); });
}

void DepartureListing::imgPassateClick() {
    const Date t = dateOf(today());
    // Strictly before today, so today's departures appear under the today command and not here.
    load(t.year, QStringLiteral(" Partenze passate"),
         [t](const TPartenza& r) { return departureDate(r) < t; });
}

void DepartureListing::imgCSVClick() {
    const Date t = dateOf(today());
    // Exact date equality, so only departures dated today are listed.
    load(t.year, QStringLiteral(" Partenze odierne"),
         [t](const TPartenza& r) { return departureDate(r) == t; });
}

void DepartureListing::imgTutteClick() {
    // Accepts every record, so the grid shows the whole year file.
    load(today().year(), QStringLiteral(" Tutte le partenze"),
         [](const TPartenza&) { return true; });
}

void DepartureListing::imgICalendarClick() {
    // Exports the year and numbers of the last load. Before any load, listedYear_ is 0 and listed_
    // is empty, which exportYear reports as nothing to export.
    ical::exportYear(ctx_, this, listedYear_, listed_);
}

QString DepartureListing::sheetName() const {
    // Captions start with a space; trimming gives the sheet name, so " Partenze passate" becomes
    // "Partenze passate".
    return windowTitle().trimmed();
}

QString DepartureListing::helpText() {
    const QString paragraphs[] = {
        QStringLiteral("Per visualizzare l'elenco delle partenze imminenti è sufficiente fare clic "
                       "sulla relativa scritta presente nella schermata del calendario viaggi."),
        QStringLiteral("Si osservi che le partenze che appaiono nella lista tengono conto del "
                       "numero di giorni di preavviso indicato dall'utente per ciascuna di esse. "
                       "Questo significa che la lista potrebbe visualizzare anche partenze non"
                       " proprio prossime se l'utente ha deciso di essere avvisato con notevole "
                       "anticipo."),
        QStringLiteral("La stessa schermata di lavoro consente di visualizzare le partenze "
                       "passate, quelle odierne oppure l'elenco completo di tutte le partenze in "
                       "archivio. Se, invece, si ha la necessità di visualizzare le partenze"
                       " relative ad un unico giorno dell'anno, allora bisogna utilizzare o il "
                       "calendario selezionando il giorno desiderato con un doppio clic, oppure "
                       "la funzione di ricerca avanzata utilizzando l'icona Trova."),
        QStringLiteral("Il pulsante Mostra partenze del mese consente di visualizzare l'elenco di "
                       "tutte le partenze programmate per il mese selezionato tramite il "
                       "calendario."),
        QStringLiteral("E' possibile esportare la lista delle partenze in un foglio di Microsoft "
                       "Excel o in una tabella di Word. A tal fine, basta fare clic sulla "
                       "relativa icona e salvare il file che viene generato in tempo reale."),
    };
    QStringList list(std::begin(paragraphs), std::end(paragraphs));
    // The paragraphs are joined by a blank line with CR LF endings.
    return list.join(QStringLiteral("\r\n\r\n"));
}

help::Topic DepartureListing::helpTopic() const {
    return {QStringLiteral("Visualizzazione elenco partenze"), helpText()};
}

TfrmPartenzeImm::TfrmPartenzeImm(AppContext& ctx, QWidget* parent)
    : DepartureListing(ctx, "TfrmPartenzeImm", parent) {}

void TfrmPartenzeImm::openingLoad() {
    imgAggiornaClick();
}

QDate DatedDepartureListing::chosenDate() const {
    // A default-constructed QDate is invalid, so a window whose caller never called setDate lists
    // around today.
    return date_.isValid() ? date_ : today();
}

TfrmPartenzeMese::TfrmPartenzeMese(AppContext& ctx, QWidget* parent)
    : DatedDepartureListing(ctx, "TfrmPartenzeMese", parent) {}

void TfrmPartenzeMese::openingLoad() {
    const QDate d = chosenDate();
    const DateParts p = partsOf(d);
    const std::string month = p.month.toStdString();
    load(d.year(),
         QStringLiteral(" Partenze di ") + p.month + QLatin1Char(' ') + QString::fromLatin1(p.year),
         [&](const TPartenza& r) {
             // Matches on the stored month and year fields, not on the departure date. Mese is
             // trimmed and lowercased, so " Marzo" matches "marzo". Anno must equal the four-digit
             // year text once trimmed.
             return text::asciiLower(text::trimmed(r.Mese)) == month &&
                    text::trimmed(r.Anno) == p.year;
         });
}

TfrmPartenzeRandom::TfrmPartenzeRandom(AppContext& ctx, QWidget* parent)
    : DatedDepartureListing(ctx, "TfrmPartenzeRandom", parent) {}

void TfrmPartenzeRandom::openingLoad() {
    const QDate d = chosenDate();
    const DateParts p = partsOf(d);
    load(d.year(),
         QStringLiteral(" Partenze del ") + p.day + QLatin1Char(' ') + p.month + QLatin1Char(' ') +
             QString::fromLatin1(p.year),
         [&](const TPartenza& r) { return text::trimmed(r.DataPartenza) == p.text; });
}
