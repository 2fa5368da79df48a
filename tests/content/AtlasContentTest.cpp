// The built atlases and pictures of data/images against what the screens ask of them: every
// frame the board, the title and the world map name exists in the atlases they load (for the
// board, those of the map being played), atlases are well formed
// (frames inside the picture, apart from one another, at two pixels a point), and the digit
// strips have exactly the cells their labels count on.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Plist.h"

namespace {

const std::string kImages = std::string(MEOWTOWN_SOURCE_DIR) + "/data/images/";
const std::string kData = std::string(MEOWTOWN_SOURCE_DIR) + "/data/";

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;    // pixels
    double widthPt = 0, heightPt = 0;  // logical size
};

struct AtlasFile {
    std::map<std::string, FrameRect> frames;
    std::string texture;
    int width = 0, height = 0;
    double scale = 0;
};

struct PngSize {
    int width = -1, height = -1;
};

// The pixel size from a PNG's header (IHDR follows the 8-byte signature).
PngSize pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return {};
    if (b[0] != 0x89 || b[1] != 'P' || b[12] != 'I' || b[15] != 'R') return {};
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {be(16), be(20)};
}

::testing::AssertionResult loadAtlas(const std::string& name, AtlasFile& out) {
    engine::PlistResult r = engine::readPlistFile(kImages + name + ".plist");
    if (!r.ok()) return ::testing::AssertionFailure() << r.error;
    engine::Dict* root = r.root.asDict();
    engine::Dict* frames = root ? root->dictFor("frames") : nullptr;
    engine::Dict* meta = root ? root->dictFor("metadata") : nullptr;
    if (!frames || !meta) return ::testing::AssertionFailure() << name << ": no frames or metadata";
    out.texture = meta->stringFor("textureFileName");
    out.scale = meta->get("scale").asDouble();
    if (std::sscanf(meta->stringFor("size").c_str(), "{%d,%d}", &out.width, &out.height) != 2) {
        return ::testing::AssertionFailure() << name << ": bad size";
    }
    for (const auto& [key, value] : *frames) {
        engine::Dict* f = value.asDict();
        FrameRect fr;
        if (!f ||
            std::sscanf(f->stringFor("frame").c_str(), "{{%d,%d},{%d,%d}}", &fr.x, &fr.y, &fr.w, &fr.h) !=
                4 ||
            std::sscanf(f->stringFor("sourceSize").c_str(), "{%lf,%lf}", &fr.widthPt, &fr.heightPt) != 2) {
            return ::testing::AssertionFailure() << name << ": frame " << key << " is malformed";
        }
        out.frames[key] = fr;
    }
    return ::testing::AssertionSuccess();
}

const std::vector<std::string> kAtlases = {
    "TexturePack",     "Layout",         "GameScene_godness", "tilea",      "tileb",
    "tilec",           "tiled",          "tilea4x4",          "objecta",    "objectb",
    "objectc",         "objectd",        "TitlePack",         "WorldScene", "Rookie",
    "GameScene_store", "GameScene_tips", "GameScene_rolling", "SetupLayer", "AboutLayer",
    "DialLayer"};

class AtlasFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AtlasFileTest, IsWellFormed) {
    AtlasFile atlas;
    ASSERT_TRUE(loadAtlas(GetParam(), atlas));
    EXPECT_EQ(atlas.texture, GetParam() + ".png");
    EXPECT_DOUBLE_EQ(atlas.scale, 2.0);
    PngSize png = pngSize(kImages + atlas.texture);
    EXPECT_EQ(png.width, atlas.width) << "picture and metadata disagree";
    EXPECT_EQ(png.height, atlas.height) << "picture and metadata disagree";
    EXPECT_LE(atlas.width, 4096);
    EXPECT_LE(atlas.height, 4096);
    ASSERT_FALSE(atlas.frames.empty());

    // The page ends at its frames' margins (2 transparent pixels and 1 of extruded border at
    // most): every pixel past them would be held in memory for nothing.
    int right = 0, bottom = 0;
    for (const auto& [name, f] : atlas.frames) {
        right = std::max(right, f.x + f.w);
        bottom = std::max(bottom, f.y + f.h);
    }
    EXPECT_LE(atlas.width - right, 3) << "unused columns at the right";
    EXPECT_LE(atlas.height - bottom, 3) << "unused rows at the bottom";

    std::vector<std::pair<std::string, FrameRect>> list(atlas.frames.begin(), atlas.frames.end());
    for (const auto& [name, f] : list) {
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= atlas.width && f.y + f.h <= atlas.height)
            << name << " lies outside the picture";
        EXPECT_EQ(f.w, static_cast<int>(f.widthPt * atlas.scale + 0.5)) << name;
        EXPECT_EQ(f.h, static_cast<int>(f.heightPt * atlas.scale + 0.5)) << name;
    }
    // Frames keep at least 2 transparent pixels between them, so none bleeds into another
    // under linear filtering: growing each by one pixel on every side must not make two meet.
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            const FrameRect& a = list[i].second;
            const FrameRect& b = list[j].second;
            bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 || a.y + a.h + 1 <= b.y - 1 ||
                         b.y + b.h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << list[i].first << " and " << list[j].first << " touch";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Atlases, AtlasFileTest, ::testing::ValuesIn(kAtlases),
                         [](const auto& info) { return info.param; });

