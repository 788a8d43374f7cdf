#include "TestDoubles.h"

#include <QDialog>
#include <QTest>

RecordingMessages::~RecordingMessages() {
    if (!answers_.empty())
        QTest::qFail("a scripted answer was never asked for", __FILE__, __LINE__);
}

void RecordingMessages::show(const QString& text) { messages_.push_back({RecordedMessage::Plain, {}, text}); }

bool RecordingMessages::confirm(const QString& title, const QString& text) {
    messages_.push_back({RecordedMessage::Question, title, text});
    if (answers_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void RecordingMessages::reportError(const QString& text) {
    messages_.push_back({RecordedMessage::Error, {}, text});
}

QStringList RecordingMessages::texts() const {
    QStringList list;
    for (const auto& m : messages_)
        list << m.text;
    return list;
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    if (!paths_.empty())
        QTest::qFail("a scripted file choice was never used", __FILE__, __LINE__);
}

QString ScriptedFileDialogs::openFile(QWidget*, const QString& caption, const QString&) {
    if (paths_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted file dialog: ") + caption), __FILE__, __LINE__);
        return {};
    }
    QString p = paths_.front();
    paths_.pop_front();
    return p;
}

bool RecordingShell::open(const QString& target, const QString& verb) {
    calls_.push_back({target, verb});
    return result_;
}

RecordingModalDialogs::~RecordingModalDialogs() {
    if (!scripts_.empty())
        QTest::qFail("a scripted dialog was never shown", __FILE__, __LINE__);
}

int RecordingModalDialogs::run(QDialog& dialog) {
    shown_ << dialog.objectName();
    if (scripts_.empty())
        return QDialog::Rejected;
    Script s = std::move(scripts_.front());
    scripts_.pop_front();
    return s(dialog);
}

TestApp::TestApp(QDate today, std::unique_ptr<FileSystem> fileSystem) {
    Services s;
    s.fileSystem = std::move(fileSystem);
    auto messages = std::make_unique<RecordingMessages>();
    auto dialogs = std::make_unique<ScriptedFileDialogs>();
    auto shell = std::make_unique<RecordingShell>();
    auto clock = std::make_unique<FixedClock>(today);
    auto modal = std::make_unique<RecordingModalDialogs>();
    auto sound = std::make_unique<RecordingSound>();
    modal_ = modal.get();
    sound_ = sound.get();
    messages_ = messages.get();
    fileDialogs_ = dialogs.get();
    shell_ = shell.get();
    clock_ = clock.get();
    s.messages = std::move(messages);
    s.fileDialogs = std::move(dialogs);
    s.shell = std::move(shell);
    s.clock = std::move(clock);
    s.modal = std::move(modal);
    s.sound = std::move(sound);
    context_ = std::make_unique<AppContext>(dir_.path(), std::move(s));
}
