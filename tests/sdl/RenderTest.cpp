// Headless frames of small scenes, checked at known pixels. The output is 480 x 720 pixels for a
// 480 x 720 design, so design point (x, y) is pixel (x, 720 - y).
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/world/AppDelegate.h"
#include "DataPaths.h"
#include "TestSupport.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// Compares red, green and blue, each within the tolerance inclusive, and ignores alpha. With the
// default of 6, a wanted 128 accepts 122 to 134.
bool near(Color4B got, Color4B want, int tolerance = 6) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

std::string show(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Gives each test a headless host, an empty running scene and a folder of small pictures. The
// Director and the texture cache are shared by the whole process, so each start has to be matched
// by a stop before the next one.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { start(480, 720); }
    void TearDown() override { stop(); }

    // Brings up a host with an output of w x h pixels. When an assertion fails here during SetUp,
    // googletest skips the test's body.
    void start(int w, int h) {
        HostOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.audio = false;
        o.fontFile = desktop::findFont(std::string(MEOWTOWN_SOURCE_DIR) + "/data");
        std::string error;
        host = SdlHost::create(o, error);
        ASSERT_TRUE(host) << error;
        // The design stays 480 x 720 whatever the output size, so a test that starts with another
        // shape gets bars at the sides.
        Director::shared().setVisibleSize({480, 720});
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        // Pictures: solid squares and a half red, half blue bar, at two pixels a point.
        writePng("white.png", 20, 20, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
        writePng("red.png", 20, 20, [](int, int) { return SDL_Color{255, 0, 0, 255}; });
        writePng("blue.png", 20, 20, [](int, int) { return SDL_Color{0, 0, 255, 255}; });
        writePng("bar.png", 40, 20, [](int x, int) {
            return x < 20 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
        });
    }
    // The scene ends and the cache is emptied while the host still exists. Emptying it also keeps
    // pictures of one start from being found by the next, which writes files under the same names.
    void stop() {
        Director::shared().end();
        TextureCache::shared().removeAll();
        host.reset();
    }
    void writePng(const std::string& name, int w, int h, const std::function<SDL_Color(int, int)>& c) {
        ASSERT_TRUE(sdltest::writePng(dir.file(name), w, h, c));
    }
    // The position is that of the sprite's centre unless the test changes the anchor point.
    RefPtr<Sprite> sprite(const std::string& name, Vec2 at) {
        auto s = Sprite::create(dir.file(name));
        EXPECT_TRUE(s && s->displayFrame()) << name;
        s->setPosition(at);
        return s;
    }
    // Design y runs upwards and picture rows downwards: y = 600 is row 120. The top edge y = 720
    // is row 0, while y = 0 would be row 720, one past the last, so probes have to lie above 0.
    // This holds for a 480 x 720 output only.
    Color4B pixelAt(const Image& img, float x, float y) const {
        return img.at(static_cast<int>(x), static_cast<int>(720 - y));
    }

    // Declared first and so destroyed last, after the host and the scene that use its pictures.
    sdltest::TempDir dir;
    std::unique_ptr<SdlHost> host;
    RefPtr<Scene> scene;
};

struct Probe {
    Vec2 at;
    Color4B want;
};

void expectPixels(const Image& img, std::initializer_list<Probe> probes, const char* what) {
    // The conversion below takes one pixel a point with no bars, which a picture of another width
    // would break.
    ASSERT_EQ(img.width, 480);
    for (const auto& p : probes) {
        Color4B got = img.at(static_cast<int>(p.at.x), static_cast<int>(720 - p.at.y));
        EXPECT_TRUE(near(got, p.want)) << what << " at (" << p.at.x << "," << p.at.y << "): got " << show(got)
                                       << ", want " << show(p.want);
    }
}

TEST_F(RenderTest, SpritesDrawWithTheirFullTransformAndColour) {
    // With its corner at the position, the square covers x 50 to 60 and y 600 to 610. Anchored at
    // its centre it would cover 45 to 55 and 595 to 605, so the probes at (58, 608) and (47, 598)
    // tell the two apart.
    auto anchored = sprite("red.png", {50, 600});  // 10 x 10 points
    anchored->setAnchorPoint({0, 0});
    scene->addChild(anchored.get());

    auto rotated = sprite("bar.png", {240, 360});  // 20 x 10 points, red on the left
    rotated->setRotation(90);                      // clockwise: the left end points up
    scene->addChild(rotated.get());

    auto flipped = sprite("bar.png", {240, 200});
    flipped->setFlipX(true);  // blue on the left now
    scene->addChild(flipped.get());

    // The bar is the same from top to bottom, so half a turn must look like the flip above.
    auto turned = sprite("bar.png", {240, 100});
    turned->setRotation(180);
    scene->addChild(turned.get());

    // Covers x 85 to 115 but still only y 495 to 505. The probe at y = 507 would be white if the
    // scale had reached the height too.
    auto scaled = sprite("white.png", {100, 500});
    scaled->setScaleX(3);
    scene->addChild(scaled.get());

    // The tint multiplies the picture's colour, so white shows the tint itself.
    auto tinted = sprite("white.png", {400, 500});
    tinted->setColor({0, 255, 0});
    scene->addChild(tinted.get());

    auto faded = sprite("white.png", {400, 300});
    // Over the black background, white at 128 of 255 comes out as a grey of 128.
    faded->setOpacity(128);
    scene->addChild(faded.get());

    Image img = host->captureFrame();
    expectPixels(
        img,
        {{{52, 602}, kRed}, {{58, 608}, kRed}, {{47, 598}, kBlack}, {{62, 602}, kBlack}, {{52, 612}, kBlack}},
        "anchor (0,0)");
    // The turned bar covers x 235 to 245 and y 350 to 370. The probe at (247, 360) would be lit if
    // it still lay flat, from 230 to 250.
    expectPixels(img, {{{240, 366}, kRed}, {{240, 353}, kBlue}, {{247, 360}, kBlack}, {{240, 372}, kBlack}},
                 "rotated 90");
    expectPixels(img, {{{233, 200}, kBlue}, {{247, 200}, kRed}}, "flipped x");
    expectPixels(img, {{{233, 100}, kBlue}, {{247, 100}, kRed}}, "rotated 180");
    expectPixels(img, {{{112, 500}, kWhite}, {{88, 500}, kWhite}, {{118, 500}, kBlack}, {{100, 507}, kBlack}},
                 "scale x 3");
    expectPixels(img, {{{400, 500}, {0, 255, 0, 255}}}, "tinted green");
    expectPixels(img, {{{400, 300}, {128, 128, 128, 255}}}, "half transparent");
}

TEST_F(RenderTest, NegativeZChildrenDrawBeneathTheirParent) {
    auto below = sprite("red.png", {100, 200});
    // Child positions count from the parent's bottom-left corner, so (5, 5) is the centre of the
    // 10 point square. Child and parent cover the same area, and the colour seen depends on the
    // drawing order alone.
    auto blueUnder = sprite("blue.png", {5, 5});
    below->addChild(blueUnder.get(), -1);
    scene->addChild(below.get());

    auto above = sprite("red.png", {300, 200});
    auto blueOver = sprite("blue.png", {5, 5});
    above->addChild(blueOver.get(), 1);
    scene->addChild(above.get());

    Image img = host->captureFrame();
    expectPixels(img, {{{100, 200}, kRed}, {{300, 200}, kBlue}}, "z order");
}

TEST_F(RenderTest, AdditiveSpritesAddTheirColour) {
    // Particles and glows are drawn this way.
    auto base = sprite("blue.png", {200, 400});
    scene->addChild(base.get());
    auto glow = sprite("red.png", {200, 400});
    glow->setBlendAdditive(true);
    scene->addChild(glow.get());
    // The same pair without additive blending is the control: there the red simply covers the
    // blue.
    auto plain = sprite("blue.png", {300, 400});
    scene->addChild(plain.get());
    auto cover = sprite("red.png", {300, 400});
    scene->addChild(cover.get());
    Image img = host->captureFrame();
    expectPixels(img, {{{200, 400}, {255, 0, 255, 255}}, {{300, 400}, kRed}}, "additive");
}

TEST_F(RenderTest, FramesOfAPageOfAnyWidthDrawTheirOwnPixels) {
    // Atlas pages are as wide as their frames need, not a power of two. On a 600 pixel page of
    // 2 pixel stripes, red and blue by turns, each frame of one stripe (one point) shows only
    // that stripe's colour, stretched 16 times: none takes a column of its neighbour.
    writePng("page.png", 600, 20, [](int x, int) {
        return (x / 2) % 2 ? SDL_Color{0, 0, 255, 255} : SDL_Color{255, 0, 0, 255};
    });
    // These ten stripes lie around the middle of the page, which holds 300 of them. Stripe 45 is
    // pixels 90 and 91, and odd stripes are blue.
    for (int stripe = 45; stripe <= 54; ++stripe) {
        auto s = Sprite::create(dir.file("page.png"), Rect(static_cast<float>(stripe), 0, 1, 10));
        ASSERT_TRUE(s && s->displayFrame());
        s->setAnchorPoint({0, 0});
        s->setScaleX(16);
        // Each frame is 16 points wide and starts 40 after the one before, from 20 to 380, so they
        // stay apart and inside the output.
        s->setPosition(40.0f * static_cast<float>(stripe - 45) + 20, 400);
        scene->addChild(s.get());
    }
    Image img = host->captureFrame();
    for (int stripe = 45; stripe <= 54; ++stripe) {
        float left = 40.0f * static_cast<float>(stripe - 45) + 20;
        Color4B want = stripe % 2 ? kBlue : kRed;
        std::string what = "stripe " + std::to_string(stripe);
        // The outer probes lie one point inside each edge, where a neighbour's colour would show
        // first.
        expectPixels(img, {{{left + 1, 405}, want}, {{left + 8, 405}, want}, {{left + 15, 405}, want}},
                     what.c_str());
    }
}

TEST_F(RenderTest, TallPicturesDrawEveryRowAndClearOnesDrawNothing) {
    // Pictures are read into their textures some rows at a time, and a texture is made only
    // once a visible pixel comes. 40 x 300 pixels: clear above row 100, red down to row 200,
    // blue below; drawn twice its size (one pixel a point) over a white backing.
    writePng("tall.png", 40, 300, [](int, int y) {
        if (y < 100) return SDL_Color{0, 0, 0, 0};
        return y < 200 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
    });
    writePng("clear.png", 40, 300, [](int, int) { return SDL_Color{0, 0, 0, 0}; });
    host->captureFrame();  // past the first screen, whose pictures are decoded whole beforehand
    for (const char* name : {"tall.png", "clear.png"}) {
        float x = std::string(name) == "tall.png" ? 100 : 300;
        auto backing = sprite("white.png", {x, 400});
        // Without white behind them, clear pixels could not be told from black ones on the black
        // background.
        backing->setScaleX(4);  // 40 x 300 points, like the picture
        backing->setScaleY(30);
        scene->addChild(backing.get());
        auto s = Sprite::create(dir.file(name));
        ASSERT_TRUE(s);
        // At two pixels a point the picture measures 20 x 150 points, so doubling it gives 40 x
        // 300, from y = 250 up to 550.
        s->setScale(2);
        s->setPosition(x, 400);
        scene->addChild(s.get());
    }
    Image img = host->captureFrame();
    // Row r of a picture is at design y = 550 - r.
    expectPixels(img, {{{100, 520}, kWhite}, {{100, 400}, kRed}, {{100, 280}, kBlue}}, "tall picture");
    expectPixels(img, {{{300, 520}, kWhite}, {{300, 400}, kWhite}, {{300, 280}, kWhite}}, "clear picture");
}

TEST_F(RenderTest, ChineseLabelBreaksInsideItsBox) {
    auto label =
        Label::create("喵喵镇的村民都很开心，今天天气很好。", "Helvetica", 16, Size(96, 0), TextAlign::kLeft);
    label->setAnchorPoint({0, 0});
    label->setPosition(40, 100);
    scene->addChild(label.get());
    // The height of 0 leaves the number of lines open. With glyphs about 16 points wide, six fit
    // across 96 points, so the 18 characters need three lines or more.
    ASSERT_GE(label->lines().size(), 3u);
    for (const auto& line : label->lines()) {
        // rfind from position 0 can only match at the very start, so this asks whether the line
        // begins with the mark.
        EXPECT_NE(line.rfind("，", 0), 0u) << "a line begins with closing punctuation: " << line;
        EXPECT_NE(line.rfind("。", 0), 0u) << "a line begins with closing punctuation: " << line;
    }
    Size box = label->contentSize();
    Image img = host->captureFrame();
    int inside = 0, outside = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 480; ++x) {
            // Only pixels at least half bright count, which leaves out the faint edges of smoothed
            // glyphs.
            if (img.at(x, y).r < 128) continue;
            float dx = static_cast<float>(x), dy = 720.0f - static_cast<float>(y);
            // The box gets a point of slack on each side for rounding.
            bool in = dx >= 39 && dx <= 40 + box.width + 1 && dy >= 99 && dy <= 100 + box.height + 1;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 200) << "the text was not drawn";
    EXPECT_EQ(outside, 0) << "text outside its " << box.width << " x " << box.height << " box";
    // Every line has ink: the first and the last line rows both hold lit pixels.
    float lineH = box.height / static_cast<float>(label->lines().size());
    // Since y runs upwards, the first line ends at the top of the box and the last one at one line
    // height above the bottom.
    for (float rowTop : {100 + box.height, 100 + lineH}) {
        int lit = 0;
        for (int x = 40; x < 136; ++x)
            for (float y = rowTop - lineH + 2; y < rowTop - 2; y += 1)
                if (pixelAt(img, static_cast<float>(x), y).r >= 128) ++lit;
        EXPECT_GT(lit, 20) << "an empty line below " << rowTop;
    }
}

