/*
 * Checks that Qt is set up to speak Italian and that text converts correctly between Qt strings
 * and Windows-1252 bytes. Each cp1252 row gives the same text three ways: the bytes it encodes to,
 * the text those bytes decode back to, and the characters the code page cannot hold. unfit reports
 * those characters once each, in order of first appearance. refusal builds on unfit to name the
 * first field that cannot be stored.
 */
#include "platform/Cp1252.h"
#include "platform/Italian.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

// The Italian face of the program and the one crossing between Qt text and the archives' bytes.
class TestItalianText : public QObject {
    Q_OBJECT
private slots:
    void qtSpeaksItalian() {
        QVERIFY2(speakItalian(*QCoreApplication::instance()), "Qt's Italian catalogue is missing");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sì"));
        // "&No" is spelled the same in both languages, so only the "&Sì" check shows that a
        // translation took effect.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&No"));
        QCOMPARE(QLocale().monthName(3), QStringLiteral("marzo"));
        QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
    }

    void cp1252_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("unfit");
        QTest::newRow("ASCII") << "Roma 2027?" << QByteArray("Roma 2027?") << "Roma 2027?"
                               << "";
        QTest::newRow("Latin-1 accents, no-break space and ÿ")
            << "àèéìòù\u00A0ÿ" << QByteArray("\xe0\xe8\xe9\xec\xf2\xf9\xa0\xff") << "àèéìòù\u00A0ÿ"
            << "";
        QTest::newRow("euro and typographic quotes")
            << "€ “sì” – …" << QByteArray("\x80 \x93s\xec\x94 \x96 \x85") << "€ “sì” – …"
            << "";
        // Each character the code page cannot hold becomes one "?", and "✓" appears twice in the
        // text but only once in unfit.
        QTest::newRow("outside the code page")
            << "✓ Kraków ✓ Łódź" << QByteArray("? Krak\xf3w ? ?\xf3" "d?") << "? Kraków ? ?ód?"
            << "✓Łź";
        // A character outside the BMP takes two UTF-16 units in a QString, yet it still yields a
        // single "?".
        QTest::newRow("outside the BMP: one ?")
            << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                 "b")
            << QByteArray("a?b") << "a?b" << QString::fromUtf8("\xF0\x9F\x98\x80");
        // A byte the code page leaves undefined maps to the code point of the same value and back,
        // so it survives the round trip.
        QTest::newRow("undefined byte kept")
            << QString(QChar(0x81)) << QByteArray("\x81") << QString(QChar(0x81)) << "";
    }
    void cp1252() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        QFETCH(QString, unfit);
        QCOMPARE(QByteArray::fromStdString(cp1252::fromQString(text)), bytes);
        QCOMPARE(cp1252::toQString(bytes.toStdString()), readBack);
        QCOMPARE(cp1252::unfit(text), unfit);
    }

    void refusalNamesTheFirstUnfitField() {
        QCOMPARE(cp1252::refusal({{"Nome", "Mario"}, {"Note", "caffè €"}}), QString());
        // Only Cognome is named, although Note also holds an unfit character, and only "Ł" is
        // listed because "ó" fits the code page.
        QCOMPARE(cp1252::refusal({{"Nome", "Mario"}, {"Cognome", "Łukasz Wójcik"}, {"Note", "✓"}}),
                 QStringLiteral(
                     "Attenzione: il campo \"Cognome\" contiene caratteri che l'archivio non può "
                     "registrare: Ł\r\n\r\nSostituirli prima di salvare la scheda."));
    }
};

QTEST_MAIN(TestItalianText)
#include "test_italian_text.moc"
