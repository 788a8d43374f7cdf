/*
 * Runs the trip calendar window: a year panel that opens one year's departure archive, and a card
 * panel that edits one departure of that year. Opening a year sets year_. From it, yearFile builds
 * a fresh DepartureFile for every read, write, delete or move. The position label holds the card's
 * record number and is empty for a card not yet on file. Unsaved edits are tracked by unsaved_,
 * which is handed cardValues, saveCard and restoreCard; opening a year, New, navigation and
 * loading a found record ask unsaved_.mayLeave first. cardRecord turns the widgets into a
 * TPartenza of trimmed CP1252 text, and showRecord does the reverse.
 */
#include "calendar/TfrmCalendario.h"

#include "calendar/CalendarHelp.h"
#include "calendar/DateText.h"
#include "calendar/DepartureAlert.h"
#include "calendar/DepartureListing.h"
#include "calendar/ICalendarExport.h"
#include "calendar/TfrmAllegatiCalendario.h"
#include "calendar/TfrmAvanzate.h"
#include "calendar/TfrmImportaData.h"
#include "calendar/TfrmImportaPartenza.h"
#include "destinations/TfrmImportaDest.h"
#include "media/Resources.h"
#include "office/OfficeExport.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "platform/Product.h"
#include "storage/ArchiveError.h"
#include "travelers/TfrmImpViaggiatori.h"
#include "ui_TfrmCalendario.h"
#include "widgets/AppWindows.h"
#include "widgets/ArchiveCard.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"
#include "widgets/MonthCalendar.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <type_traits>

namespace {

// Two-part messages are separated either way, each exactly as the user has always seen it.
const QString kLfCr = QStringLiteral("\n\r\n\r");
const QString kCrLf = QStringLiteral("\r\n\r\n");

// Every widget read goes through these helpers, so the card is compared, saved and exported with
// outer blanks already removed.
QString text(const QLineEdit* field) {
    return fields::trimmed(field->text());
}
QString text(const QComboBox* field) {
    return fields::trimmed(field->currentText());
}
QString text(const QLabel* label) {
    return fields::trimmed(label->text());
}
// Trims, then converts to the CP1252 bytes the TPartenza fields hold; fromBytes below converts
// back and trims again.
std::string bytes(const QString& s) {
    return cp1252::fromQString(fields::trimmed(s));
}
QString fromBytes(const std::string& s) {
    return fields::trimmed(cp1252::toQString(s));
}

// The list's own entry when there is one, the text as it is otherwise.
void setListText(QComboBox* list, const QString& value) {
    // An empty value skips the search and gives index -1, which deselects the entry.
    // Qt::MatchFixedString compares without regard to case, so a stored value differing only in
    // case still selects the list's own entry.
    const int index = value.isEmpty() ? -1 : list->findText(value, Qt::MatchFixedString);
    list->setCurrentIndex(index);
    // A value not in the list, or an empty one, is written as edit text, so stored text the list
    // lacks is still shown.
    if (index < 0)
        list->setEditText(value);
}

// Exactly one ASCII digit: "7" passes, while "77" or a digit from another script is refused.
bool isDigit(const QString& typed) {
    return typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9';
}

} // namespace

