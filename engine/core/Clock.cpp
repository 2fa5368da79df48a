/*
 * Answers time queries from one replaceable source, kept in a function-local static that starts as
 * the system clock; swapping it redirects later calls.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

int64_t SystemClock::now() { return static_cast<int64_t>(std::time(nullptr)); }

long SystemClock::timezoneSeconds() {
    // tzset() is what fills in the C library's timezone variable, so it has to run first.
    tzset();
    return timezone;
}

namespace Clock {
namespace {
std::unique_ptr<ClockSource>& current() {
    static std::unique_ptr<ClockSource> s = std::make_unique<SystemClock>();
    return s;
}
}  // namespace

int64_t now() { return current()->now(); }
long timezoneSeconds() { return current()->timezoneSeconds(); }

void advance(double seconds) {
    if (auto* m = dynamic_cast<ManualClock*>(current().get())) m->advance(seconds);
}

std::unique_ptr<ClockSource> setSource(std::unique_ptr<ClockSource> source) {
    auto previous = std::move(current());
    // A null source brings the system clock back, so current() is never left empty.
    current() = source ? std::move(source) : std::make_unique<SystemClock>();
    return previous;
}
}  // namespace Clock

}  // namespace engine
