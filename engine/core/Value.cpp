/*
 * Implements the conversions, comparison and copying of plist-shaped values, and the two
 * containers that hold them. A dictionary's entries live in one vector in insertion order; beyond
 * a few entries, a hash index of entry numbers is kept beside it, and lookups and changes by key
 * go through position(). The index must match the vector after every change, so whatever moves
 * entries has to rebuild it. Containers nest through Value, which makes equality and deep copies
 * recursive. Mutators take a new revision before they touch the contents.
 */
#include "engine/core/Value.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace engine {

int decimalInt(const std::string& text) {
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll saturates at its own bounds, so any length of digits lands on the right side.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

Value::Value(RefPtr<Dict> d) : _v(std::move(d)) {}
Value::Value(RefPtr<Array> a) : _v(std::move(a)) {}

std::string Value::asString() const {
    // type() is the variant's own index, so the std::get in each case matches the alternative held
    // and cannot throw.
    switch (type()) {
        case Type::kString:
            return std::get<std::string>(_v);
        case Type::kInteger:
            return std::to_string(std::get<int64_t>(_v));
        case Type::kReal: {
            char buf[64];
            // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06" and the text may
            // not convert back to the same number.
            std::snprintf(buf, sizeof buf, "%g", std::get<double>(_v));
            return buf;
        }
        case Type::kBool:
            return std::get<bool>(_v) ? "true" : "false";
        default:
            return {};
    }
}

int64_t Value::asInt64() const {
    switch (type()) {
        case Type::kString:
            return std::strtoll(std::get<std::string>(_v).c_str(), nullptr, 10);
        case Type::kInteger:
            return std::get<int64_t>(_v);
        case Type::kReal: {
            double d = std::get<double>(_v);
            // Converting a double outside int64's range is undefined, so such values give 0. The
            // negated form also catches NaN, for which both comparisons are false.
            if (!(d > -9.2e18 && d < 9.2e18)) return 0;
            return static_cast<int64_t>(d);
        }
        case Type::kBool:
            return std::get<bool>(_v) ? 1 : 0;
        default:
            return 0;
    }
}

int Value::asInt() const {
    if (type() == Type::kString) return decimalInt(std::get<std::string>(_v));
    int64_t v = asInt64();
    // Numbers keep their low 32 bits, unlike strings, which stop at the bound: the integer
    // 4294967297 gives 1, the string "4294967297" gives INT_MAX.
    if (v > INT32_MAX || v < INT32_MIN) return static_cast<int>(static_cast<uint32_t>(v));
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type()) {
        case Type::kString:
            return std::atof(std::get<std::string>(_v).c_str());
        case Type::kInteger:
            return static_cast<double>(std::get<int64_t>(_v));
        case Type::kReal:
            return std::get<double>(_v);
        case Type::kBool:
            return std::get<bool>(_v) ? 1.0 : 0.0;
        default:
            return 0.0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type()) {
        case Type::kString: {
            const std::string& s = std::get<std::string>(_v);
            if (strcasecmp(s.c_str(), "true") == 0 || strcasecmp(s.c_str(), "yes") == 0) return true;
            // Other text counts by its numeric prefix: "0.5" is true, "no" and "" are false.
            return std::atof(s.c_str()) != 0.0;
        }
        case Type::kInteger:
            return std::get<int64_t>(_v) != 0;
        case Type::kReal:
            return std::get<double>(_v) != 0.0;
        case Type::kBool:
            return std::get<bool>(_v);
        default:
            return false;
    }
}

Dict* Value::asDict() const { return isDict() ? std::get<RefPtr<Dict>>(_v).get() : nullptr; }
Array* Value::asArray() const { return isArray() ? std::get<RefPtr<Array>>(_v).get() : nullptr; }
RefPtr<Dict> Value::dictRef() const { return isDict() ? std::get<RefPtr<Dict>>(_v) : nullptr; }
RefPtr<Array> Value::arrayRef() const { return isArray() ? std::get<RefPtr<Array>>(_v) : nullptr; }

bool Value::operator==(const Value& o) const {
    // Kinds must match exactly: the integer 1 and the real 1.0 are not equal.
    if (type() != o.type()) return false;
    switch (type()) {
        case Type::kDict: {
            const Dict* a = asDict();
            const Dict* b = o.asDict();
            if (a->size() != b->size()) return false;
            for (const auto& [k, v] : *a) {
                // Looking up by key makes the order of entries irrelevant. As keys are unique and
                // the sizes are equal, checking one direction is enough.
                const Value* ov = b->find(k);
                if (!ov || !(*ov == v)) return false;
            }
            return true;
        }
        case Type::kArray: {
            const Array* a = asArray();
            const Array* b = o.asArray();
            if (a->size() != b->size()) return false;
            for (size_t i = 0; i < a->size(); ++i)
                if (!(a->at(i) == b->at(i))) return false;
            return true;
        }
        default:
            return _v == o._v;
    }
}

namespace {
const Value& nullValue() {
    // One shared null that lives as long as the process, so get() and at() can return a reference
    // even when there is no entry.
    static const Value v;
    return v;
}
Value deepCopyValue(const Value& v) {
    if (v.isDict()) return Value(v.asDict()->deepCopy());
    if (v.isArray()) return Value(v.asArray()->deepCopy());
    return v;
}
}  // namespace

uint64_t nextRevision() {
    static std::atomic<uint64_t> last{0};
    // The atomic add gives each caller a different number, starting at 1. Relaxed order is enough
    // because only uniqueness matters; the counter does not publish other data.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace {
/// Up to this many entries a dictionary is searched in order: comparing a few short keys is
/// quicker than hashing one.
constexpr size_t kScanned = 8;

uint32_t keyHash(std::string_view key) {
    // Folds the upper half into the lower, so that the 32 bits kept in a slot depend on the whole
    // hash.
    uint64_t h = std::hash<std::string_view>{}(key);
    return static_cast<uint32_t>(h ^ (h >> 32));
}
}  // namespace