// The three callbacks let unsaved_ read the card's values, save the card and put earlier values
// back.
TfrmCalendario::TfrmCalendario(AppContext& ctx, QWidget* parent)
    : CentredWindow(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmCalendario>()),
      unsaved_(ctx, {[this] { return cardValues(); }, [this] { return saveCard(); },
                     [this](const QStringList& values) { restoreCard(values); }}) {
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(product::kName) + QStringLiteral(" - Calendario"));
    ui_->btnSfondo->setIcon(QIcon(res::kBackground));

    // Year panel.
    ui_->txtAnno->setText(QString::number(ctx_.clock().today().year()));
    // The Open and iCalendar buttons stay disabled until txtAnno holds at least four characters;
    // the textChanged handler below keeps both in step.
    ui_->cmdApri->setEnabled(ui_->txtAnno->text().size() >= 4);
    ui_->cmdICalendar->setEnabled(ui_->cmdApri->isEnabled());
    ui_->cmdICalendar->setIcon(QIcon(res::icon("icalendar")));
    fields::selectAllOnFocus(ui_->txtAnno);
    ui_->calPartenze->setSelectedDate(ctx_.clock().today());
    monthcalendar::followPage(ui_->calPartenze);
    ui_->imgGuida->setPixmap(QPixmap(res::icon("guida")));
    ui_->imgChiudi->setPixmap(QPixmap(res::icon("chiudi")));
    // yearCommands has no owning panel, unlike commands_ below; it carries only the help, exit and
    // imminent-departures images.
    auto* yearCommands = new CommandBar(ctx_, nullptr, colours::kNavy, this);
    yearCommands->add(ui_->imgGuida, nullptr, QStringLiteral(" Guida "),
                      [this] { imgGuidaClick(); });
    yearCommands->add(ui_->imgChiudi, nullptr, QStringLiteral(" Esci "), [this] { close(); });
    app_windows::helpOnF1(this, ctx_, [this] { imgGuidaClick(); });
    connect(ui_->txtAnno, &QLineEdit::textChanged, this, [this](const QString& year) {
        ui_->cmdApri->setEnabled(year.size() >= 4);
        ui_->cmdICalendar->setEnabled(year.size() >= 4);
    });
    connect(ui_->cmdApri, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdApriClick(); }); });

    // The alert and the listings of the year panel.
    alert_ = std::make_unique<DepartureAlert>(ctx_, ui_->gifAttesa, ui_->imgAttesa,
                                              ui_->gifPartenza, ui_->imgPartenze);
    const QString listHint = QStringLiteral(" Visualizza l'elenco delle partenze imminenti. ");
    // picImminenti and imgPartenze share one hint and one action, so either image opens the
    // imminent-departures listing.
    yearCommands->add(ui_->picImminenti, nullptr, listHint, [this] { picImminentiClick(); });
    yearCommands->add(ui_->imgPartenze, nullptr, listHint, [this] { picImminentiClick(); });
    connect(ui_->cmdMese, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdMeseClick(); }); });
    connect(ui_->cmdICalendar, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdICalendarClick(); }); });
    // A double click on a day (or Enter on it).
    connect(ui_->calPartenze, &QCalendarWidget::activated, this,
            [this] { ctx_.runCommand([this] { calPartenzeDblClick(); }); });

    // Card panel: the command bar, the arrows and the picker icons.
    const struct {
        // One row per card command: its image, its caption, its icon resource, its UTF-8 hint and
        // the member function it runs.
        QLabel* image;
        QLabel* caption;
        const char* icon;
        const char* hint;
        void (TfrmCalendario::*action)();
    } commandTable[] = {
        {ui_->imgNuovo, ui_->lblNuovo, "nuovo",
         " Prepara la schermata ad accogliere una nuova scheda.", &TfrmCalendario::imgNuovoClick},
        {ui_->imgDuplica, ui_->lblDuplica, "duplica",
         " Prepara la schermata ad accogliere una nuova scheda duplicando i dati della scheda "
         "corrente.",
         &TfrmCalendario::imgDuplicaClick},
        {ui_->imgSalva, ui_->lblSalva, "salva",
         " Salva in archivio i dati relativi alla scheda corrente oppure aggiorna la scheda "
         "esistente.",
         &TfrmCalendario::imgSalvaClick},
        {ui_->imgTrova, ui_->lblTrova, "trova", " Cerca una scheda in archivio.",
         &TfrmCalendario::imgTrovaClick},
        {ui_->imgEsporta, ui_->lblEsporta, "word",
         " Esporta la scheda corrente in un file di Microsoft Word.",
         &TfrmCalendario::imgEsportaClick},
        {ui_->imgElimina, ui_->lblElimina, "elimina", " Elimina dall'archivio la scheda corrente.",
         &TfrmCalendario::imgEliminaClick},
        {ui_->imgAllega, ui_->lblAllega, "allegati", " Allega file alla scheda corrente.",
         &TfrmCalendario::imgAllegaClick},
    };
    commands_ = new CommandBar(ctx_, ui_->panInfo, colours::kNavy, this);
    for (const auto& c : commandTable) {
        c.image->setPixmap(QPixmap(res::icon(c.icon)));
        // The member pointer is copied into each lambda, so the table itself need not outlive the
        // constructor.
        commands_->add(c.image, c.caption, QString::fromUtf8(c.hint),
                       [this, a = c.action] { (this->*a)(); });
    }
    card::addExit(*commands_, ui_->imgEsci, ui_->lblEsci, this);
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(ui_->grpPartenze),
          static_cast<QWidget*>(ui_->frmComandi), static_cast<QWidget*>(ui_->grpScheda)})
        commands_->addBackground(background);

    const struct {
        // Picker icons are registered with addHint and no caption; each runs the import or date
        // picker named in its row.
        QLabel* image;
        const char* icon;
        const char* hint;
        void (TfrmCalendario::*action)();
    } iconTable[] = {
        {ui_->impDestinazione, "destinazioni", " Importa dati dall'archivio destinazioni.",
         &TfrmCalendario::impDestinazioneClick},
        {ui_->impViaggiatori, "viaggiatori", " Importa dati dall'archivio viaggiatori.",
         &TfrmCalendario::impViaggiatoriClick},
        {ui_->impAccompagnatori, "viaggiatori", " Importa dati dall'archivio viaggiatori.",
         &TfrmCalendario::impAccompagnatoriClick},
        {ui_->impPartenza, "calendario", " Seleziona la data di partenza.",
         &TfrmCalendario::impPartenzaClick},
        {ui_->impRientro, "calendario", " Seleziona la data di rientro.",
         &TfrmCalendario::impRientroClick},
    };
    for (const auto& i : iconTable) {
        i.image->setPixmap(QPixmap(res::icon(i.icon)));
        commands_->addHint(i.image, QString::fromUtf8(i.hint),
                           [this, a = i.action] { (this->*a)(); });
    }
    card::addArrows(*commands_, {ui_->imgPrimo, [this] { imgPrimoClick(); }},
                    {ui_->imgIndietro, [this] { imgIndietroClick(); }},
                    {ui_->imgAvanti, [this] { imgAvantiClick(); }},
                    {ui_->imgUltimo, [this] { imgUltimoClick(); }});

    // Fields.
    for (int day = 1; day <= 31; ++day)
        ui_->txtGiornoPart->addItem(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    for (int month = 1; month <= 12; ++month) {
        // Month entries are the names from monthName; saveCard and cardDepartureDate turn them
        // back into numbers with monthFromName.
        const std::string_view name = monthName(month);
        ui_->txtMesePart->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
    }
    // With typing refused just below, these lengths bound only text put in by code.
    ui_->txtGiornoPart->lineEdit()->setMaxLength(2);
    ui_->txtMesePart->lineEdit()->setMaxLength(10);
    // Values come from the lists and the picker only.
    fields::refuseTyping(ui_->txtGiornoPart);
    fields::refuseTyping(ui_->txtMesePart);
    ui_->txtRientro->setReadOnly(true);
    fields::refuseTyping(ui_->txtRientro);
    const auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The validator stops pasted non-digits. The event filter installed next intercepts key
    // presses, so a refused key brings a message instead of being silently dropped.
    for (QLineEdit* numeric : {ui_->txtAnno, ui_->txtAvviso}) {
        numeric->setValidator(digits); // pasted text too
        numeric->installEventFilter(this);
    }
    fields::highlightOnFocus({ui_->txtAnno, ui_->txtDestinazione, ui_->txtScopo, ui_->txtAvviso,
                              ui_->txtViaggiatori, ui_->txtAccompagnatori, ui_->txtTrasporto,
                              ui_->txtSpese, ui_->txtNote},
                             colours::kMoneyGreen);
    fields::highlightOnFocus({ui_->txtGiornoPart, ui_->txtMesePart, ui_->txtRientro},
                             colours::kSkyBlue);
    // Enter moves along each chain. The second chain ends at txtDestinazione, so Enter on txtNote
    // wraps to the top of the card.
    fields::chainEnter({ui_->txtDestinazione, ui_->txtScopo, ui_->txtGiornoPart});
    fields::chainEnter({ui_->txtRientro, ui_->txtAvviso, ui_->txtViaggiatori,
                        ui_->txtAccompagnatori, ui_->txtTrasporto, ui_->txtSpese, ui_->txtNote,
                        ui_->txtDestinazione});

    addCentredGroup(ui_->grpContainer);
    addCentredGroup(ui_->grpPartenze);
    // The window starts on the year panel, and the empty card is marked as its starting state.
    showYearPanel();
    unsaved_.mark();
}

