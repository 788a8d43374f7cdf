#pragma once
// Strict doubles of the platform services. A question nobody scripted fails the test,
// and so does a scripted answer left unused when the double is destroyed.
#include "platform/AppContext.h"

#include <QDate>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A window's control by its name; the test stops when there is none.
template <class T = QWidget> T* control(const QObject& window, const char* name) {
    T* w = window.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

struct RecordedMessage {
    enum Kind { Plain, Question, Error } kind;
    QString title;
    QString text;
};

class RecordingMessages : public Messages {
public:
    ~RecordingMessages() override;
    void show(const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    void reportError(const QString& text) override;

    void answer(bool yes) { answers_.push_back(yes); }
    const std::vector<RecordedMessage>& all() const { return messages_; }
    QStringList texts() const;
    // The text of the last message, or empty.
    QString last() const { return messages_.empty() ? QString() : messages_.back().text; }
    void clear() { messages_.clear(); }

private:
    std::vector<RecordedMessage> messages_;
    std::deque<bool> answers_;
};

class ScriptedFileDialogs : public FileDialogs {
public:
    ~ScriptedFileDialogs() override;
    QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& folder = QString()) override;
    // Scripted like openFile; the suggested path goes where the folders go.
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& suggested) override;
    // The next dialog returns this path (empty: the user cancels).
    void choose(const QString& path) { paths_.push_back(path); }
    // The folder each dialog was asked to open in (the suggested path of a save dialog).
    const std::vector<QString>& folders() const { return folders_; }

private:
    std::deque<QString> paths_;
    std::vector<QString> folders_;
};

class RecordingShell : public Shell {
public:
    struct Call {
        QString target;
        QString verb;
    };
    bool open(const QString& target, const QString& verb) override;
    void setResult(bool ok) { result_ = ok; }
    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
    bool result_ = true;
};

// Modal dialogs are never exec()ed in tests: each run is recorded and, when the test
// scripted one, handed to a function that plays the user and returns the result code.
class RecordingModalDialogs : public ModalDialogs {
public:
    using Script = std::function<int(QDialog&)>;
    ~RecordingModalDialogs() override;
    int run(QDialog& dialog) override;
    void script(Script s) { scripts_.push_back(std::move(s)); }
    // objectName of every dialog run, in order.
    const QStringList& shown() const { return shown_; }

private:
    QStringList shown_;
    std::deque<Script> scripts_;
};

// Counts the waves played; nothing is heard.
class RecordingSound : public Sound {
public:
    void play(const QString& resource) override { played_ << resource; }
    const QStringList& played() const { return played_; }
    int count() const { return int(played_.size()); }

private:
    QStringList played_;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDate d, QTime t = QTime(10, 30, 15)) : today_(d), time_(t) {}
    QDate today() const override { return today_; }
    QTime currentTime() const override { return time_; }
    void set(QDate d) { today_ = d; }

private:
    QDate today_;
    QTime time_;
};

// Records what a printout draws, page by page, at the resolution the layouts are designed for
// (600 pixels per inch). A document begun and never ended fails the test.
class RecordingPrinter : public Printer {
public:
    struct Text {
        int page; // 1-based
        int x;
        int y;
        QString text;
        Font font;
    };
    struct Rectangle {
        int page;
        QPoint from;
        QPoint to;
    };
    struct Picture {
        int page;
        QPoint from;
        QPoint to;
        QImage image;
    };
    ~RecordingPrinter() override;

    void setColour(bool colour) override { colour_ = colour; }
    void setOrientation(Orientation orientation) override { orientation_ = orientation; }
    bool beginDocument(const QString& title) override;
    void endDocument() override;
    void newPage() override;
    void setFont(const Font& font) override { font_ = font; }
    int fontHeight() const override {
        return metric_ && font_.height > 0 ? font_.height : qRound(font_.pointSize * 600 / 72.0);
    }
    int pageHeight() const override { return pageHeight_; }
    void text(int x, int y, const QString& text) override;
    void useMetricPage() override { metric_ = true; }
    void rectangle(QPoint from, QPoint to) override;
    void picture(QPoint from, QPoint to, const QImage& image) override;

    void setPageHeight(int pixels) { pageHeight_ = pixels; }
    // The next document is refused, as a printer that is off.
    void refuseNext() { refuseNext_ = true; }

    // What the last document requested and drew.
    bool colour() const { return colour_; }
    Orientation orientation() const { return orientation_; }
    QString title() const { return title_; }
    int documents() const { return documents_; }
    int pages() const { return pages_; }
    const std::vector<Text>& texts() const { return texts_; }
    QStringList lines() const;
    bool metric() const { return metric_; }
    const std::vector<Rectangle>& rectangles() const { return rectangles_; }
    const std::vector<Picture>& pictures() const { return pictures_; }

private:
    bool colour_ = false;
    Orientation orientation_ = Orientation::Portrait;
    Font font_;
    int pageHeight_ = 4760; // A4 landscape at 600 dpi, less the margins
    bool refuseNext_ = false;
    bool open_ = false;
    QString title_;
    int documents_ = 0;
    int pages_ = 0;
    std::vector<Text> texts_;
    bool metric_ = false;
    std::vector<Rectangle> rectangles_;
    std::vector<Picture> pictures_;
};

// A fresh program folder, a fixed "today" and the doubles, wired into one context.
// Documents (exports, printouts) go into a folder of the test's own.
class TestApp {
public:
    // Recorded: the printouts are recorded by RecordingPrinter. Pdf: the real printing service
    // writes them as PDF files into documentFolder() and opens them through the shell double.
    enum class Printing { Recorded, Pdf };
    explicit TestApp(QDate today = QDate(2024, 3, 7), Printing printing = Printing::Recorded);
    // fileSystem: what the record archives go through.
    TestApp(QDate today, std::unique_ptr<FileSystem> fileSystem,
            Printing printing = Printing::Recorded);

    AppContext& context() { return *context_; }
    RecordingMessages& messages() { return *messages_; }
    ScriptedFileDialogs& fileDialogs() { return *fileDialogs_; }
    RecordingShell& shell() { return *shell_; }
    FixedClock& clock() { return *clock_; }
    RecordingModalDialogs& modal() { return *modal_; }
    RecordingSound& sound() { return *sound_; }
    // Only with Printing::Recorded.
    RecordingPrinter& printer() { return *printer_; }
    QString documentFolder() const { return documents_.path(); }
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString path(const QString& name) const { return folder() + name; }

private:
    QTemporaryDir dir_;
    QTemporaryDir documents_;
    RecordingMessages* messages_;
    ScriptedFileDialogs* fileDialogs_;
    RecordingShell* shell_;
    FixedClock* clock_;
    RecordingModalDialogs* modal_;
    RecordingSound* sound_;
    RecordingPrinter* printer_ = nullptr;
    std::unique_ptr<AppContext> context_;
};
