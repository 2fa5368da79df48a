// Value, Dict and Array: the conversions the game's decimal texts rely on, key order, and the
// sharing and copying of dictionaries.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "engine/core/Value.h"

using engine::Array;
using engine::Dict;
using engine::RefPtr;
using engine::Value;

namespace {

// Checks Value, Dict and Array by building them in memory and reading them back through their
// accessors, with no files or game objects involved. The Value tests go from text to numbers and
// back, using this helper to print an int the way the C library does. The Dict tests follow key
// order and lookups through sets, replacements and removals, then contrast copying a Value, which
// shares its dictionary, with deepCopy, which does not. The Array test finishes with edits at and
// beyond the ends.
std::string percentI(int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%i", v);
    return buf;
}

TEST(ValueTest, DecimalTextsMadeWithPercentIReadBack) {
    // The two int limits guard the edges: INT_MIN prints as eleven characters, and its magnitude
    // does not fit an int, so a reader that negates at the end would overflow.
    for (int v : {0, 7, -42, 1001, 99999, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(v);
        Value text(percentI(v));
        EXPECT_EQ(text.asInt(), v);
        EXPECT_EQ(text.asInt64(), v);
        EXPECT_EQ(Value(v).asString(), percentI(v));
    }
}

TEST(ValueTest, TextsReadLikeTheCLibrary) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Each row is one text and its three readings, which are made independently. " 1e2" is 1 as an
    // int, because integer reading stops at the "e", but 100 as a double. "0.5" is 0 as an int yet
    // true as a bool, so the bool cannot be derived from the int. "true" and "YES" are true
    // although both their numbers are 0.
    const Case cases[] = {
        {"12abc", 12, 12.0, true}, {" 7", 7, 7.0, true},     {"\t-3", -3, -3.0, true}, {"+5", 5, 5.0, true},
        {"x", 0, 0.0, false},      {"", 0, 0.0, false},      {"3.9", 3, 3.9, true},    {"2.5x", 2, 2.5, true},
        {"0", 0, 0.0, false},      {"0.5", 0, 0.5, true},    {"true", 0, 0.0, true},   {"YES", 0, 0.0, true},
        {"false", 0, 0.0, false},  {" 1e2", 1, 100.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Value v(c.text);
        EXPECT_EQ(v.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(v.asDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(v.asFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(v.asBool(), c.asBool);
    }
}

TEST(ValueTest, NonTextLeavesAndContainersConvert) {
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_EQ(Value(true).asString(), "true");
    // Conversion cuts toward zero rather than rounding down: 2.9 gives 2 and -2.9 gives -2, where
    // a floor would give -3.
    EXPECT_EQ(Value(2.9).asInt(), 2);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    // 5000000000 does not fit in 32 bits, so this fails if the value passes through an int on the
    // way.
    EXPECT_EQ(Value(int64_t{5000000000}).asInt64(), 5000000000);
    EXPECT_TRUE(Value(3).asBool());
    for (const Value& v : {Value(), Value(Dict::create()), Value(Array::create())}) {
        EXPECT_EQ(v.asInt(), 0);
        EXPECT_EQ(v.asDouble(), 0.0);
        EXPECT_FALSE(v.asBool());
        EXPECT_EQ(v.asString(), "");
    }
    // Asking for the wrong container type answers a null pointer, not an empty container, so
    // callers have to check it.
    EXPECT_EQ(Value("1").asDict(), nullptr);
    EXPECT_EQ(Value(Dict::create()).asArray(), nullptr);
}

TEST(DictTest, KeepsInsertionOrderThroughReplaceAndRemove) {
    auto d = Dict::create();
    // The keys go in neither sorted nor reversed, so a container that sorts them would be noticed.
    for (const char* k : {"c", "a", "d", "b"}) d->set(k, Value(k));
    d->set("a", Value("replaced"));
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"c", "a", "d", "b"}));
    EXPECT_EQ(d->stringFor("a"), "replaced");

    EXPECT_TRUE(d->remove("a"));
    // The result tells whether something was removed, so the second removal of the same key
    // answers false.
    EXPECT_FALSE(d->remove("a"));
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"c", "d", "b"}));
    // Lookups after a removal must still land on the right entries.
    EXPECT_EQ(d->stringFor("c"), "c");
    EXPECT_EQ(d->stringFor("d"), "d");
    EXPECT_EQ(d->stringFor("b"), "b");
    // An absent key has two answers: find gives a null pointer, while get gives a null Value that
    // can be read at once.
    EXPECT_EQ(d->find("a"), nullptr);
    EXPECT_TRUE(d->get("a").isNull());

    // A key set again after its removal counts as new and goes to the end, while "b", which is
    // still present, keeps its place.
    d->set("a", Value("back"));
    d->set("b", Value("b2"));
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"c", "d", "b", "a"}));
    std::vector<std::string> iterated;
    for (const auto& [k, v] : *d) iterated.push_back(k + "=" + v.asString());
    EXPECT_EQ(iterated, (std::vector<std::string>{"c=c", "d=d", "b=b2", "a=back"}));
}