TEST_F(RenderTest, DigitLabelDrawsCellsOfTheStrip) {
    // Ten cells of 10 x 16 points; cell i has its own colour.
    writePng("digits.png", 200, 32, [](int x, int) {
        // A cell is 20 pixels wide, which is 10 points, so the colour at any column tells which
        // digit it belongs to.
        int i = x / 20;
        return SDL_Color{static_cast<Uint8>(i * 25), static_cast<Uint8>(255 - i * 25), 128, 255};
    });
    // '0' names the character of the first cell, so "507" takes cells 5, 0 and 7.
    auto digits = DigitLabel::create("507", dir.file("digits.png"), 10, 16, '0');
    digits->setAnchorPoint({0, 0});
    digits->setPosition(300, 600);
    scene->addChild(digits.get());
    Image img = host->captureFrame();
    // Each digit is probed at the middle of its 10 point cell: cell 5 is (125, 130, 128), cell 0
    // (0, 255, 128) and cell 7 (175, 80, 128). The last probe lies past the third digit and must
    // stay black.
    expectPixels(img,
                 {{{305, 608}, {125, 130, 128, 255}},
                  {{315, 608}, {0, 255, 128, 255}},
                  {{325, 608}, {175, 80, 128, 255}},
                  {{335, 608}, kBlack}},
                 "digits");
}

