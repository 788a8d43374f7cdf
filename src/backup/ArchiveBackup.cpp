/*
 * Copies the program folder's archives into one ZIP with a manifest, and restores them in two
 * stages. writeCopy copies each archive aside (the database through SQLite's backup interface),
 * hashes the copy with SHA-256, and writes a manifest of names, sizes and hashes followed by the
 * files with their Unix modes. A StagedRestore's constructor checks the ZIP's names, manifest,
 * sizes and free space before unpacking into a hidden folder beside the archives, checking each
 * file's length and hash and the database's integrity. Its apply then keeps whole copies of the
 * current archives, renames the staged files into place and moves the extras away, undoing its
 * renames newest first if one fails. Restore writes go through the FileSystem seam.
 */
#include "backup/ArchiveBackup.h"

#include "access/PasswordStore.h"
#include "calendar/DepartureFile.h"
#include "calendar/TPartenza.h"
#include "destinations/DestinationStore.h"
#include "travelers/TViaggiatore.h"
#include "travelers/TravelerFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace backup {

namespace {

// Separates the paragraphs of every message built here.
constexpr const char* kBreak = "\r\n\r\n";
constexpr const char* kManifestTitle = "Tramonda copia di sicurezza";
constexpr const char* kManifestDate = "Data: ";
// A manifest entry larger than 1 MiB is not read at all, so its parse fails and the copy is
// refused.
constexpr qint64 kManifestLimit = 1 << 20;
// The buffer size used when copying a file and when unpacking an entry.
constexpr std::size_t kBlock = 1 << 20;
// What SQLite leaves beside a database it is writing or was writing when the run broke off: it
// belongs to the database it stands beside and goes with it.
// The hidden folder beside the archives where a copy is unpacked before it replaces them.
constexpr const char* kStagingPrefix = ".ripristino-";
// Each suffix is appended to the database's file name.
constexpr const char* kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};

// Paths shown to the user are cleaned and in native separators.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The path in the file-name encoding used for the open calls and SQLite.
std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString databaseName() {
    return QString::fromLatin1(DestinationStore::kFileName);
}

// Thrown by the file helpers below; the callers turn it into the user's message.
struct IoFailure {
    QString path;
};

// A file written through the file system seam: created owner-only, filled, given its mode,
// flushed to disk and closed.
class OutFile {
public:
    OutFile(FileSystem& fs, const QString& path) : fs_(fs), path_(path) {
        // The file starts owner-only and O_TRUNC empties any older one; finish gives it its final
        // mode only once its contents are whole.
        fd_ = fs_.open(native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd_ < 0)
            throw IoFailure{path_};
    }
    ~OutFile() {
        if (fd_ >= 0)
            fs_.close(fd_);
    }
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    void write(const char* data, std::size_t n) {
        while (n > 0) {
            // pwrite at the file's own running offset; a short write is looped until all n bytes
            // are out.
            const ssize_t done = fs_.pwrite(fd_, data, n, off_t(offset_));
            // An interrupted write is retried, a zero or negative result other than that throws.
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                throw IoFailure{path_};
            data += done;
            n -= std::size_t(done);
            offset_ += std::size_t(done);
        }
    }
    void finish(mode_t mode) {
        // Only permission bits are kept from the mode; fsync comes before close so the contents
        // are on disk before any later rename.
        if (fs_.fchmod(fd_, mode & 07777) != 0 || fs_.fsync(fd_) != 0)
            throw IoFailure{path_};
        // fd_ is cleared before close, so the destructor never closes the descriptor a second
        // time, even when close fails.
        const int fd = fd_;
        fd_ = -1;
        if (fs_.close(fd) != 0)
            throw IoFailure{path_};
    }

private:
    FileSystem& fs_;
    QString path_;
    int fd_ = -1;
    std::size_t offset_ = 0;
};

