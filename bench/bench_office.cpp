// Writing a 100,000 x 10 grid to Excel: our export against openpyxl in write-only mode.
#include "office/OfficeExport.h"
#include "platform/AppContext.h"
#include "support/BenchServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// Row 0 holds the header, so the grid has 99,999 data rows.
constexpr int kRows = 100000;
constexpr int kColumns = 10;

// Row 0 is the header: empty over column 0, then " Colonna 1" to " Colonna 9". Column 0 holds the
// row number and column 3 the row zero-padded to five digits (row 42 gives "00042"). The rest hold
// "Valore r-c testo" (row 7, column 2 gives "Valore 7-2 testo").
QString cellText(int r, int c) {
    if (r == 0)
        return c == 0 ? QString() : QStringLiteral(" Colonna %1").arg(c);
    if (c == 0)
        return QString::number(r);
    if (c == 3)
        return QStringLiteral("%1").arg(r % 100000, 5, 10, QLatin1Char('0'));
    return QStringLiteral("Valore %1-%2 testo").arg(r).arg(c);
}

// Takes the first number after the field name and turns kB into bytes: "VmRSS:  12345 kB" gives
// 12,641,280. Returns 0 when the file cannot be opened or the field is missing.
qint64 procStatus(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Peak memory is measured from here: the kernel's high-water mark starts again at the
// current size.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // If clear_refs cannot be opened, nothing is reset and VmHWM keeps any earlier high-water
    // mark.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The benchmarks set these and main reads them after all runs; 0 means a benchmark did not run.
double oursSeconds = 0, oursPeak = 0, baselineSeconds = 0, baselinePeak = 0;

void BM_GridToExcel(benchmark::State& state) {
    // The grid is built once, outside the timed loop, so only the export is measured.
    Grid grid;
    grid.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QStringList row;
        for (int c = 0; c < kColumns; ++c)
            row << cellText(r, c);
        grid << row;
    }
    Services services;
    services.messages = std::make_unique<bench::SilentMessages>();
    services.shell = std::make_unique<bench::NoShell>();
    QTemporaryDir folder;
    AppContext context(folder.path(), std::move(services));
    OfficeExport office(context, folder.path());
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        const qint64 before = procStatus("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        office.gridToExcel(grid, QStringLiteral("Tutte le partenze"), 11);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With UseManualTime only this span counts, not the peak reading or the clean-up below it.
        state.SetIterationTime(seconds);
        oursSeconds = oursSeconds == 0 ? seconds : std::min(oursSeconds, seconds);
        // VmHWM minus the RSS taken just after the reset gives the memory the export added at its
        // peak.
        peak = std::max(peak, double(procStatus("VmHWM:") - before));
        // Written files are removed so every iteration starts from an empty folder.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
    }
    oursPeak = peak;
    state.counters["peak_extra_MB"] = peak / 1e6;
}

void BM_OpenpyxlWriteOnly(benchmark::State& state) {
    QTemporaryDir folder;
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(OPENPYXL_SCRIPT), QString::number(kRows), QString::number(kColumns),
                 folder.filePath(QStringLiteral("b.xlsx"))});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            return;
        }
        const QJsonObject result = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        // The script's own timing is used, so interpreter start-up is left out. Missing keys read
        // as 0.
        const double seconds = result[u"seconds"].toDouble();
        state.SetIterationTime(seconds);
        baselineSeconds = baselineSeconds == 0 ? seconds : std::min(baselineSeconds, seconds);
        baselinePeak = std::max(baselinePeak, result[u"peak_extra_bytes"].toDouble());
    }
    state.counters["peak_extra_MB"] = baselinePeak / 1e6;
}

} // namespace

BENCHMARK(BM_GridToExcel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenpyxlWriteOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The summary is printed only when both benchmarks ran. The speed-up is baseline over ours:
    // 6.0 s against 1.5 s gives 4.0x.
    if (oursSeconds > 0 && baselineSeconds > 0)
        std::printf("100000 x 10 cells to Excel: %.2f s against openpyxl %.2f s (%.1fx faster); "
                    "extra peak memory %.1f MB against %.1f MB\n",
                    oursSeconds, baselineSeconds, baselineSeconds / oursSeconds, oursPeak / 1e6,
                    baselinePeak / 1e6);
    return 0;
}
