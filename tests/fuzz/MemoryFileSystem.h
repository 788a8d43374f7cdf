#pragma once
// The record files' system calls over files held in memory: no disk work per run, and the
// fuzzer decides how the calls behave. Reads and writes hand over at most `chunk` bytes per
// call and are interrupted (EINTR) now and then, as a slow file system would; the call
// numbered `failAt` fails with EIO, as a full or broken disk would.
#include "storage/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>

class MemoryFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;
    std::size_t chunk = 0;       // 0: whole transfers
    unsigned interruptEvery = 0; // 0: never interrupted
    unsigned failAt = 0;         // 0: never fails; counts every call from the last reset
    unsigned calls = 0;

    int openCount() const { return int(open_.size()); }

    int open(const char* path, int flags, mode_t) override {
        if (failing())
            return -1;
        if (flags & O_DIRECTORY)
            return add("");
        auto it = files.find(path);
        if (it == files.end()) {
            if (!(flags & O_CREAT)) {
                errno = ENOENT;
                return -1;
            }
            it = files.emplace(path, std::string()).first;
        }
        if (flags & O_TRUNC)
            it->second.clear();
        return add(path);
    }
    int close(int fd) override {
        const bool known = open_.erase(fd) == 1;
        if (failing())
            return -1;
        if (!known) {
            errno = EBADF;
            return -1;
        }
        return 0;
    }
    int fstat(int fd, struct stat* st) override {
        if (failing())
            return -1;
        std::memset(st, 0, sizeof *st);
        st->st_mode = S_IFREG | 0640;
        st->st_size = off_t(file(fd).size());
        return 0;
    }
    ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
        if (failing() || interrupted())
            return -1;
        const std::string& f = file(fd);
        if (std::size_t(offset) >= f.size())
            return 0;
        n = std::min({n, f.size() - std::size_t(offset), chunk ? chunk : n});
        std::memcpy(buf, f.data() + offset, n);
        return ssize_t(n);
    }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
        if (failing() || interrupted())
            return -1;
        std::string& f = file(fd);
        n = std::min(n, chunk ? chunk : n);
        if (f.size() < std::size_t(offset) + n)
            f.resize(std::size_t(offset) + n, '\0');
        std::memcpy(f.data() + offset, buf, n);
        return ssize_t(n);
    }
    int fsync(int) override { return failing() ? -1 : 0; }
    int fchmod(int, mode_t) override { return failing() ? -1 : 0; }
    int rename(const char* from, const char* to) override {
        if (failing())
            return -1;
        auto it = files.find(from);
        if (it == files.end()) {
            errno = ENOENT;
            return -1;
        }
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return 0;
    }
    int unlink(const char* path) override {
        if (failing())
            return -1;
        return files.erase(path) == 1 ? 0 : (errno = ENOENT, -1);
    }

private:
    bool failing() {
        if (++calls != failAt)
            return false;
        errno = EIO;
        return true;
    }
    bool interrupted() {
        if (interruptEvery == 0 || calls % interruptEvery != 0)
            return false;
        errno = EINTR;
        return true;
    }
    int add(const std::string& path) {
        open_[next_] = path;
        return next_++;
    }
    // An open file by descriptor; a descriptor the code never opened is a fault of the code.
    std::string& file(int fd) {
        auto it = open_.find(fd);
        if (it == open_.end())
            __builtin_trap();
        return files.at(it->second);
    }

    std::map<int, std::string> open_;
    int next_ = 3;
};
