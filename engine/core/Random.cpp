/*
 * Serves random numbers from two separate holders, one for the rules and one for presentation. The
 * free functions reach their current source through slot(), so swapping or drawing from one stream
 * leaves the other's sequence alone. setSource() passes the old source back to the caller, who
 * then owns it.
 */
#include "engine/core/Random.h"

#include <stdlib.h>

namespace engine {

uint32_t SystemRandom::next32() { return arc4random(); }

// The increment must be odd for the generator to reach its full period, hence the low bit set.
SeededRandom::SeededRandom(uint64_t seed) : _state(0), _inc((seed << 1u) | 1u) {
    next32();
    _state += 0x853c49e6748fea9bULL ^ seed;
    next32();
}

uint32_t SeededRandom::next32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

uint32_t ScriptedRandom::next32() {
    // With {5, 7} three draws give 5, 7, 7 and drawn() is 3; an empty list gives 0 and counts
    // nothing.
    if (_values.empty()) return 0;
    size_t i = _drawn < _values.size() ? _drawn : _values.size() - 1;
    ++_drawn;
    return _values[i];
}

namespace {
// One holder per stream; an empty slot falls back to the system source.
std::unique_ptr<RandomSource>& slot(int stream) {
    static std::unique_ptr<RandomSource> s[2] = {std::make_unique<SystemRandom>(),
                                                 std::make_unique<SystemRandom>()};
    return s[stream];
}

std::unique_ptr<RandomSource> replace(int stream, std::unique_ptr<RandomSource> source) {
    auto previous = std::move(slot(stream));
    slot(stream) = source ? std::move(source) : std::make_unique<SystemRandom>();
    return previous;
}
}  // namespace

namespace Random {
uint32_t next32() { return slot(0)->next32(); }
// A zero range draws nothing, while a range of 1 still uses up a number.
uint32_t below(uint32_t range) { return range == 0 ? 0 : next32() % range; }
std::unique_ptr<RandomSource> setSource(std::unique_ptr<RandomSource> source) {
    return replace(0, std::move(source));
}
}  // namespace Random

namespace LookRandom {
uint32_t next32() { return slot(1)->next32(); }
uint32_t below(uint32_t range) { return range == 0 ? 0 : next32() % range; }
std::unique_ptr<RandomSource> setSource(std::unique_ptr<RandomSource> source) {
    return replace(1, std::move(source));
}
}  // namespace LookRandom

}  // namespace engine
