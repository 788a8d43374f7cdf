#pragma once
// Private-profile settings file: one string read or written by section and key.
// Section and key names compare without regard to ASCII case; a write keeps every
// other line of the file as it was.
#include <stdexcept>
#include <string>

class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    explicit IniFile(std::string path);

    // A missing file, section or key reads as the empty text.
    std::string readString(const std::string& section, const std::string& key) const;
    // Creates the file when missing; throws IniFileError when it cannot be written.
    void writeString(const std::string& section, const std::string& key, const std::string& value);

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
