// Session recording: the player's input becomes a script that replays it, and the state dump's
// JSON stays valid for any text the game holds.
#include <gtest/gtest.h>

#include "Json.h"
#include "Recorder.h"
#include "Script.h"
#include "TestSupport.h"

namespace {
using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

TEST(Recorder, WritesTapsDragsKeysAndTheWaitsBetween) {
    sdltest::TempDir dir;
    std::string path = dir.file("session.txt");
    {
        desktop::Recorder r(path);
        ASSERT_TRUE(r.isOpen());
        r.record({Kind::kTouchBegan, {100, 200}}, 1.0);
        r.record({Kind::kTouchMoved, {102, 203}}, 1.05);
        r.record({Kind::kTouchEnded, {103, 202}}, 1.1);  // wandered 3 points: still a tap
        r.record({Kind::kTouchBegan, {10, 10}}, 2.5);
        r.record({Kind::kTouchEnded, {200.25f, 10}}, 3.0);
        r.record({Kind::kBack, {}}, 3.0);
        r.record({Kind::kMenu, {}}, 4.25);
        r.record({Kind::kTouchEnded, {5, 5}}, 5);  // an end without a press is no input
    }
    std::string text = sdltest::readText(path);
    EXPECT_EQ(text,
              "# meowtown session\n"
              "wait 1.000\ntap 100 200\n"
              "wait 1.500\ndrag 10 10 200.3 10\n"
              "wait 0.500\nkey back\n"
              "wait 1.250\nkey menu\n");
    std::string error;
    EXPECT_TRUE(desktop::parseScript(text, error)) << "the recording replays: " << error;
}

TEST(Json, EscapesTextAndKeepsKeyOrder) {
    desktop::Json o = desktop::Json::object();
    o.set("b", 1).set("a", "喵 \"quoted\" back\\slash\nline\ttab\x01").set("n", desktop::Json());
    o.set("list", desktop::Json::array().push(true).push(0.1).push(desktop::Json::object()));
    o.set("b", 2);  // replaced in place
    EXPECT_EQ(o.dump(),
              "{\n"
              "  \"b\": 2,\n"
              "  \"a\": \"喵 \\\"quoted\\\" back\\\\slash\\nline\\ttab\\u0001\",\n"
              "  \"n\": null,\n"
              "  \"list\": [\n"
              "    true,\n"
              "    0.1,\n"
              "    {}\n"
              "  ]\n"
              "}\n");
}

}  // namespace
