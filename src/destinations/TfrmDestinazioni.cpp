/*
 * Runs the destinations card window: the constructor wires every command, icon, arrow and section
 * tab into a CommandBar, and each command reads or writes the card through the widgets. A card
 * moves from the store to the screen in showCard (CR LF turned into "\n") and back in
 * cardOnScreen, while the photo travels apart as JPEG bytes kept in photoBytes_ and photo_.
 * UnsavedCard is handed cardValues, saveCard and restoreCard. New, search, loading and navigation
 * ask it mayLeave first, and closing asks acceptClose. lblPosizione holds the card number and is
 * the only sign of a stored card: when it is empty, saving inserts a new card; when it holds a
 * number, saving updates that card.
 */
#include "destinations/TfrmDestinazioni.h"

#include "destinations/DestinationsHelp.h"
#include "destinations/TfrmAllegatiDestinazioni.h"
#include "destinations/TfrmRicerca.h"
#include "media/JpegDecoder.h"
#include "media/Resources.h"
#include "office/OfficeExport.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "platform/Product.h"
#include "ui_TfrmDestinazioni.h"
#include "widgets/AppWindows.h"
#include "widgets/ArchiveCard.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"
#include "widgets/TfrmZoom.h"

#include <QCloseEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QUrl>
#include <stdexcept>