TEST(DictTest, LargeDictionariesFindEveryKeyThroughSetsRemovesAndCopies) {
    // Small and large dictionaries are searched differently; both must agree with a plain model
    // of ordered pairs, however they were filled.
    for (size_t n : {5u, 9u, 40u, 600u}) {
        for (bool reserved : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (reserved ? " reserved" : ""));
            auto d = Dict::create();
            if (reserved) d->reserve(n);
            EXPECT_TRUE(d->empty());
            std::vector<std::pair<std::string, std::string>> model;
            // 7919 shares no factor with any of the four sizes, so the keys are all different and
            // just come in another order. For n = 5 the suffixes run 0, 4, 3, 2, 1.
            for (size_t i = 0; i < n; ++i) {
                // Scrambled order, and keys that share long prefixes.
                std::string key = "map_1_chessboard_" + std::to_string((i * 7919) % n);
                d->set(key, Value(std::to_string(i)));
                model.emplace_back(key, std::to_string(i));
            }
            for (size_t i = 0; i < n; i += 3) {
                d->set(model[i].first, Value("again"));
                model[i].second = "again";
            }
            for (size_t i = 1; i < n; i += 4) EXPECT_TRUE(d->remove(model[i].first));
            std::vector<std::pair<std::string, std::string>> kept;
            // The survivors are copied to a second list instead of being erased from the model, so
            // the model's indexes still name the removed keys for the checks below. With n = 5
            // only index 1 goes, leaving four pairs plus "late".
            for (size_t i = 0; i < n; ++i)
                if (i % 4 != 1) kept.push_back(model[i]);
            d->set("late", Value("last"));
            kept.emplace_back("late", "last");

            for (RefPtr<Dict> each : {RefPtr<Dict>(d), d->deepCopy()}) {
                // The size has to match before the loop, which indexes kept by the dictionary's
                // own iteration count.
                ASSERT_EQ(each->size(), kept.size());
                size_t i = 0;
                for (const auto& [k, v] : *each) {
                    EXPECT_EQ(k, kept[i].first);
                    EXPECT_EQ(v.asString(), kept[i].second);
                    ++i;
                }
                for (const auto& [k, v] : kept) EXPECT_EQ(each->stringFor(k), v) << k;
                for (size_t j = 1; j < n; j += 4) EXPECT_EQ(each->find(model[j].first), nullptr);
                // The prefix common to the generated keys was never a key itself, so a search that
                // compares only part of a key fails here.
                EXPECT_EQ(each->find("map_1_chessboard_"), nullptr);
            }
        }
    }
}

TEST(DictTest, CopiesOfAValueShareTheDictionary) {
    // The profile and the board screen hold the same per-map dictionary.
    auto map = Dict::create();
    Value inProfile(map);
    Value onBoard = inProfile;
    onBoard.asDict()->set("unlock", Value("1"));
    EXPECT_EQ(inProfile.asDict()->stringFor("unlock"), "1");
    EXPECT_EQ(inProfile.dictRef(), map);
}

TEST(DictTest, DeepCopyIsIndependentAtEveryLevel) {
    auto inner = Dict::create();
    inner->set("{0,0}", Value("1001"));
    auto list = Array::create();
    list->push(Value("8"));
    auto root = Dict::create();
    root->set("chessboard", Value(inner));
    root->set("store", Value(list));
    root->set("score", Value("10"));

    RefPtr<Dict> copy = root->deepCopy();
    // Equality goes by content: the two roots are separate objects and still compare equal.
    EXPECT_TRUE(Value(copy) == Value(root));

    // The originals change at three levels, in a nested dictionary, a nested array and the root,
    // so a copy that shares any of them shows the new value.
    inner->set("{0,0}", Value("0"));
    list->setAt(0, Value("7"));
    root->set("score", Value("20"));
    EXPECT_EQ(copy->dictFor("chessboard")->stringFor("{0,0}"), "1001");
    EXPECT_EQ(copy->arrayFor("store")->at(0).asString(), "8");
    EXPECT_EQ(copy->stringFor("score"), "10");
    EXPECT_NE(copy->dictFor("chessboard"), inner.get());
    EXPECT_FALSE(Value(copy) == Value(root));
}

TEST(ArrayTest, EditsStayInRangeAndOutOfRangeIsHarmless) {
    auto a = Array::create();
    a->push(Value("a"));
    a->push(Value("c"));
    a->insert(1, Value("b"));
    a->insert(99, Value("d"));  // past the end appends
    a->removeAt(99);
    a->setAt(99, Value("x"));
    ASSERT_EQ(a->size(), 4u);
    EXPECT_EQ(a->at(0).asString() + a->at(1).asString() + a->at(2).asString() + a->at(3).asString(), "abcd");
    // Index 4 is one past the last of four elements, the nearest index that must answer a null
    // Value.
    EXPECT_TRUE(a->at(4).isNull());
    // "abcd" loses its first and last elements and becomes "bc".
    a->removeAt(0);
    a->removeLast();
    EXPECT_EQ(a->size(), 2u);
    EXPECT_EQ(a->at(0).asString(), "b");
}

}  // namespace
