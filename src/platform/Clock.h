/*
 * An abstract source of today's date and the time; SystemClock answers from the system clock
 * through Qt, and callers taking a Clock accept any other implementation.
 */
#pragma once
#include <QDate>
#include <QTime>

// Today's date and the time of day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QTime currentTime() const = 0;
};

class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    QTime currentTime() const override { return QTime::currentTime(); }
};
