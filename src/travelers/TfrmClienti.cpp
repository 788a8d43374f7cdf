/*
 * Drives the travelers card window: the constructor builds a table of eighteen controls in the
 * same order as viaggiatoreFields, so index i names the same field on screen and on file. Data
 * flows from a TViaggiatore through showRecord into the controls, and back through text() and
 * cardRecord into TravelerFile on save. The position label holds the record number, and its
 * absence means a card that is not yet stored. Every action that leaves the card first asks
 * unsaved_, which is given three callbacks for taking, saving and restoring the card's values, and
 * mark() is called after each load or clear.
 */
#include "travelers/TfrmClienti.h"

#include "destinations/TfrmImportaDest.h"
#include "media/Resources.h"
#include "office/OfficeExport.h"
#include "office/TfrmImminenti.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "platform/Product.h"
#include "storage/ArchiveError.h"
#include "travelers/TfrmCercaClienti.h"
#include "travelers/TfrmCodFisc.h"
#include "travelers/TfrmIva.h"
#include "travelers/TfrmTessera.h"
#include "travelers/TravelerFields.h"
#include "travelers/TravelerHelp.h"
#include "ui_TfrmClienti.h"
#include "widgets/AppWindows.h"
#include "widgets/ArchiveCard.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"

#include <QCloseEvent>
#include <algorithm>

