/*
 * Checks how labels break text into lines and how large they become. Line breaking is tested on
 * its own with a measuring function that counts characters; the layout tests go through the engine
 * fixture and its renderer's glyph widths. Digit labels are sized from their cells alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/scene/Label.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Every character one unit wide, so a box of width n holds n characters.
float units(const std::string& s) { return static_cast<float>(utf8::length(s)); }
}  // namespace

TEST(LabelBreaking, NoLineStartsWithClosingPunctuation) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At width 4, "三个小草" would fit but leave the comma to open the next line, so 草 moves down with
    // it. At width 2, "好！！" stays whole and is let past the width. An opening quote moves down to
    // its word, and width 0 means no limit.
    const Case cases[] = {
        {"小草变成灌木", 3, {"小草变", "成灌木"}},
        {"三个小草，合成灌木。", 4, {"三个小", "草，合成", "灌木。"}},
        {"你好！！再见", 2, {"你", "好！！", "再见"}},
        {"合成“大树”吧", 3, {"合成", "“大", "树”吧"}},
        {"tap the grass", 8, {"tap the", "grass"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"第一行\n第二行", 10, {"第一行", "第二行"}},
        {"不限宽度", 0, {"不限宽度"}},
    };
    for (const auto& c : cases) {
        auto lines = Label::breakLines(c.text, c.width, units);
        EXPECT_EQ(lines, c.lines) << c.text;
        // Starts at 1 because the first line opens with whatever the text opens with.
        for (size_t i = 1; i < lines.size(); ++i) {
            auto cps = utf8::decode(lines[i]);
            ASSERT_FALSE(cps.empty());
            EXPECT_EQ(std::u32string(U"，。！？～、）”").find(cps[0]), std::u32string::npos) << lines[i];
        }
    }
}

class LabelLayout : public EngineFixture {};

TEST_F(LabelLayout, BoxedLabelsKeepTheirBoxAndFreeLabelsFitTheirText) {
    // The null renderer makes wide glyphs one em and Latin ones 0.55 em.
    auto free = Label::create("AB", "Helvetica", 20);
    // 2 x 0.55 x 20 = 22.
    EXPECT_EQ(free->contentSize(), Size(22, 25));
    auto boxed = Label::create("喵喵镇的小草和大树", "Helvetica", 20, {80, 100}, TextAlign::kCenter);
    EXPECT_EQ(boxed->contentSize(), Size(80, 100));
    // 80 / 20 gives four glyphs a line, so nine characters break as 4, 4 and 1.
    EXPECT_EQ(boxed->lines(), (std::vector<std::string>{"喵喵镇的", "小草和大", "树"}));
    boxed->setString("短");
    EXPECT_EQ(boxed->lines().size(), 1u);
}

TEST_F(LabelLayout, DigitLabelsAreOneCellPerCharacter) {
    auto d = DigitLabel::create("1234", "missing_strip.png", 12, 18, '0');
    // 4 x 12 = 48; the missing strip does not change the size.
    EXPECT_EQ(d->contentSize(), Size(48, 18));
    d->setString("5");
    EXPECT_EQ(d->contentSize(), Size(12, 18));
    scene->addChild(d.get());
    renderer().clearDrawCalls();
    Director::shared().drawScene();
    EXPECT_TRUE(renderer().drawCalls().empty()) << "a missing strip draws nothing";
}
