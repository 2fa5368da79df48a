/*
 * Checks the static helpers of WhyClass that turn points and numbers into text and back, search by
 * regex, scale layout positions and read integers from a dictionary. Input that cannot be read
 * gives zeros or an empty result, not an error. Only the layout test changes shared state, the
 * visible size, and it puts that back at its end.
 */
#include <gtest/gtest.h>

#include "Classes/ui/WhyClass.h"
#include "engine/runtime/Director.h"

using engine::Point;

TEST(WhyClass, TextForms) {
    struct Case {
        Point p;
        const char* text;
    };
    for (const Case& c : {Case{{0, 5}, "{0,5}"}, Case{{2.5f, 1}, "{2.5,1}"}, Case{{3, 4}, "{3,4}"},
                          Case{{-1, -1}, "{-1,-1}"}}) {
        EXPECT_EQ(WhyClass::pointToStringFunc(c.p), c.text);
    }
    EXPECT_EQ(WhyClass::stringWithIntFunc(7), "7");
    EXPECT_EQ(WhyClass::stringWithIntFunc(-12), "-12");
    EXPECT_EQ(WhyClass::stringWithIntFunc(0), "0");
}

TEST(WhyClass, PointParsingTakesTheLongestFirstGroup) {
    struct Case {
        const char* text;
        Point p;
    };
    // In "{1,2,3}" the first group takes as much as it can, "1,2", which reads as 1, and leaves 3
    // for the second.
    for (const Case& c :
         {Case{"{3,4}", {3, 4}}, Case{"{1,2,3}", {1, 3}}, Case{"{2.5,1}", {2.5f, 1}},
          Case{"x{ 7,8}y", {7, 8}}, Case{"{a,b}", {0, 0}}, Case{"no braces", {0, 0}}, Case{"", {0, 0}}}) {
        EXPECT_EQ(WhyClass::stringToPointFunc(c.text), c.p) << c.text;
    }
}

TEST(WhyClass, RegexSearchHandsBackWholeMatchAndGroupsSafely) {
    // A group that took no part in the match is an empty text, not a missing entry.
    EXPECT_EQ(WhyClass::regexSearch("ab", "(x)?b"), (std::vector<std::string>{"b", ""}));
    EXPECT_TRUE(WhyClass::regexSearch("abc", "(").empty()) << "a pattern that does not compile";
    EXPECT_TRUE(WhyClass::regexSearch("abc", "z").empty()) << "no match";
    // More groups than are kept: the whole match and the first nine, nothing read past them.
    auto many = WhyClass::regexSearch("abcdefghijkl", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)");
    // The pattern has eleven groups; the whole match and nine of them make ten entries, so "j" and
    // "k" are dropped.
    ASSERT_EQ(many.size(), 10u);
    EXPECT_EQ(many[0], "abcdefghijk");
    EXPECT_EQ(many[9], "i");
}

TEST(WhyClass, LayoutScalingFollowsTheVisibleHeight) {
    auto& d = engine::Director::shared();
    d.setVisibleSize({480, 720});
    EXPECT_EQ(WhyClass::whypFunc(160, 240), Point(240, 360));
    d.setVisibleSize({480, 854});
    // x grows by 480 / 320 = 1.5 whatever the height, while y follows it: 240 * 854 / 480 = 427.
    EXPECT_EQ(WhyClass::whypFunc(160, 240), Point(240, 427));
    EXPECT_EQ(WhyClass::whypFunc(58, 368), Point(87, 654.7333374f));
    d.setVisibleSize({480, 720});
}

TEST(WhyClass, IntFromDict) {
    auto d = engine::Dict::create();
    d->set("n", "12");
    d->set("bad", "x1");
    d->set("int", 5);
    EXPECT_EQ(WhyClass::intFromDictFunc(d.get(), "n"), 12);
    // Text that is no number reads as 0, just like a missing key, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(WhyClass::intFromDictFunc(d.get(), "bad"), 0);
    EXPECT_EQ(WhyClass::intFromDictFunc(d.get(), "int"), 5);
    EXPECT_EQ(WhyClass::intFromDictFunc(d.get(), "missing"), 0);
    EXPECT_EQ(WhyClass::intFromDictFunc(nullptr, "n"), 0);
}
