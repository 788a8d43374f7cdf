#include "calendar/DepartureListing.h"

#include "calendar/DepartureFile.h"
#include "media/Resources.h"
#include "office/OfficeExport.h"
#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "platform/Text.h"
#include "ui_DepartureListing.h"
#include "widgets/AppWindows.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"
#include "widgets/ListingGrid.h"

#include <QLabel>
#include <QShowEvent>
#include <exception>

namespace {

constexpr int kGridHeight = 391;
constexpr int kLastBoldColumn = 11;
const int kOpeningWidths[DepartureListing::kColumns] = {50,  300, 300, 100, 100,
                                                        300, 300, 300, 300, 300};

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

QString shown(const std::string& field) {
    return cp1252::toQString(text::trimmed(field));
}

// Row n of the listing: its number, then the fields in the order of the titles.
QStringList rowOf(int n, const TPartenza& r) {
    return {
        QString::number(n),   shown(r.Destinazione), shown(r.Scopo),          shown(r.DataPartenza),
        shown(r.DataRientro), shown(r.Viaggiatori),  shown(r.Accompagnatori), shown(r.Trasporto),
        shown(r.Spese),       shown(r.Note)};
}

void emptyDataRows(Grid& cells) {
    for (qsizetype r = 1; r < cells.size(); ++r)
        cells[r] = QStringList(DepartureListing::kColumns);
}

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
    const std::string text = dateText(dateOf(d));
    return {text, QString::fromLatin1(text.substr(0, 2)),
            QString::fromLatin1(text::asciiLower(monthName(d.month()))), text.substr(6, 4)};
}

} // namespace

DepartureListing::DepartureListing(AppContext& ctx, const char* name, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::DepartureListing>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());

    grdRecords_ = new ListingGrid(kColumns, kDesignRows, this);
    grdRecords_->setObjectName(QStringLiteral("grdRecords"));
    grdRecords_->setFont(QFont(QStringLiteral("Verdana"), 8));
    grdRecords_->setFixedHeight(kGridHeight);
    ui_->layRoot->insertWidget(1, grdRecords_);

    const std::pair<QLabel*, const char*> icons[] = {
        {ui_->imgAggiorna, "imminenti"}, {ui_->imgPassate, "passate"}, {ui_->imgCSV, "oggi"},
        {ui_->imgTutte, "tutte"},        {ui_->imgWord, "word"},       {ui_->imgExcel, "excel"},
        {ui_->imgGuida, "guida"},        {ui_->imgEsci, "chiudi"}};
    for (const auto& [image, icon] : icons)
        image->setPixmap(QPixmap(res::icon(icon)));

    QFont captionFont(QStringLiteral("Verdana"), 8);
    captionFont.setUnderline(true);
    commands_ = new CommandBar(ctx_, ui_->panInfo, colours::kBlack, this);
    const struct {
        QLabel* image;
        QLabel* caption;
        const char* description;
        void (DepartureListing::*action)();
    } commands[] = {
        {ui_->imgAggiorna, ui_->lblAggiorna, " Visualizza l'elenco delle partenze imminenti.",
         &DepartureListing::imgAggiornaClick},
        {ui_->imgPassate, ui_->lblPassate, " Visualizza l'elenco delle partenze passate.",
         &DepartureListing::imgPassateClick},
        {ui_->imgCSV, ui_->lblCSV, " Visualizza l'elenco delle partenze odierne.",
         &DepartureListing::imgCSVClick},
        {ui_->imgTutte, ui_->lblTutte, " Visualizza l'elenco di tutte le partenze in archivio.",
         &DepartureListing::imgTutteClick},
        {ui_->imgWord, ui_->lblWord, " Esporta dati in un file di Microsoft Word.",
         &DepartureListing::imgWordClick},
        {ui_->imgExcel, ui_->lblExcel, " Esporta dati in un file di Microsoft Excel.",
         &DepartureListing::imgExcelClick},
        {ui_->imgGuida, ui_->lblGuida, " Visualizza la guida in linea.",
         &DepartureListing::imgGuidaClick},
        {ui_->imgEsci, ui_->lblEsci, " Esce dalla schermata di lavoro corrente.",
         &DepartureListing::imgEsciClick},
    };
    for (const auto& c : commands) {
        c.caption->setFont(captionFont);
        commands_->add(c.image, c.caption, QString::fromUtf8(c.description),
                       [this, action = c.action] { (this->*action)(); });
    }
    commands_->addBackground(ui_->grpControlli);
    connect(grdRecords_, &ListingGrid::mouseOver, this, &DepartureListing::showCurrentCell);
}

