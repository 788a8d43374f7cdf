// The check characters of fiscal codes and VAT numbers, and the VAT office table.
#include "travelers/FiscalChecks.h"

#include <QtTest>
#include <cstdio>
#include <string>

namespace {

// Every entry must pass fiscalCodeCorrect. The change and swap tests below derive their failing
// cases from these entries.
const char* const kValidCodes[] = {
    "RSSMRA80A01H501U", "BNCLCU85T45F205C", "MRTMTT91D08F205J", "FRRLNE72C55D969K",
    "RSSMRA80A01H50MM", // omocodia: the last digit written as a letter
    "RSSMRALPALMHVLMX", // omocodia: every digit written as a letter
};
const char* const kValidNumbers[] = {"01234567897", "12345671015", "76543211205", "00112230016",
                                     "12887740632", "02398760153", "10900000000"};

const std::string kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The weights make the digit d and the letter 'A' + d alike (0 and A, ..., 9 and J), so the
// check letter cannot tell them apart in the first fifteen places.
bool alike(char a, char b) {
    // Digits rank 0–9 and letters rank 0–25. A digit and a letter share a rank only for the pairs
    // 0/A up to 9/J. For example, '8' and 'I' both rank 8.
    auto rank = [](char c) { return c <= '9' ? c - '0' : c - 'A'; };
    return rank(a) == rank(b) && a != b;
}

} // namespace

