/*
 * Keeps records of one fixed size back to back in a file, numbered from 1, and reads, writes,
 * appends, scans and deletes them with positioned I/O. Each operation opens its own descriptor
 * through the FileSystem and takes the record count from the file size, ignoring a partial tail.
 * Handle closes the descriptor on every way out. Failures throw ArchiveError with the path and the
 * errno text. planMove decides navigation from the count alone, and navigate then reads the record
 * it lands on. remove copies every other record into the temporary file and renames it over the
 * archive.
 */
#include "storage/FixedRecordFile.h"

#include "platform/Text.h"
#include "storage/ArchiveError.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <utility>
#include <vector>

// One slash is added unless the folder already ends with one, so "data" and "soci.dat" give
// "data/soci.dat". The whole path is then trimmed of characters up to 32 at both ends.
std::string pathInFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return text::trimmed(path);
}

NavigationStep planMove(Move move, RecordNumber current, int count) {
    // A number below 1 is treated as no current record.
    if (current && *current < 1)
        current.reset();
    switch (move) {
    case Move::First:
        // On an empty file First and Last keep the current number and report Empty.
        if (count == 0)
            return {NavigationOutcome::Empty, current};
        return {NavigationOutcome::Record, 1};
    case Move::Last:
        if (count == 0)
            return {NavigationOutcome::Empty, current};
        return {NavigationOutcome::Record, count};
    case Move::Next: {
        if (count == 0)
            return {NavigationOutcome::Empty, std::nullopt};
        // With no current record, Next lands on record 1. At the last record (5 of 5) it stays
        // Unchanged. From 3 of 5 it goes to 4.
        const int q = current.value_or(0);
        if (q < count)
            return {NavigationOutcome::Record, q + 1};
        return {NavigationOutcome::Unchanged, current};
    }
    case Move::Previous:
        // This is checked before the count, so Previous from record 1 is Unchanged even on an
        // empty file.
        if (current == 1)
            return {NavigationOutcome::Unchanged, current};
        if (count == 0)
            return {NavigationOutcome::Empty, current};
        if (!current)
            return {NavigationOutcome::Record, 1};
        // A number beyond the end (the file shrank behind our back) lands on the last record.
        return {NavigationOutcome::Record, std::min(*current - 1, count)};
    }
    // Reached only for a Move value outside the enumerators.
    return {NavigationOutcome::Unchanged, current};
}

