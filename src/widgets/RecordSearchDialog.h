#pragma once
// The search windows of the record-file archives (departures of a year, travelers): a criteria
// panel and a result panel that take turns, a key-word find in the list, the list's printout
// and a chosen line acted upon by a double click.
//
// A window lays out, in its .ui, controls of these names: the panels grpCriteri (every
// QLineEdit and QComboBox in it is a criterion) and grpElenco; the buttons cmdTrova, cmdAnnulla,
// cmdIndietro and cmdStampa; the list lstRecords with txtTrova and cmdTrova02; the hidden label
// lblConta. After setupUi it calls attach(), then supplies:
//   criteria()    its criteria with their rules, in the order findLines reads the fields;
//   findLines()   the lines of the records that SearchCriteria::matches, in file order
//                 (ArchiveError for an archive that cannot be read);
//   chooseLine()  what a double click on a line does (any failure just closes the window);
//   printout()    the question, heading and orientation of the printed list.
#include "widgets/ResultList.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The criteria of one search. A criterion is in use when its text, trimmed, is not empty; a
// record is found when every criterion in use matches its field, so with none in use every
// record is found.
class SearchCriteria {
public:
    enum class Rule {
        Contains, // the text as typed occurs in the field, ASCII letters folded
        Equals,   // the trimmed text equals the trimmed field
    };
    void add(const QString& typed, Rule rule);
    int inUse() const { return inUse_; }
    // fields: the record's fields, one for each criterion in the order they were added.
    bool matches(const QStringList& fields) const;

private:
    struct Criterion {
        QString key; // lower-cased or trimmed, as its rule compares
        Rule rule;
    };
    std::vector<Criterion> criteria_;
    int inUse_ = 0;
};

class RecordSearchDialog : public QDialog {
    Q_OBJECT
public:
    struct Settings {
        bool sorted;        // the list sorts its lines; otherwise they stay in file order
        QWidget* backFocus; // the criterion focused by "<< Indietro"
    };

    // The commands, as the user runs them.
    void cmdTrovaClick();
    void cmdIndietroClick();
    void cmdStampaClick();
    void cmdTrova02Click();
    void lstRecordsDblClick();

protected:
    // emptyFindMessage: told by a key-word find in an empty list.
    RecordSearchDialog(AppContext& ctx, QWidget* parent, const QString& emptyFindMessage);
    void attach(const Settings& settings);

    virtual SearchCriteria criteria() const = 0;
    virtual QStringList findLines(const SearchCriteria& criteria) = 0;
    virtual void chooseLine(const QString& line) = 0;
    virtual ListPrintout printout() const = 0;

    AppContext& context() const { return ctx_; }
    void showEvent(QShowEvent* event) override;
    // Every way of closing resets the window to empty criteria.
    void done(int result) override;

private:
    void showCriteria();
    void reset();

    AppContext& ctx_;
    ListFind find_;
    Settings settings_{};
    QWidget* grpCriteri_ = nullptr;
    QWidget* grpElenco_ = nullptr;
    QPushButton* cmdTrova_ = nullptr;
    QPushButton* cmdIndietro_ = nullptr;
    QPushButton* cmdStampa_ = nullptr;
    QListWidget* lstRecords_ = nullptr;
    QLineEdit* txtTrova_ = nullptr;
    QLabel* lblConta_ = nullptr;
};
