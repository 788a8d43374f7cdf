// The three archive windows walked as a user walks them, over large archives: 100,000
// travelers, 100,000 destination cards (5,000 with a photo) and 10,000 departures in a year;
// then the travelers export window and a departure listing over the same archives. Each step
// is timed from the command to the window painted again; the slowest of each kind is printed
// against the 100 ms a step may take, with whether the hourglass was on while the record files
// were read or written (a step that may take longer must show it).
#include "calendar/DepartureListing.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/DestinationStore.h"
#include "destinations/TfrmDestinazioni.h"
#include "office/TfrmImminenti.h"
#include "platform/BusyCursor.h"
#include "support/BenchArchives.h"
#include "support/BenchServices.h"
#include "travelers/TfrmClienti.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTravelers = 100000;
constexpr int kCards = 100000;
constexpr int kPhotoEvery = 20; // 5,000 photos
constexpr int kDepartures = 10000;
constexpr int kYear = 2026;
constexpr double kBudgetMs = 100;

// The record files' calls, noting whether the hourglass was on during each.
class WatchingFileSystem : public FileSystem {
public:
    ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
        note();
        return FileSystem::pread(fd, buf, n, offset);
    }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
        note();
        return FileSystem::pwrite(fd, buf, n, offset);
    }
    void reset() { calls = busyCalls = 0; }
    long calls = 0;
    long busyCalls = 0;

private:
    void note() {
        ++calls;
        if (QGuiApplication::overrideCursor())
            ++busyCalls;
    }
};

struct Slowest {
    double ms = 0;
    int runs = 0;
    bool fileWork = false; // the record files were read or written
    bool allBusy = true;   // ... always under the hourglass
};

std::map<std::string, Slowest> slowest;
std::vector<std::string> order;
WatchingFileSystem* watch = nullptr;

// Runs one step and waits until the window has painted its result.
void step(const std::string& what, const std::function<void()>& action) {
    QCoreApplication::processEvents();
    watch->reset();
    const auto start = std::chrono::steady_clock::now();
    action();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!slowest.count(what))
        order.push_back(what);
    Slowest& s = slowest[what];
    s.ms = std::max(s.ms, ms);
    ++s.runs;
    if (watch->calls > 0) {
        s.fileWork = true;
        s.allBusy = s.allBusy && watch->busyCalls == watch->calls;
    }
}

// A photo of 1024 x 768 pixels with detail enough to weigh as a real one.
std::string photo() {
    QImage image(1024, 768, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x + int(random() % 32)) % 256, (y + int(random() % 32)) % 256,
                           (x * y / 512) % 256);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes.toStdString();
}

// The arrows, a save of the card shown, a new card saved and deletions, as in every card window.
template <class Window> void walkCard(const std::string& name, Window& w) {
    const std::string prefix = name + ": ";
    step(prefix + "first", [&] { w.imgPrimoClick(); });
    for (int i = 0; i < 20; ++i)
        step(prefix + "next", [&] { w.imgAvantiClick(); });
    step(prefix + "last", [&] { w.imgUltimoClick(); });
    for (int i = 0; i < 20; ++i)
        step(prefix + "previous", [&] { w.imgIndietroClick(); });
    for (int i = 0; i < 3; ++i)
        step(prefix + "save shown card", [&] { w.imgSalvaClick(); });
    for (int i = 0; i < 3; ++i) {
        step(prefix + "delete", [&] { w.imgEliminaClick(); });
        w.imgPrimoClick();
        for (int k = 0; k < 5 * (i + 1); ++k)
            w.imgAvantiClick();
    }
}

void fill(QWidget& window, const char* field, const QString& text) {
    window.findChild<QLineEdit*>(QLatin1String(field))->setText(text);
}

void printReport() {
    std::printf("\n%-40s %10s %8s  %s\n", "step (slowest of its runs)", "ms", "/100 ms",
                "hourglass over record-file work");
    for (const std::string& what : order) {
        const Slowest& s = slowest[what];
        const char* busy = !s.fileWork ? "-" : s.allBusy ? "yes" : "NO";
        std::printf("%-40s %10.1f %8.2f  %s%s\n", what.c_str(), s.ms, s.ms / kBudgetMs, busy,
                    s.ms > kBudgetMs && s.fileWork && !s.allBusy ? "  <- over, no hourglass" : "");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string folder = bench::makeFolder();
    std::printf("writing the archives in %s\n", folder.c_str());
    bench::writeTravelers(folder, kTravelers);
    bench::writeDepartureYear(folder, kYear, kDepartures);
    bench::writeDestinations(folder + DestinationStore::kFileName, kCards, photo(), kPhotoEvery);

    auto fs = std::make_unique<WatchingFileSystem>();
    watch = fs.get();
    Services s;
    s.fileSystem = std::move(fs);
    auto messages = std::make_unique<bench::SilentMessages>();
    s.messages = std::move(messages);
    s.fileDialogs = std::make_unique<QtFileDialogs>();
    s.shell = std::make_unique<bench::NoShell>();
    s.clock = std::make_unique<bench::FixedClock>(QDate(kYear, 6, 15));
    s.modal = std::make_unique<QtModalDialogs>();
    s.sound = std::make_unique<QtSound>();
    AppContext ctx(QString::fromStdString(folder), std::move(s));

    const QSize size(1024, 740);
    {
        TfrmClienti travelers(ctx);
        travelers.resize(size);
        step("travelers: open window", [&] { travelers.show(); });
        walkCard("travelers", travelers);
        step("travelers: save new card", [&] {
            travelers.imgNuovoClick();
            fill(travelers, "txtNome", QStringLiteral("Nuovo Viaggiatore"));
            travelers.imgSalvaClick();
        });
        travelers.hide();
    }
    {
        // The travelers' export window lists the whole archive when it opens.
        TfrmImminenti exportWindow(ctx);
        step("travelers export: open window", [&] { exportWindow.show(); });
        step("travelers export: every traveler", [&] { exportWindow.imgTutteClick(); });
        exportWindow.hide();
    }
    {
        TfrmDestinazioni destinations(ctx);
        destinations.resize(size);
        step("destinations: open window", [&] { destinations.show(); });
        walkCard("destinations", destinations);
        step("destinations: save new card", [&] {
            destinations.imgNuovoClick();
            fill(destinations, "txtDestinazione", QStringLiteral("Nuova destinazione"));
            destinations.imgSalvaClick();
        });
        destinations.hide();
    }
    {
        TfrmCalendario calendar(ctx);
        calendar.resize(size);
        calendar.showYearPanel();
        step("calendar: open window (alert check)", [&] { calendar.show(); });
        fill(calendar, "txtAnno", QString::number(kYear));
        step("calendar: open the year", [&] { calendar.cmdApriClick(); });
        walkCard("calendar", calendar);
        step("calendar: save new card (duplicate)", [&] {
            calendar.imgDuplicaClick();
            calendar.imgSalvaClick();
        });
        calendar.hide();
    }
    {
        TfrmPartenzeImm listing(ctx);
        step("departure listing: open window", [&] { listing.show(); });
        step("departure listing: every departure", [&] { listing.imgTutteClick(); });
        listing.hide();
    }
    printReport();
    std::filesystem::remove_all(folder);
    return 0;
}