DepartureListing::~DepartureListing() = default;

ListingGrid& DepartureListing::grid() const {
    return *grdRecords_;
}

QDate DepartureListing::today() const {
    return ctx_.clock().today();
}

void DepartureListing::load(int year, const QString& caption, const Selection& accept) {
    setWindowTitle(caption);
    // What the grid keeps when the file holds no record or cannot be read at all.
    Grid cells = grdRecords_->cells();
    emptyDataRows(cells);
    try {
        // Read only: a year file the user may read but not write still lists.
        DepartureFile file(ctx_.nativePath(QString()), year, ctx_.fileSystem());
        const int count = file.ContaPartenze();
        if (count > 0) {
            cells = Grid(count + 1, QStringList(kColumns));
            cells[0] = titles();
            int n = 0;
            file.scan([&](int, const TPartenza& record) {
                if (!accept(record))
                    return;
                ++n;
                if (n >= cells.size()) // the file grew since it was counted
                    cells.resize(n + 1, QStringList(kColumns));
                cells[n] = rowOf(n, record);
            });
        }
    } catch (const std::exception&) {
        // A listing says nothing: the rows filled so far stay.
    }
    grdRecords_->setCells(std::move(cells));
}

void DepartureListing::imgAggiornaClick() {
    const Date t = dateOf(today());
    load(t.year, QStringLiteral(" Partenze imminenti"),
         [t](const TPartenza& r) { return isImminent(r, t); });
}

void DepartureListing::imgPassateClick() {
    const Date t = dateOf(today());
    load(t.year, QStringLiteral(" Partenze passate"),
         [t](const TPartenza& r) { return departureDate(r) < t; });
}

void DepartureListing::imgCSVClick() {
    const Date t = dateOf(today());
    load(t.year, QStringLiteral(" Partenze odierne"),
         [t](const TPartenza& r) { return departureDate(r) == t; });
}

void DepartureListing::imgTutteClick() {
    load(today().year(), QStringLiteral(" Tutte le partenze"),
         [](const TPartenza&) { return true; });
}

void DepartureListing::imgWordClick() {
    OfficeExport(ctx_).gridToWord(grdRecords_->cells(), windowTitle().trimmed());
}

void DepartureListing::imgExcelClick() {
    OfficeExport(ctx_).gridToExcel(grdRecords_->cells(), windowTitle().trimmed(), kLastBoldColumn);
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
    return list.join(QStringLiteral("\r\n\r\n"));
}

void DepartureListing::imgGuidaClick() {
    app_windows::showHelp(ctx_, {QStringLiteral("Visualizzazione elenco partenze"), helpText()});
}

void DepartureListing::imgEsciClick() {
    close();
}

void DepartureListing::showCurrentCell() {
    commands_->reset();
    ui_->panInfo->setText(grdRecords_->currentCellHint());
}

void DepartureListing::showEvent(QShowEvent* event) {
    // A window restored from the task bar was not opened again: it keeps its list.
    if (!event->spontaneous())
        ctx_.runCommand([this] {
            openingLoad();
            for (int c = 0; c < kColumns; ++c)
                grdRecords_->setColumnWidth(c, kOpeningWidths[c]);
        });
    QDialog::showEvent(event);
}

TfrmPartenzeImm::TfrmPartenzeImm(AppContext& ctx, QWidget* parent)
    : DepartureListing(ctx, "TfrmPartenzeImm", parent) {}

void TfrmPartenzeImm::openingLoad() {
    imgAggiornaClick();
}

QDate DatedDepartureListing::chosenDate() const {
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
