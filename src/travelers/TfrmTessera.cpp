/*
 * Membership-card dialog. The constructor builds a fixed-size white form, fills the province list,
 * chains Tab and Enter through the fields, and loads the three organisation lines from the
 * settings file. setTraveler fills the traveler fields. Stampa checks the required fields and the
 * organisation lines' encoding, asks for confirmation, and prints through the context's printer.
 * Every way of closing passes through done, which writes the organisation lines back and keeps the
 * window open only when their text cannot be encoded.
 */
#include "travelers/TfrmTessera.h"

#include "media/Resources.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "travelers/TravelerFields.h"
#include "ui_TfrmTessera.h"
#include "widgets/Colours.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"

#include <QLayout>

namespace {

const char* const kSettings = "Tessera.ini";
const std::string kSection = "Dati Azienda";
// Keys of the three organisation lines, indexed in the same order as txtLogo01 to txtLogo03 both
// when loading and when storing.
const std::string kLineKeys[] = {"Rigo 1", "Rigo 2", "Rigo 3"};
const QString kCardFont = QStringLiteral("Verdana");

// Builds the required-field warning as the fixed sentence followed by the field's description,
// e.g. missing("il campo Numero Tessera.") ends the sentence with that field.
QString missing(const char* field) {
    return QStringLiteral("Attenzione: per stampare la tessera del viaggiatore è necessario "
                          "compilare ") +
           QString::fromUtf8(field);
}

} // namespace

TfrmTessera::TfrmTessera(AppContext& ctx, QWidget* owner)
    : QDialog(owner), ctx_(ctx), ui_(std::make_unique<Ui::TfrmTessera>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The fixed size constraint, together with the fixed-size window hint, keeps the dialog at its
    // layout's size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QPalette white = palette();
    white.setColor(QPalette::Window, colours::kWhite);
    setPalette(white);
    ui_->imgVideoteca->setPixmap(QPixmap(QString::fromLatin1(res::kLogo)));
    ui_->imgLogo->setPixmap(QPixmap(QString::fromLatin1(res::kCardLogo)));
    // The card logo stays hidden; its pixmap is only the source image that print draws on the
    // card.
    ui_->imgLogo->hide();
    traveler_fields::provinceList(ui_->txtProv);

    const QList<QWidget*> chain = {
        ui_->txtLogo01, ui_->txtLogo02, ui_->txtLogo03, ui_->txtNome,    ui_->txtIndirizzo,
        ui_->txtCap,    ui_->txtCitta,  ui_->txtProv,   ui_->txtTessera, ui_->txtIscrizione};
    fields::highlightOnFocus(chain, colours::kMoneyGreen);
    // Tab follows the list from the first organisation line to Data iscrizione.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    // The first field is appended at the end, so Enter on Data iscrizione wraps back to the first
    // organisation line.
    fields::chainEnter(chain + QList<QWidget*>{chain.first()});

    connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // Printing runs inside ctx_.runCommand, like the other commands of the application.
    connect(ui_->cmdStampa, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { cmdStampaClick(); }); });

    // Read only here; the file is written back only in done.
    const IniFile settings(ctx_.nativePath(QString::fromLatin1(kSettings)));
    QLineEdit* const lines[] = {ui_->txtLogo01, ui_->txtLogo02, ui_->txtLogo03};
    for (int i = 0; i < 3; ++i)
        lines[i]->setText(cp1252::toQString(settings.readString(kSection, kLineKeys[i])));
}

TfrmTessera::~TfrmTessera() = default;

void TfrmTessera::setTraveler(const Traveler& t) {
    ui_->txtNome->setText(t.nome);
    ui_->txtIndirizzo->setText(t.indirizzo);
    ui_->txtCap->setText(t.cap);
    ui_->txtCitta->setText(t.citta);
    // The province goes in as edit text, so a code not in the list is kept as it is.
    ui_->txtProv->setEditText(t.prov);
    ui_->txtTessera->setText(t.tessera);
    ui_->txtIscrizione->setText(t.iscrizione);
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setCursorPosition(0); // long texts show their beginning
}

QString TfrmTessera::text(const QLineEdit* field) const {
    return fields::trimmed(field->text());
}

bool TfrmTessera::organisationStorable() {
    // Each line is paired with its label for cp1252::refusal; an empty result means all three
    // lines can be stored.
    const QString refused =
        cp1252::refusal({{QStringLiteral("Dati dell'azienda, rigo 1"), text(ui_->txtLogo01)},
                         {QStringLiteral("Dati dell'azienda, rigo 2"), text(ui_->txtLogo02)},
                         {QStringLiteral("Dati dell'azienda, rigo 3"), text(ui_->txtLogo03)}});
    if (refused.isEmpty())
        return true;
    ctx_.messages().show(refused);
    return false;
}