TfrmCalendario::~TfrmCalendario() = default;

void TfrmCalendario::showYearPanel() {
    ui_->grpPartenze->hide();
    ui_->grpContainer->show();
}

QDate TfrmCalendario::calendarDate() const {
    return ui_->calPartenze->selectedDate();
}
QString TfrmCalendario::archiveYear() const {
    return text(ui_->lblAnno);
}

// ---- year panel

template <class Listing> void TfrmCalendario::showListing() {
    // Only a listing window the program already has is shown; without one, nothing happens.
    auto* listing = ctx_.windows().find<Listing>();
    if (!listing)
        return;
    // Decided at compile time, so listings that do not derive from DatedDepartureListing need no
    // setDate.
    if constexpr (std::is_base_of_v<DatedDepartureListing, Listing>)
        listing->setDate(calendarDate());
    ctx_.modal().run(*listing);
}

void TfrmCalendario::picImminentiClick() {
    showListing<TfrmPartenzeImm>();
}
void TfrmCalendario::cmdMeseClick() {
    showListing<TfrmPartenzeMese>();
}
void TfrmCalendario::calPartenzeDblClick() {
    showListing<TfrmPartenzeRandom>();
}

std::optional<int> TfrmCalendario::typedYear() const {
    // Needs at least four characters, all read as one number: a three-digit entry gives nothing,
    // and so does text toInt cannot read.
    const QString year = text(ui_->txtAnno);
    bool digitsOnly = false;
    const int number = year.toInt(&digitsOnly);
    if (year.size() < 4 || !digitsOnly)
        return std::nullopt;
    return number;
}

