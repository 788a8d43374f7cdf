/*
 * Forwards each call directly to the POSIX function of the same name and returns its result, with
 * errno as that call left it. Callers check for −1 or short counts themselves.
 */
#include "storage/FileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int FileSystem::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int FileSystem::close(int fd) {
    return ::close(fd);
}
int FileSystem::fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
ssize_t FileSystem::pread(int fd, void* buf, size_t n, off_t offset) {
    return ::pread(fd, buf, n, offset);
}
ssize_t FileSystem::pwrite(int fd, const void* buf, size_t n, off_t offset) {
    return ::pwrite(fd, buf, n, offset);
}
int FileSystem::fsync(int fd) {
    return ::fsync(fd);
}
int FileSystem::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int FileSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileSystem::unlink(const char* path) {
    return ::unlink(path);
}

// A function-local static, built on first use and shared by every caller that does not supply its
// own FileSystem.
FileSystem& FileSystem::real() {
    static FileSystem instance;
    return instance;
}
