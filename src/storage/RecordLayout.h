#pragma once
// A record of length-prefixed text fields stored back to back: a field of width N takes N + 1
// bytes, a length byte and N bytes of text space. One table of fields per record type gives
// names, widths and order; offsets and the record size follow from it.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <class Record> struct TextField {
    std::string_view name;
    std::size_t width;
    std::string Record::*member;
};

namespace record_layout {

// Trimmed of codes 0..32 and cut to the width; the rest of the text space is zeros.
void encodeText(std::string_view text, std::size_t width, char* out);
// A length byte above the width (a file not written by us) reads as the width.
std::string decodeText(const char* in, std::size_t width);
// The same into an existing string, reusing its storage.
void decodeTextInto(const char* in, std::size_t width, std::string& out);

template <class Record>
constexpr std::size_t recordSize(std::span<const TextField<Record>> fields) {
    std::size_t size = 0;
    for (const auto& f : fields)
        size += f.width + 1;
    return size;
}

template <class Record>
std::string encode(std::span<const TextField<Record>> fields, const Record& record) {
    std::string bytes(recordSize(fields), '\0');
    char* out = bytes.data();
    for (const auto& f : fields) {
        encodeText(record.*f.member, f.width, out);
        out += f.width + 1;
    }
    return bytes;
}

// bytes must hold at least recordSize(fields) bytes. Overwrites every field of record, so a
// scan can decode each record into the same object without allocating.
template <class Record>
void decodeInto(std::span<const TextField<Record>> fields, std::string_view bytes, Record& record) {
    const char* in = bytes.data();
    for (const auto& f : fields) {
        decodeTextInto(in, f.width, record.*f.member);
        in += f.width + 1;
    }
}

// A field a reader needs, found by its place in the record.
template <class Record> struct PlacedField {
    std::size_t offset;
    std::size_t width;
    std::string Record::*member;
};

// The wanted fields with their offsets, in record order; a member not in the table is ignored.
template <class Record>
std::vector<PlacedField<Record>> place(std::span<const TextField<Record>> fields,
                                       std::span<std::string Record::*const> wanted) {
    std::vector<PlacedField<Record>> placed;
    std::size_t offset = 0;
    for (const auto& f : fields) {
        for (auto m : wanted)
            if (m == f.member) {
                placed.push_back({offset, f.width, f.member});
                break;
            }
        offset += f.width + 1;
    }
    return placed;
}

// Decodes the placed fields only; the other fields of record are left as they are.
template <class Record>
void decodePlaced(std::span<const PlacedField<Record>> placed, std::string_view bytes,
                  Record& record) {
    for (const auto& f : placed)
        decodeTextInto(bytes.data() + f.offset, f.width, record.*f.member);
}

template <class Record>
Record decode(std::span<const TextField<Record>> fields, std::string_view bytes) {
    Record record{};
    decodeInto(fields, bytes, record);
    return record;
}

} // namespace record_layout
