// The password store over any file, and the cipher over any bytes: reading never fails but
// for a value that is not hexadecimal, and a changed password always reads back as stored.
#include "TempFile.h"

#include "access/Crypt.h"
#include "access/PasswordStore.h"
#include "platform/Text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

bool isHex(const std::string& s) {
    return s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string typed = in.ConsumeRandomLengthString(64);
    const std::string content = in.ConsumeRemainingBytesAsString();

    // The cipher: any bytes go there and back; hexadecimal of either case comes back upper.
    check(Crypt::Decrypt(Crypt::Encrypt(typed)) == typed);
    check(Crypt::Encrypt(typed).size() == 2 * typed.size());
    try {
        const std::string plain = Crypt::Decrypt(content);
        check(isHex(content.substr(0, content.size() & ~std::size_t(1))));
        check(Crypt::Encrypt(plain) ==
              text::asciiUpper(content.substr(0, content.size() & ~std::size_t(1))));
    } catch (const Crypt::ConversionError&) {
        check(!isHex(content.substr(0, content.size() & ~std::size_t(1))));
    }

    const std::string path = fuzzFolder() + PasswordStore::kFileName;
    writeFile(path, content);
    PasswordStore store(path);
    try {
        store.read();
    } catch (const Crypt::ConversionError&) {
    }
    store.write(typed);
    check(store.read() == PasswordStore::normalized(typed));
    return 0;
}
