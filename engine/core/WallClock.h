#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock;

// A calendar date and time of day on the player's local clock.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "YYYY-MM-DDTHH:MM:SS"; nothing when the text is not such a moment.
    [[nodiscard]] static std::optional<LocalDateTime> Parse(std::string_view text);
    [[nodiscard]] std::string ToString() const;
    // Days since 1970-01-01 of the calendar date, for counting days and midnights.
    [[nodiscard]] int64_t DayNumber() const;
    // 0 is Sunday.
    [[nodiscard]] int DayOfWeek() const;
    [[nodiscard]] static LocalDateTime FromSecondsSinceEpoch(int64_t seconds);
    [[nodiscard]] int64_t SecondsSinceEpoch() const;
    bool operator==(const LocalDateTime&) const = default;
};

// The wall clock service: the real system clock by default; once set (tests, the automation
// protocol) it runs on from the set moment with the frames' real time.
class WallClock {
public:
    explicit WallClock(const Clock& frameClock);

    [[nodiscard]] LocalDateTime LocalNow() const;
    [[nodiscard]] int64_t UtcSeconds() const;
    [[nodiscard]] int UtcOffsetSeconds() const { return utcOffset; }
    void SetLocal(const LocalDateTime& local);
    void SetUtcOffset(int seconds) { utcOffset = seconds; }

private:
    [[nodiscard]] double UtcNow() const;

    const Clock& frameClock;
    int utcOffset = 0;
    std::optional<double> setUtc;
    double setAtRealTime = 0;
};

} // namespace engine
