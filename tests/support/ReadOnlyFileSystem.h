#pragma once
// An archive of mode 0444 in a folder the user may write: every open of that file that asks
// for writing is refused with EACCES, the rest goes through. Unlike a real chmod, it holds
// when the tests run as root.
#include "storage/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>

class ReadOnlyFileSystem : public FileSystem {
public:
    // fileName: the archive's name, in whatever folder.
    explicit ReadOnlyFileSystem(std::string fileName) : fileName_("/" + std::move(fileName)) {}

    int open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_ACCMODE) != O_RDONLY && std::string_view(path).ends_with(fileName_)) {
            errno = EACCES;
            return -1;
        }
        return FileSystem::open(path, flags, mode);
    }

private:
    std::string fileName_;
};