void TfrmTessera::cmdStampaClick() {
    // Required fields in the order they are checked; the first empty one is reported and receives
    // focus.
    const struct {
        QLineEdit* field;
        const char* name;
    } required[] = {
        {ui_->txtLogo01, "il primo campo relativo ai dati dell'azienda."},
        {ui_->txtNome, "il campo Cognome e nome o ragione sociale."},
        {ui_->txtTessera, "il campo Numero Tessera."},
        {ui_->txtIscrizione, "il campo Data iscrizione."},
    };
    for (const auto& r : required) {
        // Text made only of spaces counts as empty, because text() trims.
        if (text(r.field).isEmpty()) {
            ctx_.messages().show(missing(r.name));
            r.field->setFocus();
            return;
        }
    }
    // Checked before printing, so that a printed card is never followed by a window that
    // refuses to close.
    if (!organisationStorable())
        return;
    // Declining the confirmation leaves the dialog open with nothing printed.
    if (!ctx_.messages().confirm(QStringLiteral("Conferma operazione di stampa"),
                                 QStringLiteral("Si vuole stampare la tessera del viaggiatore?")))
        return;
    print();
}

// Ends with accept, which goes through done, so the organisation lines are stored after a printed
// card as well. If beginDocument fails, nothing is drawn and the dialog stays open.
void TfrmTessera::print() {
    Printer& printer = ctx_.printer();
    printer.setColour(true);
    printer.setOrientation(Printer::Orientation::Portrait);
    if (!printer.beginDocument(QStringLiteral("Tessera ") + text(ui_->txtNome)))
        return; // refused: the user has been told, and may try again
    {
        // The busy cursor covers the drawing only; endDocument runs after it has been released.
        const BusyCursor busy;
        printer.useMetricPage();
        printer.rectangle({50, -50}, {1050, -720}); // the card, 100 x 67 mm
        // The photo box spans x 70 to 420 on the card's left side; the traveler's text column
        // starts at x 440, just right of it.
        printer.rectangle({70, -310}, {420, -700}); // the photo, 35 x 39 mm
        // Every piece of text sets its own font first, so no call depends on the size or weight
        // left by the one before.
        const auto write = [&printer](int x, int y, int height, bool bold, const QString& s) {
            Printer::Font font;
            font.family = kCardFont;
            font.bold = bold;
            font.height = height;
            printer.setFont(font);
            printer.text(x, y, s);
        };
        write(350, -100, 40, false, text(ui_->txtLogo01));
        write(350, -150, 40, false, text(ui_->txtLogo02));
        write(350, -200, 40, false, text(ui_->txtLogo03));
        write(440, -310, 40, true, text(ui_->txtNome));
        write(440, -390, 35, true, text(ui_->txtIndirizzo));
        // CAP, city and province share one line, two spaces apart; the province is read from the
        // combo's current text.
        write(440, -440, 35, true,
              text(ui_->txtCap) + QStringLiteral("  ") + text(ui_->txtCitta) +
                  QStringLiteral("  ") + fields::trimmed(ui_->txtProv->currentText()));
        write(440, -500, 35, true, QString(26, u'_')); // to sign on
        write(440, -600, 40, true, QStringLiteral("Tessera n. ") + text(ui_->txtTessera));
        write(440, -650, 40, true, QStringLiteral("Data iscrizione: ") + text(ui_->txtIscrizione));
        // One unit (0.1 mm) per pixel of the 239 x 217 logo.
        printer.picture({60, -73}, {299, -290}, ui_->imgLogo->pixmap().toImage());
    }
    printer.endDocument();
    accept();
}

void TfrmTessera::done(int result) {
    // Set inside the lambda, which captures it by reference and runs through runCommand before the
    // check below.
    bool keepOpen = false;
    // A file that cannot be written is reported and the window still closes: the user is
    // never trapped in it.
    ctx_.runCommand([&] {
        // Refused text keeps the dialog open; organisationStorable has already told the user why.
        if (!organisationStorable()) {
            keepOpen = true;
            return;
        }
        // A fresh IniFile is opened for writing, and the lines are stored trimmed, as text()
        // returns them.
        IniFile settings(ctx_.nativePath(QString::fromLatin1(kSettings)));
        QLineEdit* const lines[] = {ui_->txtLogo01, ui_->txtLogo02, ui_->txtLogo03};
        for (int i = 0; i < 3; ++i)
            settings.writeString(kSection, kLineKeys[i], cp1252::fromQString(text(lines[i])));
    });
    // The base done, which closes the dialog with the given result, is called only when storing
    // was not refused.
    if (!keepOpen)
        QDialog::done(result);
}
