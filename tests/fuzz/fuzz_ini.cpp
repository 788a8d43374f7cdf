// The settings reader over any file: three names and a value at the input's front, the file
// after them. Reads, writes one value, and checks that the value reads back, that every other
// value reads as before and that writing the same value again changes nothing.
#include "TempFile.h"

#include "platform/IniFile.h"
#include "platform/Text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

bool hasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

bool isTrimmed(const std::string& s) {
    return !s.empty() && text::trimmed(s) == s;
}

// Names and values a caller can write and read back: one line, no blanks around them, a
// section without "]", a key that is not a section, a comment or holds "=".
bool writable(const std::string& section, const std::string& key, const std::string& value) {
    if (!isTrimmed(section) || hasLineBreak(section) || section.find(']') != std::string::npos)
        return false;
    if (!isTrimmed(key) || hasLineBreak(key) || key.find('=') != std::string::npos ||
        key.front() == '[' || key.front() == ';')
        return false;
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return text::trimmed(value) == value && !hasLineBreak(value) && !quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(40);
    const std::string key = in.ConsumeRandomLengthString(40);
    const std::string value = in.ConsumeRandomLengthString(80);
    const std::string otherKey = in.ConsumeRandomLengthString(40);
    const std::string content = in.ConsumeRemainingBytesAsString();

    const std::string path = fuzzFolder() + "Tessera.ini";
    writeFile(path, content);
    IniFile ini(path);
    const std::string otherBefore = ini.readString(section, otherKey);
    const std::string elsewhereBefore = ini.readString(otherKey, key);
    ini.readString(section, key);
    if (!writable(section, key, value))
        return 0;

    ini.writeString(section, key, value);
    check(ini.readString(section, key) == value);
    if (!text::equalsIgnoreAsciiCase(otherKey, key))
        check(ini.readString(section, otherKey) == otherBefore);
    if (!text::equalsIgnoreAsciiCase(otherKey, section))
        check(ini.readString(otherKey, key) == elsewhereBefore);

    const std::string written = readFile(path);
    ini.writeString(section, key, value);
    check(readFile(path) == written);
    return 0;
}
