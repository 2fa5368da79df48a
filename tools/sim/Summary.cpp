// The simulator's figures and their three forms.
#include "Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "Classes/board/GameScene.h"

namespace {

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Pads by display columns, not bytes, so the table stays aligned when a name is in UTF-8. Three
// Chinese characters are 9 bytes but 6 columns, so a width of 25 adds 19 spaces. Text wider than
// `width` is returned whole, never cut.
std::string padded(const std::string& text, size_t width, bool right = false) {
    // Level names are Chinese: count characters, each shown two columns wide.
    size_t columns = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character whose lead byte was already counted.
        if ((c & 0xC0) == 0x80) continue;
        // Lead bytes from 0xE0 up begin three- and four-byte characters, taken as double width;
        // ASCII and two-byte letters take one column.
        columns += c >= 0xE0 ? 2 : 1;
    }
    // The comparison comes first because the subtraction is unsigned and would wrap to a huge
    // fill.
    std::string fill(columns < width ? width - columns : 0, ' ');
    return right ? fill + text : text + fill;
}

// Working byte by byte is enough for UTF-8 names: neither a quote nor a backslash can occur inside
// a multibyte character.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Writes one member without a comma or line end; the caller adds the separators, so the last
// member gets no trailing comma.
void quartileJson(std::ostream& out, const char* name, const Quartiles& q) {
    out << "  " << jsonString(name) << ": {\"min\": " << fixed(q.min, 1) << ", \"q1\": " << fixed(q.q1, 1)
        << ", \"median\": " << fixed(q.median, 1) << ", \"q3\": " << fixed(q.q3, 1)
        << ", \"max\": " << fixed(q.max, 1) << ", \"mean\": " << fixed(q.mean, 1) << "}";
}

}  // namespace

// Takes its own copy because it sorts the values. An empty list gives all zeros.
Quartiles quartilesOf(std::vector<double> v) {
    Quartiles q;
    if (v.empty()) return q;
    std::sort(v.begin(), v.end());
    // The rank is a fraction of the last index. For 10, 20, 30, 40 the first quartile is at 0.25 *
    // 3 = 0.75, giving 10 + 10 * 0.75 = 17.5, and the median at 1.5, giving 25.
    auto at = [&](double f) {
        double pos = f * static_cast<double>(v.size() - 1);
        size_t lo = static_cast<size_t>(std::floor(pos));
        // With a single value both ends are index 0, so the read stays inside the list.
        size_t hi = std::min(lo + 1, v.size() - 1);
        return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
    };
    q.min = v.front();
    q.max = v.back();
    q.q1 = at(0.25);
    q.median = at(0.5);
    q.q3 = at(0.75);
    q.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    return q;
}

SimSummary summarize(int map, StrategyKind strategy, int jobs, double seconds,
                     const std::vector<GameResult>& results) {
    SimSummary s;
    s.map = map;
    s.strategy = strategy;
    s.games = static_cast<int>(results.size());
    s.jobs = jobs;
    s.seconds = seconds;
    std::vector<double> scores, turns, coins;
    for (const GameResult& r : results) {
        s.turns += r.turns;
        // A level outside 0..11 is counted at the nearest end, which keeps the index inside the
        // array.
        ++s.levels[static_cast<size_t>(std::clamp(r.level, 0, 11))];
        // Indexed by the enum's own order: map ended, turn limit, stuck. The table and the JSON
        // label these slots by position, so reordering GameEnd means changing both.
        ++s.ends[static_cast<size_t>(r.end)];
        scores.push_back(r.score);
        turns.push_back(r.turns);
        coins.push_back(r.coins);
    }
    s.score = quartilesOf(scores);
    s.turnsPerGame = quartilesOf(turns);
    s.coins = quartilesOf(coins);
    return s;
}

