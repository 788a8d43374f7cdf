// The real message boxes: the text alone, no icon, one blank line between a message's parts.
#include "platform/Messages.h"

#include <QApplication>
#include <QTest>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void displayText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one line") << "Attenzione: password errata."
                                  << "Attenzione: password errata.";
        QTest::newRow("parts joined by LF CR LF CR") << "Prima.\n\r\n\rSeconda."
                                                     << "Prima.\n\nSeconda.";
        QTest::newRow("parts joined by CR LF CR LF") << "Prima.\r\n\r\nSeconda."
                                                     << "Prima.\n\nSeconda.";
        QTest::newRow("single CR LF") << "Prima.\r\nSeconda."
                                      << "Prima.\nSeconda.";
        QTest::newRow("lone CR") << "Prima.\rSeconda."
                                 << "Prima.\nSeconda.";
    }
    void displayText() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(QtMessages::displayText(text), shown);
    }

    void boxShowsTheTextAlone() {
        const QString text = QStringLiteral("Si è verificato un errore <b>imprevisto</b>.\r\n\r\n"
                                            "Accertarsi che il pacchetto sia installato.");
        const auto box = QtMessages::makeBox(QStringLiteral("Tramonda"), text, QMessageBox::Ok);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->windowTitle(), QStringLiteral("Tramonda"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), QtMessages::displayText(text));
    }
};

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
