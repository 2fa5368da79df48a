#pragma once
/// The wall-clock service: Unix time in whole seconds and the local time zone's offset.
/// Game code reads the time only here; `--clock` and tests substitute a controlled clock.
#include <cstdint>
#include <memory>

namespace engine {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    /// Seconds since the Unix epoch (UTC).
    virtual int64_t now() = 0;
    /// Seconds west of UTC, as the C library's `timezone` value (positive west of Greenwich).
    virtual long timezoneSeconds() = 0;
};

/// The system clock and the system's time zone.
class SystemClock : public ClockSource {
public:
    int64_t now() override;
    long timezoneSeconds() override;
};

/// A clock that starts at a given time and moves only when advanced (by game time in headless
/// runs, or by a test).
class ManualClock : public ClockSource {
public:
    explicit ManualClock(double start, long timezoneSeconds = 0) : _now(start), _tz(timezoneSeconds) {}
    int64_t now() override { return static_cast<int64_t>(_now); }
    long timezoneSeconds() override { return _tz; }
    void advance(double seconds) { _now += seconds; }
    void set(double t) { _now = t; }

private:
    double _now;
    long _tz;
};

namespace Clock {
int64_t now();
long timezoneSeconds();
/// Moves a manual clock by game time; does nothing for the system clock.
void advance(double seconds);
std::unique_ptr<ClockSource> setSource(std::unique_ptr<ClockSource> source);
}  // namespace Clock

}  // namespace engine
