#pragma once
/// The random service. Game code draws every random number here, never from `rand` or
/// `arc4random` directly, so that `--seed` and tests can replay a run exactly.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A uniformly distributed unsigned 32-bit number.
    virtual uint32_t next32() = 0;
};

/// The system's `arc4random`.
class SystemRandom : public RandomSource {
public:
    uint32_t next32() override;
};

/// A deterministic generator (PCG32) for `--seed`.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed);
    uint32_t next32() override;

private:
    uint64_t _state;
    uint64_t _inc;
};

/// Hands out a fixed list of numbers in order, then repeats the last one (tests).
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> values) : _values(std::move(values)) {}
    uint32_t next32() override;
    size_t drawn() const { return _drawn; }

private:
    std::vector<uint32_t> _values;
    size_t _drawn = 0;
};

/// The rules' stream: every draw that decides what happens in a game (the next item's odds, the
/// cats' moves, start boards, wheel and dial prizes, the goddess's answers). A seeded game replays
/// exactly because nothing else draws from it.
namespace Random {
/// A fresh 32-bit number from the current source.
uint32_t next32();
/// `next32() % range`; 0 when range is 0.
uint32_t below(uint32_t range);
/// Replaces the source; returns the previous one so a test can restore it.
std::unique_ptr<RandomSource> setSource(std::unique_ptr<RandomSource> source);
}  // namespace Random

/// The presentation stream: draws that only change what is seen or heard and are driven by the
/// clock rather than by a turn (the cloud, sound-name stems, particles, the cats' idle animations,
/// villagers, the hint line). Drawing here never moves the rules' stream.
namespace LookRandom {
uint32_t next32();
/// `next32() % range`; 0 when range is 0.
uint32_t below(uint32_t range);
/// Replaces the source; returns the previous one so a test can restore it.
std::unique_ptr<RandomSource> setSource(std::unique_ptr<RandomSource> source);
}  // namespace LookRandom

}  // namespace engine
