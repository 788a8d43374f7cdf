#pragma once
// The system calls the record files make, behind one small interface so that tests can make any
// single step fail. The real implementation forwards to POSIX.
#include <sys/stat.h>
#include <sys/types.h>

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* st);
    virtual ssize_t pread(int fd, void* buf, size_t n, off_t offset);
    virtual ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset);
    virtual int fsync(int fd);
    virtual int fchmod(int fd, mode_t mode);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    static FileSystem& real();
};
