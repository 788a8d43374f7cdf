// The fixed-record file: text fields, foreign files, opening, scanning and failing deletions.
#include "storage/ArchiveError.h"
#include "storage/FixedRecordFile.h"
#include "storage/RecordLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Record size in bytes for every archive these tests build; recordOf() and records() produce data
// in this unit, so byte comparisons line up with the size FixedRecordFile is given.
constexpr std::size_t kSize = 100;

// One whole record of a single repeated byte; for example, recordOf('z') is 100 'z' bytes, which
// is the form that write and append take.
std::string recordOf(char fill) {
    return std::string(kSize, fill);
}

// Returns an empty array when the file cannot be opened, so a missing archive compares equal to an
// empty one; tests that need absence check QFile::exists separately.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY or QCOMPARE here returns only from this helper; the calling test keeps running
// but is already marked as failed.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// One record per character of a NUL-terminated string; for example, "abc" gives 300 bytes: 100
// 'a', then 100 'b', then 100 'c'. Records are numbered from 1, so record 2 of "abc" is the 'b'
// block.
QByteArray records(const char* fills) {
    QByteArray bytes;
    for (const char* c = fills; *c; ++c)
        bytes += QByteArray(int(kSize), *c);
    return bytes;
}

// Names the FileSystem call that FailingFileSystem refuses; None lets every call through. Test
// data carries it as an int and casts it back with Step(step).
enum class Step { None, OpenTemp, Read, Write, Flush, CloseTemp, Rename };

// Makes one step of a deletion fail, as a full disk or a refused rename would.
class FailingFileSystem : public FileSystem {
public:
    Step failing = Step::None;
    // Compared as an exact string against the path FixedRecordFile passes to open, so it must be
    // built the same way as the temporary path given to the constructor.
    std::string tempPath;

    // Only the temporary path is refused under OpenTemp. The descriptor opened for that path is
    // remembered so fsync and close can fail for that file alone; a later open of the same path
    // replaces it.
    int open(const char* path, int flags, mode_t mode) override {
        if (failing == Step::OpenTemp && path == tempPath)
            return refuse(EACCES);
        const int fd = FileSystem::open(path, flags, mode);
        if (path == tempPath)
            tempFd_ = fd;
        return fd;
    }
    // Under Read every pread fails, whichever descriptor it is on.
    ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
        return failing == Step::Read ? refuse(EIO) : FileSystem::pread(fd, buf, n, offset);
    }
    // Under Write every pwrite fails with ENOSPC, as on a full disk.
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
        return failing == Step::Write ? refuse(ENOSPC) : FileSystem::pwrite(fd, buf, n, offset);
    }
    // Under Flush only the temporary file's descriptor fails to sync; syncs of other descriptors
    // go through.
    int fsync(int fd) override {
        return failing == Step::Flush && fd == tempFd_ ? refuse(EIO) : FileSystem::fsync(fd);
    }
    int close(int fd) override {
        // The real close always runs first, so the descriptor is released even when the failure is
        // reported afterwards.
        const int r = FileSystem::close(fd);
        return failing == Step::CloseTemp && fd == tempFd_ ? refuse(EIO) : r;
    }
    // Under Rename every rename fails, with the error of a move across devices.
    int rename(const char* from, const char* to) override {
        return failing == Step::Rename ? refuse(EXDEV) : FileSystem::rename(from, to);
    }

private:
    // Follows the POSIX failure convention: errno holds the reason and the return value is -1.
    static int refuse(int code) {
        errno = code;
        return -1;
    }
    int tempFd_ = -1;
};

} // namespace

// Every test works on archivio.dat and archivio.tmp inside one temporary folder shared by all
// tests; init clears both names before each run.
class TestFixedRecordFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString archive() const { return dir_.filePath("archivio.dat"); }
    QString temp() const { return dir_.filePath("archivio.tmp"); }
    // Builds a FixedRecordFile with kSize records on the two paths. It uses the real file system
    // unless a test passes a FailingFileSystem to inject a fault.
    FixedRecordFile file(FileSystem& fs = FileSystem::real()) const {
        return FixedRecordFile(archive().toStdString(), temp().toStdString(), kSize, fs);
    }