// The item numbers the board can show; items.plist may add more, checked below.
const std::vector<int> kItems = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
                                 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 2001,
                                 3001, 3002, 4001, 4002, 5001, 5002, 6001, 7001, 7003, 8001};

std::string numbered(const std::string& pattern, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern.c_str(), i);
    return buf;
}

// Every frame name the board screen asks for while map `map` is open.
std::set<std::string> boardFrames(int map) {
    std::set<std::string> names = {"null.png",   "depot.png",      "blank.png",    "tile1.png", "tile2.png",
                                   "tile19.png", "1016_light.png", "main_add.png", "forbid.png"};
    for (int i : kItems) {
        names.insert(numbered("%i.png", i));
        if (i != 8001) names.insert(numbered("%i_s.png", i));
    }
    for (int i : {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
        names.insert(numbered("tile%i.png", i));
    }
    for (int i = 1; i <= 20; ++i) names.insert(numbered(i < 10 ? "bomb0%i.png" : "bomb%i.png", i));
    for (int i = 1; i <= 9; ++i) names.insert(numbered("main_nowfx%i.png", i));
    for (int i = 1; i <= 15; ++i) names.insert(numbered("1018_fx%i.png", i));
    for (int i = 1; i <= 7; ++i) {
        names.insert(numbered("4001_nt%i.png", i));
        names.insert(numbered("4001_yh%i.png", i));
        names.insert(numbered("4001_ty%i.png", i));
    }
    for (int i = 1; i <= 4; ++i) names.insert(numbered("4001_ag%i.png", i));
    names.insert("bg_main.png");
    // The heads-up display, the video offer and the cloud, on every map; the tutorial's guides
    // come from the same atlases, so every map has them too.
    for (const char* hud :
         {"main_bar.png", "infin.png", "button_pause.png", "button_store.png", "bg_tips2.png", "fx_cl1.png",
          "fx_cl2.png", "jiet_btn_7.png", "bt_bs.png", "jiet_3.png", "help_border.png", "help_bordertop.png",
          "help_arrow.png", "help_bubble.png"}) {
        names.insert(hud);
    }
    for (int i = 1; i <= 8; ++i) {
        names.insert(numbered("md_icon%i.png", i));
        names.insert(numbered("nameb%i.png", i));  // the tips name the map they speak of
    }
    // The villagers and their speech bubble (no one lives on the rainy map).
    if (map != 3) {
        for (int v = 1; v <= 14; ++v) {
            std::string base = numbered("cha%i", v);
            names.insert(base + ".png");
            for (auto [kind, count] : {std::pair{"y", 6}, {"r", 8}, {"s", 4}, {"t", 6}})
                for (int i = 1; i <= count; ++i) names.insert(base + "_" + kind + std::to_string(i) + ".png");
        }
        for (const char* b : {"cha_bubble.png", "cha_bubble_rh.png", "cha_bubble_cc.png"}) names.insert(b);
        for (int i = 1; i <= 15; ++i) names.insert(numbered("cha_bubble_%i.png", i));
    }
    if (map == 2) names.insert("bg_6x5.png");
    if (map == 5) {
        names.insert("bg_moonlake.png");
        for (int i = 1; i <= 24; ++i) names.insert(numbered("bub%i.png", i));
    }
    // The rules' own items: every entry has a board picture, every scoring one a pop-up.
    engine::PlistResult items = engine::readPlistFile(kData + "items.plist");
    if (items.ok() && items.root.asDict()) {
        for (const auto& [key, value] : *items.root.asDict()) {
            engine::Dict* entry = value.asDict();
            int number = std::atoi(key.c_str());
            if (number == 99 || number == 9001) continue;  // depot and lake draw no item
            names.insert(key + ".png");
            if (entry && entry->intFor("score") > 0) names.insert(key + "_a.png");
        }
    }
    return names;
}

struct MapKind {
    int map;
    std::string tiles, objects;
};

const std::vector<MapKind> kMaps = {
    {0, "tilea", "objecta"},    {1, "tilea", "objecta"}, {2, "tilec", "objectc"},
    {3, "tilea4x4", "objecta"}, {4, "tileb", "objectb"}, {5, "tileb", "objectb"},
    {6, "tilec", "objectc"},    {7, "tilea", "objecta"}, {8, "tiled", "objectd"}};

void PrintTo(const MapKind& k, std::ostream* os) {
    *os << "map " << k.map << " (" << k.tiles << ", " << k.objects << ")";
}

class BoardFramesTest : public ::testing::TestWithParam<MapKind> {};

TEST_P(BoardFramesTest, EveryNamedFrameIsLoaded) {
    const MapKind& kind = GetParam();
    std::vector<std::string> loaded = {"TexturePack", "Layout", kind.tiles, kind.objects};
    if (kind.map == 5) loaded.push_back("GameScene_godness");
    std::map<std::string, FrameRect> frames;
    for (const std::string& a : loaded) {
        AtlasFile atlas;
        ASSERT_TRUE(loadAtlas(a, atlas));
        frames.insert(atlas.frames.begin(), atlas.frames.end());
    }
    for (const std::string& name : boardFrames(kind.map)) {
        EXPECT_TRUE(frames.count(name)) << "map " << kind.map << " lacks " << name;
    }
    // Frames that replace one another on one sprite must share its size, or the sprite jumps
    // against its anchor: the cat's idle frames, and every item shown in a cell.
    ASSERT_TRUE(frames.count("4001.png"));
    const FrameRect& cat = frames["4001.png"];
    for (const auto& [name, f] : frames) {
        bool idle = name.rfind("4001_", 0) == 0 && name != "4001_s.png" && name != "4001_a.png";
        bool item = name.size() == 8 && name.substr(4) == ".png" && std::isdigit(name[0]);
        if (idle || item || name == "null.png" || name == "depot.png") {
            EXPECT_EQ(f.widthPt, cat.widthPt) << name;
            EXPECT_EQ(f.heightPt, cat.heightPt) << name;
        }
    }
    // A villager's poses replace its standing picture, anchored at its feet.
    for (const auto& [name, f] : frames) {
        size_t pose = name.find('_');
        if (name.rfind("cha", 0) != 0 || name.rfind("cha_", 0) == 0 || pose == std::string::npos) continue;
        std::string standing = name.substr(0, pose) + ".png";
        ASSERT_TRUE(frames.count(standing)) << name;
        EXPECT_EQ(f.widthPt, frames[standing].widthPt) << name;
        EXPECT_EQ(f.heightPt, frames[standing].heightPt) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, BoardFramesTest, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return "map" + std::to_string(info.param.map); });

// What the board screen places inside a picture, in that picture's own points from its lower
// left: the box must lie inside the picture. Boxes of labels are their text's room (digits of
// 15 x 30 points) and layout points are taken at both ends of the screen heights (720, 854).
struct Inside {
    std::string frame;
    double x0, y0, x1, y1;
    const char* what;
};

/// Every case's box lies within its picture (`slackY` points of give above and below).
void expectAllInside(const std::map<std::string, FrameRect>& frames, const std::vector<Inside>& cases,
                     double slackY = 0) {
    for (const Inside& c : cases) {
        auto it = frames.find(c.frame);
        if (it == frames.end()) {
            ADD_FAILURE() << c.frame << " is missing (" << c.what << ")";
            continue;
        }
        const FrameRect& f = it->second;
        EXPECT_TRUE(c.x0 >= 0 && c.x1 <= f.widthPt && c.y0 >= -slackY && c.y1 <= f.heightPt + slackY)
            << c.what << " does not fit in " << c.frame << " (" << f.widthPt << " x " << f.heightPt << ")";
    }
}

TEST(BoardPictures, WhatStandsInsideAPictureFitsInIt) {
    std::map<std::string, FrameRect> frames;
    for (const char* a : {"TexturePack", "Layout"}) {
        AtlasFile atlas;
        ASSERT_TRUE(loadAtlas(a, atlas));
        frames.insert(atlas.frames.begin(), atlas.frames.end());
    }
    const double tall = 854.0 / 720.0;
    const std::vector<Inside> cases = {
        {"main_bar.png", 351, 60, 351 + 5 * 15, 90, "coins, five digits"},
        {"main_bar.png", 144 - 6 * 15, 60, 144, 90, "score, six digits"},
        {"main_bar.png", 144 - 2 * 15, 12, 144, 42, "moves"},
        {"main_bar.png", 121.5 - 15, 17, 121.5 + 15, 37, "infinity sign"},
        {"main_bar.png", 48 - 20, 27 - 20, 48 + 20, 27 + 20, "map badge"},
        {"main_bar.png", 360 - 20, 27 - 20, 360 + 20, 27 * tall + 20, "store button"},
        {"main_bar.png", 448.5 - 20, 27 - 20, 448.5 + 20, 27 * tall + 20, "pause button"},
        {"main_bar.png", 240 - 34.5, 50 - 34.5, 240 + 34.5, 50 + 34.5, "item in hand"},
        {"help_bubble.png", 240 - 132, 165 - 150, 240 + 132, 165, "tutorial text box"},
        {"jiet_3.png", 165 - 42, 30 - 10.5, 165 + 42, 30 * tall + 10.5, "countdown text"},
        {"bg_tips2.png", 220 - 210, 22 - 10.5, 220 + 210, 22 + 10.5, "hint text"},
        {"cha_bubble.png", 24 - 11, 21 - 11, 24 + 11, 21 + 11, "the bubble's picture"},
    };
    expectAllInside(frames, cases);
    for (const auto& [name, f] : frames) {
        if (name.rfind("cha_bubble_", 0) == 0) {
            EXPECT_TRUE(f.widthPt <= 22 && f.heightPt <= 22) << name << " is larger than the bubble's room";
        }
    }
    // The cloud changes frame while it drifts, and its width decides when it has left.
    EXPECT_EQ(frames["fx_cl1.png"].widthPt, frames["fx_cl2.png"].widthPt);
    EXPECT_EQ(frames["fx_cl1.png"].heightPt, frames["fx_cl2.png"].heightPt);
}

struct Picture {
    std::string name;
    int minWidthPt, minHeightPt;
};

TEST(BoardPictures, StandalonePicturesAreThereAtTwoPixelsAPoint) {
    for (const Picture& p : {Picture{"bg_main.png", 480, 854}, Picture{"bg_6x5.png", 450, 75},
                             Picture{"bg_moonlake.png", 150, 150}, Picture{"blank.png", 480, 720}}) {
        PngSize s = pngSize(kImages + p.name);
        EXPECT_GE(s.width, p.minWidthPt * 2) << p.name;
        EXPECT_GE(s.height, p.minHeightPt * 2) << p.name;
        EXPECT_EQ(s.width % 2, 0) << p.name;
        EXPECT_EQ(s.height % 2, 0) << p.name;
    }
}

TEST(BoardPictures, DigitStripsHoldExactlyTheirCells) {
    // main_number1: cells of 15 x 30 points for '0' to '9'.
    PngSize one = pngSize(kImages + "main_number1.png");
    EXPECT_EQ(one.width, 10 * 15 * 2);
    EXPECT_EQ(one.height, 30 * 2);
    // main_number2: cells of 20 x 36 points from '1' up to 's', the last glyph the recipe uses.
    PngSize two = pngSize(kImages + "main_number2.png");
    EXPECT_EQ(two.width, ('s' - '1' + 1) * 20 * 2);
    EXPECT_EQ(two.height, 36 * 2);
}

std::map<std::string, FrameRect> loadedFrames(const std::vector<std::string>& atlases) {
    std::map<std::string, FrameRect> frames;
    for (const std::string& a : atlases) {
        AtlasFile atlas;
        EXPECT_TRUE(loadAtlas(a, atlas)) << a;
        frames.insert(atlas.frames.begin(), atlas.frames.end());
    }
    return frames;
}

std::vector<std::string> worldFrames() {
    std::vector<std::string> names = {"bg_main_bar.png",
                                      "infin.png",
                                      "main_blevelunlock.png",
                                      "lock1.png",
                                      "bg_main_cloud.png",
                                      "bg_enter.png",
                                      "button_enterback.png",
                                      "button_enterin.png",
                                      "bg_lock.png",
                                      "button_backlong_world.png",
                                      "noticebg.png",
                                      "quit_n.png",
                                      "quit_y.png",
                                      "notice_later.png",
                                      "notice_enter.png",
                                      "notice_ok.png"};
    for (int i = 1; i <= 7; ++i) names.push_back(numbered("main_blevel%i.png", i));
    for (int i = 0; i <= 8; ++i) names.push_back(numbered("name%i.png", i));
    for (int i = 1; i <= 8; ++i) {
        names.push_back(numbered("nameb%i.png", i));
        names.push_back(numbered("md_icon%i.png", i));
    }
    return names;
}

// The title loads TitlePack alone; the world map loads Layout and WorldScene, and Rookie
// only while the new player's notice is up (the quit question uses the notice's card without
// it).
TEST(MenuPictures, EveryNamedFrameIsInTheAtlasesItsScreenLoads) {
    std::map<std::string, FrameRect> title = loadedFrames({"TitlePack"});
    for (const char* name : {"bg_title.png", "logo1.png", "logo2.png", "logo3.png", "button_title.png"}) {
        EXPECT_TRUE(title.count(name)) << "the title lacks " << name;
    }
    std::map<std::string, FrameRect> world = loadedFrames({"Layout", "WorldScene"});
    for (const std::string& name : worldFrames()) {
        EXPECT_TRUE(world.count(name)) << "the world map lacks " << name;
    }
    std::map<std::string, FrameRect> rookie = loadedFrames({"Rookie"});
    for (const char* name : {"rookielight.png", "noticetext1.png", "noticetext2.png"}) {
        EXPECT_TRUE(rookie.count(name)) << "the new player's notice lacks " << name;
    }
    // Full-screen backgrounds fill the tallest screen.
    ASSERT_TRUE(title.count("bg_title.png"));
    EXPECT_GE(title["bg_title.png"].widthPt, 480);
    EXPECT_GE(title["bg_title.png"].heightPt, 854);
}

// The box a child of size (w, h) covers when centred at (x, y) of its parent.
Inside around(const std::string& parent, const FrameRect& child, double x, double y, const char* what) {
    return {
        parent, x - child.widthPt / 2, y - child.heightPt / 2, x + child.widthPt / 2, y + child.heightPt / 2,
        what};
}

TEST(MenuPictures, WhatTheWorldMapPutsInsideAPictureFitsInIt) {
    std::map<std::string, FrameRect> frames = loadedFrames({"Layout", "WorldScene", "Rookie"});
    for (const std::string& name : worldFrames()) ASSERT_TRUE(frames.count(name)) << name;
    ASSERT_TRUE(frames.count("noticetext2.png"));
    // A map button is the settlement, or 120 x 126 of blank with the padlock on it; the panel
    // shows the button's picture again, so every settlement has that size.
    for (int i = 0; i <= 7; ++i) {
        std::string name = i == 0 ? "main_blevelunlock.png" : numbered("main_blevel%i.png", i);
        EXPECT_EQ(frames[name].widthPt, 120) << name;
        EXPECT_EQ(frames[name].heightPt, 126) << name;
    }
    // Name plates hang under their buttons and must not reach the next one.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_LE(frames[numbered("name%i.png", i)].widthPt, 120) << "name" << i;
    }
    FrameRect button{0, 0, 0, 0, 120, 126};
    const double digit = 15, digitH = 30;
    const std::vector<Inside> cases = {
        around("main_blevel7.png", frames["lock1.png"], 60, 48, "padlock on a locked button"),
        around("bg_enter.png", frames["md_icon1.png"], 60, 324, "map badge"),
        around("bg_enter.png", frames["nameb1.png"], 162, 327, "name banner"),
        {"bg_enter.png", 330, 325.5 - digitH / 2, 330 + 8 * digit, 325.5 + digitH / 2,
         "best score, eight digits"},
        {"bg_enter.png", 159, 120, 159 + 285, 270, "description box"},
        around("bg_enter.png", button, 84, 213, "settlement"),
        around("bg_enter.png", frames["button_enterback.png"], 108, 52.5, "back button"),
        around("bg_enter.png", frames["button_enterin.png"], 327, 52.5, "enter button"),
        around("bg_lock.png", frames["nameb1.png"], 228, 195, "name banner"),
        {"bg_lock.png", 153, 166.5 - 75, 153 + 192, 166.5, "locked text box"},
        around("bg_lock.png", frames["button_backlong_world.png"], 192, 52.5, "back button"),
        around("noticebg.png", frames["noticetext2.png"], 210, 153, "notice text"),
        around("noticebg.png", frames["noticetext1.png"], 210, 153, "second notice text"),
        around("noticebg.png", frames["notice_later.png"], 120, 51, "later button"),
        around("noticebg.png", frames["notice_enter.png"], 300, 51, "enter button"),
        around("noticebg.png", frames["notice_ok.png"], 210, 51, "ok button"),
        around("noticebg.png", frames["quit_n.png"], 120, 51, "stay button"),
        around("noticebg.png", frames["quit_y.png"], 300, 51, "quit button"),
        {"noticebg.png", frames["noticebg.png"].widthPt / 2 - 160,
         frames["noticebg.png"].heightPt / 2 + 30 - 25, frames["noticebg.png"].widthPt / 2 + 160,
         frames["noticebg.png"].heightPt / 2 + 30 + 25, "quit question"},
    };
    expectAllInside(frames, cases);
    // Buttons side by side on one card must not overlap.
    EXPECT_LE(120 + frames["notice_later.png"].widthPt / 2, 300 - frames["notice_enter.png"].widthPt / 2);
    EXPECT_LE(120 + frames["quit_n.png"].widthPt / 2, 300 - frames["quit_y.png"].widthPt / 2);
    EXPECT_LE(108 + frames["button_enterback.png"].widthPt / 2,
              327 - frames["button_enterin.png"].widthPt / 2);
    // The top bar, centred at x 180 of the screen, lies under the move sign at x 121.5 and the
    // coin digits from x 231 (five of them).
    double half = frames["bg_main_bar.png"].widthPt / 2;
    EXPECT_LE(180 - half, 121.5 - frames["infin.png"].widthPt / 2);
    EXPECT_GE(180 + half, 231 + 5 * digit);
}

