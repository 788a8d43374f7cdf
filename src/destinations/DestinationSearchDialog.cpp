/*
 * Base window that searches the destinations archive by one text column and lists the matching
 * cards, leaving what choosing a card does to chooseCard. Each requested show clears the list, the
 * find state and the count, then opens the store so a missing archive is created. Popola runs
 * SearchCards, keeps the summaries in found_ in number order and shows their items sorted; a
 * double click matches the selected text back against found_. Every close goes through done, which
 * empties the list and closes the store. Commands run through ctx_.runCommand.
 */
#include "destinations/DestinationSearchDialog.h"

#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "ui_DestinationSearchDialog.h"
#include "widgets/Colours.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"

#include <QListWidget>
#include <QShowEvent>

// The store uses the search layout on the path ctx gives for the archive file; find_ carries the
// message shown when a find has no list to search.
DestinationSearchDialog::DestinationSearchDialog(AppContext& ctx, const QString& caption,
                                                 const char* name)
    : QDialog(nullptr), ctx_(ctx), ui_(std::make_unique<Ui::DestinationSearchDialog>()),
      store_(ctx.nativePath(QString::fromLatin1(DestinationStore::kFileName)),
             DestinationTableLayout::SearchWindow),
      find_(ctx, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    ui_->cboCriterio->setEditable(false); // chosen, never typed
    ui_->cboCriterio->setCurrentIndex(0);
    ui_->lstRecords->setSortingEnabled(false); // the lines come sorted

    // Each button's handler runs inside ctx_.runCommand, as do the double click and the Enter keys
    // below.
    const auto command = [this](QPushButton* button, void (DestinationSearchDialog::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { ctx_.runCommand([this, handler] { (this->*handler)(); }); });
    };
    command(ui_->btnPopola, &DestinationSearchDialog::btnPopolaClick);
    command(ui_->btnTrova, &DestinationSearchDialog::btnTrovaClick);
    command(ui_->btnStampa, &DestinationSearchDialog::btnStampaClick);
    connect(ui_->btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->lstRecords, &QListWidget::itemDoubleClicked, this,
            [this] { ctx_.runCommand([this] { lstRecordsDblClick(); }); });
    connect(ui_->txtCriterio, &QLineEdit::textChanged, this, [this] { updatePopola(); });
    connect(ui_->cboCriterio, &QComboBox::currentTextChanged, this, [this] { updatePopola(); });
    // Enter in the key field acts only while Popola is enabled, so an empty key or criterion runs
    // nothing.
    fields::onEnter(ui_->txtCriterio, [this] {
        if (ui_->btnPopola->isEnabled())
            ctx_.runCommand([this] { btnPopolaClick(); });
    });
    fields::onEnter(ui_->txtTrova, [this] { ctx_.runCommand([this] { btnTrovaClick(); }); });
    fields::highlightOnFocus({ui_->txtCriterio, ui_->txtTrova}, colours::kWhite);
}

DestinationSearchDialog::~DestinationSearchDialog() = default;

QString DestinationSearchDialog::item(const DestinationSummary& card) {
    return cp1252::toQString(card.varDestinazione) + QStringLiteral(" - Distanza: km ") +
           cp1252::toQString(card.varDistanza) + QStringLiteral(" - Tempo: ") +
           cp1252::toQString(card.varTempo);
}

void DestinationSearchDialog::updatePopola() {
    // A key of blanks is a key: it lists every card.
    ui_->btnPopola->setEnabled(!fields::trimmed(ui_->cboCriterio->currentText()).isEmpty() &&
                               !ui_->txtCriterio->text().isEmpty());
}

void DestinationSearchDialog::setCount(int count) {
    ui_->LabelCount->setText(QStringLiteral("Totale schede : ") + QString::number(count));
}

void DestinationSearchDialog::btnPopolaClick() {
    // Cleared first, so a search that returns early leaves an empty list and a count of 0.
    ui_->lstRecords->clear();
    found_.clear();
    setCount(0);
    const std::optional<SearchColumn> column =
        searchColumnForCriterion(cp1252::fromQString(ui_->cboCriterio->currentText()));
    const QString key = fields::trimmed(ui_->txtCriterio->text());
    // A character the archive cannot hold is in no card: it must not turn into "?".
    if (!store_.OpenStore() || !column || !cp1252::unfit(key).isEmpty())
        return;
    {
        const BusyCursor busy;
        // Kept in number order as the store returns them, which lstRecordsDblClick relies on.
        found_ = store_.SearchCards(*column, cp1252::fromQString(key));
    }
    QStringList items;
    items.reserve(qsizetype(found_.size()));
    for (const DestinationSummary& card : found_)
        items << item(card);
    // The rows are shown in sortedLines order, so they no longer line up with found_ row by row.
    ui_->lstRecords->addItems(sortedLines(items));
    setCount(ui_->lstRecords->count());
}

void DestinationSearchDialog::btnTrovaClick() {
    try {
        find_.find(*ui_->lstRecords, ui_->txtTrova->text());
    } catch (const std::exception&) {
        // a failed find changes nothing worth telling
    }
}

void DestinationSearchDialog::btnStampaClick() {
    printList(ctx_, listLines(*ui_->lstRecords),
              {QStringLiteral("Si vuole stampare l'elenco corrente delle schede?"),
               QStringLiteral("Archivio destinazioni"), Printer::Orientation::Portrait});
}

void DestinationSearchDialog::lstRecordsDblClick() {
    const QListWidgetItem* selected = ui_->lstRecords->currentItem();
    if (!selected)
        return;
    // Equal items: the first card in number order is the one chosen.
    for (const DestinationSummary& card : found_) {
        // Matched by text, because the sorted rows do not share found_'s order.
        if (item(card) != selected->text())
            continue;
        try {
            // When chooseCard throws, the window stays open and no later card with the same item
            // is tried.
            chooseCard(card);
        } catch (const std::exception&) {
            return; // nothing chosen: the window stays
        }
        accept();
        return;
    }
}

void DestinationSearchDialog::showEvent(QShowEvent* event) {
    // Only a show the program asks for resets the window; a spontaneous show from the window
    // system keeps the list.
    if (!event->spontaneous()) {
        ui_->lstRecords->clear();
        found_.clear();
        find_.forget();
        ui_->txtTrova->clear();
        setCount(0);
        updatePopola();
        ui_->txtCriterio->setFocus();
        // A missing archive is created here, empty.
        ctx_.runCommand([this] { store_.OpenStore(); });
    }
    QDialog::showEvent(event);
}

// Runs on accept, reject and the close button alike; closing the store releases the connection
// while the window is hidden.
void DestinationSearchDialog::done(int result) {
    ui_->lstRecords->clear();
    found_.clear();
    store_.CloseStore();
    QDialog::done(result);
}