// A byte-for-byte copy that keeps the file's mode.
void copyFile(FileSystem& fs, const QString& from, const QString& to) {
    // The input descriptor is closed by Closer on every path out, including throws.
    const int in = fs.open(native(from).c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (in < 0)
        throw IoFailure{from};
    struct Closer {
        FileSystem& fs;
        int fd;
        ~Closer() { fs.close(fd); }
    } closer{fs, in};
    struct stat st {};
    // The source's mode, read here, is given to the copy in finish.
    if (fs.fstat(in, &st) != 0)
        throw IoFailure{from};
    OutFile out(fs, to);
    std::string buffer(kBlock, '\0');
    for (off_t offset = 0;;) {
        // Reads at an explicit offset; an interrupted read is retried and a zero read is the end
        // of the file.
        const ssize_t n = fs.pread(in, buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw IoFailure{from};
        if (n == 0)
            break;
        out.write(buffer.data(), std::size_t(n));
        offset += n;
    }
    out.finish(st.st_mode);
}

// Makes the renames in a folder durable.
void syncFolder(FileSystem& fs, const QString& folder) {
    // Best effort: a folder that cannot be opened or synced is passed over silently.
    const int fd = fs.open(native(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        fs.fsync(fd);
        fs.close(fd);
    }
}

// A consistent copy of the database, taken through SQLite's backup interface: it reads under a
// shared lock, so a connection writing at the same time is waited for, never copied halfway.
bool copyDatabase(const QString& from, const QString& to) {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    // The second open runs only if the first succeeded; the target is created if missing.
    bool ok = sqlite3_open_v2(native(from).c_str(), &source, SQLITE_OPEN_READONLY, nullptr) ==
                  SQLITE_OK &&
              sqlite3_open_v2(native(to).c_str(), &target,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        // Up to 5000 ms is waited for a writer's lock before the step gives up.
        sqlite3_busy_timeout(source, 5000);
        sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
        // A page count of -1 copies the whole database in one step, which must end with
        // SQLITE_DONE.
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        // finish is called whenever init gave a handle, and its failure also fails the copy.
        if (copy && sqlite3_backup_finish(copy) != SQLITE_OK)
            ok = false;
    }
    // sqlite3_open_v2 may give a handle even when it fails, so both handles are closed on every
    // path.
    sqlite3_close(source);
    if (sqlite3_close(target) != SQLITE_OK)
        ok = false;
    return ok;
}

bool databaseIsWhole(const QString& path) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(native(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* check = nullptr;
    // integrity_check answers one row holding "ok" for a sound database and rows describing
    // problems otherwise.
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_step(check) == SQLITE_ROW &&
         QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok" &&
         sqlite3_step(check) == SQLITE_DONE;
    sqlite3_finalize(check);
    sqlite3_close(db);
    return ok;
}

bool isYearFile(const QString& name) {
    bool ok = false;
    // The first four characters must read as a year whose yearFileName reproduces the name
    // exactly, so extra text or another spelling of the year is refused.
    const int year = name.left(4).toInt(&ok);
    return ok && year >= 0 && year <= 9999 &&
           name == QLatin1String(DepartureFile::yearFileName(year).c_str());
}

// The record size of a record file, 0 for the other archives.
qint64 recordSizeOf(const QString& name) {
    // Used to check that a record file holds whole records.
    if (name == QLatin1String(TravelerFile::fileName))
        return qint64(viaggiatoreSize);
    if (isYearFile(name))
        return qint64(partenzaSize);
    return 0;
}

mode_t newFileMode(const QString& name) {
    // The password store gets owner-only access; this is the mode used when the ZIP gives no Unix
    // mode.
    return name == QLatin1String(PasswordStore::kFileName) ? 0600 : 0644;
}

QByteArray manifestText(const CopyContents& contents) {
    // A title line, a date line in ISO form, then one line per file: name, size and lowercase hex
    // SHA-256, separated by tabs.
    QByteArray text = QByteArray(kManifestTitle) + '\n';
    text += kManifestDate + contents.made.toString(Qt::ISODate).toLatin1() + '\n';
    for (const CopiedFile& f : contents.files)
        text += f.name.toUtf8() + '\t' + QByteArray::number(f.size) + '\t' + f.sha256 + '\n';
    return text;
}

// The manifest's date and files; false when it is not one of ours.
bool parseManifest(const QByteArray& text, CopyContents& contents) {
    QList<QByteArray> lines = text.split('\n');
    // A final newline leaves an empty last item, which is dropped; carriage returns are removed,
    // so CRLF line ends also parse.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // Fewer than two lines, another title or no date line means the text is not a manifest.
    if (lines.size() < 2 || lines[0] != kManifestTitle || !lines[1].startsWith(kManifestDate))
        return false;
    contents.made = QDateTime::fromString(
        QString::fromLatin1(lines[1].mid(int(strlen(kManifestDate)))), Qt::ISODate);
    if (!contents.made.isValid())
        return false;
    // A hash must be exactly 64 lowercase hex digits, as toHex writes it.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> parts = lines[i].split('\t');
        bool numeric = false;
        // value() gives an empty array for a missing part, so a short line is still built and then
        // refused below.
        CopiedFile f{QString::fromUtf8(parts.value(0)), parts.value(1).toLongLong(&numeric),
                     parts.value(2)};
        // A line with other than three parts, a size that is not a number or is negative, or a
        // malformed hash refuses the whole manifest.
        if (parts.size() != 3 || !numeric || f.size < 0 ||
            !hex.match(QString::fromLatin1(f.sha256)).hasMatch())
            return false;
        contents.files.push_back(std::move(f));
    }
    return true;
}

struct ZipCloser {
    // zip_discard drops the handle without writing anything; after a successful zip_close the
    // pointer is released so this never runs.
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

// The only names that are copied, unpacked or moved by a restore.
bool isArchiveName(const QString& name) {
    return name == databaseName() || name == QLatin1String(TravelerFile::fileName) ||
           isYearFile(name) || name == QLatin1String("Tessera.ini") ||
           name == QLatin1String(PasswordStore::kFileName);
}

QStringList archivesIn(const QString& programFolder) {
    QStringList found;
    const QDir folder(programFolder);
    // Only files, hidden ones included, sorted by name so the copy's order is stable.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (isArchiveName(entry.fileName()))
            found << entry.fileName();
    return found;
}

QString defaultCopyName(const QDate& day) {
    return QStringLiteral("Tramonda %1.zip").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString keptFolderName(const QDateTime& when) {
    return QStringLiteral("Archivi precedenti %1")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd hh.mm")));
}

// ---- the copy

CopyContents writeCopy(const QString& programFolder, const QString& zipPath,
                       const QDateTime& made) {
    const QString cannotWrite =
        QStringLiteral("Attenzione: non è stato possibile scrivere la copia di sicurezza \"%1\".") +
        kBreak +
        QStringLiteral("Accertarsi che il disco non sia pieno e di poter scrivere nella cartella.");
    // Names are joined to programFolder with no separator added, so the folder path must end with
    // one.
    const QStringList names = archivesIn(programFolder);
    if (names.isEmpty())
        throw BackupError(
            QStringLiteral("Attenzione: nella cartella \"%1\" non c'è alcun archivio da copiare.")
                .arg(shown(programFolder)));

    // Each file is copied aside first, so what is hashed is exactly what the ZIP holds.
    QTemporaryDir parts(QDir::tempPath() + QStringLiteral("/tramonda-copia-XXXXXX"));
    if (!parts.isValid())
        throw BackupError(cannotWrite.arg(shown(zipPath)));
    CopyContents contents{made, {}};
    std::vector<mode_t> modes;
    for (const QString& name : names) {
        const QString from = programFolder + name;
        const QString part = parts.filePath(name);
        struct stat st {};
        // stat supplies the mode stored in the ZIP; the database goes through copyDatabase, the
        // rest through QFile::copy.
        const bool copied =
            ::stat(native(from).c_str(), &st) == 0 &&
            (name == databaseName() ? copyDatabase(from, part) : QFile::copy(from, part));
        if (!copied)
            throw BackupError(
                QStringLiteral("Attenzione: non è stato possibile leggere l'archivio \"%1\".")
                    .arg(shown(from)));
        QFile file(part);
        QCryptographicHash sha(QCryptographicHash::Sha256);
        // The copied part is hashed, not the live file, so the hash matches the bytes the ZIP will
        // hold.
        if (!file.open(QIODevice::ReadOnly) || !sha.addData(&file))
            throw BackupError(cannotWrite.arg(shown(zipPath)));
        contents.files.push_back({name, file.size(), sha.result().toHex()});
        modes.push_back(st.st_mode);
    }

    const QByteArray manifest = manifestText(contents);
    int error = 0;
    // ZIP_TRUNCATE replaces any file already at the path; on a throw ZipCloser discards the
    // unfinished archive.
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(native(zipPath).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip)
        throw BackupError(cannotWrite.arg(shown(zipPath)));
    auto add = [&](const QString& name, zip_source_t* source, mode_t mode) {
        if (!source)
            throw BackupError(cannotWrite.arg(shown(zipPath)));
        const zip_int64_t index =
            zip_file_add(zip.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw BackupError(cannotWrite.arg(shown(zipPath)));
        }
        // The Unix mode, marked as a regular file, goes in the upper 16 bits of the external
        // attributes; the restore reads it from there.
        zip_file_set_external_attributes(zip.get(), zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFREG | (mode & 07777)) << 16);
    };
    // The manifest's buffer outlives zip_close, which reads it.
    add(QString::fromLatin1(kManifestName),
        zip_source_buffer(zip.get(), manifest.constData(), zip_uint64_t(manifest.size()), 0), 0644);
    for (std::size_t i = 0; i < contents.files.size(); ++i) {
        const QString& name = contents.files[i].name;
        // The file source is read at zip_close, while the parts folder still exists.
        add(name, zip_source_file(zip.get(), native(parts.filePath(name)).c_str(), 0, -1),
            modes[i]);
    }
    // libzip writes a temporary file beside the target and renames it only when complete.
    if (zip_close(zip.get()) != 0)
        throw BackupError(cannotWrite.arg(shown(zipPath)));
    // zip_close has freed the handle, so it must not be discarded again.
    zip.release();
    return contents;
}

// ---- the restore

StagedRestore::StagedRestore(const QString& zipPath, const QString& programFolder, FileSystem& fs)
    : folder_(programFolder), fs_(fs) {
    auto refused = [&zipPath](const QString& why) {
        return BackupError(
            QStringLiteral(
                "Attenzione: il file \"%1\" non è una copia di sicurezza di Tramonda valida.")
                .arg(shown(zipPath)) +
            kBreak + why + kBreak + QStringLiteral("Gli archivi non sono stati modificati."));
    };
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(native(zipPath).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip)
        throw refused(QStringLiteral("Il file non è un archivio ZIP integro."));

    const zip_int64_t manifestIndex = zip_name_locate(zip.get(), kManifestName, 0);
    if (manifestIndex < 0)
        throw refused(
            QStringLiteral("Manca l'elenco dei file (%1).").arg(QLatin1String(kManifestName)));
    // Then the names: nothing outside the program folder, nothing but our archives.
    std::map<QString, zip_uint64_t> entries;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // The manifest is the one entry allowed beside the archives.
        if (i == manifestIndex)
            continue;
        const char* raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        // A separator or ".." in a name is refused before anything is unpacked, so no entry can be
        // written outside the staging folder.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name.contains(QLatin1String("..")) || !isArchiveName(name))
            throw refused(
                QStringLiteral("Contiene \"%1\", che non è un archivio di Tramonda.").arg(name));
        // A name appearing twice in the ZIP is refused.
        if (!entries.emplace(name, zip_uint64_t(i)).second)
            throw refused(QStringLiteral("Contiene due volte il file \"%1\".").arg(name));
    }

    zip_stat_t st;
    zip_stat_init(&st);
    QByteArray manifest;
    // The manifest is read only when its size is known and at most 1 MiB; otherwise it stays empty
    // and parsing refuses it.
    if (zip_stat_index(zip.get(), zip_uint64_t(manifestIndex), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_SIZE) && st.size <= zip_uint64_t(kManifestLimit)) {
        manifest.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen_index(zip.get(), zip_uint64_t(manifestIndex), 0);
        // A short read clears the buffer, which parseManifest then refuses.
        if (!f || zip_fread(f, manifest.data(), st.size) != zip_int64_t(st.size))
            manifest.clear();
        if (f)
            zip_fclose(f);
    }
    if (!parseManifest(manifest, contents_))
        throw refused(QStringLiteral("L'elenco dei file (%1) è illeggibile.")
                          .arg(QLatin1String(kManifestName)));
    QSet<QString> listed;
    // Each listed name must be an archive name, listed once and present in the ZIP; with the loop
    // below, the list and the entries are exactly the same set.
    for (const CopiedFile& f : contents_.files) {
        if (!isArchiveName(f.name))
            throw refused(
                QStringLiteral("Elenca \"%1\", che non è un archivio di Tramonda.").arg(f.name));
        if (listed.contains(f.name))
            throw refused(QStringLiteral("Elenca due volte il file \"%1\".").arg(f.name));
        if (!entries.count(f.name))
            throw refused(QStringLiteral("Manca il file \"%1\".").arg(f.name));
        listed.insert(f.name);
    }
    for (const auto& [name, index] : entries)
        if (!listed.contains(name))
            throw refused(QStringLiteral("Il file \"%1\" non è nell'elenco.").arg(name));
    // A copy with no archives at all is refused.
    if (contents_.files.empty())
        throw refused(QStringLiteral("Non contiene alcun archivio."));

    // Unpacked beside the archives, so that each one is later renamed into place.
    const QString cannotUnpack =
        QStringLiteral("Attenzione: non è stato possibile preparare il ripristino nella "
                       "cartella \"%1\".")
            .arg(shown(folder_)) +
        kBreak +
        QStringLiteral("Accertarsi che il disco non sia pieno e di poter scrivere nella "
                       "cartella. Gli archivi non sono stati modificati.");
    // What a restore broken off by a crash left behind is of no use any more.
    for (const QFileInfo& left : QDir(folder_).entryInfoList({QLatin1String(kStagingPrefix) + '*'},
                                                             QDir::Dirs | QDir::Hidden))
        QDir(left.filePath()).removeRecursively();
    // Every size is checked before a byte is unpacked: the ZIP's must be the manifest's, a record
    // file must hold whole records, and the whole must fit on the disk (a copy claiming more, as
    // a ZIP bomb would, is stopped here).
    auto altered = [](const QString& name) {
        return QStringLiteral("Il file \"%1\" non corrisponde al suo codice di controllo.")
            .arg(name);
    };
    const QStorageInfo disk(folder_);
    // When the disk cannot be queried, the room is taken as unlimited.
    qint64 room = disk.isValid() ? disk.bytesAvailable() : std::numeric_limits<qint64>::max();
    for (const CopiedFile& expected : contents_.files) {
        zip_stat_t entry;
        // The uncompressed size the ZIP declares must equal the manifest's size.
        if (zip_stat_index(zip.get(), entries.at(expected.name), 0, &entry) != 0 ||
            !(entry.valid & ZIP_STAT_SIZE) || entry.size != zip_uint64_t(expected.size))
            throw refused(altered(expected.name));
        const qint64 recordSize = recordSizeOf(expected.name);
        // A record file must be a whole number of records: with records of 100 bytes, a 250-byte
        // file is refused.
        if (recordSize > 0 && expected.size % recordSize != 0)
            throw refused(QStringLiteral("Il file \"%1\" non contiene un numero intero di schede.")
                              .arg(expected.name));
        // Room is a running total: with 10 MB free, files of 6 and 5 MB stop at the second.
        if (expected.size > room)
            throw BackupError(cannotUnpack);
        room -= expected.size;
    }
    // The staging folder sits inside the program folder, so apply can move each file into place by
    // rename.
    staging_ = std::make_unique<QTemporaryDir>(folder_ + QLatin1String(kStagingPrefix) +
                                               QStringLiteral("XXXXXX"));
    if (!staging_->isValid())
        throw BackupError(cannotUnpack);
    std::string buffer(kBlock, '\0');
    for (const CopiedFile& expected : contents_.files) {
        const zip_uint64_t index = entries.at(expected.name);
        const QString damaged = QStringLiteral("Il file \"%1\" è danneggiato.").arg(expected.name);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // The mode chosen by name, replaced by the ZIP's Unix permission bits when those are
        // present and nonzero.
        mode_t mode = newFileMode(expected.name);
        if (zip_file_get_external_attributes(zip.get(), index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0777) != 0)
            mode = (attributes >> 16) & 0777;
        // zip_fclose closes the entry on every path out of this iteration.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen_index(zip.get(), index, 0),
                                                             zip_fclose);
        if (!in)
            throw refused(damaged);
        QCryptographicHash sha(QCryptographicHash::Sha256);
        qint64 size = 0;
        try {
            // IoFailure from writing becomes the cannot-unpack message; a refused BackupError
            // thrown inside passes through unchanged.
            OutFile out(fs_, staging_->filePath(expected.name));
            for (;;) {
                const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
                if (n < 0)
                    throw refused(damaged);
                if (n == 0)
                    break;
                // Never more than the manifest says, whatever the compressed stream yields.
                if (size + n > expected.size)
                    throw refused(altered(expected.name));
                sha.addData(QByteArrayView(buffer.data(), qsizetype(n)));
                out.write(buffer.data(), std::size_t(n));
                size += n;
            }
            out.finish(mode);
        } catch (const IoFailure&) {
            throw BackupError(cannotUnpack);
        }
        // The written size and the hash must both match the manifest.
        if (size != expected.size || sha.result().toHex() != expected.sha256)
            throw refused(altered(expected.name));
        // The database must also pass SQLite's integrity check.
        if (expected.name == databaseName() && !databaseIsWhole(staging_->filePath(expected.name)))
            throw refused(damaged);
    }
}

StagedRestore::~StagedRestore() = default;

QString freeFolderName(const QString& programFolder, const QString& name) {
    QString free = name;
    // "X" taken gives "X (2)", then "X (3)", until a name is free in the program folder.
    for (int n = 2; QFileInfo::exists(programFolder + free); ++n)
        free = QStringLiteral("%1 (%2)").arg(name).arg(n);
    return free;
}

QString StagedRestore::apply(const QString& keptFolder) {
    const QString kept = folder_ + freeFolderName(folder_, keptFolder);
    const QString unchanged = QStringLiteral("Gli archivi non sono stati modificati.");
    // mkdir fails if the folder cannot be made, before anything in the program folder changes.
    if (!QDir().mkdir(kept))
        throw BackupError(QStringLiteral("Attenzione: non è stato possibile creare la cartella "
                                         "\"%1\".")
                              .arg(shown(kept)) +
                          kBreak + unchanged);
    auto keptPath = [&kept](const QString& name) { return kept + QLatin1Char('/') + name; };

    // The current archives are kept first, as whole copies: until the renames below, nothing in
    // the program folder has changed.
    QSet<QString> incoming;
    std::vector<bool> existed;
    for (const CopiedFile& f : contents_.files) {
        incoming.insert(f.name);
        // Recorded in manifest order; it decides whether a rename below counts as Replaced or
        // Added.
        existed.push_back(QFileInfo::exists(folder_ + f.name));
        if (!existed.back())
            continue;
        try {
            // Copied, not moved, so the live archive stays until its rename; on failure the kept
            // folder is removed.
            copyFile(fs_, folder_ + f.name, keptPath(f.name));
        } catch (const IoFailure&) {
            QDir(kept).removeRecursively();
            throw BackupError(
                QStringLiteral("Attenzione: non è stato possibile conservare l'archivio \"%1\" "
                               "nella cartella \"%2\".")
                    .arg(shown(folder_ + f.name), shown(kept)) +
                kBreak + unchanged);
        }
    }
    // What the copy does not hold leaves with the rest, so the archives become the copy's; the
    // password store stays, or the program could not be entered any more.
    QStringList leaving;
    // The password store is never moved out, even when the copy does not hold one.
    for (const QString& name : archivesIn(folder_))
        if (!incoming.contains(name) && name != QLatin1String(PasswordStore::kFileName))
            leaving << name;
    // These companions are moved into the kept folder with the old database rather than left
    // beside the restored one.
    for (const char* suffix : kDatabaseCompanions)
        if (QFileInfo::exists(folder_ + databaseName() + QLatin1String(suffix)))
            leaving << databaseName() + QLatin1String(suffix);

    enum class Done { Replaced, Added, Left };
    std::vector<std::pair<QString, Done>> done;
    QString failed;
    // The renames stop at the first failure, whose name is kept in failed.
    for (std::size_t i = 0; i < contents_.files.size() && failed.isEmpty(); ++i) {
        const QString& name = contents_.files[i].name;
        // The staged file replaces the live one, whose copy is already in the kept folder.
        if (fs_.rename(native(staging_->filePath(name)).c_str(), native(folder_ + name).c_str()) ==
            0)
            done.emplace_back(name, existed[i] ? Done::Replaced : Done::Added);
        else
            failed = name;
    }
    for (const QString& name : leaving) {
        if (!failed.isEmpty())
            break;
        // Each leaving file is moved into the kept folder; this loop runs only if every staged
        // file went in.
        if (fs_.rename(native(folder_ + name).c_str(), native(keptPath(name)).c_str()) == 0)
            done.emplace_back(name, Done::Left);
        else
            failed = name;
    }
    if (failed.isEmpty()) {
        syncFolder(fs_, folder_);
        if (QDir(kept).isEmpty()) // there were no archives to keep
            return QDir(folder_).rmdir(QFileInfo(kept).fileName()) ? QString() : kept;
        syncFolder(fs_, kept);
        return kept;
    }

    // Puts back what was already replaced, newest first.
    bool whole = true;
    // Newest first: an added file is deleted, a replaced file is renamed back from its kept copy,
    // a moved-out file is renamed back into the program folder.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const std::string target = native(folder_ + it->first);
        const bool back =
            it->second == Done::Added
                ? fs_.unlink(target.c_str()) == 0
                : fs_.rename(native(keptPath(it->first)).c_str(), target.c_str()) == 0;
        // Every step is tried even after one fails; whole records whether all of them succeeded.
        whole = whole && back;
    }
    syncFolder(fs_, folder_);
    const QString head =
        QStringLiteral("Attenzione: non è stato possibile sostituire l'archivio \"%1\".")
            .arg(shown(folder_ + failed));
    if (!whole)
        throw BackupError(head + kBreak +
                          QStringLiteral("Non tutti gli archivi sono tornati come erano: le loro "
                                         "versioni precedenti sono nella cartella \"%1\".")
                              .arg(shown(kept)));
    // Everything is back as it was, so the kept copies are no longer needed.
    QDir(kept).removeRecursively();
    throw BackupError(head + kBreak + unchanged);
}

} // namespace backup