// The three callbacks read fields_ and ui_, so they must not run before the constructor body has
// filled both.
TfrmClienti::TfrmClienti(AppContext& ctx, QWidget* parent)
    : CentredWindow(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmClienti>()),
      unsaved_(ctx, {[this] { return cardValues(); }, [this] { return saveCard(); },
                     [this](const QStringList& values) { restoreCard(values); }}) {
    ui_->setupUi(this);
    setWindowTitle(QStringLiteral(" ") + QString::fromLatin1(product::kName) +
                   QStringLiteral(" © - Viaggiatori"));
    ui_->btnSfondo->setIcon(QIcon(res::kBackground));

    // The order must match viaggiatoreFields: text(7) is the fiscal code, text(8) the VAT number
    // and text(16) the e-mail everywhere below.
    fields_ = {{
        {ui_->txtNome, QStringLiteral("Cognome e nome o ragione sociale"),
         QStringLiteral("Cognome, nome o ragione sociale:")},
        {ui_->txtIndirizzo, QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo:")},
        {ui_->txtCap, QStringLiteral("CAP"), QStringLiteral("CAP:")},
        {ui_->txtCitta, QStringLiteral("Città"), QStringLiteral("Città:")},
        {ui_->txtProv, QStringLiteral("Prov."), QStringLiteral("Provincia:")},
        {ui_->txtDataNasc, QStringLiteral("Data di nascita"), QStringLiteral("Data di nascita:")},
        {ui_->txtLuogoNasc, QStringLiteral("Luogo di nascita"),
         QStringLiteral("Luogo di nascita:")},
        {ui_->txtCodFisc, QStringLiteral("Codice fiscale"), QStringLiteral("Codice fiscale:")},
        {ui_->txtIva, QStringLiteral("Partita IVA"), QStringLiteral("Partita IVA:")},
        {ui_->txtTessera, QStringLiteral("Tessera n."), QStringLiteral("Tessera numero:")},
        {ui_->txtIscrizione, QStringLiteral("Data iscrizione"), QStringLiteral("Data iscrizione:")},
        {ui_->txtNoleggio, QStringLiteral("Destinazioni preferite"),
         QStringLiteral("Destinazioni preferite:")},
        {ui_->txtTelCasa, QStringLiteral("Tel. casa"), QStringLiteral("Tel. casa:")},
        {ui_->txtTelUff, QStringLiteral("Tel. ufficio"), QStringLiteral("Tel. ufficio:")},
        {ui_->txtTelCel, QStringLiteral("Tel. cellulare"), QStringLiteral("Tel. cellulare:")},
        {ui_->txtFax, QStringLiteral("Fax"), QStringLiteral("Fax:")},
        {ui_->txtEmail, QStringLiteral("E-mail"), QStringLiteral("E-mail:")},
        {ui_->txtTrama, QStringLiteral("Note"), QStringLiteral("Note:")},
    }};

    // The command bar.
    const struct {
        QLabel* image;
        QLabel* caption;
        const char* icon;
        const char* hint;
        // A member pointer, so a single loop can wire every command to a different handler.
        void (TfrmClienti::*action)();
    } commandTable[] = {
        {ui_->imgNuovo, ui_->lblNuovo, "nuovo",
         " Prepara la schermata ad accogliere una nuova scheda.", &TfrmClienti::imgNuovoClick},
        {ui_->imgSalva, ui_->lblSalva, "salva",
         " Salva in archivio i dati relativi alla scheda corrente oppure aggiorna la scheda "
         "esistente.",
         &TfrmClienti::imgSalvaClick},
        {ui_->imgTrova, ui_->lblTrova, "trova", " Cerca una scheda in archivio.",
         &TfrmClienti::imgTrovaClick},
        {ui_->imgEsporta, ui_->lblEsporta, "word",
         " Esporta la scheda corrente in un file di Microsoft Word.",
         &TfrmClienti::imgEsportaClick},
        {ui_->imgExcel, ui_->lblExcel, "excel",
         " Esporta l'archivio corrente in un foglio di Microsoft Excel.",
         &TfrmClienti::imgExcelClick},
        {ui_->imgElimina, ui_->lblElimina, "elimina", " Elimina dall'archivio la scheda corrente.",
         &TfrmClienti::imgEliminaClick},
        {ui_->imgGuida, ui_->lblGuida, "guida", " Visualizza la guida in linea.",
         &TfrmClienti::imgGuidaClick},
    };
    commands_ = new CommandBar(ctx_, ui_->panInfo, colours::kNavy, this);
    for (const auto& c : commandTable) {
        c.image->setPixmap(QPixmap(res::icon(c.icon)));
        // The member pointer is copied into the lambda, because the table is gone once the
        // constructor returns.
        commands_->add(c.image, c.caption, QString::fromUtf8(c.hint),
                       [this, a = c.action] { (this->*a)(); });
    }
    app_windows::helpOnF1(this, ctx_, [this] { imgGuidaClick(); });
    card::addExit(*commands_, ui_->imgEsci, ui_->lblEsci, this);
    ui_->imgImporta->setPixmap(QPixmap(res::icon("destinazioni")));
    commands_->addHint(ui_->imgImporta,
                       QStringLiteral(" Importa dati dall'archivio delle destinazioni."),
                       [this] { imgImportaClick(); });
    card::addArrows(*commands_, {ui_->imgPrimo, [this] { imgPrimoClick(); }},
                    {ui_->imgIndietro, [this] { imgIndietroClick(); }},
                    {ui_->imgAvanti, [this] { imgAvantiClick(); }},
                    {ui_->imgUltimo, [this] { imgUltimoClick(); }});
    const struct {
        QPushButton* button;
        const char* hint;
        void (TfrmClienti::*action)();
    } buttonTable[] = {
        {ui_->cmdCodFisc, " Controlla codice fiscale.", &TfrmClienti::cmdCodFiscClick},
        {ui_->cmdIva, " Controlla partita IVA.", &TfrmClienti::cmdIvaClick},
        {ui_->cmdInvia, " Invia messaggio e-mail.", &TfrmClienti::cmdInviaClick},
    };
    for (const auto& b : buttonTable) {
        commands_->addHint(b.button, QString::fromUtf8(b.hint));
        // Each button runs its handler through ctx_.runCommand rather than calling it directly.
        connect(b.button, &QPushButton::clicked, this, [this, action = b.action] {
            ctx_.runCommand([this, action] { (this->*action)(); });
        });
    }
    // Wired apart from the table, since this button gets no hint.
    connect(ui_->cmdTessera, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdTesseraClick(); }); });
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(ui_->grpContainer),
          static_cast<QWidget*>(ui_->grpControlli), static_cast<QWidget*>(ui_->grpProdotto),
          static_cast<QWidget*>(ui_->grpPrezzo), static_cast<QWidget*>(ui_->grpNote)})
        commands_->addBackground(background);

    // Fields.
    traveler_fields::provinceList(ui_->txtProv);
    fields::upperCaseAsTyped(ui_->txtCodFisc);
    traveler_fields::vatNumber(ctx_, ui_->txtIva);
    fields::limitLength(ui_->txtNoleggio, 200);
    fields::limitLength(ui_->txtTrama, 255);

    // The controls in record order, used both for the Tab order and for moving on with Enter.
    QList<QWidget*> chain;
    for (const Field& f : fields_)
        chain << f.control;
    fields::highlightOnFocus(ui_->txtNome, colours::kSkyBlue);
    // The name field gets its own highlight colour and all the others share one.
    fields::highlightOnFocus(chain.mid(1), colours::kMoneyGreen);
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    // Added only after the Tab order is set, so Tab stops at the notes while Enter wraps back to
    // the name.
    chain << ui_->txtNome; // from the notes back to the name
    fields::chainEnter(chain);

    addCentredGroup(ui_->grpContainer);
    // Called last, once every control is set up and empty.
    unsaved_.mark();
}

