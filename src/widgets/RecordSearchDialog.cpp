/*
 * SearchCriteria pairs each typed key with one record field by position and tests a record's
 * fields against the keys in use. RecordSearchDialog takes its controls from a form already built
 * on it: attach finds them by name, wires each button through ctx_.runCommand and resets the
 * criteria. The find command builds the criteria, reads the archive through findLines and switches
 * from the criteria panel to the result list; the back command switches back. The search box looks
 * within the list, and a double click chooses a line and closes the window. done resets
 * everything, so each opening starts with empty criteria.
 */
#include "widgets/RecordSearchDialog.h"

#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "storage/ArchiveError.h"
#include "widgets/ArchiveCard.h"
#include "widgets/Colours.h"
#include "widgets/FieldBehaviour.h"
#include "widgets/FieldText.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// A missing child ends the program, so every pointer that attach stores is non-null.
template <class T> T* control(QWidget& window, const char* name) {
    T* w = window.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("the search window has no %s", name);
    return w;
}

} // namespace

// One entry is added per call, in use or not, so the i-th add is tested against fields[i]; add
// must be called in field order. Contains keeps its key untrimmed and folds it to lower case; any
// other rule keeps the key trimmed.
void SearchCriteria::add(const QString& typed, Rule rule) {
    const bool used = !fields::trimmed(typed).isEmpty();
    if (used)
        ++inUse_;
    criteria_.push_back(
        {used ? (rule == Rule::Contains ? fields::asciiLower(typed) : fields::trimmed(typed))
              : QString(),
         rule});
}

bool SearchCriteria::matches(const QStringList& fields) const {
    int matched = 0;
    for (size_t i = 0; i < criteria_.size() && i < size_t(fields.size()); ++i) {
        const Criterion& c = criteria_[i];
        if (c.key.isEmpty()) // not in use: it matches nothing
            continue;
        const QString& field = fields[qsizetype(i)];
        // Contains is a case-insensitive substring test for ASCII letters only; any other rule
        // needs the trimmed field to equal the key exactly.
        if (c.rule == Rule::Contains ? fields::asciiLower(field).contains(c.key)
                                     : fields::trimmed(field) == c.key)
            ++matched;
    }
    // Every criterion in use must match. With none in use, inUse_ is 0 and every record matches; a
    // criterion beyond the last field given can never match.
    return matched >= inUse_;
}

RecordSearchDialog::RecordSearchDialog(AppContext& ctx, QWidget* parent,
                                       const QString& emptyFindMessage)
    : QDialog(parent), ctx_(ctx), find_(ctx, emptyFindMessage) {}

// Must run once the form's children exist and before the first showing, since showEvent uses
// lstRecords_ and txtTrova_.
void RecordSearchDialog::attach(const Settings& settings) {
    settings_ = settings;
    grpCriteri_ = control<QWidget>(*this, "grpCriteri");
    grpElenco_ = control<QWidget>(*this, "grpElenco");
    cmdTrova_ = control<QPushButton>(*this, "cmdTrova");
    cmdIndietro_ = control<QPushButton>(*this, "cmdIndietro");
    cmdStampa_ = control<QPushButton>(*this, "cmdStampa");
    lstRecords_ = control<QListWidget>(*this, "lstRecords");
    txtTrova_ = control<QLineEdit>(*this, "txtTrova");
    lblConta_ = control<QLabel>(*this, "lblConta");
    lblConta_->hide();
    lstRecords_->setSortingEnabled(false); // a sorted list gets its lines sorted
    // The lines are columns padded with blanks.
    lstRecords_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    const auto command = [this](QPushButton* button, void (RecordSearchDialog::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { ctx_.runCommand([this, handler] { (this->*handler)(); }); });
    };
    command(cmdTrova_, &RecordSearchDialog::cmdTrovaClick);
    command(cmdIndietro_, &RecordSearchDialog::cmdIndietroClick);
    command(cmdStampa_, &RecordSearchDialog::cmdStampaClick);
    command(control<QPushButton>(*this, "cmdTrova02"), &RecordSearchDialog::cmdTrova02Click);
    connect(control<QPushButton>(*this, "cmdAnnulla"), &QPushButton::clicked, this,
            &QDialog::reject);
    fields::onEnter(txtTrova_, [this] { ctx_.runCommand([this] { cmdTrova02Click(); }); });
    connect(lstRecords_, &QListWidget::itemDoubleClicked, this,
            [this] { ctx_.runCommand([this] { lstRecordsDblClick(); }); });

    QList<QWidget*> inputs{txtTrova_};
    // An editable list has a QLineEdit of its own; it is skipped so that the list is highlighted
    // only once, below.
    for (QLineEdit* field : grpCriteri_->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(field->parentWidget())) // a list's own editor
            inputs << field;
    for (QComboBox* list : grpCriteri_->findChildren<QComboBox*>())
        inputs << list;
    fields::highlightOnFocus(inputs, colours::kWhite);
    reset();
}

