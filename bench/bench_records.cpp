// The travelers archive at 100,000 records (about 164 MB) in a folder under /tmp, measured
// against plain system calls on the same file in the same run. The ratios are printed at the end.
#include "storage/ArchiveError.h"
#include "support/BenchArchives.h"
#include "travelers/TravelerFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The byte counts assume the archive holds exactly this many records. The deletion benchmark adds
// a record back after each removal to keep that count.
constexpr int kTravelers = 100000;
std::string folder; // ends with "/"

std::string archivePath() {
    return folder + TravelerFile::fileName;
}

// Any failed system call prints errno's message and ends the whole program with status 1, so a
// baseline never reports a time for failed I/O.
void check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::exit(1);
    }
}

// Every field of every record is decoded into a TViaggiatore.
void BM_ScanTravelers(benchmark::State& state) {
    TravelerFile file(folder);
    for (auto _ : state) {
        std::size_t names = 0;
        file.scan([&](int, const TViaggiatore& t) { names += t.Nome.size(); });
        benchmark::DoNotOptimize(names);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kTravelers) * int64_t(viaggiatoreSize));
}

// What a search reads of every traveler: its eight criteria and the telephone of its list line.
constexpr std::string TViaggiatore::*kSearched[] = {
    &TViaggiatore::Nome, &TViaggiatore::Indirizzo, &TViaggiatore::Citta,
    &TViaggiatore::Prov, &TViaggiatore::Noleggio,  &TViaggiatore::CodFisc,
    &TViaggiatore::Iva,  &TViaggiatore::Tessera,   &TViaggiatore::TelCasa};

void BM_SearchScanTravelers(benchmark::State& state) {
    TravelerFile file(folder);
    for (auto _ : state) {
        std::size_t names = 0;
        // This is the same scan, given only the nine fields in kSearched; the ratio label calls it
        // the search scan.
        file.scan(kSearched, [&](int, const TViaggiatore& t) { names += t.Nome.size(); });
        benchmark::DoNotOptimize(names);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kTravelers) * int64_t(viaggiatoreSize));
}

// Measures raw record slicing with no decoding. The callback reads one byte per record so that
// each record view is used.
void BM_ScanRecordBytes(benchmark::State& state) {
    FixedRecordFile file(archivePath(), "", viaggiatoreSize);
    for (auto _ : state) {
        std::size_t sum = 0;
        file.scan([&](int, std::string_view r) { sum += static_cast<unsigned char>(r[0]); });
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kTravelers) * int64_t(viaggiatoreSize));
}

void BM_BaselineReadBlocks(benchmark::State& state) {
    std::vector<char> block(FixedRecordFile::blockBytes);
    for (auto _ : state) {
        // The file is opened and closed inside each iteration, so that cost is part of the
        // baseline.
        const int fd = ::open(archivePath().c_str(), O_RDONLY);
        check(fd >= 0, "open");
        std::size_t total = 0;
        ssize_t got;
        // Adding the first byte of each block makes the data that was read part of the result.
        while ((got = ::read(fd, block.data(), block.size())) > 0)
            total += std::size_t(got) + static_cast<unsigned char>(block[0]);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kTravelers) * int64_t(viaggiatoreSize));
}

// Each deletion is undone outside the timing, so every iteration works on 100,000 records.
void BM_DeleteOneTraveler(benchmark::State& state) {
    // Each iteration removes the record at number 50,000 (kTravelers / 2), then adds the sample
    // back untimed, so the count stays at 100,000.
    TravelerFile file(folder);
    const TViaggiatore restored = bench::sampleTraveler(0);
    for (auto _ : state) {
        file.EliminaScheda(kTravelers / 2);
        state.PauseTiming();
        file.AggiungiScheda(restored);
        state.ResumeTiming();
    }
}