TEST(MenuPictures, StandalonePicturesAreThereAtTwoPixelsAPoint) {
    for (const Picture& p : {Picture{"bg_worldmap.png", 480, 854}, Picture{"cscene.png", 480, 854},
                             Picture{"button_j.png", 106, 44}, Picture{"setup.png", 40, 40},
                             Picture{"cj_bg_n.png", 20, 20}, Picture{"main_btn_moregame.png", 80, 30}}) {
        PngSize s = pngSize(kImages + p.name);
        EXPECT_GE(s.width, p.minWidthPt * 2) << p.name;
        EXPECT_GE(s.height, p.minHeightPt * 2) << p.name;
        EXPECT_EQ(s.width % 2, 0) << p.name;
        EXPECT_EQ(s.height % 2, 0) << p.name;
    }
    // The badge sits at (105, 43.5) of the dial button.
    PngSize dial = pngSize(kImages + "button_j.png");
    EXPECT_GT(dial.width, 105 * 2);
    EXPECT_GT(dial.height, 43.5 * 2);
    // The stars: cells of 30 x 31 points, '0' empty and '1' full.
    PngSize star = pngSize(kImages + "star.png");
    EXPECT_EQ(star.width, 2 * 30 * 2);
    EXPECT_EQ(star.height, 31 * 2);
}

