// Date text, month names and the imminent-departure rule.
#include "calendar/DateText.h"
#include "calendar/TPartenza.h"
#include "storage/ArchiveError.h"

#include <QDate>
#include <QtTest>

class TestDateText : public QObject {
    Q_OBJECT

private slots:
    void leapYears_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("2024 divisible by 4") << 2024 << true;
        QTest::newRow("2026 common year") << 2026 << false;
        QTest::newRow("1900 century") << 1900 << false;
        QTest::newRow("2100 century") << 2100 << false;
        QTest::newRow("2000 divisible by 400") << 2000 << true;
        QTest::newRow("1600 divisible by 400") << 1600 << true;
    }
    void leapYears() {
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(isLeapYear(year), leap);
        // The same rows check dateExists on 29 February, so it must agree with isLeapYear for
        // every year, century years included.
        QCOMPARE(dateExists(year, 2, 29), leap);
    }

    // The expected normalized text is only compared on valid rows; invalid rows carry an empty
    // string that is never read.
    void parsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("plain") << "10/03/2026" << true << "10/03/2026";
        QTest::newRow("29 February of a leap year") << "29/02/2024" << true << "29/02/2024";
        QTest::newRow("29 February of 1900") << "29/02/1900" << false << "";
        QTest::newRow("31 April") << "31/04/2026" << false << "";
        QTest::newRow("31 December") << "31/12/2026" << true << "31/12/2026";
        QTest::newRow("day 0") << "00/03/2026" << false << "";
        QTest::newRow("month 13") << "10/13/2026" << false << "";
        // Single-digit day and month are accepted, and dateText pads them back to two digits, so
        // "1/3/2026" comes out as "01/03/2026".
        QTest::newRow("single digits") << "1/3/2026" << true << "01/03/2026";
        // Blanks around the date are tolerated, while trailing letters in the "trailing text" row
        // are refused.
        QTest::newRow("surrounding blanks") << " 10/03/2026 " << true << "10/03/2026";
        // A two-digit year is refused rather than being expanded to a century.
        QTest::newRow("two-digit year") << "10/03/26" << false << "";
        QTest::newRow("other separator") << "10-03-2026" << false << "";
        QTest::newRow("trailing text") << "10/03/2026x" << false << "";
        QTest::newRow("letters") << "aa/bb/cccc" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void parsing() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, normalized);
        // The check compares the normalized output of dateText, not the input, so rows with blanks
        // or single digits still match.
        const auto date = parseDateText(text.toStdString());
        QCOMPARE(date.has_value(), valid);
        if (date)
            QCOMPARE(QString::fromStdString(dateText(*date)), normalized);
    }

    // Day numbers agree with QDate's Julian days over leap and century years.
    void dayNumbers() {
        // Starting on 1 December 1899 and stopping after 2101 covers the common century years 1900
        // and 2100 and the leap year 2000.
        const QDate start(1899, 12, 1);
        // Only differences from base are compared, so whatever day dayNumber counts from does not
        // matter.
        const long base = Date{1899, 12, 1}.dayNumber();
        for (QDate d = start; d.year() <= 2101; d = d.addDays(1)) {
            const Date ours{d.year(), d.month(), d.day()};
            const long n = ours.dayNumber();
            // For example 1 March 1900 is 90 days after 1 December 1899 (31 + 31 + 28), since 1900
            // has no 29 February.
            QCOMPARE(n - base, long(start.daysTo(d)));
            // fromDayNumber must invert dayNumber for every date in the range.
            QVERIFY(Date::fromDayNumber(n) == ours);
        }
        // addDays must carry across the end of the year: 31 December plus 2 days is 2 January of
        // the next year.
        QVERIFY((Date{2026, 12, 31}.addDays(2) == Date{2027, 1, 2}));
    }

    void monthNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("number");
        // The names are in calendar order, so index m - 1 gives month m; each row is named after
        // its month.
        const char* names[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                               "Maggio",    "Giugno",   "Luglio",   "Agosto",
                               "Settembre", "Ottobre",  "Novembre", "Dicembre"};
        for (int m = 1; m <= 12; ++m)
            QTest::newRow(names[m - 1]) << names[m - 1] << m << QString::asprintf("%02d", m);
    }
    void monthNames() {
        QFETCH(QString, name);
        QFETCH(int, month);
        QFETCH(QString, number);
        QCOMPARE(monthFromName(name.toStdString()), std::optional<int>(month));
        QCOMPARE(QString::fromUtf8(monthName(month)), name);
        // monthNumberText pads to two digits, matching "%02d", for example "03" for month 3.
        QCOMPARE(QString::fromStdString(monthNumberText(month)), number);
    }

    void notMonthNames() {
        // A prefix of a name is not a match.
        QCOMPARE(monthFromName("Marz"), std::nullopt);
        QCOMPARE(monthFromName(""), std::nullopt);
        // Matching ignores case: "MARZO" still gives 3.
        QCOMPARE(monthFromName("MARZO"), std::optional<int>(3));
        // Month numbers outside 1 to 12 give an empty name rather than an error.
        QVERIFY(monthName(0).empty());
        QVERIFY(monthName(13).empty());
    }

    // The window runs from the departure date minus the warning days up to the departure day
    // itself, both ends included: 10/03 with 5 days is imminent from 05/03 to 10/03.
    void imminence_data() {
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("imminent");
        QTest::newRow("5 days: the day before the window") << "10/03/2026"
                                                           << "5"
                                                           << "04/03/2026" << false;
        QTest::newRow("5 days: first day") << "10/03/2026"
                                           << "5"
                                           << "05/03/2026" << true;
        QTest::newRow("5 days: in between") << "10/03/2026"
                                            << "5"
                                            << "08/03/2026" << true;
        QTest::newRow("5 days: the day itself") << "10/03/2026"
                                                << "5"
                                                << "10/03/2026" << true;
        QTest::newRow("5 days: the day after") << "10/03/2026"
                                               << "5"
                                               << "11/03/2026" << false;
        // With 0 warning days only the departure day itself is imminent.
        QTest::newRow("0 days: the day itself") << "10/03/2026"
                                                << "0"
                                                << "10/03/2026" << true;
        QTest::newRow("0 days: the day before") << "10/03/2026"
                                                << "0"
                                                << "09/03/2026" << false;
        // The warning is read as a number, so "005" behaves like 5.
        QTest::newRow("leading zeros") << "10/03/2026"
                                       << "005"
                                       << "05/03/2026" << true;
        // February 2024 has 29 days, so 28/02 is 3 days before 02/03 and falls exactly on the
        // first day of a 3-day window.
        QTest::newRow("across the end of February in a leap year") << "02/03/2024"
                                                                   << "3"
                                                                   << "28/02/2024" << true;
        // The departure keeps its own year: 02/01/2026 seen from 30/12/2026 is already past, not 3
        // days ahead.
        QTest::newRow("this year's 2 January is past in December") << "02/01/2026"
                                                                   << "5"
                                                                   << "30/12/2026" << false;
        // 02/01/2027 is 3 days after 30/12/2026, inside the 5-day window.
        QTest::newRow("from December to next year's 2 January by date") << "02/01/2027"
                                                                        << "5"
                                                                        << "30/12/2026" << true;
        QTest::newRow("a year ago's date is past") << "10/03/2025"
                                                   << "5"
                                                   << "10/03/2026" << false;
    }
    void imminence() {
        QFETCH(QString, departure);
        QFETCH(QString, warning);
        QFETCH(QString, today);
        QFETCH(bool, imminent);
        // Only DataPartenza and Avviso are set, so these two fields are all that isImminent needs
        // here.
        TPartenza p;
        p.DataPartenza = departure.toStdString();
        p.Avviso = warning.toStdString();
        QCOMPARE(isImminent(p, *parseDateText(today.toStdString())), imminent);
    }

    // Each row spoils one of the two fields isImminent reads; every such record must raise
    // ArchiveError rather than count as not imminent.
    void unreadableRecordsFail_data() {
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("warning");
        QTest::newRow("warning empty") << "10/03/2026"
                                       << "";
        QTest::newRow("warning not a number") << "10/03/2026"
                                              << "5a";
        // A negative warning is refused even though it reads as a number.
        QTest::newRow("warning negative") << "10/03/2026"
                                          << "-1";
        // 31 February has the right shape but does not exist, so it fails like malformed text.
        QTest::newRow("date not a date") << "31/02/2026"
                                         << "5";
        QTest::newRow("date empty") << ""
                                    << "5";
    }
    void unreadableRecordsFail() {
        QFETCH(QString, departure);
        QFETCH(QString, warning);
        TPartenza p;
        p.DataPartenza = departure.toStdString();
        p.Avviso = warning.toStdString();
        // 10/03/2026 is inside any window around the departure used here, so the record alone must
        // cause the exception.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, isImminent(p, Date{2026, 3, 10}));
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "test_date_text.moc"