// The whole year typed in txtAnno, as it is on file.
void TfrmCalendario::cmdICalendarClick() {
    // Exports the year typed in txtAnno, which may differ from the year currently open in the card
    // panel.
    if (const auto year = typedYear())
        ical::exportYear(ctx_, this, *year);
}

void TfrmCalendario::cmdApriClick() {
    const auto number = typedYear();
    // Returns without change when the year is unusable or when the user's unsaved edits are not
    // settled.
    if (!number || !unsaved_.mayLeave())
        return;
    const QString year = text(ui_->txtAnno);
    // year_ must be set before yearFile() is called on the next line, since the file's path label
    // is built from it.
    year_ = *number;
    ui_->lblFile->setText(QFile::decodeName(QByteArray::fromStdString(yearFile().path())));
    ui_->lblAnno->setText(year);
    ui_->lblArchivio->setText(QStringLiteral("Archivio partenze anno ") + year);
    ui_->grpContainer->hide();
    ui_->grpPartenze->show();
    // Every later card command reads year_ and lblAnno, both set just above.
    commands_->reset(); // no hint left over from the last time the card was closed
    clearCard();        // the file is created by the first navigation or save, not here
    ui_->txtDestinazione->setFocus();
}

void TfrmCalendario::imgGuidaClick() {
    app_windows::showHelp(ctx_, help::calendar());
}

// ---- the card

DepartureFile TfrmCalendario::yearFile() const {
    // Built anew on each call, so it always follows the last year opened. Before any opening,
    // year_ is 0.
    return DepartureFile(ctx_.nativePath(QString()), year_, ctx_.fileSystem());
}

std::optional<int> TfrmCalendario::position() const {
    // The record number lives only in lblPosizione. An empty label means the card has not been
    // stored yet.
    return card::position(ui_->lblPosizione);
}

void TfrmCalendario::setPosition(std::optional<int> number) {
    card::setPosition(ui_->lblPosizione, number);
}

QList<QLineEdit*> TfrmCalendario::textFields() const {
    // The order here is part of the layout cardValues writes and restoreCard reads.
    return {ui_->txtDestinazione, ui_->txtScopo,       ui_->txtRientro,
            ui_->txtAvviso,       ui_->txtViaggiatori, ui_->txtAccompagnatori,
            ui_->txtTrasporto,    ui_->txtSpese,       ui_->txtNote};
}

void TfrmCalendario::clearCard() {
    // Clears every field, the day and month lists, the attachments and the position, then marks
    // the empty card as unchanged.
    for (QLineEdit* field : textFields())
        field->clear();
    setListText(ui_->txtGiornoPart, QString());
    setListText(ui_->txtMesePart, QString());
    ui_->lblData->clear();
    setAttachments({});
    setPosition(std::nullopt);
    unsaved_.mark();
}

void TfrmCalendario::newCard() {
    clearCard();
    ui_->txtDestinazione->setFocus();
}

// lblData is left out: it is rebuilt from the day and month at every saving.
QStringList TfrmCalendario::cardValues() const {
    // Layout: position, year, day, month, the nine text fields in textFields order, then file and
    // description for each attachment. restoreCard reads the same order back.
    QStringList values{text(ui_->lblPosizione), text(ui_->lblAnno), text(ui_->txtGiornoPart),
                       text(ui_->txtMesePart)};
    for (const QLineEdit* field : textFields())
        values << text(field);
    for (const Attachment& a : attachments())
        values << fields::trimmed(a.file) << fields::trimmed(a.description);
    return values;
}

void TfrmCalendario::restoreCard(const QStringList& values) {
    // QStringList::value gives an empty string past the end, so a shorter list clears the fields
    // it does not reach.
    qsizetype i = 0;
    ui_->lblPosizione->setText(values.value(i++));
    ui_->lblAnno->setText(values.value(i++));
    setListText(ui_->txtGiornoPart, values.value(i++));
    setListText(ui_->txtMesePart, values.value(i++));
    for (QLineEdit* field : textFields()) {
        field->setText(values.value(i++));
        field->setCursorPosition(0);
    }
    Attachments files;
    // The attachment slots are filled in their fixed order, two values each, before the labels are
    // set in one call.
    for (Attachment& a : files) {
        a.file = values.value(i++);
        a.description = values.value(i++);
    }
    setAttachments(files);
}

void TfrmCalendario::reloadArchives() {
    // Clears without asking unsaved_, since the card shown may point at a record the new files no
    // longer hold.
    clearCard();
}

void TfrmCalendario::loadRecord(int number, const TPartenza& record) {
    // When the user keeps the unsaved edits, the found record is dropped and the card stays as it
    // is.
    if (unsaved_.mayLeave())
        showRecord(number, record);
}

