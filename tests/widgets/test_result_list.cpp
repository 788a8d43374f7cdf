// What every search window shares: the criteria, the key-word walk in the result list and the
// list's printout, drawn on the recording printer.
#include "TestDoubles.h"
#include "widgets/RecordSearchDialog.h"
#include "widgets/ResultList.h"

#include <QListWidget>
#include <QTest>

namespace {

const QString kEmpty =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString kNothingToPrint =
    QStringLiteral("Operazione di stampa non applicabile: la lista non contiene nessuna voce.");
const QString kQuestion = QStringLiteral("Si vuole stampare il presente elenco di prova?");

// Builds count lines "Riga 1" to "Riga count", so each printed line can be checked against its
// index; a count of 0 gives an empty list, which nothingPrinted relies on.
QStringList numbered(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Riga %1").arg(i);
    return lines;
}

} // namespace

class TestResultList : public QObject {
    Q_OBJECT
private slots:
    // Each row adds one typed criterion and tests it against one field: Contains folds only ASCII
    // letter case and keeps trailing blanks, a criterion of blanks only is not counted as in use
    // and matches anything, and Equals trims the typed text but then needs the whole field with
    // the same case.
    void criteria_data() {
        using Rule = SearchCriteria::Rule;
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<bool>("found");
        // Rules travel through the table as int because the column is int; criteria() casts them
        // back to SearchCriteria::Rule.
        const int contains = int(Rule::Contains), equals = int(Rule::Equals);
        QTest::newRow("contains, ASCII letters folded")
            << "roma" << contains << "Viaggio a ROMA" << true << true;
        QTest::newRow("contains needs every letter")
            << "roma" << contains << "Rom" << true << false;
        QTest::newRow("only ASCII letters are folded")
            << "città" << contains << "CITTÀ" << true << false;
        QTest::newRow("a trailing blank is part of the text")
            << "roma " << contains << "Roma" << true << false;
        QTest::newRow("blanks are not in use") << "   " << contains << "Roma" << false << true;
        QTest::newRow("equal after trimming") << " 05 " << equals << "05" << true << true;
        QTest::newRow("equal is not contains") << "5" << equals << "05" << true << false;
        QTest::newRow("equal folds nothing") << "marzo" << equals << "Marzo" << true << false;
    }
    void criteria() {
        QFETCH(QString, typed);
        QFETCH(int, rule);
        QFETCH(QString, field);
        QFETCH(bool, inUse);
        QFETCH(bool, found);
        // A second Equals criterion "2024" is always in use, so inUse is 2 when the typed one
        // counts and 1 when it does not.
        SearchCriteria c;
        c.add(typed, SearchCriteria::Rule(rule));
        c.add(QStringLiteral("2024"), SearchCriteria::Rule::Equals);
        QCOMPARE(c.inUse(), inUse ? 2 : 1);
        QCOMPARE(c.matches({field, QStringLiteral("2024")}), found);
        QVERIFY(!c.matches({field, QStringLiteral("2023")})); // every criterion in use must match
    }

