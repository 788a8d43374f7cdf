/*
 * Shared base of the travelers search windows. It sets up the eight criteria fields, turns what is
 * typed into Contains rules, scans the archive for matching records and formats each one as a list
 * line. Choosing a line scans the archive again and hands every record whose line matches to the
 * subclass's chooseRecord. The archive is opened anew for each search and each choice, so both
 * work on the file as it is at that moment.
 */
#include "travelers/TravelerSearchDialog.h"

#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "travelers/TravelerFields.h"
#include "travelers/TravelerFile.h"
#include "ui_TravelerSearchDialog.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"

namespace {

// Record fields are bytes that are decoded as Windows-1252 before they are shown or compared.
QString decoded(const std::string& bytes) {
    return cp1252::toQString(bytes);
}

} // namespace

TravelerSearchDialog::TravelerSearchDialog(AppContext& ctx, QWidget* owner, const QString& caption,
                                           const char* name)
    : RecordSearchDialog(
          ctx, owner,
          QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")),
      ui_(std::make_unique<Ui::TravelerSearchDialog>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    traveler_fields::provinceList(ui_->cboGiorno);
    fields::upperCaseAsTyped(ui_->txtAzienda);
    traveler_fields::vatNumber(ctx, ui_->txtAnno);
    // Enter moves along the fields and wraps from the last back to the first, which is why
    // txtCognome appears twice.
    fields::chainEnter({ui_->txtCognome, ui_->cboMese, ui_->txtNome, ui_->cboGiorno,
                        ui_->txtDettagli, ui_->txtAzienda, ui_->txtAnno, ui_->txtTipologia,
                        ui_->txtCognome});
    attach({true, ui_->txtTipologia});
}

TravelerSearchDialog::~TravelerSearchDialog() = default;

// Fixed-width columns keep the list aligned, and the last column is only trimmed. chooseLine
// compares these same lines, so any change here also changes which records a choice matches.
QString TravelerSearchDialog::line(const TViaggiatore& r) {
    return fields::column(decoded(r.Nome), 30) + QStringLiteral("  ") +
           fields::column(decoded(r.Indirizzo), 30) + QStringLiteral("  ") +
           fields::column(decoded(r.Citta), 20) + QStringLiteral("  ") +
           fields::column(decoded(r.Prov), 2) + QStringLiteral("  Tessera n. ") +
           fields::column(decoded(r.Tessera), 20) + QStringLiteral("  Tel. casa ") +
           fields::trimmed(decoded(r.TelCasa));
}

SearchCriteria TravelerSearchDialog::criteria() const {
    using Rule = SearchCriteria::Rule;
    SearchCriteria c;
    // Eight criteria in a fixed order. findLines builds each record's field list in the same
    // order, so reordering either side would pair typed text with the wrong field.
    for (const QString& typed :
         {ui_->txtCognome->text(), ui_->cboMese->text(), ui_->txtNome->text(),
          ui_->cboGiorno->currentText(), ui_->txtDettagli->text(), ui_->txtAzienda->text(),
          ui_->txtAnno->text(), ui_->txtTipologia->text()})
        c.add(typed, Rule::Contains);
    return c;
}

QStringList TravelerSearchDialog::findLines(const SearchCriteria& criteria) {
    // A new TravelerFile for each search; ApriArchivio creates an empty archive when none exists,
    // so a missing file yields an empty list.
    TravelerFile file(context().nativePath(QString()), context().fileSystem());
    file.ApriArchivio();
    QStringList lines;
    file.scan([&](int, const TViaggiatore& r) {
        // In the order the criteria were added.
        const QStringList fields{decoded(r.Nome), decoded(r.Indirizzo), decoded(r.Citta),
                                 decoded(r.Prov), decoded(r.Noleggio),  decoded(r.CodFisc),
                                 decoded(r.Iva),  decoded(r.Tessera)};
        if (criteria.matches(fields))
            lines << line(r);
    });
    return lines;
}

void TravelerSearchDialog::chooseLine(const QString& chosen) {
    // Both the chosen text and each rebuilt line are trimmed before comparing, so trailing spaces
    // cannot prevent a match.
    const QString wanted = fields::trimmed(chosen);
    TravelerFile file(context().nativePath(QString()), context().fileSystem());
    file.ApriArchivio();
    // The whole file is scanned without stopping at the first match.
    file.scan([&](int number, const TViaggiatore& r) {
        if (fields::trimmed(line(r)) == wanted)
            chooseRecord(number, r);
    });
}

ListPrintout TravelerSearchDialog::printout() const {
    return {QStringLiteral("Si vuole stampare il presente elenco di viaggiatori?"),
            QStringLiteral("Elenco viaggiatori"), Printer::Orientation::Landscape};
}