private slots:
    // Runs before every test function and every data row. Both names are removed as files and as
    // folders, because some rows create a folder at one of them.
    void init() {
        QFile::remove(archive());
        QFile::remove(temp());
        QDir(temp()).removeRecursively();
        QDir(archive()).removeRecursively();
    }

    void encodesText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("stored");
        // Width 5: a length byte, then 5 bytes of text space padded with zeros.
        QTest::newRow("short text") << QByteArray("ab")
                                    << QByteArray("\x02"
                                                  "ab\0\0\0",
                                                  6);
        // Leading and trailing spaces, tabs, CR, LF and the 0x01 control byte are all removed
        // before the length is counted: " \t ab\r\n\x01" becomes "ab", length 2.
        QTest::newRow("trimmed of blanks and controls") << QByteArray(" \t ab\r\n\x01")
                                                        << QByteArray("\x02"
                                                                      "ab\0\0\0",
                                                                      6);
        QTest::newRow("exactly the width") << QByteArray("abcde")
                                           << QByteArray("\x05"
                                                         "abcde",
                                                         6);
        // Eight bytes are cut to the width: the length is 5 and "fgh" is dropped.
        QTest::newRow("cut to the width") << QByteArray("abcdefgh")
                                          << QByteArray("\x05"
                                                        "abcde",
                                                        6);
        // The cut at 5 leaves "abcd ", and its trailing blank is then trimmed, so the length is 4
        // and one zero byte pads the field.
        QTest::newRow("blank at the cut is trimmed") << QByteArray("abcd efgh")
                                                     << QByteArray("\x04"
                                                                   "abcd\0",
                                                                   6);
        // Empty input and blank-only input both store length 0 with every text byte zeroed.
        QTest::newRow("empty") << QByteArray("") << QByteArray("\0\0\0\0\0\0", 6);
        QTest::newRow("blanks only") << QByteArray("   ") << QByteArray("\0\0\0\0\0\0", 6);
        // Bytes above 0x7F are kept as they are and are not treated as blanks.
        QTest::newRow("CP1252 bytes kept")
            << QByteArray("\xe8\x80") << QByteArray("\x02\xe8\x80\0\0\0", 6);
    }
    void encodesText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, stored);
        // The output is prefilled with 'x' so that any byte encodeText leaves unwritten shows up
        // in the comparison; every row expects all 6 bytes overwritten, padding included.
        QByteArray out(6, 'x');
        record_layout::encodeText(text.toStdString(), 5, out.data());
        QCOMPARE(out, stored);
    }

    void decodesText_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("text");
        // Only the first `length` bytes are read; the "XYZ" after "ab" is ignored.
        QTest::newRow("length counts, rest ignored") << QByteArray("\x02"
                                                                   "abXYZ")
                                                     << QByteArray("ab");
        // A length of 9 with width 5 is clamped to 5, so reading never goes past the field.
        QTest::newRow("length above the width reads as the width") << QByteArray("\x09"
                                                                                 "abcde")
                                                                   << QByteArray("abcde");
        QTest::newRow("length 255") << QByteArray("\xff"
                                                  "abcde")
                                    << QByteArray("abcde");
        // Decoding also trims, which covers files written elsewhere that carry blanks inside the
        // counted length.
        QTest::newRow("foreign blanks trimmed") << QByteArray("\x05"
                                                              " ab \t")
                                                << QByteArray("ab");
        // A zero length gives empty text even when bytes follow it.
        QTest::newRow("empty") << QByteArray("\x00"
                                             "abcde",
                                             6)
                               << QByteArray();
    }
    void decodesText() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, text);
        // decodeText reads width + 1 bytes from `stored`: the length byte, then 5 text bytes.
        QCOMPARE(QByteArray::fromStdString(record_layout::decodeText(stored.constData(), 5)), text);
    }

    // open is never called here: count() alone leaves an archive of zero bytes at the path that
    // did not exist before.
    void missingFileIsCreatedEmpty() {
        auto f = file();
        QCOMPARE(f.count(), 0);
        QVERIFY(QFile::exists(archive()));
        QCOMPARE(QFileInfo(archive()).size(), 0);
    }

    // Opening an existing archive keeps its bytes; two whole records give a count of 2.
    void existingFileIsNeverTruncated() {
        writeAll(archive(), records("ab"));
        auto f = file();
        f.open();
        QCOMPARE(f.count(), 2);
        QCOMPARE(readAll(archive()), records("ab"));
    }

    // With a folder at the archive name, open, count and append each throw ArchiveError, and the
    // folder is left in place.
    void folderInPlaceOfArchiveIsAFailure() {
        QVERIFY(QDir(dir_.path()).mkdir("archivio.dat"));
        auto f = file();
        QVERIFY_THROWS_EXCEPTION(ArchiveError, f.open());
        QVERIFY_THROWS_EXCEPTION(ArchiveError, f.count());
        QVERIFY_THROWS_EXCEPTION(ArchiveError, f.append(recordOf('a')));
        QVERIFY(QFileInfo(archive()).isDir());
    }

    void readOnlyFolder() {
        // For root, permission bits do not block the writes this test expects to be refused.
        if (geteuid() == 0)
            QSKIP("running as root, permission bits do not stop writes; "
                  "folderInPlaceOfArchiveIsAFailure and the deletion failures cover refusals");
        QTemporaryDir locked;
        const QString path = locked.filePath("archivio.dat");
        writeAll(path, records("abc"));
        // With only read and search permission on the folder, the existing archive can still be
        // counted, but remove needs the temporary file and so fails, and a missing archive cannot
        // be created.
        QVERIFY(QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner));
        FixedRecordFile f(path.toStdString(), locked.filePath("archivio.tmp").toStdString(), kSize);
        QCOMPARE(f.count(), 3);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, f.remove(2));
        FixedRecordFile missing(locked.filePath("altro.dat").toStdString(), "", kSize);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, missing.open());
        // Write permission is restored before the checks and before locked's destructor, which
        // must delete the folder's contents.
        QFile::setPermissions(locked.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readAll(path), records("abc"));
        QVERIFY(!QFile::exists(locked.filePath("archivio.tmp")));
        QVERIFY(!QFile::exists(locked.filePath("altro.dat")));
    }

    void recordNumbersOutsideTheFileFail_data() {
        QTest::addColumn<int>("number");
        // Record numbers start at 1, so 0 lies below the range and 3 lies past a 2-record file.
        QTest::newRow("0") << 0;
        QTest::newRow("past the end") << 3;
    }
    // read, write and remove each throw for such a number; none of them changes the archive or
    // leaves a temporary file.
    void recordNumbersOutsideTheFileFail() {
        QFETCH(int, number);
        writeAll(archive(), records("ab"));
        auto f = file();
        QVERIFY_THROWS_EXCEPTION(ArchiveError, f.read(number));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, f.write(number, recordOf('z')));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, f.remove(number));
        QCOMPARE(readAll(archive()), records("ab"));
        QVERIFY(!QFile::exists(temp()));
    }

    // write overwrites in place: record 2 of "abc" becomes 'z', giving "azc", and read returns the
    // new record.
    void writeReplacesInPlace() {
        writeAll(archive(), records("abc"));
        auto f = file();
        f.write(2, recordOf('z'));
        QCOMPARE(readAll(archive()), records("azc"));
        QCOMPARE(f.read(2), recordOf('z'));
    }

    // 200 bytes plus 7 give a count of 2 and two scan visits, so the partial tail is ignored.
    // append writes at byte 200 over the partial bytes, returns 3, and the file ends at exactly
    // 300 bytes.
    void foreignFileWithPartialRecord() {
        writeAll(archive(), records("ab") + QByteArray(7, 'p'));
        auto f = file();
        QCOMPARE(f.count(), 2);
        int visited = 0;
        f.scan([&](int, std::string_view) { ++visited; });
        QCOMPARE(visited, 2);
        QCOMPARE(f.append(recordOf('c')), 3);
        QCOMPARE(readAll(archive()), records("abc"));
    }

    void scanVisitsEveryRecordInOrderAcrossBlocks() {
        // Large records, so that the file spans several read blocks.
        const std::size_t size = FixedRecordFile::blockBytes / 4 + 3;
        FixedRecordFile f(archive().toStdString(), temp().toStdString(), size);
        QByteArray bytes;
        for (int i = 0; i < 11; ++i)
            bytes += QByteArray(int(size), char('a' + i));
        writeAll(archive(), bytes + "tail");
        std::string seen;
        int expected = 1;
        // Numbers arrive as 1, 2, … in order, and each record is whole and made of a single byte;
        // `seen` collects those bytes to check order and count together.
        f.scan([&](int number, std::string_view record) {
            QCOMPARE(number, expected++);
            QCOMPARE(record.size(), size);
            QVERIFY(record.find_first_not_of(record[0]) == std::string_view::npos);
            seen += record[0];
        });
        QCOMPARE(seen, std::string("abcdefghijk"));
    }

    void deletionFailureLeavesArchiveIntact_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("createArchive");
        QTest::addColumn<bool>("folderAtTempName");
        // The first two rows fail through real calls (Step::None): a missing archive, and a folder
        // where the temporary file would go.
        QTest::newRow("archive missing") << int(Step::None) << false << false;
        QTest::newRow("folder at the temporary name") << int(Step::None) << true << true;
        QTest::newRow("temporary file refused") << int(Step::OpenTemp) << true << false;
        QTest::newRow("read fails") << int(Step::Read) << true << false;
        QTest::newRow("write fails (disk full)") << int(Step::Write) << true << false;
        QTest::newRow("flush fails") << int(Step::Flush) << true << false;
        QTest::newRow("close of the temporary file fails") << int(Step::CloseTemp) << true << false;
        QTest::newRow("rename fails") << int(Step::Rename) << true << false;
    }
    // remove(2) must throw an ArchiveError with a non-zero error code and a message naming one of
    // the two files. Afterwards the archive is unchanged (or still absent), and the temporary name
    // holds nothing unless it was a folder from the start.
    void deletionFailureLeavesArchiveIntact() {
        QFETCH(int, step);
        QFETCH(bool, createArchive);
        QFETCH(bool, folderAtTempName);
        if (createArchive)
            writeAll(archive(), records("abc"));
        if (folderAtTempName)
            QVERIFY(QDir(dir_.path()).mkdir("archivio.tmp"));
        FailingFileSystem fs;
        fs.failing = Step(step);
        fs.tempPath = temp().toStdString();
        // fs is declared before f, so it is destroyed after f.
        auto f = file(fs);

        std::string reason;
        int code = 0;
        try {
            f.remove(2);
        } catch (const ArchiveError& e) {
            reason = e.what();
            code = e.errorCode();
        }
        // The caught message is shown if the check fails, and also when nothing was thrown at all
        // (empty reason).
        QVERIFY2(code != 0, reason.c_str());
        QVERIFY2(reason.find("archivio.") != std::string::npos, reason.c_str());

        if (createArchive)
            QCOMPARE(readAll(archive()), records("abc"));
        else
            QVERIFY(!QFile::exists(archive()));
        QCOMPARE(QFileInfo(temp()).isDir(), folderAtTempName);
        QCOMPARE(QFileInfo::exists(temp()), folderAtTempName);
    }

    void deletionKeepsThePermissions_data() {
        QTest::addColumn<int>("mode");
        // remove rebuilds the archive through the temporary file and a rename, yet the result must
        // keep the original mode bits.
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group may read") << 0640;
        QTest::newRow("group may write") << 0664;
    }
    void deletionKeepsThePermissions() {
        QFETCH(int, mode);
        writeAll(archive(), records("abc"));
        QVERIFY(::chmod(QFile::encodeName(archive()).constData(), mode_t(mode)) == 0);
        // Removing record 2 of "abc" leaves "ac".
        file().remove(2);
        QCOMPARE(readAll(archive()), records("ac"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(archive()).constData(), &st) == 0);
        // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits.
        QCOMPARE(int(st.st_mode & 07777), mode);
    }

    void staleTemporaryFileIsReplaced() {
        writeAll(archive(), records("abc"));
        // A leftover temporary file of 5 records must be overwritten rather than added to.
        // remove(1) of "abc" gives exactly "bc", and the temporary file is gone after the rename.
        writeAll(temp(), QByteArray(5 * kSize, 'x'));
        file().remove(1);
        QCOMPARE(readAll(archive()), records("bc"));
        QVERIFY(!QFile::exists(temp()));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFixedRecordFile)
#include "test_fixed_record_file.moc"
