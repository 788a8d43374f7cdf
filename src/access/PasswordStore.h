#pragma once
// The enciphered access password, in the settings file "unins000.dll" next to the program.
#include "platform/IniFile.h"

#include <string>

class PasswordStore {
public:
    static constexpr const char* kFileName = "unins000.dll";

    // A store the first change creates is readable by its owner only.
    explicit PasswordStore(const std::string& path) : ini_(path, 0600) {}

    // The stored password, deciphered and trimmed; empty when nothing is stored.
    // Throws Crypt::ConversionError when the stored value is not hexadecimal.
    std::string read() const;
    // Stores the upper-cased, trimmed password; throws IniFileError when the store cannot be written.
    void write(const std::string& password);

    // What the user typed, as it is compared and stored: ASCII letters upper-cased, trimmed.
    static std::string normalized(const std::string& typed);

private:
    IniFile ini_;
};
