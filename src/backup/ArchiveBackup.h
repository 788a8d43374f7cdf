#pragma once
// A copy of every archive of the program folder in one ZIP file, and its restore. The copy holds
// a manifest with each file's size and SHA-256; a restore checks the whole copy before it touches
// anything, keeps the current archives in a folder of their own and puts them back when any
// replacement fails. Every failure is a BackupError whose text is the message for the user.
#include "storage/FileSystem.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <exception>
#include <memory>
#include <vector>

namespace backup {

inline constexpr const char* kManifestName = "MANIFEST.txt";

class BackupError : public std::exception {
public:
    explicit BackupError(QString message)
        : message_(std::move(message)), bytes_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return bytes_.constData(); }

private:
    QString message_;
    QByteArray bytes_;
};

struct CopiedFile {
    QString name;
    qint64 size = 0;
    QByteArray sha256; // lower-case hexadecimal
};

struct CopyContents {
    QDateTime made;
    std::vector<CopiedFile> files;
};

// The files a copy holds: "Destinazioni.db", "Viaggiatori.pro", the year files (four digits and
// ".par"), "Tessera.ini" and "unins000.dll". Never the lock, temporary or journal files.
bool isArchiveName(const QString& name);
// Those present in the folder, sorted by name.
QStringList archivesIn(const QString& programFolder);

// "Tramonda 2024-03-07.zip"
QString defaultCopyName(const QDate& day);
// "Archivi precedenti 2024-03-07 10.30"
QString keptFolderName(const QDateTime& when);
// name, or name + " (2)", " (3)"… when the program folder (ending with "/") already holds it: two
// restores within one minute keep both sets.
QString freeFolderName(const QString& programFolder, const QString& name);

// Writes the ZIP at zipPath. The database is copied through SQLite, so a connection that has it
// open never yields a half-written copy. An existing file at zipPath is replaced only once the
// new one is complete.
CopyContents writeCopy(const QString& programFolder, const QString& zipPath, const QDateTime& made);

// A copy read, checked and unpacked beside the archives, waiting to replace them. Destroying it
// removes what was unpacked.
class StagedRestore {
public:
    // Throws BackupError for a file that is not a whole, unaltered copy (nothing is touched) or
    // when the copy cannot be unpacked in the program folder.
    StagedRestore(const QString& zipPath, const QString& programFolder,
                  FileSystem& fs = FileSystem::real());
    ~StagedRestore();
    StagedRestore(const StagedRestore&) = delete;
    StagedRestore& operator=(const StagedRestore&) = delete;

    const CopyContents& contents() const { return contents_; }

    // Replaces the archives by the copy's files. The current ones are first kept in the folder
    // keptFolder (created inside the program folder); archives the copy does not hold move there
    // too, except the password store, so the program can still be entered. On any failure what
    // was already replaced is put back and BackupError says what happened. Returns the kept
    // folder's path; empty when there was nothing to keep.
    QString apply(const QString& keptFolder);

private:
    QString folder_;
    FileSystem& fs_;
    std::unique_ptr<QTemporaryDir> staging_;
    CopyContents contents_;
};

} // namespace backup