void TfrmCalendario::showRecord(int number, const TPartenza& r) {
    ui_->txtDestinazione->setText(fromBytes(r.Destinazione));
    ui_->txtScopo->setText(fromBytes(r.Scopo));
    // Day and month go through setListText, so stored text that matches no list entry is still
    // shown.
    setListText(ui_->txtGiornoPart, fromBytes(r.Giorno));
    setListText(ui_->txtMesePart, fromBytes(r.Mese));
    ui_->lblAnno->setText(fromBytes(r.Anno));
    ui_->lblData->setText(fromBytes(r.DataPartenza));
    ui_->txtRientro->setText(fromBytes(r.DataRientro));
    ui_->txtAvviso->setText(fromBytes(r.Avviso));
    ui_->txtViaggiatori->setText(fromBytes(r.Viaggiatori));
    ui_->txtAccompagnatori->setText(fromBytes(r.Accompagnatori));
    ui_->txtTrasporto->setText(fromBytes(r.Trasporto));
    ui_->txtSpese->setText(fromBytes(r.Spese));
    ui_->txtNote->setText(fromBytes(r.Note));
    setAttachments({{{fromBytes(r.File1), fromBytes(r.Desc1)},
                     {fromBytes(r.File2), fromBytes(r.Desc2)},
                     {fromBytes(r.File3), fromBytes(r.Desc3)}}});
    // Covers every line edit inside grpScheda, not only those listed in textFields.
    for (QLineEdit* field : ui_->grpScheda->findChildren<QLineEdit*>())
        field->setCursorPosition(0); // long texts show their beginning
    setPosition(number);
    // The loaded record becomes the unchanged state, so leaving it right away asks nothing.
    unsaved_.mark();
}

bool TfrmCalendario::checkStorable() {
    // The raw field texts are passed, with the attachments. An empty answer means every field can
    // be stored; otherwise the answer is the message shown to the user.
    const QString refused = cardRefusal(
        {
            {QStringLiteral("Destinazione"), ui_->txtDestinazione->text()},
            {QStringLiteral("Scopo del viaggio"), ui_->txtScopo->text()},
            {QStringLiteral("Data rientro"), ui_->txtRientro->text()},
            {QStringLiteral("Viaggiatori"), ui_->txtViaggiatori->text()},
            {QStringLiteral("Accompagnatori"), ui_->txtAccompagnatori->text()},
            {QStringLiteral("Trasporto"), ui_->txtTrasporto->text()},
            {QStringLiteral("Spese"), ui_->txtSpese->text()},
            {QStringLiteral("Note"), ui_->txtNote->text()},
        },
        attachments());
    if (refused.isEmpty())
        return true;
    ctx_.messages().show(refused);
    return false;
}

TPartenza TfrmCalendario::cardRecord() const {
    // The attachments are read once, and slots 0 to 2 map to File1 to File3 and Desc1 to Desc3.
    const Attachments files = attachments();
    TPartenza r;
    r.Destinazione = bytes(ui_->txtDestinazione->text());
    r.Scopo = bytes(ui_->txtScopo->text());
    // The date parts are taken from the lists' current text, and lblData as saveCard last rebuilt
    // it.
    r.Giorno = bytes(ui_->txtGiornoPart->currentText());
    r.Mese = bytes(ui_->txtMesePart->currentText());
    r.Anno = bytes(ui_->lblAnno->text());
    r.DataPartenza = bytes(ui_->lblData->text());
    r.DataRientro = bytes(ui_->txtRientro->text());
    r.Avviso = bytes(ui_->txtAvviso->text());
    r.Viaggiatori = bytes(ui_->txtViaggiatori->text());
    r.Accompagnatori = bytes(ui_->txtAccompagnatori->text());
    r.Trasporto = bytes(ui_->txtTrasporto->text());
    r.Spese = bytes(ui_->txtSpese->text());
    r.Note = bytes(ui_->txtNote->text());
    r.File1 = bytes(files[0].file);
    r.File2 = bytes(files[1].file);
    r.File3 = bytes(files[2].file);
    r.Desc1 = bytes(files[0].description);
    r.Desc2 = bytes(files[1].description);
    r.Desc3 = bytes(files[2].description);
    return r;
}

Attachments TfrmCalendario::attachments() const {
    return attachmentLabels().values();
}

void TfrmCalendario::setAttachments(const Attachments& values) {
    attachmentLabels().set(values);
}

AttachmentLabels TfrmCalendario::attachmentLabels() const {
    // The labels themselves hold the attachments. Each call wraps the same three file labels and
    // three description labels.
    return {{ui_->lblFile01, ui_->lblFile02, ui_->lblFile03},
            {ui_->lblDesc01, ui_->lblDesc02, ui_->lblDesc03}};
}

void TfrmCalendario::setDepartureDay(const QString& day, const QString& monthName) {
    // Used by the departure picker. The month is given by name, matched against the list like a
    // stored value.
    setListText(ui_->txtGiornoPart, day);
    setListText(ui_->txtMesePart, monthName);
}