// The store and the hints screen load GameScene_store over the board's TexturePack and Layout,
// a tip and the unlock banner GameScene_tips (the store's question both); the stock digits and
// the recipe chart are image files.
TEST(StorePictures, EveryNamedFrameIsThereAndWhatStandsInsideFits) {
    std::map<std::string, FrameRect> frames =
        loadedFrames({"TexturePack", "Layout", "GameScene_store", "GameScene_tips"});
    std::map<std::string, FrameRect> tips = loadedFrames({"TexturePack", "Layout", "GameScene_tips"});
    for (const char* name : {"bg_tips.png", "fx.png", "unlock.png", "button_con.png", "button_getit.png",
                             "button_cancel.png", "nameb1.png", "4001_s.png"})
        EXPECT_TRUE(tips.count(name)) << "a tip or the unlock banner lacks " << name;
    std::vector<std::string> names = {"bg_shop.png",      "shop_title1.png",
                                      "shop_mbg.png",     "button_sb1.png",
                                      "button_sb2.png",   "button_sb3.png",
                                      "button_back.png",  "restartbg.png",
                                      "button_con.png",   "button_enterback_l.png",
                                      "button_getit.png", "button_cancel.png",
                                      "bg_tips.png",      "fx.png",
                                      "unlock.png",       "hctitle.png",
                                      "fuck.png",         "button_backlong.png",
                                      "help_arrow.png",   "bg_main.png",
                                      "blank.png"};
    for (int i = 1; i <= 12; ++i) names.push_back(numbered("shop%i.png", i));
    for (int i = 1; i <= 8; ++i) names.push_back(numbered("nameb%i.png", i));
    for (int id : {1001, 1002, 1004, 1006, 1008, 5001, 5002, 6001, 4001, 4002, 7001})
        names.push_back(numbered("%i_s.png", id));
    for (const std::string& name : names) ASSERT_TRUE(frames.count(name)) << name;

    const FrameRect& offer = frames["shop3.png"];
    for (int i = 1; i <= 12; ++i) {
        // Each offer's picture lies on its button, the same size.
        EXPECT_EQ(frames[numbered("shop%i.png", i)].widthPt, frames["button_sb1.png"].widthPt) << i;
        EXPECT_EQ(frames[numbered("shop%i.png", i)].heightPt, frames["button_sb1.png"].heightPt) << i;
    }
    // Two columns at x 129 and 351, rows 90 apart: neighbouring offers must not overlap.
    EXPECT_LE(offer.widthPt, 351 - 129);
    EXPECT_LE(offer.heightPt, 90);
    FrameRect& sheet = frames["bg_shop.png"];
    EXPECT_EQ(sheet.widthPt, 480);
    EXPECT_EQ(sheet.heightPt, 720);
    const double digit = 15, digitH = 30;
    const std::vector<Inside> cases = {
        {"shop3.png", 127.5, 30 - digitH / 2, 127.5 + 3 * digit, 30 + digitH / 2, "price, three digits"},
        {"shop3.png", 51, 27 - 13.5, 51 + 2 * 18, 27 + 13.5, "stock, two digits"},
        {"bg_shop.png", 294, 669 - digitH / 2, 294 + 5 * digit, 669 + digitH / 2, "coins, five digits"},
        around("bg_shop.png", frames["shop_title1.png"], 103.5, 669, "title"),
        around("bg_shop.png", frames["shop_mbg.png"], 348, 669, "coin panel"),
        around("bg_shop.png", offer, 129, 585 - 90 * 5, "last row of offers"),
        around("bg_shop.png", frames["button_back.png"], 412.5, 51, "close button"),
        around("restartbg.png", frames["button_con.png"], 108, 51, "confirm button"),
        around("restartbg.png", frames["button_enterback_l.png"], 300, 51, "back button"),
        around("bg_tips.png", frames["4001_s.png"], 64.5, 177, "tip icon"),
        {"bg_tips.png", 252 - 277.5 / 2, 135 - 75, 252 + 277.5 / 2, 135 + 75, "tip text box"},
        around("bg_tips.png", frames["button_getit.png"], 210, 49.5, "got-it button"),
        around("bg_tips.png", frames["button_cancel.png"], 108, 51, "cancel button"),
        around("bg_tips.png", frames["button_con.png"], 300, 49.5, "leave button"),
        around("bg_shop.png", frames["hctitle.png"], 103.5, 669, "hints title"),
        around("bg_shop.png", frames["fuck.png"], 345, 666, "hints badge"),
        around("bg_shop.png", frames["button_backlong.png"], 240, 51, "hints back button"),
    };
    expectAllInside(frames, cases);
    // Buttons side by side on one card must not overlap.
    EXPECT_LE(108 + frames["button_cancel.png"].widthPt / 2, 300 - frames["button_con.png"].widthPt / 2);
    EXPECT_LE(108 + frames["button_con.png"].widthPt / 2, 300 - frames["button_enterback_l.png"].widthPt / 2);

    // numberl: cells of 18 x 27 points for '0' to '9'.
    PngSize stock = pngSize(kImages + "numberl.png");
    EXPECT_EQ(stock.width, 10 * 18 * 2);
    EXPECT_EQ(stock.height, 27 * 2);
    // The recipe chart stands at (240, 360) of the sheet, between the title and the button.
    PngSize chart = pngSize(kImages + "formule.png");
    EXPECT_LE(chart.width, 480 * 2);
    EXPECT_LE(360 + chart.height / 4.0, 669 - frames["hctitle.png"].heightPt / 2);
    EXPECT_GE(360 - chart.height / 4.0, 51 + frames["button_backlong.png"].heightPt / 2);
}

