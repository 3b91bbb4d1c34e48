#pragma once
// The local wall clock (date and time of day). A seam: the real clock for the game, a
// fixed clock that tests and the headless run move by hand.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tovaro::Engine {

// A broken-down local date-time.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    auto operator<=>(const LocalDateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    static std::optional<LocalDateTime> Parse(std::string_view text);
    // Seconds since 1970-01-01 00:00:00 of the same (local) calendar; differences are exact.
    std::int64_t ToSerialSeconds() const;
    static LocalDateTime FromSerialSeconds(std::int64_t seconds);
    LocalDateTime AddSeconds(std::int64_t s) const { return FromSerialSeconds(ToSerialSeconds() + s); }
    bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    int DayOfYear() const;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual LocalDateTime Now() const = 0;
};

class SystemClock final : public IClock {
public:
    LocalDateTime Now() const override;
};

class FixedClock final : public IClock {
public:
    explicit FixedClock(LocalDateTime t = {2024, 1, 1, 12, 0, 0}) : m_Now(t) {}
    LocalDateTime Now() const override { return m_Now; }
    void Set(LocalDateTime t) { m_Now = t; }
    void Advance(std::int64_t seconds) { m_Now = m_Now.AddSeconds(seconds); }

private:
    LocalDateTime m_Now;
};

// The process-wide clock used by game code; the real clock unless replaced.
struct LocalClock {
    static IClock& Get();
    static void Set(std::shared_ptr<IClock> clock); // nullptr restores the real clock
    static LocalDateTime Now() { return Get().Now(); }
};

} // namespace Tovaro::Engine
