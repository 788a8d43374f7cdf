/*
 * Builds the travelers export listing. It gives ListingWindow nineteen column titles and widths,
 * four filter buttons, and the Word and Excel export hints, and each filter button reloads the
 * rows from the travelers archive. load walks every record through TravelerFile::scan, drops those
 * whose chosen field is empty, and adds the rest as one string view per field. The window opens on
 * the unfiltered list, and its help topic pairs a fixed title with helpText.
 */
#include "office/TfrmImminenti.h"

#include "platform/AppContext.h"
#include "travelers/TravelerFile.h"

#include <QFile>
#include <array>

namespace {

// Passed on as the last bold title column: with nineteen titles, the bold run covers columns 2 to
// 19, which is every title except the empty first one.
constexpr int kLastBoldColumn = 19;

// One title per field of the record, in record order.
QStringList titles() {
    // The first title is empty; the other eighteen begin with a space, as the window title and the
    // button hints below do.
    return {QString(),
            QStringLiteral(" Cognome, nome o ragione sociale"),
            QStringLiteral(" Indirizzo"),
            QStringLiteral(" CAP"),
            QStringLiteral(" Città di residenza"),
            QStringLiteral(" Prov."),
            QStringLiteral(" Data di nascita"),
            QStringLiteral(" Luogo di nascita"),
            QStringLiteral(" Codice fiscale"),
            QStringLiteral(" Partita IVA"),
            QStringLiteral(" Tessera n."),
            QStringLiteral(" Data iscrizione"),
            QStringLiteral(" Destinazioni preferite"),
            QStringLiteral(" Tel. casa"),
            QStringLiteral(" Tel. ufficio"),
            QStringLiteral(" Tel. cellulare"),
            QStringLiteral(" Fax"),
            QStringLiteral(" E-mail"),
            QStringLiteral(" Note")};
}

} // namespace

// Nineteen widths, one for each title and in the same order.
TfrmImminenti::TfrmImminenti(AppContext& ctx, QWidget* parent)
    : ListingWindow(
          ctx,
          {"TfrmImminenti",
           titles(),
           {50, 250, 250, 60, 180, 50, 120, 200, 150, 120, 150, 130, 220, 150, 150, 150, 150, 200,
            400},
           Widths::AfterEveryLoad,
           kLastBoldColumn,
           {{"Tel. casa", " Visualizza l'elenco delle schede contenenti il tel. casa.", "telefono"},
            {"E-mail", " Visualizza l'elenco delle schede contenenti l'indirizzo e-mail.", "mail"},
            {"Note", " Visualizza l'elenco delle schede contenenti note.", "note"},
            {"Tutti i viaggiatori", " Visualizza l'elenco di tutti i viaggiatori in archivio.",
             "viaggiatori"}},
           " Esporta i dati in un file di Microsoft Word.",
           " Esporta i dati in un file di Microsoft Excel."},
          parent) {
    setWindowTitle(QStringLiteral(" Esportazione archivio viaggiatori"));
}

void TfrmImminenti::showModal(AppContext& ctx) {
    // Runs the window the context already holds; when find returns none, nothing is shown.
    if (auto* window = ctx.windows().find<TfrmImminenti>())
        ctx.modal().run(*window);
}

void TfrmImminenti::load(std::string TViaggiatore::*field) {
    fill([&](ListingRows& rows) {
        // The archive is opened at the path ctx_.nativePath gives for an empty name, through the
        // context's file system.
        TravelerFile file(ctx_.nativePath(QString()), ctx_.fileSystem());
        // Read only: a missing archive lists nothing and is not created here.
        if (!QFile::exists(QFile::decodeName(QByteArray::fromStdString(file.path()))) ||
            !rows.begin(file.ContaSchede()))
            return;
        file.scan([&](int, const TViaggiatore& record) {
            // A null member pointer means no filter. Otherwise, any record whose chosen field is
            // an empty string is skipped.
            if (field && (record.*field).empty())
                return;
            // Every field in record order.
            std::array<std::string_view, viaggiatoreFields.size()> fields;
            for (std::size_t i = 0; i < fields.size(); ++i)
                fields[i] = record.*viaggiatoreFields[i].member;
            rows.add(fields);
        });
    });
}

void TfrmImminenti::imgAggiornaClick() {
    load(&TViaggiatore::TelCasa);
}

void TfrmImminenti::imgPassateClick() {
    load(&TViaggiatore::Email);
}

void TfrmImminenti::imgCSVClick() {
    load(&TViaggiatore::Trama);
}

void TfrmImminenti::imgTutteClick() {
    load(nullptr);
}

void TfrmImminenti::openingLoad() {
    imgTutteClick();
}

QString TfrmImminenti::sheetName() const {
    return QStringLiteral("Viaggiatori");
}

QString TfrmImminenti::helpText() {
    // The second and third paragraphs are each built from pieces joined with no separator, so
    // every piece after the first carries its own leading space.
    const QString paragraphs[] = {
        QStringLiteral("L'archivio viaggiatori può essere convertito in foglio di Microsoft Excel "
                       "oppure in una tabella di Word utilizzando il pulsante Esporta archivio."),
        QStringLiteral("E' possibile scegliere un criterio di visualizzazione dei dati prima di "
                       "effettuare l'esportazione negli applicativi della Microsoft.") +
            QStringLiteral(
                " Apposite icone consentono, infatti, di elencare le schede nei seguenti "
                "modi: (1) solo dei viaggiatori di cui si dispone del numero di telefono "
                "di casa, (2) solo di quelli che hanno comunicato l'indirizzo e-mail,") +
            QStringLiteral(
                " (3) solo di quelli per i quali sono state inserite annotazioni, (4) di "
                "tutti i viaggiatori in archivio."),
        QStringLiteral("Una volta selezionato il criterio di visualizzazione dei dati, è "
                       "sufficiente fare clic sull'icona di Excel oppure di Word per dare avvio") +
            QStringLiteral(" all'esportazione dell'archivio."),
    };
    // Separators go between paragraphs only: three paragraphs give two CR LF CR LF pairs and no
    // trailing one.
    return QStringList(std::begin(paragraphs), std::end(paragraphs))
        .join(QStringLiteral("\r\n\r\n"));
}

help::Topic TfrmImminenti::helpTopic() const {
    return {QStringLiteral("Esportazione dell'archivio viaggiatori"), helpText()};
}