TEST_F(RenderTest, WiderOutputIsLetterboxedShowingAll) {
    // SetUp has already started a 480 x 720 host, so it has to be stopped before one of another
    // size takes its place.
    stop();
    start(600, 720);
    auto fill = LayerColor::create({255, 255, 255, 255}, {480, 720});
    scene->addChild(fill.get());
    auto dot = sprite("red.png", {0, 0});  // centred on the design origin: only a quarter shows
    scene->addChild(dot.get());
    Image img = host->captureFrame();
    ASSERT_EQ(img.width, 600);
    // The scale is the smaller of 600 / 480 and 720 / 720, which is 1, and the 120 pixels left
    // over make two bars of 60. These are output pixels, read directly because expectPixels
    // accepts a width of 480 only.
    EXPECT_TRUE(near(img.at(30, 360), kBlack)) << "left bar";
    EXPECT_TRUE(near(img.at(570, 360), kBlack)) << "right bar";
    EXPECT_TRUE(near(img.at(70, 360), kWhite)) << "design area";
    // The dot is centred on output pixel (60, 720), so its visible quarter covers x 60 to 65 and
    // rows 715 to 720. Unclipped, it would also reach x = 57 in the bar.
    EXPECT_TRUE(near(img.at(62, 717), kRed)) << "design origin is the bottom-left of the area";
    EXPECT_TRUE(near(img.at(57, 717), kBlack)) << "nothing spills into the bar";
}