TfrmClienti::~TfrmClienti() = default;

// ---- the card

QString TfrmClienti::text(size_t field) const {
    // Each control must be a QLineEdit, a QComboBox or a QPlainTextEdit; anything that is neither
    // of the first two is treated as the third.
    QWidget* c = fields_[field].control;
    if (auto* line = qobject_cast<QLineEdit*>(c))
        return fields::trimmed(line->text());
    if (auto* list = qobject_cast<QComboBox*>(c))
        return fields::trimmed(list->currentText());
    return fields::trimmed(static_cast<QPlainTextEdit*>(c)->toPlainText());
}

void TfrmClienti::setText(size_t field, const QString& value) {
    QWidget* c = fields_[field].control;
    if (auto* line = qobject_cast<QLineEdit*>(c)) {
        line->setText(value);
        line->setCursorPosition(0); // long texts show their beginning
    } else if (auto* list = qobject_cast<QComboBox*>(c)) {
        list->setEditText(value);
    } else {
        static_cast<QPlainTextEdit*>(c)->setPlainText(value);
    }
}

void TfrmClienti::clearCard() {
    for (size_t i = 0; i < fields_.size(); ++i)
        setText(i, QString());
    // An empty position marks the card as not stored: saving then appends it, and deleting it is
    // refused.
    card::setPosition(ui_->lblPosizione, std::nullopt);
    unsaved_.mark();
}

void TfrmClienti::newCard() {
    clearCard();
    ui_->txtNome->setFocus();
}

// Clears straight away without asking unsaved_, so any unsaved edits are dropped.
void TfrmClienti::reloadArchives() {
    clearCard();
}

// Asks unsaved_ before replacing the card; showRecord itself does not ask, because navigate has
// already done so.
void TfrmClienti::loadRecord(int number, const TViaggiatore& record) {
    if (unsaved_.mayLeave())
        showRecord(number, record);
}

void TfrmClienti::showRecord(int number, const TViaggiatore& record) {
    for (size_t i = 0; i < fields_.size(); ++i)
        setText(i, fields::trimmed(cp1252::toQString(record.*viaggiatoreFields[i].member)));
    card::setPosition(ui_->lblPosizione, number);
    unsaved_.mark();
}

QStringList TfrmClienti::cardValues() const {
    // Element 0 is the position text and elements 1 to 18 are the fields; restoreCard reads the
    // same layout.
    QStringList values{fields::trimmed(ui_->lblPosizione->text())};
    for (size_t i = 0; i < fields_.size(); ++i)
        values << text(i);
    return values;
}

void TfrmClienti::restoreCard(const QStringList& values) {
    // QStringList::value returns an empty string for a missing index, so a shorter list clears the
    // remaining fields.
    ui_->lblPosizione->setText(values.value(0));
    for (size_t i = 0; i < fields_.size(); ++i)
        setText(i, values.value(qsizetype(i) + 1));
}

