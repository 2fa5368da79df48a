#include "engine/core/Value.h"

#include <strings.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>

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
    switch (type()) {
        case Type::kString:
            return std::get<std::string>(_v);
        case Type::kInteger:
            return std::to_string(std::get<int64_t>(_v));
        case Type::kReal: {
            char buf[64];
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
    if (type() != o.type()) return false;
    switch (type()) {
        case Type::kDict: {
            const Dict* a = asDict();
            const Dict* b = o.asDict();
            if (a->size() != b->size()) return false;
            for (const auto& [k, v] : *a) {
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
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Dict::set(const std::string& key, Value v) {
    _revision = nextRevision();
    auto it = _index.find(key);
    if (it != _index.end()) {
        _items[it->second].second = std::move(v);
        return;
    }
    _index.emplace(key, _items.size());
    _items.emplace_back(key, std::move(v));
}

const Value* Dict::find(const std::string& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_items[it->second].second;
}

const Value& Dict::get(const std::string& key) const {
    const Value* v = find(key);
    return v ? *v : nullValue();
}

bool Dict::remove(const std::string& key) {
    _revision = nextRevision();
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    size_t at = it->second;
    _items.erase(_items.begin() + static_cast<ptrdiff_t>(at));
    _index.erase(it);
    for (auto& [k, i] : _index)
        if (i > at) --i;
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
    for (const auto& [k, v] : _items) d->set(k, deepCopyValue(v));
    return d;
}

void Array::insert(size_t at, Value v) {
    _revision = nextRevision();
    if (at > _items.size()) at = _items.size();
    _items.insert(_items.begin() + static_cast<ptrdiff_t>(at), std::move(v));
}

void Array::removeAt(size_t at) {
    _revision = nextRevision();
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