void TfrmCalendario::setReturnDate(const QString& date) {
    ui_->txtRientro->setText(date);
}

void TfrmCalendario::reportArchiveFailure() {
    ctx_.messages().show(card::archiveFailureMessage());
}

// ---- commands of the card panel

void TfrmCalendario::imgNuovoClick() {
    if (unsaved_.mayLeave())
        newCard();
}

void TfrmCalendario::imgDuplicaClick() {
    // Only a stored card can be copied, because the copy starts from the fields of a record on
    // file.
    if (!position()) {
        ctx_.messages().show(
            QStringLiteral("Attenzione: operazione non applicabile.") + kLfCr +
            QStringLiteral("La duplicazione di una scheda può avvenire soltanto dopo che questa "
                           "è stata inserita in archivio."));
        return;
    }
    try {
        // The year file must open before anything is cleared. On an ArchiveError the card is left
        // exactly as it was.
        yearFile().ApriAnno();
    } catch (const ArchiveError&) {
        reportArchiveFailure();
        return;
    }
    // Edits typed on the stored card are still unsaved in the copy; an untouched copy is a
    // card as shown, left without a question.
    const bool edited = unsaved_.changed();
    setListText(ui_->txtGiornoPart, QString());
    setListText(ui_->txtMesePart, QString());
    ui_->lblData->clear();
    ui_->txtRientro->clear();
    setPosition(std::nullopt);
    if (!edited)
        unsaved_.mark();
    // Focus goes to the day, the first of the cleared values the user must give again.
    ui_->txtGiornoPart->setFocus();
}

bool TfrmCalendario::checkRequired() {
    const QString prefix =
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
    // Checked in table order, and only the first missing field is reported. With the destination
    // filled but no day, the message names the departure day and focus moves to the day list.
    const struct {
        bool missing;
        QWidget* field;
        const char* what;
    } checks[] = {
        {text(ui_->txtDestinazione).isEmpty(), ui_->txtDestinazione,
         "la destinazione del viaggio."},
        {text(ui_->txtGiornoPart).isEmpty(), ui_->txtGiornoPart, "il giorno della partenza."},
        {text(ui_->txtMesePart).isEmpty(), ui_->txtMesePart, "il mese della partenza."},
        {text(ui_->txtAvviso).isEmpty(), ui_->txtAvviso,
         "il numero dei giorni di preavviso dalla partenza."},
    };
    for (const auto& c : checks) {
        if (c.missing) {
            ctx_.messages().show(prefix + QString::fromUtf8(c.what));
            c.field->setFocus();
            return false;
        }
    }
    return true;
}

void TfrmCalendario::imgSalvaClick() {
    // Saving runs through unsaved_, which was given saveCard in the constructor.
    unsaved_.save();
}