namespace {

// Two CR LF pairs, so a message shows an empty line between its parts; failure and the compaction
// question both use it.
const QString kCrLf = QStringLiteral("\r\n\r\n");
// Photos and the placeholder are fitted into this box only when larger in either dimension,
// keeping their aspect ratio: a 506x410 image shows as 253x205, while a 253x205 one is shown as
// is.
const QSize kPhotoBox(253, 205);
// webSearchAddress appends the percent-encoded destination to this prefix.
const char* const kSearchPage = "https://www.google.com/search?q=";

// Memos show "\n"; the archive keeps the CR LF line breaks it has always held.
QString memoFromStored(const std::string& bytes) {
    // Only CR LF pairs are turned into "\n"; a lone CR stays in the text.
    return cp1252::toQString(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
std::string memoToStored(const QString& text) {
    // A copy is needed because QString::replace works in place and text is const; "a\nb" is stored
    // as "a\r\nb".
    QString s = text;
    return cp1252::fromQString(s.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

// What a failed command says: our sentence, then the archive's own words.
QString failure(const QString& what, const std::exception& e) {
    // e.what() is read as UTF-8; kCrLf separates this window's sentence from the exception's text.
    return what + kCrLf + QString::fromUtf8(e.what());
}

} // namespace

// store_ gets the native path of the archive file; unsaved_ gets three callbacks: one reads the
// card's values, one saves, and one puts a card back from its values.
TfrmDestinazioni::TfrmDestinazioni(AppContext& ctx, QWidget* parent)
    : CentredWindow(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmDestinazioni>()),
      store_(ctx.nativePath(QString::fromLatin1(DestinationStore::kFileName))),
      unsaved_(ctx, {[this] { return cardValues(); }, [this] { return saveCard(); },
                     [this](const QStringList& values) { restoreCard(values); }}) {
    // setupUi must run first, because every table below takes widget pointers from ui_.
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(product::kName) + QStringLiteral(" - Destinazioni"));
    ui_->btnSfondo->setIcon(QIcon(res::kBackground));
    ui_->imgTemp->setPixmap(QPixmap(res::kPhotoPlaceholder));

    // One row per command: picture, caption, icon resource name, hint, and the member to run; the
    // loop below turns each member pointer into a callback.
    const struct {
        QLabel* image;
        QLabel* caption;
        const char* icon;
        const char* hint;
        void (TfrmDestinazioni::*action)();
    } commandTable[] = {
        {ui_->imgNuovo, ui_->lblNuovo, "nuovo",
         " Prepara la schermata ad accogliere una nuova scheda.", &TfrmDestinazioni::imgNuovoClick},
        {ui_->imgSalva, ui_->lblSalva, "salva",
         " Salva in archivio i dati relativi alla scheda corrente oppure aggiorna la scheda "
         "esistente.",
         &TfrmDestinazioni::imgSalvaClick},
        {ui_->imgTrova, ui_->lblTrova, "trova", " Cerca una scheda in archivio.",
         &TfrmDestinazioni::imgTrovaClick},
        {ui_->imgEsporta, ui_->lblEsporta, "word",
         " Esporta la scheda corrente in un file di Microsoft Word.",
         &TfrmDestinazioni::imgEsportaClick},
        {ui_->imgRiepilogo, ui_->lblRiepilogo, "web",
         " Cerca sul Web, tramite Google, informazioni relative alla destinazione corrente.",
         &TfrmDestinazioni::imgRiepilogoClick},
        {ui_->imgElimina, ui_->lblElimina, "elimina", " Elimina dall'archivio la scheda corrente.",
         &TfrmDestinazioni::imgEliminaClick},
        {ui_->imgGuida, ui_->lblGuida, "allegati", " Allega file alla scheda corrente.",
         &TfrmDestinazioni::imgGuidaClick},
    };
    // commands_ is created here and is used later by showEvent to reset the hints.
    commands_ = new CommandBar(ctx_, ui_->panInfo, colours::kNavy, this);
    for (const auto& c : commandTable) {
        c.image->setPixmap(QPixmap(res::icon(c.icon)));
        // The member pointer is captured by value because c refers into a table that lives only
        // while the constructor runs.
        commands_->add(c.image, c.caption, QString::fromUtf8(c.hint),
                       [this, a = c.action] { (this->*a)(); });
    }
    card::addExit(*commands_, ui_->imgEsci, ui_->lblEsci, this);

    const struct {
        QLabel* image;
        const char* icon;
        const char* tooltip;
        const char* hint;
        void (TfrmDestinazioni::*action)();
    } iconTable[] = {
        {ui_->imgVacuum, "compatta", " Ottimizza archivio ",
         " Ottimizza le dimensioni dell'archivio eliminando lo spazio inutilizzato.",
         &TfrmDestinazioni::imgVacuumClick},
        {ui_->imgHelp, "guida", " Guida ", " Visualizza la guida in linea.",
         &TfrmDestinazioni::imgHelpClick},
        {ui_->imgZoom, "zoom", "", " Visualizza la foto corrente nelle sue dimensioni reali.",
         &TfrmDestinazioni::imgZoomClick},
    };
    // F1 runs the same help as the help icon.
    app_windows::helpOnF1(this, ctx_, [this] { imgHelpClick(); });
    for (const auto& i : iconTable) {
        i.image->setPixmap(QPixmap(res::icon(i.icon)));
        commands_->addIcon(i.image, QString::fromUtf8(i.tooltip), QString::fromUtf8(i.hint),
                           [this, a = i.action] { (this->*a)(); });
    }
    card::addArrows(*commands_, {ui_->imgPrimo, [this] { imgPrimoClick(); }},
                    {ui_->imgIndietro, [this] { imgIndietroClick(); }},
                    {ui_->imgAvanti, [this] { imgAvantiClick(); }},
                    {ui_->imgUltimo, [this] { imgUltimoClick(); }});
    commands_->addHint(ui_->cmdFoto, QStringLiteral(" Importa una foto in formato Jpeg da "
                                                    "abbinare alla scheda corrente."));
    ui_->cmdFoto->setIcon(QIcon(res::icon("foto")));
    // The photo button's handler runs through ctx_.runCommand, the same way showEvent opens the
    // store.
    connect(ui_->cmdFoto, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdFotoClick(); }); });
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(ui_->grpContainer),
          static_cast<QWidget*>(ui_->grpControlli), static_cast<QWidget*>(ui_->grpScheda),
          static_cast<QWidget*>(ui_->grpFoto)})
        commands_->addBackground(background);

    // The five sections and their tabs.
    sections_ = {
        {{ui_->grpArrivarci, ui_->actArrivarci, ui_->offArrivarci, ui_->txtArrivarci},
         {ui_->grpSoggiornare, ui_->actSoggiornare, ui_->offSoggiornare, ui_->txtSoggiornare},
         {ui_->grpVisitare, ui_->actVisitare, ui_->offVisitare, ui_->txtVisitare},
         {ui_->grpContattare, ui_->actContattare, ui_->offContattare, ui_->txtContattare},
         {ui_->grpNotizie, ui_->actNotizie, ui_->offNotizie, ui_->txtNotizie}}};
    // Clicking a section's "act" label switches to that section and puts the cursor in its memo; i
    // is captured by value so each tab keeps its own index.
    for (size_t i = 0; i < sections_.size(); ++i) {
        commands_->addIcon(sections_[i].act, QString(), QString(), [this, i] {
            selectSection(i);
            sections_[i].memo->setFocus();
        });
        fields::highlightOnFocus(sections_[i].memo, colours::kMoneyGreen);
    }

    // Fields.
    fields::highlightOnFocus(ui_->txtDestinazione, colours::kSkyBlue);
    fields::highlightOnFocus({ui_->txtDistanza, ui_->txtTempo}, colours::kMoneyGreen);
    fields::chainEnter({ui_->txtDestinazione, ui_->txtDistanza, ui_->txtTempo});
    // Enter in the last line field moves on to the memo of the section now shown, so
    // currentSection_ must always follow selectSection.
    fields::onEnter(ui_->txtTempo, [this] { sections_[currentSection_].memo->setFocus(); });

    // clearCard already calls unsaved_.mark(), which works because unsaved_ is built in the member
    // initialisers before the body runs.
    clearCard(); // one section shown, so the group takes its own size
    addCentredGroup(ui_->grpContainer);
}