void writeTable(std::ostream& out, const SimSummary& s) {
    out << "map " << s.map << ", " << strategyName(s.strategy) << ", " << s.games << " games\n\n";
    out << "  settlement level reached      games      share   at least\n";
    // Games that reached the current level or a higher one. With 10 games, 2 at level 0 and 3 at
    // level 1, the last column reads 100%, 80%, 50%.
    int atLeast = s.games;
    for (int level = 0; level <= 11; ++level) {
        int n = s.levels[static_cast<size_t>(level)];
        double share = s.games ? 100.0 * n / s.games : 0;
        double up = s.games ? 100.0 * atLeast / s.games : 0;
        out << "  " << padded(std::to_string(level), 3) << padded(GameScene::levelName(level), 25)
            << padded(std::to_string(n), 8, true) << padded(fixed(share, 1) + "%", 11, true)
            << padded(fixed(up, 1) + "%", 11, true) << "\n";
        // Subtracted after the row is written, so a level's own games count in its "at least"
        // share.
        atLeast -= n;
    }
    // `digits` applies to the five ranked figures; the mean keeps one decimal.
    auto row = [&](const char* name, const Quartiles& q, int digits) {
        out << "  " << padded(name, 14) << padded(fixed(q.min, digits), 11, true)
            << padded(fixed(q.q1, digits), 11, true) << padded(fixed(q.median, digits), 11, true)
            << padded(fixed(q.q3, digits), 11, true) << padded(fixed(q.max, digits), 11, true)
            << padded(fixed(q.mean, 1), 12, true) << "\n";
    };
    out << "\n                        min         q1     median         q3        max        mean\n";
    row("final score", s.score, 0);
    row("turns", s.turnsPerGame, 0);
    row("results coins", s.coins, 0);
    out << "\n  ended " << s.ends[0] << ", turn limit " << s.ends[1] << ", stuck " << s.ends[2] << "\n";
    out << "  " << s.turns << " turns in " << fixed(s.seconds, 2) << " s on " << s.jobs
        << " jobs: " << fixed(s.turnsPerSecond(), 0) << " turns/s, " << fixed(s.turnsPerSecondPerCore(), 0)
        << " turns/s per core\n";
}

void writeCsv(std::ostream& out, const SimSummary& s, const std::vector<GameResult>& results,
              const std::vector<uint64_t>& seeds) {
    out << "game,seed,map,strategy,turns,score,level,level_name,coins,end\n";
    // Results and seeds are matched by index, so both must be in game order. The seed, map and
    // strategy, with the run's turn limit, are what it takes to replay a row's game.
    for (size_t i = 0; i < results.size(); ++i) {
        const GameResult& r = results[i];
        out << i << "," << (i < seeds.size() ? seeds[i] : 0) << "," << s.map << ","
            << strategyName(s.strategy) << "," << r.turns << "," << r.score << "," << r.level << ","
            << GameScene::levelName(r.level) << "," << r.coins << "," << gameEndName(r.end) << "\n";
    }
}

void writeJson(std::ostream& out, const SimSummary& s) {
    out << "{\n  \"map\": " << s.map << ",\n  \"strategy\": " << jsonString(strategyName(s.strategy))
        << ",\n  \"games\": " << s.games << ",\n  \"jobs\": " << s.jobs << ",\n  \"turns\": " << s.turns
        << ",\n  \"seconds\": " << fixed(s.seconds, 3)
        << ",\n  \"turns_per_second\": " << fixed(s.turnsPerSecond(), 1)
        << ",\n  \"turns_per_second_per_core\": " << fixed(s.turnsPerSecondPerCore(), 1)
        << ",\n  \"levels\": {";
    for (int level = 0; level <= 11; ++level)
        out << (level ? ", " : "") << jsonString(GameScene::levelName(level)) << ": "
            << s.levels[static_cast<size_t>(level)];
    out << "},\n  \"ends\": {\"ended\": " << s.ends[0] << ", \"turn-limit\": " << s.ends[1]
        << ", \"stuck\": " << s.ends[2] << "},\n";
    quartileJson(out, "score", s.score);
    out << ",\n";
    quartileJson(out, "turns_per_game", s.turnsPerGame);
    out << ",\n";
    quartileJson(out, "coins", s.coins);
    out << "\n}\n";
}
