/*
 * Provides an advanced search over one year's departure file, taking the year from the card each
 * time the dialog is shown. The criteria are matched against eight decoded fields of each record,
 * and each match appears as a fixed-width text line. Choosing a line rescans the file, rebuilds
 * each record's line and loads the matching record into the card.
 */
#include "calendar/TfrmAvanzate.h"

#include "calendar/DepartureFile.h"
#include "calendar/TfrmCalendario.h"
#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "storage/ArchiveError.h"
#include "ui_TfrmAvanzate.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"

#include <optional>
#include <utility>

namespace {

QString decoded(const std::string& bytes) {
    return cp1252::toQString(bytes);
}

} // namespace

TfrmAvanzate::TfrmAvanzate(AppContext& ctx, TfrmCalendario& card)
    : RecordSearchDialog(
          ctx, &card,
          QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna partenza.")),
      card_(card), ui_(std::make_unique<Ui::TfrmAvanzate>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Days are two-digit text, "01" to "31", and months are names; the Equals rules compare this
    // text with the stored Giorno and Mese.
    for (int day = 1; day <= 31; ++day)
        ui_->cboGiorno->addItem(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    for (int month = 1; month <= 12; ++month) {
        const std::string_view name = monthName(month);
        ui_->cboMese->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
    }
    fields::refuseTyping(ui_->cboGiorno, true);
    fields::refuseTyping(ui_->cboMese, true);
    attach({false, ui_->txtTipologia});
}

TfrmAvanzate::~TfrmAvanzate() = default;

QString TfrmAvanzate::line(const TPartenza& r) {
    // chooseLine finds a record by rebuilding this line, so any change here changes the list and
    // the lookup together; the fixed widths keep the columns aligned in the list.
    return fields::column(decoded(r.Destinazione), 30) + QStringLiteral("  Scopo: ") +
           fields::column(decoded(r.Scopo), 30) + QStringLiteral("  Partenza: ") +
           fields::trimmed(decoded(r.DataPartenza)) + QStringLiteral("  Rientro: ") +
           fields::column(decoded(r.DataRientro), 10) + QStringLiteral("  ") +
           fields::column(decoded(r.Viaggiatori), 120);
}

SearchCriteria TfrmAvanzate::criteria() const {
    using Rule = SearchCriteria::Rule;
    SearchCriteria c;
    // The order of these adds must match the fields built in findLines: the two text boxes go to
    // destination and purpose, then come day, month and year, then travellers, companions and
    // transport.
    c.add(ui_->txtTipologia->text(), Rule::Contains);
    c.add(ui_->txtDettagli->text(), Rule::Contains);
    c.add(ui_->cboGiorno->currentText(), Rule::Equals);
    c.add(ui_->cboMese->currentText(), Rule::Equals);
    c.add(ui_->txtAnno->text(), Rule::Equals);
    c.add(ui_->txtCognome->text(), Rule::Contains);
    c.add(ui_->txtNome->text(), Rule::Contains);
    c.add(ui_->txtAzienda->text(), Rule::Contains);
    return c;
}

DepartureFile TfrmAvanzate::yearFile() const {
    const QString year = fields::trimmed(ui_->txtAnno->text());
    bool digits = false;
    const int number = year.toInt(&digits);
    // The year must be exactly four characters that parse as a number once trimmed: "2024" opens
    // that year's file, while "24" or "20a4" raises ArchiveError.
    if (year.size() != 4 || !digits)
        throw ArchiveError("no year file for \"" + year.toStdString() + "\"");
    return DepartureFile(context().nativePath(QString()), number, context().fileSystem());
}

QStringList TfrmAvanzate::findLines(const SearchCriteria& criteria) {
    DepartureFile file = yearFile(); // only read: a read-only year file is searched all the same
    QStringList lines;
    file.scan([&](int, const TPartenza& r) {
        // In the order the criteria were added.
        const QStringList fields{decoded(r.Destinazione),   decoded(r.Scopo),
                                 decoded(r.Giorno),         decoded(r.Mese),
                                 decoded(r.Anno),           decoded(r.Viaggiatori),
                                 decoded(r.Accompagnatori), decoded(r.Trasporto)};
        if (criteria.matches(fields))
            lines << line(r);
    });
    return lines;
}

void TfrmAvanzate::chooseLine(const QString& chosen) {
    const QString wanted = fields::trimmed(chosen);
    // Equal lines: the last of their departures is the one loaded.
    std::optional<std::pair<int, TPartenza>> found;
    // The whole file is rescanned and every equal line overwrites found; a line that no longer
    // matches any record loads nothing.
    yearFile().scan([&](int number, const TPartenza& r) {
        if (fields::trimmed(line(r)) == wanted)
            found.emplace(number, r);
    });
    if (found)
        card_.loadRecord(found->first, found->second);
}

ListPrintout TfrmAvanzate::printout() const {
    return {QStringLiteral("Si vuole stampare il presente elenco di partenze?"),
            QStringLiteral("Partenze dell'anno ") + fields::trimmed(ui_->txtAnno->text()),
            Printer::Orientation::Landscape};
}

void TfrmAvanzate::showEvent(QShowEvent* event) {
    // The year is refreshed from the card before the base class shows the dialog, so searches
    // follow the card's current year.
    ui_->txtAnno->setText(card_.archiveYear());
    RecordSearchDialog::showEvent(event);
}