    void nextMatch_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("found");
        QTest::newRow("a new key tests the first line first") << 2 << "roma" << false << 0;
        QTest::newRow("the same key moves on") << 0 << "roma" << true << 2;
        QTest::newRow("the same key wraps past the end") << 3 << "roma" << true << 0;
        QTest::newRow("the selected line is tested last") << 1 << "milano" << true << 1;
        QTest::newRow("no match") << 1 << "parigi" << false << -1;
        QTest::newRow("an empty key moves to the next line") << 3 << "" << true << 0;
    }
    void nextMatch() {
        QFETCH(int, selected);
        QFETCH(QString, key);
        QFETCH(bool, again);
        QFETCH(int, found);
        const QStringList lines{QStringLiteral("ROMA centro"), QStringLiteral("Milano"),
                                QStringLiteral("Viaggio a Roma"), QStringLiteral("Torino")};
        QCOMPARE(ListFind::nextMatch(lines, selected, key, again), found);
    }

    // ListFind remembers the last key it searched for, so repeating a key continues the walk and a
    // different key restarts it.
    void findInTheList() {
        TestApp app;
        ListFind find(app.context(), kEmpty);
        QListWidget list;
        // On an empty list the only effect is the kEmpty message; nothing is selected.
        find.find(list, QStringLiteral("roma"));
        QCOMPARE(app.messages().texts(), QStringList{kEmpty});

        list.addItems({QStringLiteral("Milano"), QStringLiteral("Roma"), QStringLiteral("Torino")});
        find.find(list, QStringLiteral("parigi"));
        QCOMPARE(list.currentRow(), 0); // nothing selected: the first line, and it stays there
        find.find(list, QStringLiteral("ROMA"));
        QCOMPARE(list.currentRow(), 1);
        find.find(list, QStringLiteral("roma"));
        QCOMPARE(list.currentRow(), 1); // the only match: found again
        find.find(list, QStringLiteral("o"));
        QCOMPARE(list.currentRow(), 0); // a new key starts again at the first line
        find.forget();
        find.find(list, QStringLiteral("o"));
        QCOMPARE(list.currentRow(), 0); // forgotten: the same key is new again
    }

    void printout_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("onFirstPage");
        QTest::addColumn<int>("footerPage");
        QTest::addColumn<int>("footerY"); // of the date line
        // Page height 2000; font heights 117 (14 points), 100 (12), 67 (8). The list starts at
        // 635, a line every 134, and breaks when y >= 2000 - 201.
        QTest::newRow("one page") << 2 << 2 << 1 << 769 + 134 + 150;
        // Ten lines: the ninth is drawn at 635 + 134 * 8 = 1707, and the tenth would fall at 1841,
        // which is at or past 1799. It therefore opens page 2 at 134, and the date follows it at
        // 134 + 134 + 150.
        QTest::newRow("a new page starts from the top") << 10 << 9 << 2 << 134 + 134 + 150;
        // Nine lines all fit on page 1, ending at 1707, yet the underline and date go to page 2.
        // The date lands at 134 + 150 = 284, with the underline 100 above it at 184.
        QTest::newRow("the date never falls off the page") << 9 << 9 << 2 << 134 + 150;
    }
    void printout() {
        QFETCH(int, lines);
        QFETCH(int, onFirstPage);
        QFETCH(int, footerPage);
        QFETCH(int, footerY);
        TestApp app;
        RecordingPrinter& printer = app.printer();
        printer.setPageHeight(2000);
        // The confirmation is queued as Yes before printList runs, so it goes on to print.
        app.messages().answer(true);
        printList(app.context(), numbered(lines),
                  {kQuestion, QStringLiteral("Elenco di prova"), Printer::Orientation::Portrait});

        // The confirmation question is the only message, shown with its fixed title.
        QCOMPARE(app.messages().all().size(), size_t(1));
        QCOMPARE(app.messages().all()[0].title, QStringLiteral("Conferma operazione di stampa"));
        QCOMPARE(app.messages().all()[0].text, kQuestion);
        QCOMPARE(printer.documents(), 1);
        QCOMPARE(printer.title(), QStringLiteral("Elenco di prova"));
        QVERIFY(printer.colour());
        QCOMPARE(printer.orientation(), Printer::Orientation::Portrait);
        const auto& texts = printer.texts();
        // The printout holds three heading texts, then one text per list line, then the underline
        // and the date.
        QCOMPARE(int(texts.size()), 3 + lines + 2);
        const QString hyphens(24, u'-');
        const struct {
            QString text;
            int y;
            int size;
        } heading[] = {
            {hyphens, 234, 14}, {QStringLiteral("Elenco di prova"), 334, 12}, {hyphens, 434, 14}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(texts[i].text, heading[i].text);
            QCOMPARE(texts[i].y, heading[i].y);
            QCOMPARE(texts[i].font.pointSize, heading[i].size);
        }
        for (int i = 0; i < lines; ++i) {
            const auto& t = texts[size_t(3 + i)];
            QCOMPARE(t.text, QStringLiteral("Riga %1").arg(i + 1));
            QCOMPARE(t.page, i < onFirstPage ? 1 : 2);
            // Page 1 lines run from 635 in steps of 134; lines that move to page 2 restart at 134.
            QCOMPARE(t.y, i < onFirstPage ? 635 + 134 * i : 134 + 134 * (i - onFirstPage));
            QCOMPARE(t.font.pointSize, 8);
        }
        const auto& line = texts[texts.size() - 2];
        const auto& date = texts.back();
        QCOMPARE(line.text, QString(20, u'_'));
        QCOMPARE(date.text, QStringLiteral("Stampa eseguita in data 07/03/2024 alle ore 10:30:15"));
        QCOMPARE(date.page, footerPage);
        QCOMPARE(date.y, footerY);
        QCOMPARE(line.y, footerY - 100);
        QCOMPARE(printer.pages(), footerPage);
        // Every text starts at x 150 in plain black Courier New; only the point size varies.
        for (const auto& t : texts) {
            QCOMPARE(t.x, 150);
            QCOMPARE(t.font.family, QStringLiteral("Courier New"));
            QCOMPARE(t.font.colour, QColor(Qt::black));
            QVERIFY(!t.font.bold && !t.font.underline);
        }
    }

    // Three ways printList ends without a document, each leaving exactly one message.
    void nothingPrinted_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("an empty list") << 0 << false << false << kNothingToPrint;
        QTest::newRow("the user answers No") << 3 << false << false << kQuestion;
        QTest::newRow("the printer refuses") << 3 << true << true << kQuestion;
    }
    void nothingPrinted() {
        QFETCH(int, lines);
        QFETCH(bool, answer);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        TestApp app;
        // An empty list must not ask anything, so no answer is queued, and kNothingToPrint is the
        // only message.
        if (lines > 0)
            app.messages().answer(answer);
        // The recording printer refuses the next document after the user has said Yes. The refusal
        // adds no message of its own here, so the question stays the only one.
        if (refused)
            app.printer().refuseNext();
        printList(app.context(), numbered(lines),
                  {kQuestion, QStringLiteral("Elenco"), Printer::Orientation::Landscape});
        QCOMPARE(app.messages().texts(), QStringList{message});
        QCOMPARE(app.printer().documents(), 0);
    }
};

QTEST_MAIN(TestResultList)
#include "test_result_list.moc"
