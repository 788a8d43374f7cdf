// Destinations search at scale.
//  - Time: SearchCards on the name over 100,000 text-only cards, against the sqlite3 shell
//    running the same query on the same file (output thrown away).
//  - Memory: peak RSS of a search matching all of 5,000 cards that carry a 100 KB photo each,
//    against the same search over the same cards without photos. Each search runs in a forked
//    child so that its peak is its own.
#include "destinations/DestinationStore.h"
#include "storage/TSQLiteDatabase.h"
#include "storage/TSQLiteTable.h"
#include "support/BenchArchives.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::filesystem::path workFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/tramonda-bench-XXXXXX";
        if (!mkdtemp(name))
            throw std::runtime_error("cannot make a temporary folder");
        return std::filesystem::path(name);
    }();
    return folder;
}

std::string makeDatabase(const std::string& name, int count, size_t pictureBytes) {
    return bench::writeDestinations((workFolder() / name).string(), count,
                                    bench::randomBytes(pictureBytes));
}

const std::string& textOnlyDatabase() {
    static const std::string path = makeDatabase("text-only.db", 100000, 0);
    return path;
}

// The keys: one city (a twentieth of the cards) and a text every name holds.
const char* keyOf(int arg) {
    return arg == 0 ? "roma" : "localit";
}

// Seconds per search, the best of every run the framework makes (the machine is shared).
std::map<int, double> storeSeconds, shellSeconds;
void keepBest(std::map<int, double>& best, int arg, double seconds) {
    auto [it, added] = best.emplace(arg, seconds);
    if (!added && seconds < it->second)
        it->second = seconds;
}

void BM_SearchCards_Store(benchmark::State& state) {
    const std::string& path = textOnlyDatabase();
    size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // What a search window does per search: the open step, then the query.
        DestinationStore store(path, DestinationTableLayout::SearchWindow);
        store.OpenStore();
        auto cards = store.SearchCards(SearchColumn::Destinazione, keyOf(int(state.range(0))));
        found = cards.size();
        benchmark::DoNotOptimize(cards.data());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    keepBest(storeSeconds, int(state.range(0)), elapsed.count() / double(state.iterations()));
    state.counters["cards"] = double(found);
}
BENCHMARK(BM_SearchCards_Store)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

void BM_SearchCards_Shell(benchmark::State& state) {
    const std::string& path = textOnlyDatabase();
    // The statement SearchCards runs, with the key written in.
    const std::string sql = std::string("SELECT ID,varDestinazione,varDistanza,varTempo") +
                            " FROM destinazioni WHERE instr(CAST(lower(varDestinazione) AS BLOB),"
                            " CAST(lower('" +
                            keyOf(int(state.range(0))) + "') AS BLOB)) > 0 ORDER BY ID;";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"/usr/bin/sqlite3", path.c_str(), sql.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            state.SkipWithError("cannot run /usr/bin/sqlite3");
        int status = 0;
        waitpid(pid, &status, 0);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    keepBest(shellSeconds, int(state.range(0)), elapsed.count() / double(state.iterations()));
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_SearchCards_Shell)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// Peak resident memory, in MB, of a child process running `work`.
template <typename F> double childPeakMegabytes(F work) {
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 1;
        try {
            rc = work() ? 0 : 1;
        } catch (...) {
        }
        _exit(rc);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured child failed");
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_SearchPeakMemory(benchmark::State& state) {
    constexpr int kCards = 5000;
    const std::string withPictures = makeDatabase("with-pictures.db", kCards, 100 * 1024);
    const std::string withoutPictures = makeDatabase("without-pictures.db", kCards, 0);
    auto search = [](const std::string& path) {
        return [path] {
            DestinationStore store(path, DestinationTableLayout::SearchWindow);
            store.OpenStore();
            return store.SearchCards(SearchColumn::Destinazione, "  ").size() == kCards;
        };
    };
    // What reading whole rows would cost: every photo of the result in memory at once.
    auto wholeRows = [&withPictures] {
        TSQLiteDatabase db(withPictures);
        return db.OpenQuery("SELECT * FROM destinazioni WHERE varDestinazione LIKE '%%'")
                   ->RowCount() == kCards;
    };
    const auto idle = [] { return true; };
    for (auto _ : state) {
        state.counters["idle_MB"] = childPeakMegabytes(idle);
        state.counters["without_pictures_MB"] = childPeakMegabytes(search(withoutPictures));
        state.counters["with_pictures_MB"] = childPeakMegabytes(search(withPictures));
        state.counters["whole_rows_MB"] = childPeakMegabytes(wholeRows);
    }
    state.counters["ratio"] =
        state.counters["with_pictures_MB"].value / state.counters["without_pictures_MB"].value;
    state.counters["file_MB"] = double(std::filesystem::file_size(withPictures)) / 1048576.0;
    std::filesystem::remove(withPictures);
    std::filesystem::remove(withoutPictures);
}
BENCHMARK(BM_SearchPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int rc = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
        for (const auto& [arg, seconds] : storeSeconds) {
            if (shellSeconds.count(arg))
                std::printf("SearchCards / sqlite3 shell, key \"%s\" (best runs): %.1f ms / "
                            "%.1f ms = %.2f\n",
                            keyOf(arg), seconds * 1e3, shellSeconds[arg] * 1e3,
                            seconds / shellSeconds[arg]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(workFolder());
    return rc;
}