TfrmDestinazioni::~TfrmDestinazioni() = default;

// ---- the card on screen

std::optional<std::int64_t> TfrmDestinazioni::position() const {
    // Empty or non-numeric text gives nullopt, which the commands treat as a card not yet stored;
    // "  12 " gives 12.
    bool ok = false;
    const qlonglong number = fields::trimmed(ui_->lblPosizione->text()).toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(number) : std::nullopt;
}

QString TfrmDestinazioni::destination() const {
    return fields::trimmed(ui_->txtDestinazione->text());
}

// Only the section at index shows its group. Its tab shows the "off" label, while the other four
// show their clickable "act" label. The index must be below 5.
void TfrmDestinazioni::selectSection(size_t index) {
    for (size_t i = 0; i < sections_.size(); ++i) {
        sections_[i].act->setVisible(i != index);
        sections_[i].off->setVisible(i == index);
        sections_[i].group->setVisible(i == index);
    }
    currentSection_ = index;
}

// The photo, number, pending photo path, fields, memos and attachments are all emptied. After
// that, section 0 is shown, focus goes to the destination, and mark() runs last so it sees the
// finished empty card.
void TfrmDestinazioni::clearCard() {
    showPlaceholder();
    ui_->lblPosizione->clear();
    ui_->txtFoto->clear();
    for (QLineEdit* field : {ui_->txtDestinazione, ui_->txtDistanza, ui_->txtTempo})
        field->clear();
    for (const Section& s : sections_)
        s.memo->clear();
    setAttachments({});
    selectSection(0);
    ui_->txtDestinazione->setFocus();
    unsaved_.mark();
}

void TfrmDestinazioni::loadCard(const DestinationCard& card) {
    // If the user refuses to leave the current card, the chosen card is dropped and the screen
    // stays as it is.
    if (unsaved_.mayLeave())
        showCard(card);
}