PickerCaller::Field TfrmClienti::pickerField(const QString& tag) {
    // Any other tag gets an empty Field.
    if (tag != QLatin1String(TfrmImportaDest::kTravelersTag))
        return {};
    // Index 11 is Noleggio, whose width of 200 matches the limit set on txtNoleggio.
    return {ui_->txtNoleggio, QStringLiteral("Destinazioni preferite"),
            int(viaggiatoreFields[11].width)};
}

void TfrmClienti::imgTrovaClick() {
    TfrmCercaClienti search(ctx_, *this);
    ctx_.modal().run(search);
}

void TfrmClienti::imgImportaClick() {
    // The program's one destinations picker.
    if (auto* picker = ctx_.windows().find<TfrmImportaDest>()) {
        picker->setCallerTag(QString::fromLatin1(TfrmImportaDest::kTravelersTag));
        ctx_.modal().run(*picker);
    }
}

TViaggiatore TfrmClienti::cardRecord() const {
    TViaggiatore r;
    for (size_t i = 0; i < fields_.size(); ++i)
        r.*viaggiatoreFields[i].member = cp1252::fromQString(text(i)); // cut to width on file
    return r;
}

bool TfrmClienti::checkStorable() {
    std::vector<cp1252::LabelledText> labelled;
    for (size_t i = 0; i < fields_.size(); ++i)
        labelled.push_back({fields_[i].caption, text(i)});
    // An empty result means every field can be stored.
    const QString refused = cp1252::refusal(labelled);
    if (refused.isEmpty())
        return true;
    ctx_.messages().show(refused);
    return false;
}

TravelerFile TfrmClienti::travelerFile() const {
    // A new TravelerFile is built on each call; none is kept between commands.
    return TravelerFile(ctx_.nativePath(QString()), ctx_.fileSystem());
}

// ---- commands

void TfrmClienti::imgNuovoClick() {
    if (unsaved_.mayLeave())
        newCard();
}

void TfrmClienti::imgSalvaClick() {
    unsaved_.save();
}

bool TfrmClienti::saveCard() {
    // Text is trimmed, so a name of spaces only also counts as missing.
    if (text(0).isEmpty()) {
        ctx_.messages().show(
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                           "il cognome e il nome o la ragione sociale del "
                           "viaggiatore."));
        ui_->txtNome->setFocus();
        return false;
    }
    if (!checkStorable())
        return false;
    const TViaggiatore record = cardRecord();
    try {
        TravelerFile file = travelerFile();
        // A stored card is overwritten at its number; a new one is appended and the returned
        // number is shown, so a second save updates the same record instead of appending it again.
        if (const std::optional<int> k = card::position(ui_->lblPosizione)) {
            file.ScriviScheda(*k, record);
            ctx_.messages().show(QStringLiteral(
                "Le modifiche apportate al viaggiatore corrente sono state salvate in archivio."));
        } else {
            card::setPosition(ui_->lblPosizione, file.AggiungiScheda(record));
            ctx_.messages().show(
                QStringLiteral("Il viaggiatore corrente è stato salvato in archivio."));
        }
    } catch (const ArchiveError&) {
        ctx_.messages().show(card::archiveFailureMessage());
        // Returning false tells unsaved_ the card was not stored.
        return false;
    }
    return true;
}

void TfrmClienti::imgEliminaClick() {
    const std::optional<int> k = card::position(ui_->lblPosizione);
    // A card without a number is not in the file, so there is nothing to delete.
    if (!k) {
        ctx_.messages().show(
            QStringLiteral("Attenzione: operazione non valida.\r\n\r\nLa cancellazione può essere "
                           "applicata soltanto ad una scheda già registrata in archivio."));
        return;
    }
    if (!ctx_.messages().confirm(QStringLiteral("Conferma cancellazione scadenza"),
                                 QStringLiteral("Si vuole proprio eliminare la scheda corrente?")))
        return;
    try {
        const BusyCursor busy; // the whole file is copied without the card
        travelerFile().EliminaScheda(*k);
    } catch (const ArchiveError&) {
        ctx_.messages().show(card::archiveFailureMessage());
        return;
    }
    // newCard goes through clearCard, which marks the empty card, so no unsaved-edit prompt
    // follows.
    newCard(); // the deletion was confirmed: nothing more to ask
}

