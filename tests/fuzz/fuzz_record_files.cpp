// The travelers file and a year's departures file as they may come from a foreign or damaged
// disk: the input's front is the file, a few bytes at its end choose the archive, the moves
// and how the file system behaves. Counts, scans, reads, moves, then deletes, appends and
// replaces, checking what each must keep; a deletion that fails must leave the archive whole.
#include "MemoryFileSystem.h"

#include "calendar/DepartureFile.h"
#include "storage/ArchiveError.h"
#include "travelers/TravelerFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string kFolder = "/programma/";
const Date kToday{2027, 3, 15};

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

template <class Record>
void checkFields(std::span<const TextField<Record>> fields, const Record& r,
                 const RecordArchive<Record>& archive) {
    for (const auto& f : fields) {
        const std::string& text = r.*f.member;
        check(text.size() <= f.width);
        check(text.empty() || (static_cast<unsigned char>(text.front()) > 32 &&
                               static_cast<unsigned char>(text.back()) > 32));
    }
    // What was read is stored again unchanged.
    check(archive.decode(archive.encode(r)) == r);
}

void checkRecord(const TViaggiatore&) {}
// A departure's date and days of warning read as they were written, or fail as unreadable.
void checkRecord(const TPartenza& r) {
    try {
        const Date d = departureDate(r);
        check(parseDateText(dateText(d)) == d);
        const int days = warningDays(r);
        check(days >= 0 && days <= 999);
        check(isImminent(r, kToday) == (d.addDays(-days) <= kToday && kToday <= d));
    } catch (const ArchiveError&) {
    }
}

template <class Record>
void fuzzArchive(FuzzedDataProvider& in, MemoryFileSystem& fs, RecordArchive<Record>& archive,
                 std::span<const TextField<Record>> fields, const std::string& bytes) {
    const std::size_t size = record_layout::recordSize(fields);
    const int count = archive.count();
    check(count == int(bytes.size() / size));

    std::vector<Record> records;
    archive.scan([&](int number, const Record& r) {
        check(number == int(records.size()) + 1);
        checkFields(fields, r, archive);
        checkRecord(r);
        records.push_back(r);
    });
    check(int(records.size()) == count);
    for (int n = 1; n <= count; ++n)
        check(archive.read(n) == records[std::size_t(n - 1)]);
    for (int n : {0, -1, count + 1}) {
        try {
            archive.read(n);
            check(false);
        } catch (const ArchiveError&) {
        }
    }

    RecordNumber current;
    if (in.ConsumeBool())
        current = in.ConsumeIntegralInRange<int>(-2, count + 2);
    for (int i = in.ConsumeIntegralInRange<int>(0, 6); i > 0; --i) {
        const auto move = Move(in.ConsumeIntegralInRange<int>(0, 3));
        const auto step = archive.navigate(move, current);
        if (step.outcome == NavigationOutcome::Record) {
            check(step.number && *step.number >= 1 && *step.number <= count);
            check(step.record == records[std::size_t(*step.number - 1)]);
        } else if (step.outcome == NavigationOutcome::Empty) {
            check(count == 0);
        }
        current = step.number;
    }

    // A deletion, with one system call failing or none.
    if (count > 0) {
        const int gone = in.ConsumeIntegralInRange<int>(1, count);
        const std::string before = fs.files.at(archive.path());
        std::string after = before.substr(0, std::size_t(count) * size);
        after.erase(std::size_t(gone - 1) * size, size);
        fs.calls = 0;
        fs.failAt = in.ConsumeIntegralInRange<unsigned>(0, 24);
        bool failed = false;
        try {
            archive.remove(gone);
        } catch (const ArchiveError&) {
            failed = true;
        }
        fs.failAt = 0;
        const std::string& now = fs.files.at(archive.path());
        check(now == (failed ? before : after));
        check(fs.openCount() == 0);
        if (!failed) {
            records.erase(records.begin() + (gone - 1));
            check(archive.count() == count - 1);
        }
        for (std::size_t n = 0; n < records.size(); ++n)
            check(archive.read(int(n + 1)) == records[n]);
    }

    // An append after the last whole record, then a replacement in place.
    Record extra = records.empty() ? Record{} : records.front();
    extra.*(fields[0].member) = "Nuova";
    const int added = archive.append(extra);
    check(added == int(records.size()) + 1);
    check(archive.read(added) == extra);
    archive.write(1, extra);
    check(archive.read(1) == extra);
    check(archive.count() == added);
    check(fs.openCount() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool departures = in.ConsumeBool();
    MemoryFileSystem fs;
    fs.chunk = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::size_t>(1, 4096) : 0;
    fs.interruptEvery = in.ConsumeBool() ? in.ConsumeIntegralInRange<unsigned>(2, 9) : 0;
    // Choices come from the input's end, so the file keeps the bytes a seed starts with.
    const std::size_t fileBytes = std::min<std::size_t>(in.remaining_bytes(), 4 * partenzaSize);
    std::string bytes = in.ConsumeBytesAsString(fileBytes > 8 ? fileBytes - 8 : fileBytes);

    if (departures) {
        DepartureFile file(kFolder, 2027, fs);
        fs.files[file.path()] = bytes;
        RecordArchive<TPartenza> archive(file.path(), kFolder + DepartureFile::tempFileName,
                                         partenzaFields, fs);
        // The alert's count agrees with the departures one by one, or fails as they do.
        int imminent = 0;
        bool unreadable = false;
        file.scan([&](int, const TPartenza& r) {
            try {
                imminent += isImminent(r, kToday) ? 1 : 0;
            } catch (const ArchiveError&) {
                unreadable = true;
            }
        });
        try {
            check(countImminent(kFolder, kToday, fs) == imminent && !unreadable);
        } catch (const ArchiveError&) {
            check(unreadable);
        }
        fuzzArchive<TPartenza>(in, fs, archive, partenzaFields, bytes);
    } else {
        TravelerFile file(kFolder, fs);
        fs.files[file.path()] = bytes;
        check(file.ContaSchede() == int(bytes.size() / viaggiatoreSize));
        RecordArchive<TViaggiatore> archive(file.path(), kFolder + TravelerFile::tempFileName,
                                            viaggiatoreFields, fs);
        fuzzArchive<TViaggiatore>(in, fs, archive, viaggiatoreFields, bytes);
    }
    return 0;
}
