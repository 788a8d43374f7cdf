// The copy of every archive in one ZIP file and its restore: the round trip, the copies refused
// before anything is touched, a restore failing halfway, and the two commands of the main window.
#include "TestDoubles.h"
#include "app/TfrmViaggi.h"
#include "backup/ArchiveBackup.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/DestinationStore.h"
#include "destinations/TfrmDestinazioni.h"
#include "travelers/TfrmClienti.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

// Turns a path into the local 8-bit file-name bytes that the POSIX, SQLite and libzip calls take.
std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// An unreadable file gives an empty array, the same as an empty file does.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mode is set with chmod after writing because chmod is not filtered by the umask; the
// snapshots compare modes exactly.
void writeFile(const QString& path, const QByteArray& bytes, mode_t mode = 0644) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    QCOMPARE(::chmod(native(path).c_str(), mode), 0);
}

// Bytes that differ from file to file.
QByteArray pattern(qsizetype size, int seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7) % 251);
    return bytes;
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    // Only the permission, setuid, setgid and sticky bits are kept; a path that cannot be stat'ed
    // gives 0.
    return ::stat(native(path).c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Everything under a folder: relative path, then mode and bytes (folders: mode only).
using Snapshot = std::map<QString, std::pair<mode_t, QByteArray>>;
// Recursive and including hidden entries, so leftover staging folders and kept folders show up;
// each key is relative to the folder, so a kept file appears under its folder's name.
Snapshot snapshot(const QString& folder) {
    Snapshot all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        all[name] = {modeOf(path), it.fileInfo().isDir() ? QByteArray() : readAll(path)};
    }
    return all;
}

// Card names in the store's iteration order; a store that cannot be opened gives an empty list.
QStringList destinationsIn(const QString& databasePath) {
    DestinationStore store(native(databasePath));
    QStringList names;
    if (!store.OpenStore())
        return names;
    // Each step asks for the card after the previous ID, and a null card ends the walk.
    for (auto card = store.FirstCard(); card; card = store.NextCard(card->ID))
        names << QString::fromStdString(card->varDestinazione);
    store.CloseStore();
    return names;
}

// The names are in byte-wise order (digits, then upper case, then lower case), which is the order
// the copy is expected to list them in.
const QStringList kArchives = {QStringLiteral("2027.par"),        QStringLiteral("2028.par"),
                               QStringLiteral("Destinazioni.db"), QStringLiteral("Tessera.ini"),
                               QStringLiteral("Viaggiatori.pro"), QStringLiteral("unins000.dll")};