size_t Dict::position(std::string_view key, uint32_t* hash) const {
    if (_index.empty()) {
        for (size_t i = 0; i < _items.size(); ++i)
            if (_items[i].first == key) return i;
        return _items.size();
    }
    uint32_t h = keyHash(key);
    if (hash) *hash = h;
    size_t mask = _index.size() - 1;
    // Linear probing: with 32 places, hash 33 starts at place 1, then tries 2, 3 and so on,
    // wrapping at the end. The mask needs a power-of-two size, and the loop ends only because the
    // index always has a free place.
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        const Slot& s = _index[at];
        if (s.entry == 0) return _items.size();
        // Comparing the stored hash first avoids most string comparisons; equal hashes still need
        // the key checked.
        if (s.hash == h && _items[s.entry - 1].first == key) return s.entry - 1;
    }
}

// Does not look for the key, so the entry must not be indexed already.
void Dict::addSlot(size_t i, uint32_t h) {
    size_t mask = _index.size() - 1;
    size_t at = h & mask;
    while (_index[at].entry != 0) at = (at + 1) & mask;
    _index[at] = {static_cast<uint32_t>(i + 1), h};
}

void Dict::rebuildIndex(size_t n) {
    std::vector<Slot> old;
    old.swap(_index);
    // The swap has already emptied the index, so returning here switches position() back to
    // scanning.
    if (n <= kScanned) return;
    // At most half full, so that a search ends after a step or two.
    size_t places = 16;
    while (places < 2 * n) places *= 2;
    _index.assign(places, Slot{});
    // Entries the old index held keep their hashes; the others are hashed now.
    std::vector<bool> placed(_items.size(), false);
    // Old slots are placed again under the new mask without rehashing. This holds only while entry
    // numbers are unchanged, which is why remove() clears the index first.
    for (const Slot& s : old)
        if (s.entry != 0 && s.entry <= _items.size()) {
            addSlot(s.entry - 1, s.hash);
            placed[s.entry - 1] = true;
        }
    for (size_t i = 0; i < _items.size(); ++i)
        if (!placed[i]) addSlot(i, keyHash(_items[i].first));
}

void Dict::reserve(size_t n) {
    _items.reserve(n);
    // Never shrinks: a request the present index can already hold at half full leaves it alone.
    if (n > kScanned && _index.size() < 2 * n) rebuildIndex(n);
}

void Dict::set(const std::string& key, Value v) {
    _revision = nextRevision();
    uint32_t h = 0;
    // h stays 0 when the entries were scanned; addSlot() below uses it only if an index existed,
    // and then position() has filled it.
    size_t at = position(key, &h);
    if (at < _items.size()) {
        _items[at].second = std::move(v);
        return;
    }
    _items.emplace_back(key, std::move(v));
    size_t n = _items.size();
    // Without reserve(), the ninth entry starts the index. One of 32 places is remade at the 17th
    // entry, since 2 * 17 exceeds 32. Sizing by the vector's capacity lets both grow together
    // instead of remaking the index at every insertion.
    if (_index.empty() ? n > kScanned : 2 * n > _index.size())
        rebuildIndex(std::max(n, _items.capacity()));
    else if (!_index.empty())
        addSlot(n - 1, h);
}

const Value* Dict::find(std::string_view key) const {
    size_t at = position(key, nullptr);
    return at < _items.size() ? &_items[at].second : nullptr;
}

const Value& Dict::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : nullValue();
}

bool Dict::remove(std::string_view key) {
    // The revision moves even when the key turns out to be absent.
    _revision = nextRevision();
    size_t at = position(key, nullptr);
    if (at == _items.size()) return false;
    _items.erase(_items.begin() + static_cast<ptrdiff_t>(at));
    // Entries after the removed one move up a place: the index is made anew.
    _index.clear();
    rebuildIndex(_items.size());
    return true;
}

void Dict::clear() {
    _revision = nextRevision();
    _items.clear();
    _index.clear();
}

std::vector<std::string> Dict::keys() const {
    std::vector<std::string> out;
    out.reserve(_items.size());
    for (const auto& [k, v] : _items) out.push_back(k);
    return out;
}

RefPtr<Dict> Dict::deepCopy() const {
    auto d = Dict::create();
    d->_items.reserve(_items.size());
    // The source's keys are already unique, so entries are appended without a lookup and indexed
    // in one go afterwards.
    for (const auto& [k, v] : _items) d->_items.emplace_back(k, deepCopyValue(v));
    d->rebuildIndex(_items.size());
    return d;
}

void Array::insert(size_t at, Value v) {
    _revision = nextRevision();
    // A position past the end appends.
    if (at > _items.size()) at = _items.size();
    _items.insert(_items.begin() + static_cast<ptrdiff_t>(at), std::move(v));
}

void Array::removeAt(size_t at) {
    _revision = nextRevision();
    // An index out of range removes nothing, though the revision has still moved.
    if (at < _items.size()) _items.erase(_items.begin() + static_cast<ptrdiff_t>(at));
}

const Value& Array::at(size_t i) const { return i < _items.size() ? _items[i] : nullValue(); }

void Array::setAt(size_t i, Value v) {
    _revision = nextRevision();
    if (i < _items.size()) _items[i] = std::move(v);
}

RefPtr<Array> Array::deepCopy() const {
    auto a = Array::create();
    for (const auto& v : _items) a->push(deepCopyValue(v));
    return a;
}

}  // namespace engine