TEST(Viewport, FitsShowAllAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, x, y;
    };
    // The scale is the smaller of the two ratios and the rest is split evenly. For 240 x 720 that
    // is 0.5; the design is then 360 pixels high and (720 - 360) / 2 = 180 lie above it.
    for (Case c : {Case{480, 720, 1, 0, 0}, Case{960, 1440, 2, 0, 0}, Case{600, 720, 1, 60, 0},
                   Case{480, 800, 1, 0, 40}, Case{240, 720, 0.5f, 0, 180}}) {
        Viewport v = Viewport::fit({480, 720}, c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.w << "x" << c.h;
        Vec2 px = v.toPixels({100, 200});
        // For the 480 x 800 output, design y = 200 lands on 40 + 520 = 560.
        EXPECT_FLOAT_EQ(px.y, c.y + (720 - 200) * c.scale) << "y is flipped";
        Vec2 back = v.toDesign(px);
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST(DesignSize, FollowsTheFrameShapeWithin720To854) {
    struct Case {
        float w, h, designH;
    };
    // The width is fixed at 480 and the height follows the frame: 480 * 1920 / 1080 gives 853, and
    // 960 x 1600 gives 800. Outside the range it is clamped: 768 x 1024 would give 640 and becomes
    // 720, 1200 x 2560 would give 1024 and becomes 854.
    for (Case c : {Case{1080, 1920, 853}, Case{720, 1280, 853}, Case{1200, 2560, 854}, Case{768, 1024, 720},
                   Case{480, 719, 720}, Case{480, 720, 720}, Case{480, 855, 854}, Case{960, 1600, 800}}) {
        Size s = AppDelegate::designSizeForFrame({c.w, c.h});
        EXPECT_EQ(s.width, 480) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.designH) << c.w << "x" << c.h;
    }
}

}  // namespace