// An open descriptor, closed on every way out; close() reports a failed close.
class FixedRecordFile::Handle {
public:
    Handle(FileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
    // The moved-from handle gets −1, so only one of the two closes the descriptor.
    Handle(Handle&& other) noexcept : fs_(other.fs_), fd_(std::exchange(other.fd_, -1)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (fd_ >= 0)
            fs_.close(fd_);
    }
    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // fd_ is set to −1 before closing, so the destructor never closes it again, even after a
    // failed close.
    bool close() { return fs_.close(std::exchange(fd_, -1)) == 0; }

private:
    FileSystem& fs_;
    int fd_;
};

FixedRecordFile::FixedRecordFile(std::string path, std::string tempPath, std::size_t recordSize,
                                 FileSystem& fs)
    : path_(std::move(path)), tempPath_(std::move(tempPath)), recordSize_(recordSize), fs_(&fs) {}

void FixedRecordFile::fail(const std::string& what, const std::string& path) const {
    // errno is read before building the message, since the string work may call functions that
    // change it.
    const int code = errno;
    throw ArchiveError(what + " '" + path + "': " + std::strerror(code), code);
}

namespace {

// Reads exactly n bytes at offset; false at a premature end of file.
bool readFully(FileSystem& fs, int fd, char* buf, std::size_t n, off_t offset) {
    while (n > 0) {
        const ssize_t got = fs.pread(fd, buf, n, offset);
        // An interrupted call is retried. A short read advances and asks for the rest.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // A read of 0 bytes means the file ended early. It becomes EIO so fail has a reason to
            // report.
            if (got == 0)
                errno = EIO;
            return false;
        }
        buf += got;
        n -= std::size_t(got);
        offset += got;
    }
    return true;
}

bool writeFully(FileSystem& fs, int fd, const char* buf, std::size_t n, off_t offset) {
    while (n > 0) {
        const ssize_t put = fs.pwrite(fd, buf, n, offset);
        // Interrupted writes are retried and partial writes continued. A write of 0 bytes is
        // reported as EIO.
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        buf += put;
        n -= std::size_t(put);
        offset += put;
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // Keeps the trailing slash ("/a/b/soci.dat" gives "/a/b/"). A bare file name gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

// O_CREAT without O_TRUNC: a missing file is created empty, an existing one is used as it is
// (and one that cannot be opened is a failure, never replaced).
FixedRecordFile::Handle FixedRecordFile::openForReading() {
    const int fd = fs_->open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fail("cannot open", path_);
    return Handle(*fs_, fd);
}

FixedRecordFile::Handle FixedRecordFile::openForWriting() {
    // Read-write and creating, so every save or append fails on a file that cannot be written.
    const int fd = fs_->open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fail("cannot open", path_);
    return Handle(*fs_, fd);
}

int FixedRecordFile::countOf(Handle& h) {
    struct stat st {};
    if (fs_->fstat(h.fd(), &st) != 0)
        fail("cannot read the size of", path_);
    // A partial tail is not counted: 250 bytes of 100-byte records make 2 records.
    return static_cast<int>(std::uint64_t(st.st_size) / recordSize_);
}

void FixedRecordFile::checkNumber(int number, int count) const {
    // Valid numbers run from 1 to count. An empty file accepts none.
    if (number < 1 || number > count)
        throw ArchiveError("record " + std::to_string(number) + " is not in '" + path_ + "' (" +
                           std::to_string(count) + " records)");
}

void FixedRecordFile::open() {
    // Creates a missing file and checks that the archive can be opened for writing, reporting a
    // failed close.
    Handle h = openForWriting();
    if (!h.close())
        fail("cannot close", path_);
}

int FixedRecordFile::count() {
    Handle h = openForReading();
    return countOf(h);
}

std::string FixedRecordFile::read(int number) {
    Handle h = openForReading();
    // The range is checked against the file's size at this moment, not a count cached earlier.
    checkNumber(number, countOf(h));
    std::string bytes(recordSize_, '\0');
    // Record n starts at byte (n − 1) × recordSize.
    if (!readFully(*fs_, h.fd(), bytes.data(), recordSize_, off_t(number - 1) * off_t(recordSize_)))
        fail("cannot read", path_);
    return bytes;
}

void FixedRecordFile::write(int number, std::string_view bytes) {
    if (bytes.size() != recordSize_)
        throw ArchiveError("wrong record size for '" + path_ + "'");
    Handle h = openForWriting();
    checkNumber(number, countOf(h));
    if (!writeFully(*fs_, h.fd(), bytes.data(), recordSize_,
                    off_t(number - 1) * off_t(recordSize_)))
        fail("cannot write", path_);
    // A failed close is reported as a failed save.
    if (!h.close())
        fail("cannot close", path_);
}

int FixedRecordFile::append(std::string_view bytes) {
    if (bytes.size() != recordSize_)
        throw ArchiveError("wrong record size for '" + path_ + "'");
    Handle h = openForWriting();
    const int count = countOf(h);
    // Right after the last whole record: a partial tail is overwritten, never extended.
    if (!writeFully(*fs_, h.fd(), bytes.data(), recordSize_, off_t(count) * off_t(recordSize_)))
        fail("cannot write", path_);
    if (!h.close())
        fail("cannot close", path_);
    // The new record's number: the old count plus one.
    return count + 1;
}

void FixedRecordFile::scan(const std::function<void(int, std::string_view)>& visit) {
    Handle h = openForReading();
    const int count = countOf(h);
    // At least 1, so records larger than blockBytes are read one at a time.
    const int perBlock = int(std::max<std::size_t>(1, blockBytes / recordSize_));
    // No bigger than the file: a small archive is scanned without a full block's allocation.
    std::vector<char> block(std::size_t(std::min(perBlock, count)) * recordSize_);
    for (int first = 0; first < count; first += perBlock) {
        // The last block may be shorter: 10 records, 4 per block, give blocks of 4, 4 and 2.
        const int n = std::min(perBlock, count - first);
        if (!readFully(*fs_, h.fd(), block.data(), std::size_t(n) * recordSize_,
                       off_t(first) * off_t(recordSize_)))
            fail("cannot read", path_);
        for (int i = 0; i < n; ++i)
            visit(first + i + 1,
                  std::string_view(block.data() + std::size_t(i) * recordSize_, recordSize_));
    }
}

FixedRecordFile::Navigation FixedRecordFile::navigate(Move move, RecordNumber current) {
    Handle h = openForReading();
    const NavigationStep step = planMove(move, current, countOf(h));
    Navigation result{step.outcome, step.number, {}};
    // The file is read only when the move lands on a record. Empty and Unchanged results carry no
    // bytes.
    if (step.outcome == NavigationOutcome::Record) {
        result.bytes.assign(recordSize_, '\0');
        if (!readFully(*fs_, h.fd(), result.bytes.data(), recordSize_,
                       off_t(*step.number - 1) * off_t(recordSize_)))
            fail("cannot read", path_);
    }
    return result;
}

void FixedRecordFile::remove(int number) {
    // Opened for writing although only read: a deletion is refused wherever a save would be.
    const int sourceFd = fs_->open(path_.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (sourceFd < 0)
        fail("cannot open", path_);
    Handle source(*fs_, sourceFd);
    struct stat st {};
    if (fs_->fstat(source.fd(), &st) != 0)
        fail("cannot read the size of", path_);
    const int count = static_cast<int>(std::uint64_t(st.st_size) / recordSize_);
    checkNumber(number, count);

    // The temporary file is truncated and private (0600) until the archive's permissions are
    // copied onto it.
    const int tempFd = fs_->open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (tempFd < 0)
        fail("cannot create", tempPath_);
    Handle temp(*fs_, tempFd);
    // From here on every failure removes the temporary file; the archive is not touched.
    auto abandon = [&](const char* what, const std::string& path) {
        const int code = errno;
        if (temp.isOpen())
            temp.close();
        fs_->unlink(tempPath_.c_str());
        errno = code;
        fail(what, path);
    };

    const off_t size = off_t(recordSize_);
    // Example: 100-byte records, 5 records, deleting number 3. Bytes 0–200 are copied, then bytes
    // 300–500.
    const off_t removedAt = off_t(number - 1) * size;
    const off_t end = off_t(count) * size;
    const std::size_t perBlock = std::max<std::size_t>(blockBytes / recordSize_, 1);
    // checkNumber guarantees count ≥ 1, so the block holds at least one record and each copy step
    // makes progress.
    std::vector<char> block(std::min(perBlock, std::size_t(count)) * recordSize_);
    off_t out = 0;
    auto copy = [&](off_t from, off_t to) {
        while (from < to) {
            // Each step copies at most one block, never past the end of the range.
            const std::size_t n = std::size_t(std::min<off_t>(off_t(block.size()), to - from));
            if (!readFully(*fs_, source.fd(), block.data(), n, from))
                abandon("cannot read", path_);
            if (!writeFully(*fs_, temp.fd(), block.data(), n, out))
                abandon("cannot write", tempPath_);
            from += off_t(n);
            out += off_t(n);
        }
    };
    copy(0, removedAt);
    copy(removedAt + size, end);

    // The new archive takes the place of the old one with its permissions.
    if (fs_->fchmod(temp.fd(), st.st_mode & 07777) != 0)
        abandon("cannot set the permissions of", tempPath_);
    // The data is flushed before the rename, so the file that takes the archive's name is complete
    // on disk.
    if (fs_->fsync(temp.fd()) != 0)
        abandon("cannot flush", tempPath_);
    if (!temp.close())
        abandon("cannot close", tempPath_);
    source.close();
    // POSIX rename replaces the old name in one step, so readers see either the old archive or the
    // new one.
    if (fs_->rename(tempPath_.c_str(), path_.c_str()) != 0)
        abandon("cannot replace", path_);
    // Makes the rename itself durable; the deletion has happened whatever this returns.
    const int dirFd = fs_->open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // A directory that cannot be opened is ignored, since the deletion has already taken effect.
    if (dirFd >= 0) {
        fs_->fsync(dirFd);
        fs_->close(dirFd);
    }
}