// A program folder with every kind of archive, and files that are not archives beside them.
void makeArchives(const QString& folder) {
    DestinationStore store(native(folder + QStringLiteral("Destinazioni.db")));
    store.OpenStore();
    for (const char* name : {"Roma", "Parigi", "Lisbona"}) {
        DestinationCard card;
        card.varDestinazione = name;
        card.varNotizie = std::string(name) + " in primavera";
        store.InsertCard(card);
    }
    store.CloseStore();
    writeFile(folder + QStringLiteral("Viaggiatori.pro"), pattern(2 * 1642, 1));
    writeFile(folder + QStringLiteral("2027.par"), pattern(3308, 2));
    writeFile(folder + QStringLiteral("2028.par"), pattern(2 * 3308, 3));
    writeFile(folder + QStringLiteral("Tessera.ini"), "[Dati Azienda]\r\nRigo 1=Agenzia Rossi\r\n");
    // Only the password store gets mode 0600, so the round trip can show that a mode other than
    // the default survives.
    writeFile(folder + QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=1A2B\r\n", 0600);
    // None of these may enter the copy: the lock file, a temporary file, a PDF, a ".par" whose
    // name has five digits, and a file with a suffix after ".par".
    for (const char* other :
         {"Tramonda.lock", "Viaggiatori.tmp", "Guida.pdf", "12345.par", "2027.par.bak"})
        writeFile(folder + QLatin1String(other), "altro");
}

struct ZipEntry {
    QString name;
    QByteArray bytes;
};

void writeZip(const QString& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    // ZIP_TRUNCATE replaces any earlier file at this path.
    zip_t* zip = zip_open(native(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(zip);
    for (const ZipEntry& e : entries) {
        // With freep 0, libzip neither copies nor frees the buffer; the bytes are read at
        // zip_close, while entries still holds them.
        zip_source_t* source =
            zip_source_buffer(zip, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        QVERIFY(zip_file_add(zip, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // Entries are written only at zip_close, and 0 means the archive was completed.
    QCOMPARE(zip_close(zip), 0);
}

// Entries come back in index order; a file that does not open as a ZIP gives an empty list.
std::vector<ZipEntry> readZip(const QString& path) {
    std::vector<ZipEntry> entries;
    int error = 0;
    zip_t* zip = zip_open(native(path).c_str(), ZIP_RDONLY, &error);
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        entries.push_back({QString::fromUtf8(st.name), bytes});
    }
    // Closes the archive without writing anything back to it.
    zip_discard(zip);
    return entries;
}

// One manifest line holds the name, the byte count and the SHA-256 in hex, separated by tabs; for
// example, a 3308-byte "2027.par" gives "2027.par", a tab, "3308", a tab, then 64 hex digits and a
// newline.
QByteArray manifestLine(const QString& name, const QByteArray& bytes) {
    return name.toUtf8() + '\t' + QByteArray::number(bytes.size()) + '\t' +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
}

// A copy built by hand: the files, and a manifest listing `listed` (all of them by default).
void writeHandMadeCopy(const QString& path, const std::vector<ZipEntry>& files,
                       const std::vector<ZipEntry>& listed = {}) {
    // Two header lines with a fixed time come before the file lines.
    QByteArray manifest = "Tramonda copia di sicurezza\nData: 2024-03-01T09:15:00\n";
    for (const ZipEntry& e : listed.empty() ? files : listed)
        manifest += manifestLine(e.name, e.bytes);
    // The manifest goes first, then the files in the order given.
    std::vector<ZipEntry> entries{{QStringLiteral("MANIFEST.txt"), manifest}};
    entries.insert(entries.end(), files.begin(), files.end());
    writeZip(path, entries);
}

// The n-th rename fails, or every write into files under a folder fails as on a full disk.
class FailingFileSystem : public FileSystem {
public:
    // Counts from 1, so the Nth rename call fails; 0 never matches because the counter is
    // incremented before the comparison.
    int failingRename = 0;
    // The path prefix whose writes fail; an empty prefix turns the full disk off.
    QString fullUnder;

    int open(const char* path, int flags, mode_t mode) override {
        const int fd = FileSystem::open(path, flags, mode);
        // Only descriptors opened for writing under the prefix are marked; read-only opens are
        // left alone.
        if (fd >= 0 && !fullUnder.isEmpty() && (flags & O_ACCMODE) != O_RDONLY &&
            QFile::decodeName(path).startsWith(fullUnder))
            full_.insert(fd);
        return fd;
    }
    int close(int fd) override {
        // A closed descriptor is forgotten, so a later open that reuses its number starts
        // unmarked.
        full_.erase(fd);
        return FileSystem::close(fd);
    }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
        // Only pwrite is intercepted: every write on a marked descriptor fails with ENOSPC.
        if (full_.count(fd)) {
            errno = ENOSPC;
            return -1;
        }
        return FileSystem::pwrite(fd, buf, n, offset);
    }
    int rename(const char* from, const char* to) override {
        // Every rename counts, including the ones that succeed, so the count follows the order in
        // which the restore renames.
        if (++renames_ == failingRename) {
            errno = EIO;
            return -1;
        }
        return FileSystem::rename(from, to);
    }

private:
    int renames_ = 0;
    std::set<int> full_;
};

// The time of each copy written here; the manifest stores it to the second.
const QDateTime kMade(QDate(2024, 3, 7), QTime(10, 30, 15));

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString folder_; // the program folder, ending in "/"
    // The ZIP lies beside the program folder, so the folder snapshots never contain it.
    QString zip_;

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        // removeRecursively deletes the temporary folder itself, so mkpath recreates it; each test
        // function starts from the same freshly made archives.
        QDir(dir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir_.path() + QStringLiteral("/Tramonda")));
        folder_ = dir_.path() + QStringLiteral("/Tramonda/");
        zip_ = dir_.path() + QStringLiteral("/Tramonda 2024-03-07.zip");
        makeArchives(folder_);
    }

    void copyHoldsEveryArchiveAndAManifest() {
        const backup::CopyContents contents = backup::writeCopy(folder_, zip_, kMade);
        QStringList names;
        std::map<QString, QByteArray> inZip;
        for (const ZipEntry& e : readZip(zip_)) {
            names << e.name;
            inZip[e.name] = e.bytes;
        }
        // MANIFEST.txt comes first, then exactly the archives in name order; the non-archive files
        // must be absent.
        QCOMPARE(names, QStringList{QStringLiteral("MANIFEST.txt")} + kArchives);

        // The expected manifest is built from the bytes in the ZIP, because the database is not
        // copied byte for byte.
        QByteArray expected = "Tramonda copia di sicurezza\nData: 2024-03-07T10:30:15\n";
        for (const QString& name : kArchives)
            expected += manifestLine(name, inZip[name]);
        QCOMPARE(inZip[QStringLiteral("MANIFEST.txt")], expected);
        QCOMPARE(int(contents.files.size()), kArchives.size());
        for (const QString& name : kArchives)
            if (name != QLatin1String("Destinazioni.db"))
                QCOMPARE(inZip[name], readAll(folder_ + name));
    }

    // The database is copied through SQLite while another connection is in the middle of a
    // transaction: the copy has what was committed.
    void copyOfAnOpenDatabaseIsWhole() {
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(native(folder_ + QStringLiteral("Destinazioni.db")).c_str(), &writer),
                 SQLITE_OK);
        // The transaction stays open, so the insert is still uncommitted while the copy is
        // written.
        QCOMPARE(sqlite3_exec(writer,
                              "BEGIN; INSERT INTO destinazioni(ID, varDestinazione) "
                              "VALUES (NULL, 'Berlino');",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        backup::writeCopy(folder_, zip_, kMade);
        // After the rollback the database file is removed, so only the copy can bring it back.
        sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        QDir(folder_).remove(QStringLiteral("Destinazioni.db"));
        backup::StagedRestore(zip_, folder_).apply(QStringLiteral("Archivi precedenti"));
        // Only the committed cards come back.
        QCOMPARE(destinationsIn(folder_ + QStringLiteral("Destinazioni.db")),
                 (QStringList{"Roma", "Parigi", "Lisbona"}));
    }

    void roundTrip_data() {
        QTest::addColumn<bool>("deleteArchives");
        QTest::newRow("archives deleted") << true;
        QTest::newRow("archives changed since the copy") << false;
    }
    void roundTrip() {
        QFETCH(bool, deleteArchives);
        // Taken right after init, so it includes the non-archive files.
        const Snapshot before = snapshot(folder_);
        backup::writeCopy(folder_, zip_, kMade);
        std::map<QString, QByteArray> inZip;
        for (const ZipEntry& e : readZip(zip_))
            inZip[e.name] = e.bytes;

        // Filled only in the second row: the state the kept folder must hold afterwards.
        Snapshot changed;
        if (deleteArchives) {
            for (const QString& name : kArchives)
                QVERIFY(QFile::remove(folder_ + name));
        } else {
            // The travelers file grows, one year is removed, and a year the copy lacks is added.
            writeFile(folder_ + QStringLiteral("Viaggiatori.pro"), pattern(3 * 1642, 9));
            QVERIFY(QFile::remove(folder_ + QStringLiteral("2027.par")));
            writeFile(folder_ + QStringLiteral("2029.par"), pattern(3308, 8));
            changed = snapshot(folder_);
        }

        QString kept;
        {
            backup::StagedRestore copy(zip_, folder_);
            // The copy's time is read back from the manifest.
            QCOMPARE(copy.contents().made, kMade);
            kept = copy.apply(backup::keptFolderName(QDateTime(QDate(2024, 3, 9), QTime(18, 5))));
        }
        // With nothing to keep, no folder is left behind.
        QCOMPARE(kept, deleteArchives
                           ? QString()
                           : folder_ + QStringLiteral("Archivi precedenti 2024-03-09 18.05"));

        Snapshot after = snapshot(folder_);
        // In the changed row, the kept folder and everything in it are dropped before comparing.
        for (auto it = after.begin(); it != after.end();)
            it = !deleteArchives && it->first.startsWith(QLatin1String("Archivi precedenti"))
                     ? after.erase(it)
                     : std::next(it);
        // Every file as it was, modes included; the database as the copy holds it.
        Snapshot expected = before;
        expected[QStringLiteral("Destinazioni.db")].second =
            inZip[QStringLiteral("Destinazioni.db")];
        QCOMPARE(after, expected);
        // The password store keeps its 0600 mode after the restore.
        QCOMPARE(modeOf(folder_ + QStringLiteral("unins000.dll")), mode_t(0600));
        QCOMPARE(destinationsIn(folder_ + QStringLiteral("Destinazioni.db")),
                 (QStringList{"Roma", "Parigi", "Lisbona"}));

        // What was there before the restore is in the kept folder, nothing more.
        if (!deleteArchives) {
            // Exactly the archives present before the restore: 2027.par had been removed, 2029.par
            // had been added, and the non-archive files stay in place.
            const QStringList keptNames = QDir(kept).entryList(QDir::Files, QDir::Name);
            QCOMPARE(keptNames, (QStringList{"2028.par", "2029.par", "Destinazioni.db",
                                             "Tessera.ini", "Viaggiatori.pro", "unins000.dll"}));
            for (const QString& name : keptNames)
                QCOMPARE(readAll(kept + QLatin1Char('/') + name), changed[name].second);
        }
    }

    // Each row names a kind of damage and a piece of the refusal's reason.
    void refused_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong checksum") << "checksum"
                                        << "codice di controllo";
        QTest::newRow("wrong size") << "size"
                                    << "codice di controllo";
        QTest::newRow("truncated ZIP") << "truncated"
                                       << "non è un archivio ZIP integro";
        QTest::newRow("ZIP of other files") << "foreign"
                                            << "Manca l'elenco dei file";
        QTest::newRow("name leaving the folder") << "traversal"
                                                 << "non è un archivio di Tramonda";
        QTest::newRow("file missing from the manifest") << "unlisted"
                                                        << "non è nell'elenco";
        QTest::newRow("listed file missing") << "missing"
                                             << "Manca il file \"2027.par\"";
        QTest::newRow("file listed twice") << "twice"
                                           << "Elenca due volte il file \"2027.par\"";
        QTest::newRow("partial record") << "partial"
                                        << "numero intero di schede";
        QTest::newRow("damaged database") << "database"
                                          << "\"Destinazioni.db\" è danneggiato";
    }
    void refused() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const ZipEntry year{QStringLiteral("2027.par"), pattern(3308, 5)};
        const ZipEntry travelers{QStringLiteral("Viaggiatori.pro"), pattern(1642, 6)};
        if (damage == "checksum") {
            // The listed file has the same size as the stored one but different bytes, so only the
            // hash is wrong.
            writeHandMadeCopy(zip_, {year, travelers}, {year, {travelers.name, pattern(1642, 7)}});
        } else if (damage == "size") {
            // The listed size is twice the stored one; the expected reason is the same as for a
            // bad hash.
            writeHandMadeCopy(zip_, {year, travelers}, {year, {travelers.name, pattern(3284, 6)}});
        } else if (damage == "truncated") {
            backup::writeCopy(folder_, zip_, kMade);
            QFile f(zip_);
            // Cutting the real copy in half removes the ZIP central directory at its end.
            QVERIFY(f.resize(f.size() / 2));
        } else if (damage == "foreign") {
            writeZip(zip_, {{QStringLiteral("lettera.txt"), "Cara Anna"},
                            {QStringLiteral("foto.jpg"), pattern(500, 1)}});
        } else if (damage == "traversal") {
            // The name with ".." would put a file outside the program folder; it is also listed,
            // so only the name is at fault.
            writeHandMadeCopy(zip_,
                              {year, {QStringLiteral("../Viaggiatori.pro"), travelers.bytes}});
        } else if (damage == "unlisted") {
            writeHandMadeCopy(zip_, {year, travelers}, {year});
        } else if (damage == "missing") {
            writeHandMadeCopy(zip_, {travelers}, {year, travelers});
        } else if (damage == "twice") {
            writeHandMadeCopy(zip_, {year, travelers}, {year, travelers, year});
        } else if (damage == "partial") {
            // The file is listed with its true size and hash, so only the byte count itself can be
            // refused; 1000 is no multiple of 1642, unlike every other travelers file here.
            writeHandMadeCopy(zip_, {year, {travelers.name, pattern(1000, 6)}});
        } else if (damage == "database") {
            QByteArray db = readAll(folder_ + QStringLiteral("Destinazioni.db"));
            db.replace(4096, 64, pattern(64, 4)); // the table's first page
            // The damaged database is listed with its own hash, so the refusal has to come from
            // reading it as a database.
            writeHandMadeCopy(zip_, {year, {QStringLiteral("Destinazioni.db"), db}});
        }
        const Snapshot before = snapshot(folder_);
        try {
            // The constructor checks the whole copy, so a refused copy never reaches apply.
            backup::StagedRestore copy(zip_, folder_);
            QFAIL("the copy was accepted");
        } catch (const backup::BackupError& e) {
            // The message opens with the ZIP path in native separators and must also contain the
            // row's reason.
            QVERIFY2(e.message().startsWith(QStringLiteral("Attenzione: il file \"%1\" non è una "
                                                           "copia di sicurezza di Tramonda valida.")
                                                .arg(QDir::toNativeSeparators(zip_))),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        // Nothing in the folder has changed, hidden staging folders included.
        QCOMPARE(snapshot(folder_), before);
    }

    void failureHalfwayLeavesTheArchivesWhole_data() {
        QTest::addColumn<int>("failingRename");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("named");
        // The copy's files are renamed into place in name order; then 2029.par, which the copy
        // does not hold, moves to the kept folder.
        QTest::newRow("first file") << 1 << false << "2027.par";
        QTest::newRow("third file") << 3 << false << "Destinazioni.db";
        QTest::newRow("last file") << 6 << false << "unins000.dll";
        QTest::newRow("archive the copy lacks") << 7 << false << "2029.par";
        // No rename fails here; writes into the kept folder fail instead, and 2027.par is the file
        // named.
        QTest::newRow("disk full while keeping") << 0 << true << "2027.par";
    }
    void failureHalfwayLeavesTheArchivesWhole() {
        QFETCH(int, failingRename);
        QFETCH(bool, diskFull);
        QFETCH(QString, named);
        // Changes made after the copy: two archives rewritten, 2029.par added and Tessera.ini
        // removed, so the restore has files to keep, to replace and to bring back.
        backup::writeCopy(folder_, zip_, kMade);
        writeFile(folder_ + QStringLiteral("Viaggiatori.pro"), pattern(3 * 1642, 9));
        writeFile(folder_ + QStringLiteral("2027.par"), pattern(2 * 3308, 9));
        writeFile(folder_ + QStringLiteral("2029.par"), pattern(3308, 8));
        QVERIFY(QFile::remove(folder_ + QStringLiteral("Tessera.ini")));
        const Snapshot before = snapshot(folder_);

        FailingFileSystem fs;
        fs.failingRename = failingRename;
        if (diskFull)
            fs.fullUnder = folder_ + QStringLiteral("Archivi precedenti");
        // Built outside the try: the unpacking must go through, and only apply may fail.
        backup::StagedRestore copy(zip_, folder_, fs);
        try {
            copy.apply(QStringLiteral("Archivi precedenti 2024-03-09 18.05"));
            QFAIL("the restore went through");
        } catch (const backup::BackupError& e) {
            // The message names the file that failed, in native separators, and closes by saying
            // the archives were not changed.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(folder_ + named)),
                     qPrintable(e.message()));
            QVERIFY2(e.message().endsWith(QStringLiteral("Gli archivi non sono stati modificati.")),
                     qPrintable(e.message()));
        }
        Snapshot after = snapshot(folder_);
        // The unpacked copy is still there until it is let go.
        for (auto it = after.begin(); it != after.end();)
            it = it->first.startsWith(QLatin1String(".ripristino-")) ? after.erase(it)
                                                                     : std::next(it);
        // Every archive is as it was, with Tessera.ini still absent, and no kept folder remains.
        QCOMPARE(after, before);
    }

    void stagedFilesGoWithTheRestore() {
        backup::writeCopy(folder_, zip_, kMade);
        const Snapshot before = snapshot(folder_);
        { backup::StagedRestore copy(zip_, folder_); }
        QCOMPARE(snapshot(folder_), before);
    }

    // A restore broken off by a crash leaves its hidden folder behind: the next one clears it.
    void leftoverOfABrokenRestoreIsCleared() {
        backup::writeCopy(folder_, zip_, kMade);
        const Snapshot before = snapshot(folder_);
        // A hidden folder named like a staging folder, with a file inside; the restore built below
        // must remove it, since the before-snapshot was taken without it.
        QVERIFY(QDir(folder_).mkdir(QStringLiteral(".ripristino-AbC123")));
        writeFile(folder_ + QStringLiteral(".ripristino-AbC123/2027.par"), pattern(3308, 1));
        { backup::StagedRestore copy(zip_, folder_); }
        QCOMPARE(snapshot(folder_), before);
    }
};

// The main window and the travelers window of a run whose program folder holds the archives.
struct RunWithArchives {
    TestApp app;
    TfrmViaggi& main;
    TfrmClienti& travelers;
    QTemporaryDir out; // where the copies go

    // makeArchives appends names directly to app.folder(), which therefore has to end in a
    // separator.
    RunWithArchives()
        : main(app.context().windows().add(std::make_unique<TfrmViaggi>(app.context()))),
          travelers(app.context().windows().add(std::make_unique<TfrmClienti>(app.context()))) {
        makeArchives(app.folder());
    }
};

// The two commands as the user runs them from the main window.
class TestBackupCommands : public QObject {
    Q_OBJECT
private slots:
    void copyDeleteRestore() {
        RunWithArchives run;
        // References to the run's members, bound by position.
        auto& [app, main, travelers, out] = run;
        const Snapshot before = snapshot(app.folder());
        const QString zip = out.filePath(QStringLiteral("copia.zip"));

        // The path is queued before the command opens the save dialog.
        app.fileDialogs().choose(zip);
        main.imgCopiaClick();
        // The dialog suggests a file in the home folder, named after the program and the day.
        QCOMPARE(app.fileDialogs().suggestions().back(),
                 QDir::home().filePath(QStringLiteral("Tramonda 2024-03-07.zip")));
        QCOMPARE(app.messages().last(),
                 QStringLiteral("Copia di sicurezza salvata in \"%1\".").arg(zip));

        // The data lost; the password store is still there.
        for (const QString& name : kArchives)
            if (name != QLatin1String("unins000.dll"))
                QVERIFY(QFile::remove(app.path(name)));
        // Each archive window shows a stored card when the archives are replaced.
        auto& destinations =
            app.context().windows().add(std::make_unique<TfrmDestinazioni>(app.context()));
        auto& calendar =
            app.context().windows().add(std::make_unique<TfrmCalendario>(app.context()));
        DestinationCard card;
        card.ID = 2;
        // Each window holds a record at a position; after the restore, its position label must be
        // empty.
        destinations.loadCard(card);
        calendar.loadRecord(1, TPartenza{});
        travelers.loadRecord(2, TViaggiatore{});
        app.fileDialogs().choose(zip);
        app.messages().answer(true);
        main.imgRipristinaClick();
        // Message 0 is the copy's success and message 1 is the restore question.
        const RecordedMessage question = app.messages().all().at(1);
        QCOMPARE(question.kind, RecordedMessage::Question);
        QCOMPARE(question.title, QStringLiteral("Conferma ripristino"));
        QCOMPARE(question.text,
                 QStringLiteral("Si vogliono sostituire gli archivi con la copia di sicurezza del "
                                "07/03/2024 alle 10.30?\r\n\r\nGli archivi attuali saranno "
                                "conservati nella cartella \"Archivi precedenti 2024-03-07 "
                                "10.30\"."));
        // The kept folder is told by its full path.
        QCOMPARE(app.messages().last(),
                 QStringLiteral("Ripristino completato.\r\n\r\nGli archivi precedenti sono nella "
                                "cartella \"%1\".")
                     .arg(app.path(QStringLiteral("Archivi precedenti 2024-03-07 10.30"))));
        for (const QWidget* window :
             {static_cast<QWidget*>(&destinations), static_cast<QWidget*>(&travelers),
              static_cast<QWidget*>(&calendar)})
            QVERIFY(control<QLabel>(*window, "lblPosizione")->text().isEmpty());
        QCOMPARE(destinationsIn(app.path(QStringLiteral("Destinazioni.db"))),
                 (QStringList{"Roma", "Parigi", "Lisbona"}));
        for (const QString& name : kArchives)
            if (name != QLatin1String("Destinazioni.db"))
                QCOMPARE(readAll(app.path(name)), before.at(name).second);

        // A second restore within the same minute keeps the first set and names its own.
        app.fileDialogs().choose(zip);
        app.messages().answer(true);
        // A second restore, while a kept folder is already named for this minute, gets " (2)"
        // added to its folder name; the first folder stays.
        main.imgRipristinaClick();
        // The second-to-last message is the question, and it names the new folder.
        QVERIFY(app.messages()
                    .all()
                    .at(app.messages().all().size() - 2)
                    .text.endsWith(QStringLiteral("\"Archivi precedenti 2024-03-07 10.30 (2)\".")));
        QVERIFY(app.messages().last().endsWith(QStringLiteral("\"%1\".").arg(
            app.path(QStringLiteral("Archivi precedenti 2024-03-07 10.30 (2)")))));
        QVERIFY(QFileInfo(app.path(QStringLiteral("Archivi precedenti 2024-03-07 10.30"))).isDir());
    }

    void cancelledOrDeclinedChangesNothing_data() {
        QTest::addColumn<bool>("chooseFile");
        QTest::newRow("no file chosen") << false;
        QTest::newRow("answered No") << true;
    }
    void cancelledOrDeclinedChangesNothing() {
        QFETCH(bool, chooseFile);
        RunWithArchives run;
        auto& [app, main, travelers, out] = run;
        const QString zip = out.filePath(QStringLiteral("copia.zip"));
        backup::writeCopy(app.folder(), zip, kMade);
        writeFile(app.path(QStringLiteral("2027.par")), pattern(2 * 3308, 9));
        const Snapshot before = snapshot(app.folder());

        // An empty choice stands for a cancelled dialog.
        app.fileDialogs().choose(chooseFile ? zip : QString());
        if (chooseFile)
            app.messages().answer(false);
        main.imgRipristinaClick();
        // A declined restore tells only its question; a cancelled one tells nothing.
        QCOMPARE(int(app.messages().all().size()), chooseFile ? 1 : 0);
        QCOMPARE(snapshot(app.folder()), before);
    }

    void refusedCopyIsToldWithItsPath() {
        RunWithArchives run;
        auto& [app, main, travelers, out] = run;
        const QString zip = out.filePath(QStringLiteral("lettera.zip"));
        writeZip(zip, {{QStringLiteral("lettera.txt"), "Cara Anna"}});
        app.fileDialogs().choose(zip);
        main.imgRipristinaClick();
        // The refusal message gives the header, the reason, then the statement that nothing was
        // changed, with a blank line between each part.
        QCOMPARE(app.messages().last(),
                 QStringLiteral("Attenzione: il file \"%1\" non è una copia di sicurezza di "
                                "Tramonda valida.\r\n\r\nManca l'elenco dei file "
                                "(MANIFEST.txt).\r\n\r\nGli archivi non sono stati modificati.")
                     .arg(zip));
    }

    void copyThatCannotBeWrittenIsTold() {
        RunWithArchives run;
        auto& [app, main, travelers, out] = run;
        // The folder in this path does not exist, so the copy cannot be written.
        const QString zip = app.path(QStringLiteral("nessuna cartella/copia.zip"));
        app.fileDialogs().choose(zip);
        main.imgCopiaClick();
        QCOMPARE(app.messages().last(),
                 QStringLiteral("Attenzione: non è stato possibile scrivere la copia di sicurezza "
                                "\"%1\".\r\n\r\nAccertarsi che il disco non sia pieno e di poter "
                                "scrivere nella cartella.")
                     .arg(zip));
    }
};

// Both test objects run in one process under one QApplication; their results are OR-ed, so a
// failure in either one gives a nonzero exit.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        // Each object lives in its own block and is destroyed before the next one runs.
        TestBackup t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestBackupCommands t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "test_backup.moc"
