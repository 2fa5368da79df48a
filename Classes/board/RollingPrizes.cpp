/*
 * Turns a prize file into a checked list of wheel sectors and finds the sector for a given
 * rotation. load() reads the file and passes its root to fromDict(), which checks the entries in
 * key order and gives up at the first bad one, leaving no prizes and a message in `error`. pick()
 * relies on what those checks ensure: the bounds rise strictly and end at 360.
 */
#include "Classes/board/RollingPrizes.h"

#include <charconv>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"

namespace {

/// A whole number written as an integer or as decimal text; false for anything else.
bool wholeNumber(const engine::Value& v, int& out) {
    if (v.type() == engine::Value::Type::kInteger) {
        int64_t n = v.asInt64();
        // Checked in 64 bits before the cast, so a number too large for int is refused and not cut
        // down.
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!v.isString()) return false;
    std::string s = v.asString();
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The whole text has to be used up: "45" passes, while "45a" stops early and is refused.
    return ec == std::errc() && p == end && !s.empty();
}

}  // namespace

RollingPrizes RollingPrizes::load(const std::string& fileName, const engine::Dict* items) {
    engine::PlistResult r = engine::readPlistFile(engine::FileUtils::fullPath(fileName));
    if (!r.ok()) {
        RollingPrizes t;
        t.error = r.error.find(fileName) == std::string::npos ? fileName + ": " + r.error : r.error;
        return t;
    }
    return fromDict(r.root.asDict(), fileName, items);
}

RollingPrizes RollingPrizes::fromDict(const engine::Dict* root, const std::string& fileName,
                                      const engine::Dict* items) {
    RollingPrizes t;
    // Every refused entry leaves through here. Clearing the prizes drops the entries already
    // accepted, so a caller never sees half a table.
    auto fail = [&](const std::string& entry, const std::string& why) {
        t.prizes.clear();
        t.error = fileName + ": entry " + entry + ": " + why;
        return t;
    };
    if (!root) {
        t.error = fileName + ": not a dictionary of prizes";
        return t;
    }
    if (root->size() == 0) {
        t.error = fileName + ": no prizes";
        return t;
    }
    int last = 0;
    // Keys are counted, not listed, so a gap shows up: with keys "0", "1" and "3" the size is 3
    // and entry 2 is reported missing.
    for (size_t k = 0; k < root->size(); ++k) {
        std::string key = std::to_string(k);
        const engine::Dict* e = root->dictFor(key);
        if (!e) return fail(key, "missing or not a dictionary");
        RollingPrize p;
        if (!wholeNumber(e->get("range"), p.range)) return fail(key, "\"range\" is not a whole number");
        // `last` starts at 0, so the first bound must be at least 1, and two equal bounds are
        // refused because the second sector would have no width.
        if (p.range <= last) return fail(key, "\"range\" " + std::to_string(p.range) + " does not rise");
        if (p.range > 360) return fail(key, "\"range\" " + std::to_string(p.range) + " is past 360");
        last = p.range;
        int type = 0;
        // The result is ignored on purpose: when the value is neither an integer nor text, `type`
        // stays 0 and the entry is read as a currency prize.
        wholeNumber(e->get("type"), type);
        std::string id = e->stringFor("ID");
        if (type == 1) {
            p.isItem = true;
            if (!wholeNumber(e->get("ID"), p.item) || !items || !items->dictFor(id))
                return fail(key, "\"ID\" '" + id + "' names no item");
        } else {
            if (id != "gold" && id != "move")
                return fail(key, "\"ID\" '" + id + "' is neither gold nor move");
            p.currency = id;
            if (!wholeNumber(e->get("num"), p.amount) || p.amount < 0)
                return fail(key, "\"num\" is not an amount");
        }
        t.prizes.push_back(std::move(p));
    }
    // pick() searches for a value of at most 360, so a last bound of 360 means that some sector
    // always matches.
    if (last != 360) return fail(std::to_string(root->size() - 1), "the last \"range\" is not 360");
    return t;
}

RollingPrizes::Pick RollingPrizes::pick(float rotation) const {
    Pick out;
    int n = static_cast<int>(prizes.size());
    if (n == 0) return out;
    // Half a sector in whole degrees, taking the sectors as equally wide. With 8 sectors (bounds
    // 45, 90, ... 360) it is 22. A rotation of 730.9 becomes 730, then r = 10 and a = 32, so
    // sector 0 is picked and the target is 45 - 44 = 1.
    int h = 180 / n;
    // Truncated to whole degrees first, then brought into one turn.
    long whole = static_cast<long>(std::trunc(static_cast<double>(rotation)));
    // The remainder of a negative number is negative in C++, so a turn is added before the second
    // remainder: -10 becomes 350.
    int r = static_cast<int>(((whole % 360) + 360) % 360);
    int a = r + h;
    // Past the top the search starts over at sector 0: with 8 sectors, 350 + 22 = 372 becomes 12.
    // Exactly 360 is kept and belongs to the last sector.
    if (a > 360) a -= 360;
    out.restAngle = r;
    for (int i = 0; i < n; ++i) {
        if (prizes[static_cast<size_t>(i)].range >= a) {
            out.index = i;
            out.targetAngle = prizes[static_cast<size_t>(i)].range - 2 * h;
            break;
        }
    }
    return out;
}