TEST_F(RenderTest, PicturesDecodeWhenFirstDrawnAndADamagedOneDrawsNothing) {
    // A file whose header reads as a PNG of 20 x 20 but whose pixels are garbage.
    auto writeDamaged = [&](const std::string& damaged) {
        std::string bytes;
        if (std::FILE* f = std::fopen(dir.file("white.png").c_str(), "rb")) {
            char buf[4096];
            size_t n = std::fread(buf, 1, sizeof buf, f);
            bytes.assign(buf, n);
            std::fclose(f);
        }
        ASSERT_GT(bytes.size(), 40u);
        // The signature and the whole header chunk take the first 33 bytes. They stay intact, so
        // the size can still be read, and everything after them is overwritten.
        for (size_t i = 33; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
        std::FILE* f = std::fopen(damaged.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    writeDamaged(dir.file("damaged-first.png"));
    writeDamaged(dir.file("damaged.png"));

    // The first screen's pictures (decoded ahead, on workers) are drawn once, a damaged one
    // among them drawing nothing; a later one is decoded only when it is drawn.
    LogCapture log;
    scene->addChild(sprite("red.png", {100, 100}).get());
    auto brokenFirst = Sprite::create(dir.file("damaged-first.png"));
    ASSERT_TRUE(brokenFirst);
    brokenFirst->setPosition({300, 500});
    scene->addChild(brokenFirst.get());
    expectPixels(host->captureFrame(), {{{100, 100}, kRed}, {{300, 500}, kBlack}}, "first frame");
    EXPECT_TRUE(log.contains("cannot decode picture " + dir.file("damaged-first.png")));
    auto later = sprite("blue.png", {300, 300});
    scene->addChild(later.get());

    // Created after the first frame, so this one is outside the pictures decoded ahead and reaches
    // the decoder by being drawn.
    auto broken = Sprite::create(dir.file("damaged.png"));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->contentSize().width, 10.0f) << "the size comes from the header (two pixels a point)";
    broken->setPosition({100, 500});
    scene->addChild(broken.get());

    Image img = host->captureFrame();
    // The damaged picture of the first frame is probed again: it must still draw nothing in a
    // later frame, and the good pictures beside it must not suffer.
    expectPixels(img, {{{100, 100}, kRed}, {{300, 300}, kBlue}, {{100, 500}, kBlack}, {{300, 500}, kBlack}},
                 "frame");
    EXPECT_TRUE(log.contains("cannot decode picture " + dir.file("damaged.png")))
        << "the damaged picture is reported";
}
