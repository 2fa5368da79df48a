/*
 * Formats printf-style lines and hands them to one sink shared by the whole program. setLogSink()
 * swaps that sink and returns the old one, which lets LogCapture collect lines and put the earlier
 * sink back when it is destroyed.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
// Empty until a sink is set; lines are not even formatted then.
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void log(const char* fmt, ...) {
    if (!sink()) return;
    va_list ap;
    va_start(ap, fmt);
    char stackBuf[512];
    va_list copy;
    // Formatting uses up a va_list, so the first pass works on a copy and ap stays valid for a
    // second pass over a long line.
    va_copy(copy, ap);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, fmt, copy);
    va_end(copy);
    std::string line;
    if (n < 0) {
        line = fmt;
    } else if (static_cast<size_t>(n) < sizeof stackBuf) {
        line.assign(stackBuf, static_cast<size_t>(n));
    } else {
        // The returned length leaves out the terminator: 600 characters need 601 bytes, and the
        // last resize drops the extra one.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), fmt, ap);
        line.resize(static_cast<size_t>(n));
    }
    va_end(ap);
    sink()(line);
}

LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, and nested captures must end in reverse order because
    // each one restores the sink it found.
    _previous = setLogSink([this](std::string_view line) { _lines.emplace_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(_previous)); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : _lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
