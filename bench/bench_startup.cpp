// Start-up of the program against a bare Qt Widgets program showing one dialog with the same
// caption, each started as a process of its own, several times in turn. Measured: the time
// from starting the process to the first painting of the password window (of the dialog), and
// the resident memory once the main window is painted (once the dialog is painted). The
// medians and their ratios are printed at the end, also against the same dialog holding a
// prompt and a field: any window with text pays for loading the fonts, the bare dialog never
// does. Run it under the offscreen platform or Xvfb.
#include "access/TfrmPassword.h"
#include "app/Startup.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr const char* kCaption = "Tramonda - Autenticazione";
int reportFd = -1; // the pipe to the measuring parent, in a child

long residentKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

void report(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(reportFd, text.data(), text.size()) < 0)
        std::_Exit(2);
}

// The user's right password, as soon as the run waits for input (its event loop runs).
void acceptOnceRunning(TfrmPassword* password) {
    QTimer::singleShot(1, password, [password] {
        if (QThread::currentThread()->loopLevel() > 0)
            emit password->passwordAccepted();
        else
            acceptOnceRunning(password);
    });
}

// In the child: tells the parent when the first window is painted and, once the last window
// is painted, how much memory is resident; then ends the process at once.
class Watcher : public QObject {
public:
    Watcher(const char* first, const char* last) : first_(first), last_(last) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QByteArray name = watched->objectName().toLatin1();
        if (!firstSeen_ && name == first_) {
            firstSeen_ = true;
            report("visible");
            if (auto* password = qobject_cast<TfrmPassword*>(watched))
                acceptOnceRunning(password);
        }
        if (firstSeen_ && name == last_) {
            QTimer::singleShot(0, [] {
                report("rss " + std::to_string(residentKb()));
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QByteArray first_;
    QByteArray last_;
    bool firstSeen_ = false;
};

const char* watchFirst = nullptr;
const char* watchLast = nullptr;

void installWatcher() {
    ::alarm(60); // a child that never reports ends
    if (watchFirst)
        qApp->installEventFilter(new Watcher(watchFirst, watchLast));
}
Q_COREAPP_STARTUP_FUNCTION(installWatcher)

// withText: a prompt and a field, so that the fonts are loaded as for any window with text;
// the dialog alone draws nothing but its caption, which the window manager draws.
int runBare(int argc, char** argv, bool withText) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("bare"));
    dialog.setWindowTitle(QString::fromLatin1(kCaption));
    if (withText) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Digitare la password di accesso:")));
        layout->addWidget(new QLineEdit);
    }
    dialog.show();
    return app.exec();
}

struct Sample {
    double ms = 0;
    long kb = 0;
};

// Starts this program as a child in the given role and reads its two reports.
Sample measure(const char* self, const char* role) {
    int fds[2];
    if (::pipe(fds) != 0)
        std::exit(1);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::execl(self, self, role, fd.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    Sample s;
    std::string text;
    char buf[256];
    ssize_t got;
    while ((got = ::read(fds[0], buf, sizeof buf)) > 0) {
        if (s.ms == 0 && std::string(buf, std::size_t(got)).find("visible") != std::string::npos)
            s.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        text.append(buf, std::size_t(got));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto at = text.find("rss ");
    if (at == std::string::npos || s.ms == 0) {
        std::fprintf(stderr, "%s: no report (status %d)\n", role, status);
        std::exit(1);
    }
    s.kb = std::strtol(text.c_str() + at + 4, nullptr, 10);
    return s;
}

template <class T> T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        reportFd = std::atoi(argv[2]);
        int childArgc = 1;
        if (std::strncmp(argv[1], "bare", 4) == 0) {
            watchFirst = watchLast = "bare";
            return runBare(childArgc, argv, std::strcmp(argv[1], "bare-text") == 0);
        }
        watchFirst = "TfrmPassword";
        watchLast = "TfrmViaggi";
        return startup::run(childArgc, argv);
    }
    setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen",
           1);
    std::vector<double> bareMs, textMs, appMs;
    std::vector<long> bareKb, textKb, appKb;
    for (int i = 0; i < kRuns; ++i) {
        const Sample b = measure(argv[0], "bare");
        const Sample t = measure(argv[0], "bare-text");
        const Sample a = measure(argv[0], "app");
        bareMs.push_back(b.ms);
        bareKb.push_back(b.kb);
        textMs.push_back(t.ms);
        textKb.push_back(t.kb);
        appMs.push_back(a.ms);
        appKb.push_back(a.kb);
        std::printf(
            "run %d: bare %.1f ms %ld kB, with text %.1f ms %ld kB, program %.1f ms %ld kB\n",
            i + 1, b.ms, b.kb, t.ms, t.kb, a.ms, a.kb);
    }
    const double bm = median(bareMs), tm = median(textMs), am = median(appMs);
    const long bk = median(bareKb), tk = median(textKb), ak = median(appKb);
    std::printf("\nmedians of %d runs: bare dialog %.1f ms %ld kB, with text %.1f ms %ld kB, "
                "program %.1f ms %ld kB\n",
                kRuns, bm, bk, tm, tk, am, ak);
    std::printf("ratio start-up to the password window   %5.2fx  (goal at most 1.3x)\n", am / bm);
    std::printf("ratio resident memory at the main window %5.2fx  (goal at most 1.5x)\n",
                double(ak) / double(bk));
    std::printf("against the dialog with text: start-up %.2fx, memory %.2fx\n", am / tm,
                double(ak) / double(tk));
    return 0;
}
