/*
 * Exercises IniFile against real files in a temporary folder: each test writes raw bytes, lets an
 * IniFile read or update them, then compares the whole file byte for byte. Each data-driven test
 * pairs a _data slot that adds rows with a slot that fetches them, and QTest runs that slot once
 * per row. Reads must return an empty string whenever the section, the key or the file is absent,
 * and must never create the file. Writes must change only the targeted line and keep comments,
 * other sections, the line-ending style and the file's permissions.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Names resolve inside the temporary folder, so every file goes away with the fixture. Where
    // rows must not share a file, the data tag is used as the name.
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    static void write(const QString& p, const QByteArray& content) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Returns empty bytes when the file cannot be opened, so a missing file compares like an empty
    // one.
    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void readsEmptyWhenMissing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("missing section") << QByteArray("[Altro]\r\nValore=1\r\n") << true;
        QTest::newRow("missing key") << QByteArray("[Accesso]\r\nAltro=1\r\n") << true;
        QTest::newRow("key in another section")
            << QByteArray("[Altro]\r\nValore=1\r\n[Accesso]\r\n") << true;
    }
    void readsEmptyWhenMissing() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString p = path(QTest::currentDataTag());
        // For the "missing file" row nothing is written, so IniFile has to cope with no file at
        // all.
        if (exists)
            write(p, content);
        IniFile ini(p.toStdString());
        QCOMPARE(ini.readString("Accesso", "Valore"), std::string());
        QCOMPARE(QFile::exists(p), exists); // reading never creates the file
    }

    void namesIgnoreCase() {
        const QString p = path("case.ini");
        // The section and the key are spelled in other cases than those asked for, and the key and
        // value carry blanks, so the read also shows that both are trimmed.
        write(p, "[ACCESSO]\r\n  valore = ABCD \r\n");
        IniFile ini(p.toStdString());
        QCOMPARE(ini.readString("Accesso", "Valore"), std::string("ABCD"));
        // The header keeps its own spelling, while the key line is rewritten with the caller's
        // spelling and without the blanks; the CR LF endings are kept.
        ini.writeString("accesso", "VALORE", "EF01");
        QCOMPARE(read(p), QByteArray("[ACCESSO]\r\nVALORE=EF01\r\n"));
    }

    void writeCreatesMissingFile() {
        const QString p = path("new.ini");
        IniFile ini(p.toStdString());
        ini.writeString("Accesso", "Valore", "FB");
        // With no existing file to take a style from, a new file uses CR LF line endings.
        QCOMPARE(read(p), QByteArray("[Accesso]\r\nValore=FB\r\n"));
        QCOMPARE(ini.readString("Accesso", "Valore"), std::string("FB"));
    }

    void writeKeepsEverythingElse() {
        const QString p = path("keep.ini");
        // The file has LF-only endings, a comment line and a blank line between sections, and all
        // of them must survive the three writes untouched.
        write(p, "; settings\n[Tessera]\nAgenzia=Viaggi Rossi\n\n[Accesso]\nValore=OLD\nAltro=1\n");
        IniFile ini(p.toStdString());
        ini.writeString("Accesso", "Valore", "NEW");
        // A missing key goes after the section's last entry, and a missing section is appended at
        // the end of the file after one blank line.
        ini.writeString("Accesso", "Nuova", "2");
        ini.writeString("Terza", "Chiave", "3");
        QCOMPARE(read(p),
                 QByteArray("; settings\n[Tessera]\nAgenzia=Viaggi Rossi\n\n[Accesso]\nValore=NEW\n"
                            "Altro=1\nNuova=2\n\n[Terza]\nChiave=3\n"));
    }

    void missingKeyLandsInItsOwnSection_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty section, another follows")
            << QByteArray("[Accesso]\r\n[Tessera]\r\nRiga1=Agenzia\r\n")
            << QByteArray("[Accesso]\r\nValore=AB\r\n[Tessera]\r\nRiga1=Agenzia\r\n");
        // The new key goes before the blank line that separates the sections, not after it.
        QTest::newRow("blank line before the next section")
            << QByteArray("[Accesso]\r\nAltro=1\r\n\r\n[Tessera]\r\nRiga1=Agenzia\r\n")
            << QByteArray(
                   "[Accesso]\r\nAltro=1\r\nValore=AB\r\n\r\n[Tessera]\r\nRiga1=Agenzia\r\n");
        // Only the key inside [Accesso] counts, so the same name under [Tessera] is left alone and
        // a new line is added.
        QTest::newRow("same key in the next section")
            << QByteArray("[Accesso]\r\n[Tessera]\r\nValore=ZZ\r\n")
            << QByteArray("[Accesso]\r\nValore=AB\r\n[Tessera]\r\nValore=ZZ\r\n");
        // When the file ends in a stray CR, that CR is dropped and the new line takes the LF
        // ending the file's other lines have.
        QTest::newRow("file cut after a bare CR, LF lines")
            << QByteArray("[Accesso]\nAltro=1\r") << QByteArray("[Accesso]\nAltro=1\nValore=AB\n");
        QTest::newRow("file cut after two bare CRs, LF lines")
            << QByteArray("[Accesso]\nAltro=1\r\r")
            << QByteArray("[Accesso]\nAltro=1\nValore=AB\n");
        // Here the lines end in CR LF, so once the stray CR is dropped the new line ends in CR LF
        // too.
        QTest::newRow("file cut after a bare CR, CR LF lines")
            << QByteArray("[Accesso]\r\nAltro=1\r")
            << QByteArray("[Accesso]\r\nAltro=1\r\nValore=AB\r\n");
    }
    void missingKeyLandsInItsOwnSection() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString p = path("sections.ini");
        write(p, before);
        IniFile ini(p.toStdString());
        ini.writeString("Accesso", "Valore", "AB");
        QCOMPARE(read(p), after);
        QCOMPARE(ini.readString("Accesso", "Valore"), std::string("AB"));
    }

    void writeKeepsThePermissions_data() {
        QTest::addColumn<int>("oldMode"); // -1: no file yet
        QTest::addColumn<int>("newFileMode");
        QTest::addColumn<int>("mode");
        // An existing file keeps its mode whatever mode is meant for new files: 0600 stays 0600
        // although 0666 is offered.
        QTest::newRow("owner only stays owner only") << 0600 << 0666 << 0600;
        QTest::newRow("group may read stays so") << 0640 << 0600 << 0640;
        // With no file before the write, the mode given to the constructor is the one the file
        // ends up with.
        QTest::newRow("new file owner only") << -1 << 0600 << 0600;
    }
    void writeKeepsThePermissions() {
        QFETCH(int, oldMode);
        QFETCH(int, newFileMode);
        QFETCH(int, mode);
        const QString p = path(QTest::currentDataTag());
        const QByteArray native = QFile::encodeName(p);
        if (oldMode >= 0) {
            write(p, "[Accesso]\r\nValore=AB\r\n");
            // chmod sets the exact bits, independent of the umask that applied when the helper
            // created the file.
            QVERIFY(::chmod(native.constData(), mode_t(oldMode)) == 0);
        }
        // A temporary IniFile is enough, because the write is finished before the stat below.
        IniFile(p.toStdString(), mode_t(newFileMode)).writeString("Accesso", "Valore", "CD");
        struct stat st {};
        QVERIFY(::stat(native.constData(), &st) == 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits.
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(read(p), QByteArray("[Accesso]\r\nValore=CD\r\n"));
    }

    void writeIntoUnwritableFolderFailsAndKeepsFile() {
        const QString p = path("locked/settings.ini"); // the folder does not exist
        IniFile ini(p.toStdString());
        // The parent folder is missing, so the write has to fail with IniFileError and leave no
        // file behind.
        QVERIFY_THROWS_EXCEPTION(IniFileError, ini.writeString("Accesso", "Valore", "X"));
        QVERIFY(!QFile::exists(p));
    }
};

// Runs the tests without constructing an application object, since only files are touched.
QTEST_APPLESS_MAIN(TestIniFile)
#include "test_inifile.moc"
