#include "storage/RecordLayout.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstring>

namespace record_layout {

void encodeText(std::string_view text, std::size_t width, char* out) {
    // Trimmed again after the cut, so a blank at the cut never ends a stored text.
    std::string stored = text::trimmed(text);
    if (stored.size() > width)
        stored = text::trimmed(std::string_view(stored).substr(0, width));
    out[0] = static_cast<char>(static_cast<unsigned char>(stored.size()));
    std::memcpy(out + 1, stored.data(), stored.size());
    std::memset(out + 1 + stored.size(), 0, width - stored.size());
}

// Scans decode millions of fields: the trimming is inlined and an empty field costs no copy.
void decodeTextInto(const char* in, std::size_t width, std::string& out) {
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(in[0]), width);
    const std::string_view text = text::trimmedView(std::string_view(in + 1, length));
    if (text.empty())
        out.clear();
    else
        out.assign(text.data(), text.size());
}

std::string decodeText(const char* in, std::size_t width) {
    std::string text;
    decodeTextInto(in, width, text);
    return text;
}

} // namespace record_layout
