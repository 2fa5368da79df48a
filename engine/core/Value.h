#pragma once
/// Plist-shaped data: a `Value` is null, a string, an integer, a real, a boolean, a `Dict` or an
/// `Array`. Dictionaries keep their keys in insertion (file) order. `Dict` and `Array` are
/// reference counted so that several owners can share and change one dictionary, as the game's
/// per-map dictionaries are shared between the profile and the board screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Dict;
class Array;

/// Containers stamp every change with a number no change anywhere in the process had before,
/// so that (container, revision) tells whether its contents are still those of an earlier
/// look, even when a later container takes the same address.
uint64_t nextRevision();

class Value {
public:
    enum class Type { kNull, kString, kInteger, kReal, kBool, kDict, kArray };

    Value() = default;
    Value(std::string s) : _v(std::move(s)) {}
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string_view s) : _v(std::string(s)) {}
    Value(int i) : _v(static_cast<int64_t>(i)) {}
    Value(int64_t i) : _v(i) {}
    Value(double d) : _v(d) {}
    Value(bool b) : _v(b) {}
    Value(RefPtr<Dict> d);
    Value(RefPtr<Array> a);

    Type type() const { return static_cast<Type>(_v.index()); }
    bool isNull() const { return type() == Type::kNull; }
    bool isString() const { return type() == Type::kString; }
    bool isDict() const { return type() == Type::kDict; }
    bool isArray() const { return type() == Type::kArray; }

    /// Leaf conversions. Strings convert like the C library does (`atoi`, `atof`: leading blanks,
    /// longest numeric prefix, 0 when none), except that `asInt` of a text out of int's range
    /// gives the nearer bound (`decimalInt`); "true"/"yes"/non-zero numbers are true.
    /// Containers and null give 0, false, empty text.
    std::string asString() const;
    /// The text itself when the value is a string, without a copy; null for other kinds.
    const std::string* stringIf() const { return std::get_if<std::string>(&_v); }
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;

    /// The container, or null when the value is not one. Not owned by the caller.
    Dict* asDict() const;
    Array* asArray() const;
    RefPtr<Dict> dictRef() const;
    RefPtr<Array> arrayRef() const;

    bool operator==(const Value& o) const;

private:
    std::variant<std::monostate, std::string, int64_t, double, bool, RefPtr<Dict>, RefPtr<Array>> _v;
};

/// A string-keyed dictionary that keeps its keys in insertion order. A small dictionary is
/// searched in order; a larger one keeps a flat hash index of its entries.
class Dict : public Ref {
public:
    static RefPtr<Dict> create() { return makeRef<Dict>(); }

    /// Sets or replaces key; a new key goes to the end of the order.
    void set(const std::string& key, Value v);
    /// Makes room for `n` entries in all, so that filling a dictionary of known size moves
    /// nothing. Changes no entry.
    void reserve(size_t n);
    /// The value under key, or null when absent. The pointer is valid until the next change.
    const Value* find(std::string_view key) const;
    /// The value under key, or a null value.
    const Value& get(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    bool remove(std::string_view key);
    void clear();

    /// Convenience reads with the leaf conversions of `Value`.
    std::string stringFor(std::string_view key) const { return get(key).asString(); }
    int intFor(std::string_view key) const { return get(key).asInt(); }
    Dict* dictFor(std::string_view key) const { return get(key).asDict(); }
    Array* arrayFor(std::string_view key) const { return get(key).asArray(); }

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    std::vector<std::string> keys() const;

    using Item = std::pair<std::string, Value>;
    std::vector<Item>::const_iterator begin() const { return _items.begin(); }
    std::vector<Item>::const_iterator end() const { return _items.end(); }

    /// A deep copy: nested dictionaries and arrays are copied too.
    RefPtr<Dict> deepCopy() const;

    /// Changes with every change of this dictionary's own entries (not of nested containers).
    uint64_t revision() const { return _revision; }

private:
    /// One place of the open-addressing index: entry number + 1 (0: free) and the key's hash.
    struct Slot {
        uint32_t entry = 0;
        uint32_t hash = 0;
    };
    /// The entry number of key, or `size()` when absent; `hash` gets the key's hash when the
    /// index was searched.
    size_t position(std::string_view key, uint32_t* hash) const;
    /// Indexes entry `i`, whose key hashes to `h` (the index has room).
    void addSlot(size_t i, uint32_t h);
    /// Remakes the index for `n` entries in all, or drops it when a scan is as quick.
    void rebuildIndex(size_t n);

    uint64_t _revision = nextRevision();
    std::vector<Item> _items;
    std::vector<Slot> _index;  ///< empty: entries are searched in order
};

/// An ordered array of values.
class Array : public Ref {
public:
    static RefPtr<Array> create() { return makeRef<Array>(); }

    void push(Value v) {
        _revision = nextRevision();
        _items.push_back(std::move(v));
    }
    void insert(size_t at, Value v);
    void removeAt(size_t at);
    void removeLast() {
        _revision = nextRevision();
        if (!_items.empty()) _items.pop_back();
    }
    void clear() {
        _revision = nextRevision();
        _items.clear();
    }
    /// Null value when out of range.
    const Value& at(size_t i) const;
    void setAt(size_t i, Value v);
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    std::vector<Value>::const_iterator begin() const { return _items.begin(); }
    std::vector<Value>::const_iterator end() const { return _items.end(); }

    RefPtr<Array> deepCopy() const;

    /// Changes with every change of this array's own entries (not of nested containers).
    uint64_t revision() const { return _revision; }

private:
    uint64_t _revision = nextRevision();
    std::vector<Value> _items;
};

/// A decimal text read like `atoi` (leading blanks, a sign, the digits at the front; 0 when
/// there are none), but a number beyond int's range gives the nearer bound instead of wrapping.
int decimalInt(const std::string& text);

}  // namespace engine
