#pragma once
// Operating-system services that the package uses besides the drawing engine:
// the clock, the keyboard buffer and the tune player. Scripted sessions use
// virtual implementations so that no test waits.

#include <deque>
#include <optional>
#include <string>

namespace quelmar {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() = 0;
    // Seconds since midnight, with fractions.
    virtual double timeOfDay() = 0;
    // Lets the given time pass; a virtual clock advances at once.
    virtual void wait(double seconds) = 0;
};

// The keyboard buffer: a key is one character, or for an extended key a zero
// byte followed by its scan code.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    std::optional<std::string> read();
    void push(const std::string& key) { buffer.push_back(key); }
    std::size_t waiting() const { return buffer.size(); }
    // Blocks until a key is in the buffer.
    virtual void waitForKey() = 0;

private:
    std::deque<std::string> buffer;
};

class TunePlayer {
public:
    virtual ~TunePlayer() = default;
    virtual void play(const std::string& tune) = 0;
};

class SilentTunePlayer : public TunePlayer {
public:
    void play(const std::string&) override {}
};

// The machine's clock.
class SystemClock : public Clock {
public:
    CalendarDate today() override;
    double timeOfDay() override;
    void wait(double seconds) override;
};

// A clock that starts at a given moment and advances only when waited on.
class VirtualClock : public Clock {
public:
    VirtualClock(CalendarDate startDate, double secondsSinceMidnight)
        : date(startDate), seconds(secondsSinceMidnight) {}
    CalendarDate today() override { return date; }
    double timeOfDay() override { return seconds; }
    void wait(double delta) override;

private:
    CalendarDate date;
    double seconds;
};

// The platform's clock texts: "hh:mm:ss" and "mm-dd-yyyy".
std::string timeText(double secondsSinceMidnight);
std::string dateText(const CalendarDate& date);

} // namespace quelmar