void TfrmClienti::imgEsportaClick() {
    // The export needs a name, the same rule as saving.
    if (text(0).isEmpty()) {
        ctx_.messages().show(QStringLiteral(
            "Per poter esportare la scheda corrente in Microsoft Word è necessario indicare il "
            "cognome e il nome o la ragione sociale del viaggiatore."));
        return;
    }
    WordCard card;
    card.title = QStringLiteral("SCHEDA VIAGGIATORE");
    for (size_t i = 0; i < fields_.size(); ++i)
        card.rows.append({fields_[i].exportLabel, text(i)});
    OfficeExport(ctx_).cardToWord(card);
}

void TfrmClienti::imgExcelClick() {
    TfrmImminenti::showModal(ctx_);
}

void TfrmClienti::cmdTesseraClick() {
    TfrmTessera card(ctx_, this);
    // Indexes 0 to 4 are name, address, CAP, city and province; 9 and 10 are the card number and
    // the enrolment date.
    card.setTraveler({text(0), text(1), text(2), text(3), text(4), text(9), text(10)});
    ctx_.modal().run(card);
}

void TfrmClienti::imgGuidaClick() {
    app_windows::showHelp(ctx_, help::travelers());
}

void TfrmClienti::cmdCodFiscClick() {
    const QString code = text(7);
    // An all-digit code such as "12345678901" opens the numeric form of TfrmIva; letters, or an
    // empty field, open TfrmCodFisc.
    const bool digitsOnly = !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (digitsOnly) {
        TfrmIva check(ctx_, this);
        check.useNumericFiscalCodeForm();
        check.setCode(code);
        ctx_.modal().run(check);
    } else {
        TfrmCodFisc check(ctx_, this);
        check.setCode(code);
        ctx_.modal().run(check);
    }
}

void TfrmClienti::cmdIvaClick() {
    TfrmIva check(ctx_, this);
    check.setCode(text(8));
    ctx_.modal().run(check);
}

void TfrmClienti::cmdInviaClick() {
    // Index 16 is the e-mail field; an empty one still sends a bare "mailto:".
    ctx_.openOrTell(QStringLiteral("mailto:") + text(16), QStringLiteral("open"),
                    desktop::mailNotSent());
}

// ---- navigation

void TfrmClienti::navigate(Navigation<TViaggiatore> (TravelerFile::*move)(RecordNumber)) {
    // Asks about unsaved edits before the file is read, so a refusal leaves the card and its
    // position untouched.
    if (!unsaved_.mayLeave())
        return;
    card::navigate<TViaggiatore>(
        ctx_, ui_->lblPosizione,
        [this, move](RecordNumber current) {
            // Each move opens the file afresh and steps from the current position to the next
            // record.
            TravelerFile file = travelerFile();
            return (file.*move)(current);
        },
        [this](int number, const TViaggiatore& record) { showRecord(number, record); });
}

void TfrmClienti::imgPrimoClick() {
    navigate(&TravelerFile::Primo);
}
void TfrmClienti::imgIndietroClick() {
    navigate(&TravelerFile::Indietro);
}
void TfrmClienti::imgAvantiClick() {
    navigate(&TravelerFile::Avanti);
}
void TfrmClienti::imgUltimoClick() {
    navigate(&TravelerFile::Ultimo);
}

// ---- window events

void TfrmClienti::showEvent(QShowEvent* event) {
    tileBackgroundFrom(ui_->btnSfondo);
    // Hints are cleared only when the program shows the window, not when the window system does.
    if (!event->spontaneous())
        commands_->reset(); // no hint left over from the last visit
    CentredWindow::showEvent(event);
}

void TfrmClienti::closeEvent(QCloseEvent* event) {
    // The home window is shown only when the close is accepted.
    if (unsaved_.acceptClose(event))
        app_windows::showHome(ctx_);
}
