// Loading a departures listing from a year of 10,000 departures, against the bare record scan
// of the same file in the same run. The ratios are printed at the end.
#include "calendar/DepartureFile.h"
#include "calendar/DepartureListing.h"
#include "platform/AppContext.h"
#include "support/BenchArchives.h"
#include "support/BenchServices.h"
#include "widgets/ListingGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Items processed is iterations times this count in all three benchmarks, whatever number of rows
// a listing shows, so items per second always refer to the same file.
constexpr int kDepartures = 10000;
constexpr int kYear = 2024;
// The fixed clock returns this date, mid-year in kYear, so the set of departures that count as
// imminent is the same in every run.
const QDate kToday(kYear, 6, 15);

// These are globals because the benchmarks are plain functions. main creates both before the runs
// and releases them afterwards.
std::unique_ptr<AppContext> context;
std::unique_ptr<TfrmPartenzeImm> listing;

std::string folder() {
    return context->nativePath(QString());
}

// Baseline: every record is decoded through DepartureFile::scan, and the destination lengths are
// summed so the loop has a result to keep.
void BM_ScanDepartures(benchmark::State& state) {
    DepartureFile file(folder(), kYear);
    for (auto _ : state) {
        std::size_t bytes = 0;
        file.scan([&](int, const TPartenza& p) { bytes += p.Destinazione.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kDepartures);
}

void BM_ListAll(benchmark::State& state) {
    for (auto _ : state) {
        listing->imgTutteClick();
        // Events posted by the click are delivered inside the iteration, so any work it defers
        // through the event queue is timed too.
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(listing->grid().rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kDepartures);
}

void BM_ListImminent(benchmark::State& state) {
    for (auto _ : state) {
        listing->imgAggiornaClick();
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(listing->grid().rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kDepartures);
}

BENCHMARK(BM_ScanDepartures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListImminent)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only per-iteration runs are kept, not the mean or median aggregates, and with repetitions
    // the last run of a name wins. All three benchmarks use milliseconds, so the adjusted times
    // divide into unit-free ratios.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Services s;
    s.messages = std::make_unique<QtMessages>();
    s.fileDialogs = std::make_unique<QtFileDialogs>();
    s.shell = std::make_unique<DesktopShell>();
    s.clock = std::make_unique<bench::FixedClock>(kToday);
    s.modal = std::make_unique<QtModalDialogs>();
    s.sound = std::make_unique<QtSound>();
    context = std::make_unique<AppContext>(dir.path(), std::move(s));
    // The year is written before the listing is built, because showing the listing performs the
    // opening load.
    bench::writeDepartureYear(folder(), kYear, kDepartures);
    listing = std::make_unique<TfrmPartenzeImm>(*context);
    listing->show(); // the opening load, and a grid that is on screen
    // Events still pending from the first show run here, before the benchmarks start.
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // operator[] yields 0 for a benchmark that did not run, and this check keeps the division from
    // dividing by zero.
    const double scan = reporter.perIteration["BM_ScanDepartures"];
    if (scan > 0) {
        std::printf("\nListing all %d departures / bare scan: %.2f\n", kDepartures,
                    reporter.perIteration["BM_ListAll"] / scan);
        std::printf("Listing the imminent departures / bare scan: %.2f\n",
                    reporter.perIteration["BM_ListImminent"] / scan);
    }
    // The listing is released before the context it was built from. Both go before app, since
    // widgets must not outlive the QApplication.
    listing.reset();
    context.reset();
    benchmark::Shutdown();
    return 0;
}
