/*
 * Keeps the password in an IniFile under section "Accesso", key "Valore". write normalizes the
 * password before enciphering it, and read deciphers and trims, so a stored password reads back
 * equal to normalized() of what was typed.
 */
#include "access/PasswordStore.h"

#include "access/Crypt.h"
#include "platform/Text.h"

namespace {
constexpr const char* kSection = "Accesso";
constexpr const char* kKey = "Valore";
} // namespace

std::string PasswordStore::read() const {
    return text::trimmed(Crypt::Decrypt(ini_.readString(kSection, kKey)));
}

void PasswordStore::write(const std::string& password) {
    ini_.writeString(kSection, kKey, Crypt::Encrypt(normalized(password)));
}

std::string PasswordStore::normalized(const std::string& typed) {
    return text::trimmed(text::asciiUpper(typed));
}
