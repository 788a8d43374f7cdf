/*
 * Implements strict test doubles. Each one records its calls and hands out the answers a test
 * queued, first in, first out. An unscripted question, or a queued answer still unused when the
 * double is destroyed, fails the running test through QTest::qFail. The one exception is the modal
 * dialog double, which treats an unscripted dialog as rejected. RecordingPrinter keeps one
 * open-document flag, and every drawing call is checked against it. TestApp builds every double,
 * keeps raw pointers to them for the tests, and moves their ownership into one AppContext.
 */
#include "TestDoubles.h"

#include <QDialog>
#include <QTest>

// Any answer left over here means the code asked fewer questions than the test expected.
RecordingMessages::~RecordingMessages() {
    if (!answers_.empty())
        QTest::qFail("a scripted answer was never asked for", __FILE__, __LINE__);
}

void RecordingMessages::show(const QString& text) {
    messages_.push_back({RecordedMessage::Plain, {}, text});
}

// The question is recorded before the script is checked, so an unscripted question still shows in
// all() and texts(). It then counts as a "no".
bool RecordingMessages::confirm(const QString& title, const QString& text) {
    messages_.push_back({RecordedMessage::Question, title, text});
    if (answers_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__,
                     __LINE__);
        return false;
    }
    // Answers are used in the order they were queued. After answer(true) and answer(false), the
    // first confirm gets yes and the second gets no.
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

QString ScriptedFileDialogs::openFile(QWidget*, const QString& caption, const QString&,
                                      const QString& folder) {
    // The folder is recorded even when no path is scripted, so folders() has one entry for each
    // dialog opened.
    folders_.push_back(folder);
    if (paths_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted file dialog: ") + caption), __FILE__,
                     __LINE__);
        return {};
    }
    QString p = paths_.front();
    paths_.pop_front();
    return p;
}

QString ScriptedFileDialogs::saveFile(QWidget* parent, const QString& caption,
                                      const QString& filter, const QString& suggested) {
    // A save dialog uses the same queue as open dialogs. Its suggested path is stored in
    // folders().
    return openFile(parent, caption, filter, suggested);
}

bool RecordingShell::open(const QString& target, const QString& verb) {
    calls_.push_back({target, verb});
    // Every call gets the same result, true unless setResult changed it.
    return result_;
}

RecordingModalDialogs::~RecordingModalDialogs() {
    if (!scripts_.empty())
        QTest::qFail("a scripted dialog was never shown", __FILE__, __LINE__);
}

int RecordingModalDialogs::run(QDialog& dialog) {
    shown_ << dialog.objectName();
    // An unscripted dialog is not a failure here. It returns Rejected, as if the user closed it.
    if (scripts_.empty())
        return QDialog::Rejected;
    // The script is taken off the queue before it runs, so a dialog the script itself opens gets
    // the next script.
    Script s = std::move(scripts_.front());
    scripts_.pop_front();
    return s(dialog);
}

RecordingPrinter::~RecordingPrinter() {
    if (open_)
        QTest::qFail("a printout was begun and never ended", __FILE__, __LINE__);
}

bool RecordingPrinter::beginDocument(const QString& title) {
    // A refused document changes nothing else. The count and the drawings of the previous document
    // stay readable.
    if (refuseNext_) {
        refuseNext_ = false;
        return false;
    }
    if (open_)
        QTest::qFail("a printout was begun inside another", __FILE__, __LINE__);
    open_ = true;
    title_ = title;
    ++documents_;
    // Pages count from 1, and each newPage adds one. The lists are cleared so the accessors
    // describe only the last document. Colour, orientation and font are not reset, so settings
    // made before beginDocument carry over.
    pages_ = 1;
    texts_.clear();
    metric_ = false;
    rectangles_.clear();
    pictures_.clear();
    return true;
}

void RecordingPrinter::endDocument() {
    if (!open_)
        QTest::qFail("a printout was ended and never begun", __FILE__, __LINE__);
    open_ = false;
}

void RecordingPrinter::newPage() {
    if (!open_)
        QTest::qFail("a page outside a printout", __FILE__, __LINE__);
    ++pages_;
}

void RecordingPrinter::text(int x, int y, const QString& text) {
    if (!open_)
        QTest::qFail("text outside a printout", __FILE__, __LINE__);
    // The current font is copied with each text, so a later setFont does not change earlier
    // records.
    texts_.push_back({pages_, x, y, text, font_});
}

void RecordingPrinter::rectangle(QPoint from, QPoint to) {
    if (!open_)
        QTest::qFail("a rectangle outside a printout", __FILE__, __LINE__);
    rectangles_.push_back({pages_, from, to});
}

void RecordingPrinter::picture(QPoint from, QPoint to, const QImage& image) {
    if (!open_)
        QTest::qFail("a picture outside a printout", __FILE__, __LINE__);
    pictures_.push_back({pages_, from, to, image});
}

QStringList RecordingPrinter::lines() const {
    QStringList out;
    for (const Text& t : texts_)
        out << t.text;
    return out;
}

TestApp::TestApp(QDate today, Printing printing) : TestApp(today, nullptr, printing) {}

TestApp::TestApp(QDate today, std::unique_ptr<FileSystem> fileSystem, Printing printing) {
    Services s;
    s.fileSystem = std::move(fileSystem);
    auto messages = std::make_unique<RecordingMessages>();
    auto dialogs = std::make_unique<ScriptedFileDialogs>();
    auto shell = std::make_unique<RecordingShell>();
    auto clock = std::make_unique<FixedClock>(today);
    auto modal = std::make_unique<RecordingModalDialogs>();
    auto sound = std::make_unique<RecordingSound>();
    // The raw pointers must be taken before the unique_ptrs are moved into Services, because the
    // locals are empty afterwards.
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
    if (printing == Printing::Pdf) {
        // messages_ and shell_ are used because the locals have already been moved. printer_ stays
        // null on this branch, and printer() would dereference it.
        s.printer = std::make_unique<QtPrinter>(*messages_, *shell_, documents_.path(),
                                                QtPrinter::Target::Pdf);
    } else {
        auto printer = std::make_unique<RecordingPrinter>();
        printer_ = printer.get();
        s.printer = std::move(printer);
    }
    s.documentFolder = documents_.path();
    // The context is built last, from the program folder and the filled Services. dir_ and
    // documents_ are declared before context_, so they are created before it and destroyed after
    // it.
    context_ = std::make_unique<AppContext>(dir_.path(), std::move(s));
}
