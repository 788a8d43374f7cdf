#pragma once
// Services for benchmarks that drive windows: nothing waits for a person.
#include "platform/AppContext.h"

#include <QDate>
#include <QTime>
#include <cstdio>

namespace bench {

// Every question answered yes; messages counted, errors printed.
class SilentMessages : public Messages {
public:
    void show(const QString&) override { ++shown; }
    bool confirm(const QString&, const QString&) override { return true; }
    Answer ask(const QString&, const QString&) override { return Answer::Yes; }
    void reportError(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    int shown = 0;
};

// The desktop opens everything at once.
class NoShell : public Shell {
public:
    bool open(const QString&, const QString&) override { return true; }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDate today) : today_(today) {}
    QDate today() const override { return today_; }
    QTime currentTime() const override { return QTime(9, 0); }

private:
    QDate today_;
};

} // namespace bench
