#pragma once
// Strict doubles of the platform services. A question nobody scripted fails the test,
// and so does a scripted answer left unused when the double is destroyed.
#include "platform/AppContext.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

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
    QString openFile(QWidget* parent, const QString& caption, const QString& filter) override;
    // The next dialog returns this path (empty: the user cancels).
    void choose(const QString& path) { paths_.push_back(path); }

private:
    std::deque<QString> paths_;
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
    explicit FixedClock(QDate d) : today_(d) {}
    QDate today() const override { return today_; }
    void set(QDate d) { today_ = d; }

private:
    QDate today_;
};

// A fresh program folder, a fixed "today" and the doubles, wired into one context.
class TestApp {
public:
    // fileSystem: what the record archives go through; empty: the real one.
    explicit TestApp(QDate today = QDate(2024, 3, 7),
                     std::unique_ptr<FileSystem> fileSystem = nullptr);

    AppContext& context() { return *context_; }
    RecordingMessages& messages() { return *messages_; }
    ScriptedFileDialogs& fileDialogs() { return *fileDialogs_; }
    RecordingShell& shell() { return *shell_; }
    FixedClock& clock() { return *clock_; }
    RecordingModalDialogs& modal() { return *modal_; }
    RecordingSound& sound() { return *sound_; }
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString path(const QString& name) const { return folder() + name; }

private:
    QTemporaryDir dir_;
    RecordingMessages* messages_;
    ScriptedFileDialogs* fileDialogs_;
    RecordingShell* shell_;
    FixedClock* clock_;
    RecordingModalDialogs* modal_;
    RecordingSound* sound_;
    std::unique_ptr<AppContext> context_;
};