void TfrmDestinazioni::showCard(const DestinationCard& card) {
    // A pending photo path is never carried onto a stored card; the photo shown comes from
    // card.Picture alone.
    ui_->txtFoto->clear();
    // Setting the number here is what makes a later save update this card instead of inserting a
    // new one.
    ui_->lblPosizione->setText(QString::number(card.ID));
    ui_->txtDestinazione->setText(cp1252::toQString(card.varDestinazione));
    ui_->txtDistanza->setText(cp1252::toQString(card.varDistanza));
    ui_->txtTempo->setText(cp1252::toQString(card.varTempo));
    for (QLineEdit* field : {ui_->txtDestinazione, ui_->txtDistanza, ui_->txtTempo})
        field->setCursorPosition(0); // long texts show their beginning
    ui_->txtArrivarci->setPlainText(memoFromStored(card.varArrivarci));
    ui_->txtSoggiornare->setPlainText(memoFromStored(card.varSoggiornare));
    ui_->txtVisitare->setPlainText(memoFromStored(card.varVisitare));
    ui_->txtContattare->setPlainText(memoFromStored(card.varContattare));
    ui_->txtNotizie->setPlainText(memoFromStored(card.varNotizie));
    // Exactly three attachment slots, each a file paired with its description, in stored order.
    setAttachments({{{cp1252::toQString(card.varFile01), cp1252::toQString(card.varDesc01)},
                     {cp1252::toQString(card.varFile02), cp1252::toQString(card.varDesc02)},
                     {cp1252::toQString(card.varFile03), cp1252::toQString(card.varDesc03)}}});
    // A card without a Picture passes empty bytes, so showPhoto falls back to the placeholder.
    showPhoto(card.Picture ? QByteArray::fromStdString(*card.Picture) : QByteArray());
    unsaved_.mark();
}

void TfrmDestinazioni::showCardIfAny(const std::optional<DestinationCard>& card) {
    if (card)
        showCard(*card);
}

QStringList TfrmDestinazioni::cardValues() const {
    // Order: number, destination, distance, time, pending photo path, the five memos, then a file
    // and description per attachment. restoreCard reads only the first value.
    QStringList values{fields::trimmed(ui_->lblPosizione->text()), destination(),
                       fields::trimmed(ui_->txtDistanza->text()),
                       fields::trimmed(ui_->txtTempo->text()),
                       fields::trimmed(ui_->txtFoto->text())};
    for (const Section& s : sections_)
        values << fields::trimmed(s.memo->toPlainText());
    for (const Attachment& a : attachments())
        values << fields::trimmed(a.file) << fields::trimmed(a.description);
    return values;
}

// The card as the archive holds it, photo included; a new card is empty.
void TfrmDestinazioni::restoreCard(const QStringList& values) {
    bool stored = false;
    // Only the number is used: the card is read again from the store. An empty or non-numeric
    // number, a store that does not open, or a card no longer there all lead to an empty card.
    const qlonglong id = values.value(0).toLongLong(&stored);
    std::optional<DestinationCard> card;
    if (stored && store_.OpenStore())
        card = store_.CardById(id);
    if (card)
        showCard(*card);
    else
        clearCard();
}