class TestFiscalChecks : public QObject {
    Q_OBJECT
private slots:
    void fiscalCode_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("correct");
        QTest::newRow("fifteen A then I") << QByteArray("AAAAAAAAAAAAAAAI") << true;
        // For fifteen 'A's, only 'I' is expected to be accepted as the check letter. Every other
        // capital letter must be rejected.
        for (char c = 'A'; c <= 'Z'; ++c)
            if (c != 'I')
                QTest::newRow(qPrintable(QStringLiteral("fifteen A then %1").arg(QChar(c))))
                    << QByteArray("AAAAAAAAAAAAAAA") + c << false;
        QTest::newRow("fifteen zeros then I") << QByteArray("000000000000000I") << true;
        QTest::newRow("fifteen zeros then a digit") << QByteArray("0000000000000008") << false;
        for (const char* code : kValidCodes)
            QTest::newRow(code) << QByteArray(code) << true;
        // This row expects ':' in the fifteenth place to be accepted, with 'H' as the check
        // letter.
        QTest::newRow("colon weighs nothing") << QByteArray("AAAAAAAAAAAAAA:H") << true;
        QTest::newRow("wrong check letter") << QByteArray("RSSMRA80A01H501V") << false;
        QTest::newRow("lower case") << QByteArray("rssmra80a01h501u") << false;
        QTest::newRow("fifteen characters") << QByteArray("RSSMRA80A01H501") << false;
        QTest::newRow("seventeen characters") << QByteArray("RSSMRA80A01H501UU") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("a blank") << QByteArray("RSSMRA80 01H501U") << false;
        QTest::newRow("a hyphen") << QByteArray("RSSMRA80-01H501U") << false;
        // The literal is split because a hex escape takes in every hex digit that follows it.
        // Without the split, "\x01" followed by "01" would be read as one escape. The same holds
        // for the rows below.
        QTest::newRow("a byte below '0'") << QByteArray("RSSMRA80\x01"
                                                        "01H501U")
                                          << false;
        // The explicit length of 16 keeps the NUL and the seven bytes after it. Without it, the
        // QByteArray would stop at the NUL.
        QTest::newRow("a nul byte") << QByteArray("RSSMRA80\0"
                                                  "01H501U",
                                                  16)
                                    << false;
        QTest::newRow("an accented letter") << QByteArray("RSSMRA80\xC8"
                                                          "01H501U")
                                            << false;
        QTest::newRow("byte 255") << QByteArray("RSSMRA80\xFF"
                                                "01H501U")
                                  << false;
        QTest::newRow("'[' just above 'Z'") << QByteArray("RSSMRA80[01H501U") << false;
    }
    void fiscalCode() {
        QFETCH(QByteArray, code);
        QFETCH(bool, correct);
        QCOMPARE(fiscal::fiscalCodeCorrect(std::string_view(code.constData(), code.size())),
                 correct);
    }

    // Each valid code has each of its 16 places replaced by each of the 36 characters. The only
    // change expected to pass is swapping a digit for its alike letter, or the reverse, in the
    // first fifteen places. A change to the check letter itself is always expected to be caught.
    void everyChangeOfOneCharacterIsSeen() {
        // Each code is copied into a std::string so that single characters can be replaced.
        for (const std::string code : kValidCodes) {
            for (size_t p = 0; p < code.size(); ++p) {
                for (char c : kCharacters) {
                    if (c == code[p])
                        continue;
                    std::string changed = code;
                    changed[p] = c;
                    const bool unseen = p < 15 && alike(c, code[p]);
                    QVERIFY2(fiscal::fiscalCodeCorrect(changed) == unseen, changed.c_str());
                }
            }
        }
    }

    void everySwapOfNeighboursIsSeen() {
        for (const std::string code : kValidCodes) {
            for (size_t p = 0; p + 1 < code.size(); ++p) {
                // Equal neighbours are skipped because swapping them changes nothing.
                if (code[p] == code[p + 1])
                    continue;
                std::string swapped = code;
                std::swap(swapped[p], swapped[p + 1]);
                // A swap that moves the check letter (p + 1 == 15) is always expected to be
                // caught. A swap of an alike pair keeps the same rank in both places, so it is
                // expected to pass.
                const bool unseen = p + 1 < 15 && alike(code[p], code[p + 1]);
                QVERIFY2(fiscal::fiscalCodeCorrect(swapped) == unseen, swapped.c_str());
            }
        }
    }

    void checkLetterNeedsFifteenCharactersInRange() {
        QCOMPARE(fiscal::checkLetter("AAAAAAAAAAAAAAA"), std::optional<char>('I'));
        QCOMPARE(fiscal::checkLetter("AAAAAAAAAAAAAA"), std::nullopt);
        // '/' is the byte just below '0', so it is out of range even though the length is right.
        QCOMPARE(fiscal::checkLetter("AAAAAAAAAAAAAA/"), std::nullopt);
    }

    void vatNumber_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<bool>("correct");
        QTest::newRow("eleven zeros") << QByteArray("00000000000") << true;
        // This row follows the rule the row name states. 7 doubled is 14, which counts as 1 + 4 =
        // 5, and the check digit is (10 − 5) mod 10 = 5. Counting 14 whole gives 6, which the next
        // row expects to be rejected.
        QTest::newRow("7 in an even place adds 1 + 4") << QByteArray("07000000005") << true;
        QTest::newRow("7 in an even place, 14 taken whole") << QByteArray("07000000006") << false;
        for (const char* number : kValidNumbers)
            QTest::newRow(number) << QByteArray(number) << true;
        QTest::newRow("wrong check digit") << QByteArray("01234567890") << false;
        QTest::newRow("ten digits") << QByteArray("0123456789") << false;
        QTest::newRow("twelve digits") << QByteArray("012345678970") << false;
        // Sixteen characters is the length of a fiscal code, and it is still rejected as a VAT
        // number.
        QTest::newRow("sixteen digits") << QByteArray("0000000000000000") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("a letter") << QByteArray("0123456A897") << false;
        QTest::newRow("a letter as check digit") << QByteArray("0000000000A") << false;
        QTest::newRow("a blank") << QByteArray("0123456 897") << false;
        QTest::newRow("a byte above '9'") << QByteArray("0000000000:") << false;
    }
    void vatNumber() {
        QFETCH(QByteArray, number);
        QFETCH(bool, correct);
        QCOMPARE(fiscal::vatNumberCorrect(std::string_view(number.constData(), number.size())),
                 correct);
    }

    // Every single-digit change must be caught. The swap checks below allow the 0/9 exception.
    void everyVatChangeIsSeen() {
        for (const std::string number : kValidNumbers) {
            for (size_t p = 0; p < number.size(); ++p) {
                for (char c = '0'; c <= '9'; ++c) {
                    if (c == number[p])
                        continue;
                    std::string changed = number;
                    changed[p] = c;
                    QVERIFY2(!fiscal::vatNumberCorrect(changed), changed.c_str());
                }
            }
            for (size_t p = 0; p + 1 < number.size(); ++p) {
                if (number[p] == number[p + 1])
                    continue;
                std::string swapped = number;
                std::swap(swapped[p], swapped[p + 1]);
                // 0 and 9 weigh the same doubled or not: their swap is the one the digit misses.
                const bool unseen = (number[p] == '0' && number[p + 1] == '9') ||
                                    (number[p] == '9' && number[p + 1] == '0');
                QVERIFY2(fiscal::vatNumberCorrect(swapped) == unseen, swapped.c_str());
            }
        }
    }

    void offices_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QByteArray>("office");
        // The office is read from the eighth to the tenth digits. For example, "00000000010" gives
        // "001". These rows put 0 in the last place even where that is not the right check digit,
        // so the lookup is expected to ignore the check digit.
        QTest::newRow("001") << QByteArray("00000000010") << QByteArray("Torino");
        QTest::newRow("015") << QByteArray("01234560150") << QByteArray("Milano 1");
        QTest::newRow("040") << QByteArray("00000000400") << QByteArray("Forl\xEC");
        QTest::newRow("096") << QByteArray("00000000960") << QByteArray("Monza (Milano 2)");
        QTest::newRow("099") << QByteArray("00000000990") << QByteArray("Chiavari (Genova 2)");
        QTest::newRow("101") << QByteArray("12345671015") << QByteArray("Bologna 2");
        QTest::newRow("102") << QByteArray("00000001020") << QByteArray("Napoli 2");
        QTest::newRow("120") << QByteArray("76543211205") << QByteArray("Bologna 2");
        QTest::newRow("121") << QByteArray("00000001210") << QByteArray("Napoli 2");
        QTest::newRow("000") << QByteArray("00000000000") << QByteArray();
        // The codes 103 to 119 are expected to be unnamed, while 120 and 121 are named and 122 is
        // not.
        QTest::newRow("103") << QByteArray("00000001030") << QByteArray();
        QTest::newRow("119") << QByteArray("00000001190") << QByteArray();
        QTest::newRow("122") << QByteArray("00000001220") << QByteArray();
        QTest::newRow("999") << QByteArray("00000009990") << QByteArray();
        QTest::newRow("a letter among the three") << QByteArray("00000000A10") << QByteArray();
        // Nine characters cannot hold the three office digits at places eight to ten, so the
        // result is expected to be empty.
        QTest::newRow("too short") << QByteArray("000000001") << QByteArray();
    }
    void offices() {
        QFETCH(QByteArray, number);
        QFETCH(QByteArray, office);
        const std::string_view name =
            fiscal::vatOffice(std::string_view(number.constData(), number.size()));
        QCOMPARE(QByteArray(name.data(), qsizetype(name.size())), office);
    }

    void officeTableHoldsItsHundredAndFourEntries() {
        int named = 0;
        for (int code = 0; code <= 999; ++code) {
            char number[] = "0000000ddd0";
            // snprintf with size 4 writes three digits and a terminating NUL into index 10. That
            // is why the next line puts the last '0' back.
            std::snprintf(number + 7, 4, "%03d", code);
            number[10] = '0';
            if (!fiscal::vatOffice(number).empty())
                ++named;
        }
        // Out of the 1000 three-digit codes, exactly 104 are expected to have a name.
        QCOMPARE(named, 104);
    }
};

// Runs the tests without creating a QApplication, since none of these checks need one.
QTEST_APPLESS_MAIN(TestFiscalChecks)
#include "test_fiscal_checks.moc"
