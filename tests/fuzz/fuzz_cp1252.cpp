// The Windows-1252 conversion: every byte read from an archive comes back as the same byte,
// and any text, lone surrogates included, is either stored as typed or refused by name.
#include "platform/Cp1252.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString read = cp1252::toQString(bytes);
    check(read.size() == qsizetype(size));
    check(cp1252::fromQString(read) == bytes);
    check(cp1252::unfit(read).isEmpty());

    // The same bytes as UTF-16 text, as a user may type or paste it.
    QString typed(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(typed.data(), data, size / 2 * 2);
    const std::string stored = cp1252::fromQString(typed);
    check(stored.size() <= std::size_t(typed.size()));
    const QString bad = cp1252::unfit(typed);
    const QString refusal =
        cp1252::refusal({{QStringLiteral("Nome"), QString()}, {QStringLiteral("Note"), typed}});
    check(bad.isEmpty() == refusal.isEmpty());
    if (bad.isEmpty()) {
        check(cp1252::toQString(stored) == typed);
    } else {
        check(refusal.contains(QStringLiteral("\"Note\"")) && refusal.contains(bad));
        for (QChar c : bad)
            check(c != u'?');
    }
    return 0;
}