void TfrmDestinazioni::showPhoto(const QByteArray& jpeg) {
    // Empty bytes skip the decoder, and a null image from decodeJpeg is treated the same way.
    const QImage image = jpeg.isEmpty() ? QImage() : media::decodeJpeg(jpeg);
    if (image.isNull()) {
        showPlaceholder(); // a damaged photo in the archive is not an error of the card
        return;
    }
    // Both are set only after a successful decode, and showPlaceholder clears both, so they always
    // match what imgFoto shows.
    photoBytes_ = jpeg;
    photo_ = image;
    const bool larger = image.width() > kPhotoBox.width() || image.height() > kPhotoBox.height();
    ui_->imgFoto->setPixmap(QPixmap::fromImage(
        larger ? image.scaled(kPhotoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image));
}

void TfrmDestinazioni::showPlaceholder() {
    photoBytes_.clear();
    photo_ = QImage();
    // The placeholder comes from imgTemp's pixmap, which the constructor loaded.
    const QPixmap placeholder = ui_->imgTemp->pixmap();
    ui_->imgFoto->setPixmap(
        placeholder.width() > kPhotoBox.width() || placeholder.height() > kPhotoBox.height()
            ? placeholder.scaled(kPhotoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : placeholder);
}

Attachments TfrmDestinazioni::attachments() const {
    // The attachments live only in the six labels until the card is saved.
    return attachmentLabels().values();
}

void TfrmDestinazioni::setAttachments(const Attachments& values) {
    attachmentLabels().set(values);
}

AttachmentLabels TfrmDestinazioni::attachmentLabels() const {
    // Three file labels and three description labels, paired by index.
    return {{ui_->lblFile01, ui_->lblFile02, ui_->lblFile03},
            {ui_->lblDesc01, ui_->lblDesc02, ui_->lblDesc03}};
}

void TfrmDestinazioni::cleanFields() {
    // "Roma; centro" becomes "Roma  centro"; a text with neither character is not set again.
    // txtFoto is left as it is.
    const auto cleaned = [](const QString& s) {
        QString out = s;
        return out.replace(QLatin1Char(';'), QLatin1Char(' '))
            .replace(QLatin1Char('"'), QLatin1Char(' '));
    };
    for (QLineEdit* field : {ui_->txtDestinazione, ui_->txtDistanza, ui_->txtTempo})
        if (const QString c = cleaned(field->text()); c != field->text())
            field->setText(c);
    for (const Section& s : sections_)
        if (const QString c = cleaned(s.memo->toPlainText()); c != s.memo->toPlainText())
            s.memo->setPlainText(c);
    Attachments files = attachments();
    for (Attachment& a : files) {
        a.file = cleaned(a.file);
        a.description = cleaned(a.description);
    }
    setAttachments(files);
}

bool TfrmDestinazioni::checkStorable() {
    // cardRefusal gets each field's label and its untrimmed text, plus the attachments. An empty
    // answer means the card can be stored; otherwise that answer is shown to the user.
    const QString refused = cardRefusal(
        {
            {QStringLiteral("Destinazione"), ui_->txtDestinazione->text()},
            {QStringLiteral("Distanza in km"), ui_->txtDistanza->text()},
            {QStringLiteral("Tempo occorrente"), ui_->txtTempo->text()},
            {QStringLiteral("Come arrivarci"), ui_->txtArrivarci->toPlainText()},
            {QStringLiteral("Dove soggiornare"), ui_->txtSoggiornare->toPlainText()},
            {QStringLiteral("Cosa visitare"), ui_->txtVisitare->toPlainText()},
            {QStringLiteral("Chi contattare"), ui_->txtContattare->toPlainText()},
            {QStringLiteral("Notizie utili"), ui_->txtNotizie->toPlainText()},
        },
        attachments());
    if (refused.isEmpty())
        return true;
    ctx_.messages().show(refused);
    return false;
}

DestinationCard TfrmDestinazioni::cardOnScreen() const {
    // ID and Picture are left unset; saveCard passes the number and the photo path to the store
    // separately. files[0] to files[2] are read, so there must be three attachments.
    const Attachments files = attachments();
    DestinationCard card;
    card.varDestinazione = cp1252::fromQString(ui_->txtDestinazione->text());
    card.varDistanza = cp1252::fromQString(ui_->txtDistanza->text());
    card.varTempo = cp1252::fromQString(ui_->txtTempo->text());
    card.varArrivarci = memoToStored(ui_->txtArrivarci->toPlainText());
    card.varSoggiornare = memoToStored(ui_->txtSoggiornare->toPlainText());
    card.varVisitare = memoToStored(ui_->txtVisitare->toPlainText());
    card.varContattare = memoToStored(ui_->txtContattare->toPlainText());
    card.varNotizie = memoToStored(ui_->txtNotizie->toPlainText());
    card.varFile01 = cp1252::fromQString(files[0].file);
    card.varFile02 = cp1252::fromQString(files[1].file);
    card.varFile03 = cp1252::fromQString(files[2].file);
    card.varDesc01 = cp1252::fromQString(files[0].description);
    card.varDesc02 = cp1252::fromQString(files[1].description);
    card.varDesc03 = cp1252::fromQString(files[2].description);
    return card;
}

void TfrmDestinazioni::reloadArchives() {
    // Unsaved edits are dropped without asking, and the next command opens the new archive.
    store_.CloseStore();
    clearCard();
}

// ---- commands

void TfrmDestinazioni::imgNuovoClick() {
    if (unsaved_.mayLeave())
        clearCard();
}

void TfrmDestinazioni::imgSalvaClick() {
    // Saving goes through unsaved_, which was given saveCard as its save callback.
    unsaved_.save();
}

bool TfrmDestinazioni::saveCard() {
    // The number is read before cleaning. Cleaning comes before the checks, so a name like ";"
    // counts as empty once trimmed.
    const std::optional<std::int64_t> id = position();
    cleanFields();
    if (destination().isEmpty()) {
        ctx_.messages().show(
            id ? QStringLiteral("Per poter salvare le modifiche apportate alla scheda corrente è "
                                "necessario indicare la destinazione.")
               : QStringLiteral("Per poter salvare la scheda corrente è necessario indicare la "
                                "destinazione."));
        ui_->txtDestinazione->setFocus();
        return false;
    }
    if (!checkStorable())
        return false;
    const DestinationCard card = cardOnScreen();
    // The photo is read from the file system as it names it, whatever its characters.
    const QString pending = fields::trimmed(ui_->txtFoto->text());
    // An empty string goes to the store when no new photo has been chosen.
    const std::string photo =
        pending.isEmpty() ? std::string() : QFile::encodeName(pending).toStdString();

    // A failed save keeps the card as typed, the photo still pending, and says why; the store
    // leaves nothing half-written.
    std::int64_t stored = 0;
    try {
        // The busy cursor lives only inside the try, so it is gone before the catch shows its
        // message.
        const BusyCursor busy;
        store_.OpenStore();
        if (id) {
            // A card deleted meanwhile is reported by number, such as "La scheda n. 7 non è più
            // presente in archivio."
            if (!store_.CardById(*id))
                throw std::runtime_error("La scheda n. " + std::to_string(*id) +
                                         " non è più presente in archivio.");
            store_.UpdateCard(*id, card, photo);
        } else {
            stored = store_.InsertCard(card, photo);
        }
    } catch (const std::exception& e) {
        ctx_.messages().show(
            failure(QStringLiteral("Attenzione: la scheda corrente non è stata salvata."), e));
        return false;
    }
    // The pending path is cleared only after success, so a failed save keeps the photo waiting.
    ui_->txtFoto->clear();
    if (id) {
        ctx_.messages().show(QStringLiteral("Le modifiche apportate alla scheda n. ") +
                             QString::number(*id) +
                             QStringLiteral(" sono state inserite in archivio."));
        return true;
    }
    // The new number is shown before the card is read again, so position() returns it even if the
    // read finds nothing.
    ui_->lblPosizione->setText(QString::number(stored));
    {
        const BusyCursor busy;
        showCardIfAny(store_.CardById(stored)); // what was stored, cleaned and trimmed
    }
    ctx_.messages().show(QStringLiteral("La scheda n. ") + QString::number(stored) +
                         QStringLiteral(" è stata inserita in archivio."));
    return true;
}

void TfrmDestinazioni::imgEliminaClick() {
    // Only a stored card, one with a number, can be deleted, and only after the user confirms.
    const std::optional<std::int64_t> id = position();
    if (!id) {
        ctx_.messages().show(
            QStringLiteral("L'operazione di cancellazione non è applicabile in quanto la scheda "
                           "corrente non è ancora stata inserita in archivio."));
        return;
    }
    if (!ctx_.messages().confirm(
            QStringLiteral("Conferma cancellazione scheda"),
            QStringLiteral("Si intende proprio cancellare la scheda corrente?")))
        return;
    try {
        const BusyCursor busy;
        store_.DeleteCard(*id);
    } catch (const std::exception& e) {
        ctx_.messages().show(
            failure(QStringLiteral("Attenzione: la scheda corrente non è stata cancellata."), e));
        return;
    }
    // The screen is cleared only once the delete has succeeded; a failure keeps the card and says
    // why.
    clearCard();
}

void TfrmDestinazioni::imgTrovaClick() {
    if (!unsaved_.mayLeave())
        return;
    // The card is cleared before the search opens, so even a cancelled search leaves an empty
    // card.
    clearCard();
    store_.OpenStore();
    // If no search window is found, nothing opens; a chosen card comes back through loadCard.
    if (auto* search = ctx_.windows().find<TfrmRicerca>())
        ctx_.modal().run(*search);
}

void TfrmDestinazioni::cmdFotoClick() {
    const QString path = ctx_.fileDialogs().openFile(
        this, QStringLiteral("Selezionare un'immagine in formato JPEG e premere Apri:"),
        QStringLiteral("File JPEG (*.jpg *.jpeg);;JPG (*.jpg);;JPEG (*.jpeg)"));
    if (path.isEmpty())
        return;
    const BusyCursor busy;
    // The path is shown before reading. If the file cannot be opened, the placeholder appears but
    // the path stays pending for the save.
    ui_->txtFoto->setText(path);
    QFile file(path);
    showPhoto(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

void TfrmDestinazioni::imgZoomClick() {
    // There is nothing to zoom while the placeholder is shown, because photo_ is null then.
    if (photo_.isNull())
        return;
    try {
        TfrmZoom zoom(this);
        zoom.setPicture(photo_);
        ctx_.modal().run(zoom);
    } catch (const std::exception&) {
        ctx_.messages().show(
            QStringLiteral("Attenzione: impossibile individuare la foto corrente."));
    }
}

QString TfrmDestinazioni::webSearchAddress(const QString& destination) {
    // "  Lago di Como " becomes the prefix followed by "Lago%20di%20Como"; accented letters are
    // sent as percent-encoded UTF-8.
    return QString::fromLatin1(kSearchPage) +
           QString::fromLatin1(QUrl::toPercentEncoding(fields::trimmed(destination)));
}

void TfrmDestinazioni::imgRiepilogoClick() {
    if (destination().isEmpty()) {
        ctx_.messages().show(QStringLiteral(
            "Per poter effettuare una ricerca sul Web è necessario indicare la destinazione."));
        ui_->txtDestinazione->setFocus();
        return;
    }
    // The destination is opened with the "open" verb, and a message naming the trimmed destination
    // is shown if it cannot be opened.
    ctx_.openOrTell(webSearchAddress(destination()), QStringLiteral("open"),
                    desktop::cannotOpen(desktop::named(QStringLiteral("la ricerca sul Web di"),
                                                       fields::trimmed(destination()))));
}

void TfrmDestinazioni::imgEsportaClick() {
    if (destination().isEmpty()) {
        ctx_.messages().show(
            QStringLiteral("Per poter esportare la scheda corrente in Microsoft Word è necessario "
                           "compilare il campo Destinazione."));
        ui_->txtDestinazione->setFocus();
        return;
    }
    const auto text = [](const QString& s) { return fields::trimmed(s); };
    WordCard card;
    card.title = QStringLiteral("SCHEDA DESTINAZIONE");
    // The picture is the photo shown, stored or just chosen. Otherwise the placeholder file is
    // used, and if that cannot be read, the card has no picture.
    if (!photoBytes_.isEmpty()) {
        card.picture = photoBytes_;
    } else {
        QFile placeholder(QString::fromLatin1(res::kPhotoPlaceholder));
        if (placeholder.open(QIODevice::ReadOnly))
            card.picture = placeholder.readAll();
    }
    card.rows = {
        {QStringLiteral("Destinazione:"), destination()},
        {QStringLiteral("Distanza in km:"), text(ui_->txtDistanza->text())},
        {QStringLiteral("Tempo occorrente:"), text(ui_->txtTempo->text())},
        {QStringLiteral("Come arrivarci:"), text(ui_->txtArrivarci->toPlainText())},
        {QStringLiteral("Dove soggiornare:"), text(ui_->txtSoggiornare->toPlainText())},
        {QStringLiteral("Cosa visitare:"), text(ui_->txtVisitare->toPlainText())},
        {QStringLiteral("Chi contattare:"), text(ui_->txtContattare->toPlainText())},
        {QStringLiteral("Notizie utili:"), text(ui_->txtNotizie->toPlainText())},
    };
    const Attachments files = attachments();
    // One row per attachment, empty ones included: i = 0 gives "File allegato 1: " followed by the
    // file name, with its description beside it.
    for (size_t i = 0; i < files.size(); ++i)
        card.rows.append({QStringLiteral("File allegato %1: ").arg(i + 1) + files[i].file,
                          files[i].description});
    OfficeExport(ctx_).cardToWord(card);
}

void TfrmDestinazioni::imgVacuumClick() {
    // Compaction runs only after confirmation. It has no try, so its failures are not caught here.
    if (!ctx_.messages().confirm(
            QStringLiteral("Conferma ottimizzazione archivio"),
            QStringLiteral("Questa funzione provvederà a rimuovere lo spazio inutilizzato "
                           "dall'archivio corrente per ottimizzare le sue dimensioni.") +
                kCrLf +
                QStringLiteral("Si consiglia di effettuare una copia di sicurezza dell'archivio "
                               "prima di procedere.") +
                kCrLf + QStringLiteral("Si vuole ottimizzare l'archivio corrente?")))
        return;
    {
        // The busy cursor has its own block, so the normal cursor is back before the success
        // message.
        const BusyCursor busy;
        store_.CompactStore();
    }
    ctx_.messages().show(QStringLiteral("Ottimizzazione dell'archivio completata con successo."));
}

void TfrmDestinazioni::imgGuidaClick() {
    // The dialog reads this card's attachments when built and writes them back through
    // setAttachments when applied.
    TfrmAllegatiDestinazioni dialog(ctx_, *this);
    ctx_.modal().run(dialog);
}

void TfrmDestinazioni::imgHelpClick() {
    app_windows::showHelp(ctx_, help::destinations());
}

// ---- navigation: failures reach the general error report

void TfrmDestinazioni::imgPrimoClick() {
    // Each arrow first settles unsaved edits and opens the store; an empty result leaves the
    // screen unchanged.
    if (unsaved_.mayLeave() && store_.OpenStore())
        showCardIfAny(store_.FirstCard());
}

void TfrmDestinazioni::imgIndietroClick() {
    if (!unsaved_.mayLeave() || !store_.OpenStore())
        return;
    const std::optional<std::int64_t> id = position();
    // A card without a number, such as a new one, goes to the first card for both back and
    // forward.
    showCardIfAny(id ? store_.PreviousCard(*id) : store_.FirstCard());
}

void TfrmDestinazioni::imgAvantiClick() {
    if (!unsaved_.mayLeave() || !store_.OpenStore())
        return;
    const std::optional<std::int64_t> id = position();
    showCardIfAny(id ? store_.NextCard(*id) : store_.FirstCard());
}

void TfrmDestinazioni::imgUltimoClick() {
    if (unsaved_.mayLeave() && store_.OpenStore())
        showCardIfAny(store_.LastCard());
}

// ---- window events

void TfrmDestinazioni::showEvent(QShowEvent* event) {
    // The background is tiled again on every show, spontaneous or not.
    tileBackgroundFrom(ui_->btnSfondo);
    // Every opening starts on a new card; a window restored from the task bar keeps its work.
    if (!event->spontaneous()) {
        // The store is opened through ctx_.runCommand before the card is cleared.
        ctx_.runCommand([this] { store_.OpenStore(); });
        clearCard();
        commands_->reset(); // no hint left over from the last visit
    }
    CentredWindow::showEvent(event);
}

void TfrmDestinazioni::closeEvent(QCloseEvent* event) {
    // If closing is refused, the window stays and the store stays open.
    if (!unsaved_.acceptClose(event))
        return;
    store_.CloseStore(); // the archive is not held open while the window is hidden
    app_windows::showHome(ctx_);
}