// The settings and about screens load Layout and SetupLayer (about adds AboutLayer); the dial
// loads DialLayer and opens its buttons, waiting sign and digits as pictures of their own.
TEST(MenuPictures, SettingsAboutAndDialHaveTheirFramesWhereTheyStand) {
    std::map<std::string, FrameRect> setup = loadedFrames({"Layout", "SetupLayer"});
    std::map<std::string, FrameRect> about = loadedFrames({"Layout", "SetupLayer", "AboutLayer"});
    std::map<std::string, FrameRect> dial = loadedFrames({"DialLayer"});
    for (const char* name : {"bg_setup.png", "setup_t.png", "setup_title.png", "button_backlong.png",
                             "button_about.png", "button_echoon.png", "button_echooff.png"})
        ASSERT_TRUE(setup.count(name)) << "the settings lack " << name;
    for (const char* name : {"bg_setup.png", "about_title.png", "about_t.png", "button_backlong.png"})
        ASSERT_TRUE(about.count(name)) << "the about screen lacks " << name;
    for (const char* name : {"disk1.png", "raffle_disk.png", "disk4.png", "disk_start.png", "disk_stop.png",
                             "disk_bg.png", "disk_bg_t.png", "disk3.png"})
        ASSERT_TRUE(dial.count(name)) << "the dial lacks " << name;

    // Every piece inside its board, and the board within the shortest screen.
    EXPECT_LE(setup["bg_setup.png"].heightPt, 720);
    EXPECT_LE(setup["bg_setup.png"].widthPt, 480);
    const double digitW = 10, digitH = 30;
    const std::vector<Inside> cases = {
        around("setup_t.png", setup["button_echoon.png"], 285 - (240 - setup["setup_t.png"].widthPt / 2),
               345 - (262.5 - setup["setup_t.png"].heightPt / 2), "sound switch on the sheet"),
        around("bg_setup.png", setup["setup_t.png"], 240, 262.5, "settings sheet"),
        around("bg_setup.png", setup["setup_title.png"], 102, 477, "settings title"),
        around("bg_setup.png", setup["button_backlong.png"], 240, 51, "back button"),
        around("bg_setup.png", setup["button_about.png"], 240, 174, "about button"),
        around("bg_setup.png", about["about_t.png"], 240, 262.5, "about sheet"),
        around("bg_setup.png", about["about_title.png"], 102, 477, "about title"),
        {"disk_bg_t.png", 129 - 8 * digitW, 13.5 - digitH / 2 + 1.5, 129, 13.5 + digitH / 2 - 1.5,
         "free-spin countdown"},
        {"disk_bg_t.png", 256.5 - 3 * digitW, 13.5 - digitH / 2 + 1.5, 256.5, 13.5 + digitH / 2 - 1.5,
         "spins, three digits"},
    };
    std::map<std::string, FrameRect> all = setup;
    all.insert(about.begin(), about.end());
    all.insert(dial.begin(), dial.end());
    expectAllInside(all, cases, 1.5);
    // The switch's two pictures are the same size, so it does not jump when tapped.
    EXPECT_EQ(setup["button_echoon.png"].widthPt, setup["button_echooff.png"].widthPt);
    EXPECT_EQ(setup["button_echoon.png"].heightPt, setup["button_echooff.png"].heightPt);
    // The face turns inside the base; the start and stop buttons are one size.
    EXPECT_LE(dial["raffle_disk.png"].widthPt, dial["disk1.png"].widthPt);
    EXPECT_EQ(dial["disk_start.png"].widthPt, dial["disk_stop.png"].widthPt);

    // The stand's buttons side by side, within the stand.
    PngSize back = pngSize(kImages + "button_enterback.png"), video = pngSize(kImages + "bt_cj.png");
    PngSize sign = pngSize(kImages + "jiet_4.png");
    ASSERT_GT(back.width, 0);
    ASSERT_GT(video.width, 0);
    ASSERT_GT(sign.width, 0);
    EXPECT_LE(75 + back.width / 4.0, 222 - video.width / 4.0);
    EXPECT_GE(75 - back.width / 4.0, 0);
    EXPECT_LE(222 + video.width / 4.0, dial["disk_bg.png"].widthPt);
    // The waiting sign, shown at 0.6, holds its time at (213, 34.5).
    EXPECT_GT(sign.width / 2.0, 213 + 30);
    EXPECT_GT(sign.height / 2.0, 34.5 + 10);
    // main_number3: cells of 10 x 30 points for '0' to '9' and ':'.
    PngSize three = pngSize(kImages + "main_number3.png");
    EXPECT_EQ(three.width, 11 * 10 * 2);
    EXPECT_EQ(three.height, 30 * 2);
}

}  // namespace

