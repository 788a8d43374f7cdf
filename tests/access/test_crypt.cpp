/*
 * Checks Crypt::Encrypt and Crypt::Decrypt against hex values computed by hand. Each encrypt row
 * is tested in both directions. The tests also cover how Decrypt treats odd lengths, lower-case
 * digits and non-hexadecimal text, and a round trip over all 256 byte values.
 */
#include "access/Crypt.h"

#include <QTest>

// Expected values computed by hand from the cipher's definition: start key 0xBA61,
// cipher byte = plain XOR high byte of the key, key = (cipher + key) * 61259 + 50929 mod 65536.
class TestCrypt : public QObject {
    Q_OBJECT
private slots:
    void encrypt_data() {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one byte: A xor BA") << QByteArray("A") << QByteArray("FB");
        // The first pair matches the one-byte row. The second byte is enciphered with the key
        // advanced by the first, so a prefix keeps its hex.
        QTest::newRow("two bytes, key advanced") << QByteArray("AB") << QByteArray("FBCC");
        QTest::newRow("lower case letters") << QByteArray("ab") << QByteArray("DBC7");
        QTest::newRow("first password") << QByteArray("TRAMONDA") << QByteArray("EE44329E199378E5");
        // The length 2 is given because the char-pointer constructor alone would stop at the zero
        // byte.
        QTest::newRow("zero and 255") << QByteArray("\x00\xff", 2) << QByteArray("BA33");
        QTest::newRow("cp1252 a grave") << QByteArray("\xe0") << QByteArray("5A");
    }
    void encrypt() {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, hex);
        QCOMPARE(QByteArray::fromStdString(Crypt::Encrypt(plain.toStdString())), hex);
        // The expected hex decrypts back to the plain text, so each encrypt row also checks
        // Decrypt.
        QCOMPARE(QByteArray::fromStdString(Crypt::Decrypt(hex.toStdString())), plain);
    }

    void decrypt_data() {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // An odd last digit is dropped: "F" alone decrypts to nothing, and "FBCC7" gives the same
        // as "FBCC".
        QTest::newRow("one digit") << QByteArray("F") << QByteArray();
        QTest::newRow("lower-case digits") << QByteArray("fbcc") << QByteArray("AB");
        QTest::newRow("trailing odd digit ignored") << QByteArray("FBCC7") << QByteArray("AB");
    }
    void decrypt() {
        QFETCH(QByteArray, hex);
        QFETCH(QByteArray, plain);
        QCOMPARE(QByteArray::fromStdString(Crypt::Decrypt(hex.toStdString())), plain);
    }

    void decryptRefusesNonHexadecimal_data() {
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("letter G") << QByteArray("FBG1");
        QTest::newRow("blank inside") << QByteArray("FB C");
        QTest::newRow("sign") << QByteArray("-1");
    }
    void decryptRefusesNonHexadecimal() {
        QFETCH(QByteArray, hex);
        // Any character outside the hex digits throws ConversionError instead of giving partial
        // text, whether it is a letter past F, a blank or a sign.
        QVERIFY_THROWS_EXCEPTION(Crypt::ConversionError, Crypt::Decrypt(hex.toStdString()));
    }

    void roundTripOfEveryByte() {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(char(b));
        const std::string hex = Crypt::Encrypt(all);
        // Each byte becomes two upper-case hex digits, so 256 bytes give 512 characters.
        QCOMPARE(hex.size(), size_t(512));
        QVERIFY(hex.find_first_not_of("0123456789ABCDEF") == std::string::npos);
        QCOMPARE(Crypt::Decrypt(hex), all);
    }
};

// No QApplication is created, since only the cipher functions run.
QTEST_APPLESS_MAIN(TestCrypt)
#include "test_crypt.moc"