// The same work done plainly: copy in blocks of the same size, flush, rename over the archive.
void BM_BaselineCopyBlocks(benchmark::State& state) {
    std::vector<char> block(FixedRecordFile::blockBytes);
    const std::string temp = folder + TravelerFile::tempFileName;
    // The copy leaves the archive byte for byte as it was, so nothing has to be undone between
    // iterations.
    for (auto _ : state) {
        const int in = ::open(archivePath().c_str(), O_RDONLY);
        const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        check(in >= 0 && out >= 0, "open");
        ssize_t got;
        while ((got = ::read(in, block.data(), block.size())) > 0)
            check(::write(out, block.data(), std::size_t(got)) == got, "write");
        // fsync puts the time to reach the device into the baseline, not only the time to reach
        // the page cache.
        check(::fsync(out) == 0, "fsync");
        ::close(out);
        ::close(in);
        check(::rename(temp.c_str(), archivePath().c_str()) == 0, "rename");
    }
}

void BM_ReadTravelerK(benchmark::State& state) {
    TravelerFile file(folder);
    // Both reading benchmarks use seed 7 and the same range, so they read the same sequence of
    // record numbers.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(1, kTravelers);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.LeggiScheda(pick(random)));
}

void BM_BaselineReadOneRecord(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(1, kTravelers);
    std::vector<char> record(viaggiatoreSize);
    for (auto _ : state) {
        const int fd = ::open(archivePath().c_str(), O_RDONLY);
        check(fd >= 0, "open");
        // Record numbers start at 1: k = 1 reads at offset 0, and k = 100,000 reads at 99,999
        // times viaggiatoreSize.
        const off_t at = off_t(pick(random) - 1) * off_t(viaggiatoreSize);
        check(::pread(fd, record.data(), record.size(), at) == ssize_t(record.size()), "pread");
        ::close(fd);
        benchmark::DoNotOptimize(record.data());
    }
}

BENCHMARK(BM_BaselineReadBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanRecordBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTravelers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchScanTravelers)->Unit(benchmark::kMillisecond);
// Only eight iterations are run for the two benchmarks that rewrite the whole archive each time.
BENCHMARK(BM_BaselineCopyBlocks)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_DeleteOneTraveler)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BaselineReadOneRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTravelerK)->Unit(benchmark::kMicrosecond);

// Console output as usual, then one line per ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // OO_Tabular shows the counters in columns.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Seconds per iteration come from the real accumulated time. They are keyed by function name,
    // so with repetitions each name gathers one value per repetition, while aggregate rows are
    // skipped.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds_[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                               double(run.iterations));
        ConsoleReporter::ReportRuns(runs);
    }
    // Ratios are printed after the console has printed its last table. A goal of 0 prints the
    // ratio without a goal.
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("full scan of the travelers", "BM_ScanTravelers", "BM_BaselineReadBlocks", 1.2);
        ratio("search scan (nine fields)", "BM_SearchScanTravelers", "BM_BaselineReadBlocks", 1.2);
        ratio("scan of the record bytes", "BM_ScanRecordBytes", "BM_BaselineReadBlocks", 2.0);
        ratio("deleting one traveler", "BM_DeleteOneTraveler", "BM_BaselineCopyBlocks", 1.5);
        ratio("reading traveler k", "BM_ReadTravelerK", "BM_BaselineReadOneRecord", 0);
    }

private:
    void ratio(const char* what, const std::string& ours, const std::string& base, double goal) {
        // A ratio is skipped when either side did not run, for instance under --benchmark_filter.
        if (!seconds_.count(ours) || !seconds_.count(base))
            return;
        const double r = median(seconds_[ours]) / median(seconds_[base]);
        if (goal > 0)
            std::printf("ratio %-28s %5.2fx  (goal at most %.1fx)\n", what, r, goal);
        else
            std::printf("ratio %-28s %5.2fx\n", what, r);
    }
    // With --benchmark_repetitions, the median of the repetitions.
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        // For an even count this takes the upper middle value: four values give the third
        // smallest. The vectors are never empty, since an entry is only made by a push.
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    folder = bench::makeFolder();
    // The archive is written before the runs, outside all timing.
    bench::writeTravelers(folder, kTravelers);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The folder is removed together with the archive in it.
    std::filesystem::remove_all(folder);
    return 0;
}