bool TfrmCalendario::saveCard() {
    if (!checkRequired() || !checkStorable())
        return false;
    // An unknown month name gives no month. The date then has an empty middle part, which
    // parseDateText is left to refuse.
    const std::optional<int> month = monthFromName(bytes(ui_->txtMesePart->currentText()));
    const QString date = text(ui_->txtGiornoPart) + u'/' +
                         (month ? QString::fromStdString(monthNumberText(*month)) : QString()) +
                         u'/' + text(ui_->lblAnno);
    // lblData is written before the check, so even a refused date stays shown until the next save
    // or clearing.
    ui_->lblData->setText(date);
    if (!parseDateText(date.toStdString())) {
        ctx_.messages().show(
            QStringLiteral("Attenzione: la data ") + date + QStringLiteral(" non esiste.") + kLfCr +
            QStringLiteral("Per poter salvare la scheda è necessario indicare una data di "
                           "partenza valida."));
        return false;
    }
    const TPartenza record = cardRecord();
    try {
        DepartureFile file = yearFile();
        file.ApriAnno();
        // A card with a position overwrites that record. A new card is appended, and the number
        // AggiungiPartenza returns becomes its position.
        if (const std::optional<int> k = position()) {
            file.ScriviPartenza(*k, record);
            ctx_.messages().show(QStringLiteral(
                "Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
        } else {
            // The new position makes later saves of this card overwrite the record instead of
            // adding another.
            setPosition(file.AggiungiPartenza(record));
            ctx_.messages().show(QStringLiteral("La scheda corrente è stata salvata in archivio."));
        }
    } catch (const ArchiveError&) {
        reportArchiveFailure();
        return false;
    }
    return true;
}

void TfrmCalendario::imgEliminaClick() {
    // Deletion needs a stored record number; a card never saved cannot be deleted.
    const std::optional<int> k = position();
    if (!k) {
        ctx_.messages().show(
            QStringLiteral("Attenzione: operazione non valida.") + kCrLf +
            QStringLiteral("La cancellazione può essere applicata soltanto ad una scheda già "
                           "registrata in archivio."));
        return;
    }
    // Declining the confirmation leaves the card and the file untouched.
    if (!ctx_.messages().confirm(QStringLiteral("Conferma cancellazione scadenza"),
                                 QStringLiteral("Si vuole proprio eliminare la scheda corrente?")))
        return;
    try {
        const BusyCursor busy; // the whole file is copied without the card
        yearFile().EliminaPartenza(*k);
    } catch (const ArchiveError&) {
        reportArchiveFailure();
        return;
    }
    // Reached only when EliminaPartenza did not throw. On failure the deleted card stays shown
    // with its number.
    newCard(); // the deletion was confirmed: nothing more to ask
}

void TfrmCalendario::imgEsportaClick() {
    // The destination is the only field the export requires. Without it, the user is told and
    // focus moves there.
    if (text(ui_->txtDestinazione).isEmpty()) {
        ctx_.messages().show(
            QStringLiteral("Per poter esportare la scheda corrente in Microsoft Word è necessario "
                           "compilare il campo Destinazione."));
        ui_->txtDestinazione->setFocus();
        return;
    }
    const Attachments files = attachments();
    WordCard card;
    card.title = QStringLiteral("SCHEDA PARTENZA");
    card.rows = {
        {QStringLiteral("Destinazione:"), text(ui_->txtDestinazione)},
        {QStringLiteral("Scopo del viaggio:"), text(ui_->txtScopo)},
        {QStringLiteral("Data partenza:"),
         fields::trimmed(text(ui_->txtGiornoPart) + u' ' + text(ui_->txtMesePart) + u' ' +
                         text(ui_->lblAnno))},
        {QStringLiteral("Data rientro:"), text(ui_->txtRientro)},
        {QStringLiteral("Viaggiatori:"), text(ui_->txtViaggiatori)},
        {QStringLiteral("Accompagnatori:"), text(ui_->txtAccompagnatori)},
        {QStringLiteral("Trasporto:"), text(ui_->txtTrasporto)},
        {QStringLiteral("Spese:"), text(ui_->txtSpese)},
        {QStringLiteral("Note:"), text(ui_->txtNote)},
    };
    // Every attachment slot gets a row, numbered from 1, even when it is empty.
    for (size_t i = 0; i < files.size(); ++i)
        card.rows.append({QStringLiteral("File allegato %1: ").arg(i + 1) + files[i].file,
                          files[i].description});
    OfficeExport(ctx_).cardToWord(card);
}

void TfrmCalendario::imgTrovaClick() {
    TfrmAvanzate search(ctx_, *this);
    ctx_.modal().run(search);
}

void TfrmCalendario::imgAllegaClick() {
    TfrmAllegatiCalendario dialog(ctx_, *this);
    ctx_.modal().run(dialog);
}

QDate TfrmCalendario::cardDepartureDate() const {
    // A missing month or a non-numeric day turns into 0, which makes the QDate invalid. A day that
    // does not exist in its month, such as 31 in a 30-day month, does so too.
    const std::optional<int> month = monthFromName(bytes(ui_->txtMesePart->currentText()));
    bool digits = false;
    const int day = text(ui_->txtGiornoPart).toInt(&digits);
    const QDate date(year_, month.value_or(0), digits ? day : 0);
    if (date.isValid())
        return date;
    const QDate today = ctx_.clock().today();
    // On an invalid date, the pickers open on today's day and month moved into the archive's year.
    return monthcalendar::sameDayIn(today, year_, today.month());
}

PickerCaller::Field TfrmCalendario::pickerField(const QString& tag) {
    // Each known tag maps to its field, the field's label and its maxLength. Any other tag gives
    // an empty Field.
    if (tag == QLatin1String(TfrmImportaDest::kCalendarTag))
        return {ui_->txtDestinazione, QStringLiteral("Destinazione"),
                ui_->txtDestinazione->maxLength()};
    if (tag == QLatin1String(TfrmImpViaggiatori::kTravelersTag))
        return {ui_->txtViaggiatori, QStringLiteral("Viaggiatori"),
                ui_->txtViaggiatori->maxLength()};
    if (tag == QLatin1String(TfrmImpViaggiatori::kCompanionsTag))
        return {ui_->txtAccompagnatori, QStringLiteral("Accompagnatori"),
                ui_->txtAccompagnatori->maxLength()};
    return {};
}

void TfrmCalendario::impDestinazioneClick() {
    // The program's one destinations picker.
    if (auto* picker = ctx_.windows().find<TfrmImportaDest>()) {
        picker->setCallerTag(QString::fromLatin1(TfrmImportaDest::kCalendarTag));
        ctx_.modal().run(*picker);
    }
}

void TfrmCalendario::pickTravelers(const char* tag) {
    // A new picker is made for each call. The tag decides whether travelers or companions receive
    // the chosen names.
    TfrmImpViaggiatori picker(ctx_, this);
    picker.setCallerTag(QString::fromLatin1(tag));
    ctx_.modal().run(picker);
}

void TfrmCalendario::impViaggiatoriClick() {
    pickTravelers(TfrmImpViaggiatori::kTravelersTag);
}

void TfrmCalendario::impAccompagnatoriClick() {
    pickTravelers(TfrmImpViaggiatori::kCompanionsTag);
}

void TfrmCalendario::impPartenzaClick() {
    TfrmImportaPartenza picker(ctx_, *this);
    picker.startAt(cardDepartureDate());
    ctx_.modal().run(picker);
}

void TfrmCalendario::impRientroClick() {
    TfrmImportaData picker(ctx_, *this);
    picker.setCallerTag(QString::fromLatin1(TfrmImportaData::kReturnTag));
    // The return picker opens on the typed return date when it reads as dd/MM/yyyy; otherwise it
    // opens on the departure date.
    const QDate back = QDate::fromString(text(ui_->txtRientro), QStringLiteral("dd/MM/yyyy"));
    picker.startAt(back.isValid() ? back : cardDepartureDate());
    ctx_.modal().run(picker);
}

// ---- navigation

void TfrmCalendario::navigate(Navigation<TPartenza> (DepartureFile::*move)(RecordNumber)) {
    // Unsettled edits stop the move before the year file is touched.
    if (!unsaved_.mayLeave())
        return;
    card::navigate<TPartenza>(
        ctx_, ui_->lblPosizione,
        [this, move](RecordNumber current) {
            // A fresh file for each step applies the chosen move from the record number the
            // position label holds, and the record found is shown with showRecord.
            DepartureFile file = yearFile();
            return (file.*move)(current);
        },
        [this](int number, const TPartenza& record) { showRecord(number, record); });
}

void TfrmCalendario::imgPrimoClick() {
    navigate(&DepartureFile::PrimaPartenza);
}
void TfrmCalendario::imgIndietroClick() {
    navigate(&DepartureFile::PartenzaPrecedente);
}
void TfrmCalendario::imgAvantiClick() {
    navigate(&DepartureFile::PartenzaSuccessiva);
}
void TfrmCalendario::imgUltimoClick() {
    navigate(&DepartureFile::UltimaPartenza);
}

// ---- keyboard, mouse and window events

void TfrmCalendario::refuseKey(QLineEdit* field, const QString& typed) {
    // The year field's message quotes the refused character and asks for four digits; txtAvviso
    // gets a plain digits-only message.
    if (field == ui_->txtAnno)
        ctx_.messages().show(QStringLiteral("Attenzione: carattere non valido: ") + typed + kCrLf +
                             QStringLiteral("Indicare l'anno solare utilizzando quattro cifre."));
    else
        ctx_.messages().show(
            QStringLiteral("Attenzione: carattere non valido. Digitare solo valori numerici."));
}

bool TfrmCalendario::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Only key presses on txtAnno and txtAvviso are handled here. All other events go to
        // CentredWindow.
        const QString typed = fields::typedCharacter(*static_cast<QKeyEvent*>(event));
        if (watched == ui_->txtAnno || watched == ui_->txtAvviso) {
            auto* field = static_cast<QLineEdit*>(watched);
            // Keys without a character, such as the arrows, Backspace and single digits, reach the
            // field as usual.
            if (typed.isEmpty() || typed == u'\b' || isDigit(typed))
                return false;
            if (typed == u'\r') {
                if (field == ui_->txtAvviso)
                    return false; // the Enter chain moves on
                // Enter on txtAnno opens the year once it has at least four characters. With
                // fewer, Enter falls through and is refused like any other character.
                if (field->text().size() >= 4) {
                    ctx_.runCommand([this] { cmdApriClick(); });
                    return true;
                }
            }
            // Any other character is swallowed, and the refusal message is shown through
            // runCommand.
            ctx_.runCommand([this, field, typed] { refuseKey(field, typed); });
            return true;
        }
    }
    return CentredWindow::eventFilter(watched, event);
}

void TfrmCalendario::showEvent(QShowEvent* event) {
    tileBackgroundFrom(ui_->btnSfondo);
    // The strip animation is loaded only once, on the first showing, while it still has no frames.
    if (ui_->imgAnimata->frameCount() == 0)
        ui_->imgAnimata->loadFile(QString::fromLatin1(res::kStrip));
    // Every opening, not a window restored from the task bar.
    if (!event->spontaneous())
        alert_->check();
    CentredWindow::showEvent(event);
}

void TfrmCalendario::closeEvent(QCloseEvent* event) {
    // Only a close that unsaved_ accepts brings back the home window; otherwise the calendar stays
    // open.
    if (unsaved_.acceptClose(event))
        app_windows::showHome(ctx_);
}