// The chests' bubble, the end menu and the results come with the board's own atlases (the
// results' panel is the store's sheet); the goddess with the lake's, the wheel with its own.
// What they place inside a picture fits it.
TEST(EndPictures, EveryNamedFrameIsInTheAtlasesItsScreenLoadsAndFits) {
    std::map<std::string, FrameRect> board = loadedFrames({"TexturePack", "Layout", "GameScene_store"});
    for (const char* name :
         {"icon_board.png",     "icon_arrow.png",      "icon_coin.png",     "icon_rolling.png",
          "chestopen1.png",     "chestopen2.png",      "add1.png",          "add2.png",
          "button_newgame.png", "button_backtobm.png", "bg_shop.png",       "over_title.png",
          "over_score.png",     "gameover_text.png",   "button_backm.png",  "icon8.png",
          "icon9.png",          "over_iconadd1.png",   "over_iconadd2.png", "over_iconaddnumber.png",
          "title_score.png",    "1010_s.png",          "1012_s.png",        "1014_s.png",
          "1016_s.png",         "1018_s.png",          "bg_main.png"}) {
        EXPECT_TRUE(board.count(name)) << "the board lacks " << name;
    }
    std::map<std::string, FrameRect> lake = loadedFrames({"GameScene_godness"});
    for (const char* name :
         {"godness1.png", "godness2.png", "godness3.png", "godness4.png", "nbu1.png", "nbu2.png",
          "buborder.png", "button_cgrass1.png", "button_cgrass2.png", "button_cgrass3.png"}) {
        EXPECT_TRUE(lake.count(name)) << "the goddess lacks " << name;
    }
    std::map<std::string, FrameRect> wheel = loadedFrames({"GameScene_rolling"});
    for (const char* name : {"disk1.png", "disk2.png", "disk3.png", "disk4.png", "disk7001.png",
                             "disk7003.png", "disk_start.png", "disk_stop.png"}) {
        EXPECT_TRUE(wheel.count(name)) << "the wheel lacks " << name;
    }
    // the bubble's two buttons, side by side inside it
    const FrameRect& bubble = board["icon_board.png"];
    EXPECT_LE(37.5 + board["icon_coin.png"].widthPt / 2, 112.5 - board["icon_rolling.png"].widthPt / 2);
    EXPECT_GE(37.5 - board["icon_coin.png"].widthPt / 2, 0);
    EXPECT_LE(112.5 + board["icon_rolling.png"].widthPt / 2, bubble.widthPt);
    EXPECT_LE(37.5 + board["icon_coin.png"].heightPt / 2, bubble.heightPt);
    // the digit strips hold exactly ten cells
    EXPECT_EQ(board["over_iconaddnumber.png"].widthPt, 10 * 15);
    EXPECT_EQ(board["over_iconaddnumber.png"].heightPt, 30);
    EXPECT_EQ(board["title_score.png"].widthPt, 10 * 27);
    EXPECT_EQ(board["title_score.png"].heightPt, 54);
    // every face fits the base's bed, and the start and stop buttons are one size
    for (const char* face : {"disk2.png", "disk7001.png", "disk7003.png"}) {
        EXPECT_LT(wheel[face].widthPt, wheel["disk1.png"].widthPt) << face;
        EXPECT_EQ(wheel[face].widthPt, wheel[face].heightPt) << face;
    }
    EXPECT_EQ(wheel["disk_start.png"].widthPt, wheel["disk_stop.png"].widthPt);
    // the three grass answers stand apart on their row (1.5 points a layout point)
    EXPECT_LE(lake["button_cgrass1.png"].widthPt, 72 * 1.5);
}