void RecordSearchDialog::showCriteria() {
    lstRecords_->clear();
    lblConta_->setText(QStringLiteral("0"));
    cmdIndietro_->setEnabled(false);
    cmdStampa_->setEnabled(false);
    cmdTrova_->setEnabled(true);
    grpElenco_->hide();
    grpCriteri_->show();
}

void RecordSearchDialog::reset() {
    showCriteria();
    for (QLineEdit* field : grpCriteri_->findChildren<QLineEdit*>())
        field->clear();
    for (QComboBox* list : grpCriteri_->findChildren<QComboBox*>())
        list->setCurrentIndex(-1);
}

void RecordSearchDialog::cmdTrovaClick() {
    const SearchCriteria wanted = criteria();
    // The hidden counter holds the number of criteria in use, not of lines found.
    lblConta_->setText(QString::number(wanted.inUse()));
    lstRecords_->clear();
    QStringList lines;
    try {
        const BusyCursor busy; // the whole archive is read
        lines = findLines(wanted);
    } catch (const ArchiveError&) {
        ctx_.messages().show(card::archiveFailureMessage());
        // The panels are switched only after a read that succeeds, so a failure leaves the
        // criteria shown and the list empty.
        return;
    }
    lstRecords_->addItems(settings_.sorted ? sortedLines(lines) : lines);
    grpCriteri_->hide();
    grpElenco_->show();
    cmdTrova_->setEnabled(false);
    cmdIndietro_->setEnabled(true);
    cmdStampa_->setEnabled(true);
    txtTrova_->clear();
    txtTrova_->setFocus();
}

void RecordSearchDialog::cmdIndietroClick() {
    showCriteria();
    // backFocus is optional: without it, the focus stays where showCriteria left it.
    if (settings_.backFocus)
        settings_.backFocus->setFocus();
}

void RecordSearchDialog::cmdTrova02Click() {
    try {
        find_.find(*lstRecords_, txtTrova_->text());
    } catch (const std::exception&) {
        // a failed find changes nothing worth telling
    }
}

void RecordSearchDialog::cmdStampaClick() {
    printList(ctx_, listLines(*lstRecords_), printout());
}

void RecordSearchDialog::lstRecordsDblClick() {
    if (const QListWidgetItem* item = lstRecords_->currentItem()) {
        try {
            // The window closes whether or not chooseLine throws.
            chooseLine(item->text());
        } catch (const std::exception&) {
            // nothing is loaded: the window just closes
        }
    }
    accept();
}

void RecordSearchDialog::showEvent(QShowEvent* event) {
    // Each showing drops what find_ held from the previous search.
    find_.forget();
    if (lstRecords_->count() > 0)
        lstRecords_->setCurrentRow(0);
    txtTrova_->clear();
    QDialog::showEvent(event);
}

void RecordSearchDialog::done(int result) {
    // Reset on accept and on reject alike, so the next opening shows empty criteria.
    reset();
    QDialog::done(result);
}
