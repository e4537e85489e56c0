/*
 * Supplies the time, date and key buffer behind the service interfaces. SystemClock asks the
 * operating system and really sleeps, while VirtualClock holds its own date and seconds and moves
 * them only in wait(). Keyboard hands keys out in the order they were pushed. The text functions
 * format values from either clock.
 */
#include "runtime/services.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace quelmar {

namespace {
constexpr double secondsPerDay = 86400.0;

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}
} // namespace

std::optional<std::string> Keyboard::read() {
    // An empty buffer gives no value at once; blocking is left to waitForKey().
    if (buffer.empty()) {
        return std::nullopt;
    }
    std::string key = buffer.front();
    buffer.pop_front();
    return key;
}

CalendarDate SystemClock::today() {
    // std::tm counts years from 1900 and months from 0.
    const std::tm parts = localNow();
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

double SystemClock::timeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::tm parts = localNow();
    const double fraction =
        static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) /
        1000.0;
    return parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec + fraction;
}

void SystemClock::wait(double seconds) {
    if (seconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

void VirtualClock::wait(double delta) {
    seconds += delta;
    // Carries whole days into the date: at 86390 s, waiting 20 s gives 86410, so 10 s remain and
    // the day advances. The loop handles waits of several days.
    while (seconds >= secondsPerDay) {
        seconds -= secondsPerDay;
        if (++date.day > daysInMonth(date.year, date.month)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
}

std::string timeText(double secondsSinceMidnight) {
    // Rounds down, so 3661.9 prints as "01:01:01".
    const auto whole = static_cast<long>(std::floor(secondsSinceMidnight));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", whole / 3600 % 24, whole / 60 % 60,
                  whole % 60);
    return buffer;
}

std::string dateText(const CalendarDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", date.month, date.day, date.year);
    return buffer;
}

} // namespace quelmar
