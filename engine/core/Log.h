#pragma once
/// The log: one printf-style line per call, delivered to the current sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one formatted line (no trailing newline needed) to the log sink.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Where log lines go. Until a sink is set, lines go nowhere (and are not formatted).
using LogSink = std::function<void(std::string_view line)>;

/// Replaces the sink; returns the previous one so a test can restore it.
LogSink setLogSink(LogSink sink);

/// Captures log lines for the lifetime of the object (tests assert on them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(std::string_view text) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    LogSink _previous;
};

}  // namespace engine
