/*
 * Converts between calendar dates and seconds, and tells the current wall time. Dates go through a
 * day number counted from 1970-01-01, with no time zone involved; WallClock adds the UTC offset
 * itself. Once SetLocal has been called, the time comes from the frame clock instead of the system
 * clock.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Howard Hinnant's days-from-civil and civil-from-days algorithms.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // January and February count as months of the previous year, so a leap day falls at the year's
    // end and doesn't shift later months.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months run from March here, so mp 10 and 11 are January and February and belong to the next
    // calendar year.
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

int SystemUtcOffset()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

} // namespace

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text)
{
    LocalDateTime t;
    char tail = 0;
    std::string s(text);
    // A complete text yields 6 fields; anything after the seconds fills tail and makes it 7. The
    // length check rejects shortened fields such as a one-digit month.
    int n = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
        &t.second, &tail);
    if (n != 6 || s.size() != 19)
        return std::nullopt;
    // %2d also reads a sign, as in "-1", hence the lower bounds on the time.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59
        || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    // Round-trip through the day number rejects dates like February 30th.
    if (FromSecondsSinceEpoch(t.SecondsSinceEpoch()) != t)
        return std::nullopt;
    return t;
}

std::string LocalDateTime::ToString() const
{
    char buffer[32];
    std::snprintf(
        buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

int64_t LocalDateTime::DayNumber() const
{
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int LocalDateTime::DayOfWeek() const
{
    int64_t z = DayNumber();
    // Day 0 was a Thursday, which is 4. The double modulo keeps earlier days in range: z = -1
    // gives 6, then 10 % 7 = 3, Wednesday.
    return static_cast<int>(((z % 7 + 7) % 7 + 4) % 7);
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(int64_t seconds)
{
    // Rounds down, so rest is never negative: -1 gives day -1 and rest 86399, which is
    // 1969-12-31T23:59:59.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t rest = seconds - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int64_t LocalDateTime::SecondsSinceEpoch() const
{
    return DayNumber() * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

WallClock::WallClock(const Clock& frameClock)
    : frameClock(frameClock)
    , utcOffset(SystemUtcOffset())
{
}

double WallClock::UtcNow() const
{
    if (setUtc)
        return *setUtc + (frameClock.RealTime() - setAtRealTime);
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::UtcSeconds() const
{
    // Plain truncation would round times before 1970 up: -0.5 must become -1, not 0.
    return static_cast<int64_t>(std::floor(UtcNow()));
}

LocalDateTime WallClock::LocalNow() const
{
    return LocalDateTime::FromSecondsSinceEpoch(UtcSeconds() + utcOffset);
}

void WallClock::SetLocal(const LocalDateTime& local)
{
    // Stored as UTC with the present offset: 12:00 at offset 3600 is kept as 11:00. A later
    // SetUtcOffset therefore shifts the local time shown.
    setUtc = static_cast<double>(local.SecondsSinceEpoch() - utcOffset);
    setAtRealTime = frameClock.RealTime();
}

} // namespace engine
