#pragma once
// Private-profile settings file: one string read or written by section and key.
// Section and key names compare without regard to ASCII case; a write keeps every
// other line of the file as it was.
#include <stdexcept>
#include <string>
#include <sys/types.h>

class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    // newFileMode: the permissions of a file the first write creates (less the umask).
    explicit IniFile(std::string path, mode_t newFileMode = 0666);

    // A missing file, section or key reads as the empty text.
    std::string readString(const std::string& section, const std::string& key) const;
    // Creates the file when missing; throws IniFileError when it cannot be written. The new
    // file replaces the old one with the old one's permissions.
    void writeString(const std::string& section, const std::string& key, const std::string& value);

    const std::string& path() const { return path_; }

private:
    std::string path_;
    mode_t newFileMode_;
};
