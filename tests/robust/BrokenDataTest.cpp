// Every kind of data file the game reads, missing, empty, cut short or of another kind, met by
// the real binary: what the game cannot run without stops it with a message naming the file
// and a non-zero exit; a picture, atlas, particle file or sound it can do without is logged
// once and play goes on.
#include <gtest/gtest.h>

#include "tests/robust/RunSupport.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { kMissing, kEmpty, kCutShort, kOtherKind };
const char* nameOf(Damage d) {
    switch (d) {
        case Damage::kMissing:
            return "missing";
        case Damage::kEmpty:
            return "empty";
        case Damage::kCutShort:
            return "cut short";
        case Damage::kOtherKind:
            return "of another kind";
    }
    return "";
}

struct DataFile {
    std::string path;   ///< under data/
    bool required;      ///< the game cannot run without it
    std::string start;  ///< a screen that reads it
};

/// A copy of the real data folder (links to every file) with `file` damaged.
std::string damagedData(const robust::TempDir& dir, const std::string& file, Damage d) {
    std::string root = dir.file("data");
    fs::create_directories(root);
    for (const auto& e : fs::recursive_directory_iterator(robust::realData())) {
        fs::path rel = fs::relative(e.path(), robust::realData());
        if (e.is_directory())
            fs::create_directories(root + "/" + rel.string());
        else
            fs::create_symlink(e.path(), root + "/" + rel.string());
    }
    std::string target = root + "/" + file, original = robust::realData() + "/" + file;
    std::string bytes = robust::readText(original);
    fs::remove(target);
    switch (d) {
        case Damage::kMissing:
            break;
        case Damage::kEmpty:
            robust::writeText(target, "");
            break;
        case Damage::kCutShort:
            robust::writeText(target, bytes.substr(0, bytes.size() / 2));
            break;
        case Damage::kOtherKind: {
            // A picture where text is wanted, text where a picture or sound is wanted.
            bool picture = file.ends_with(".png") || file.ends_with(".ogg") || file.ends_with(".otf");
            robust::writeText(target, robust::readText(robust::realData() +
                                                       (picture ? "/items.plist" : "/images/star.png")));
            break;
        }
    }
    return root;
}

TEST(BrokenDataTest, EveryDataFileBrokenIsToldOrLoggedOnce) {
    const std::vector<DataFile> files = {
        {"fonts/meowtown.otf", true, "board:1"},        {"items.plist", true, "board:1"},
        {"images/TexturePack.plist", false, "board:1"}, {"images/TexturePack.png", false, "board:1"},
        {"images/main_number1.png", false, "board:1"},  {"images/TitlePack.png", false, "title"},
        {"images/WorldScene.plist", false, "world"},    {"images/bg_worldmap.png", false, "world"},
        {"rain_iphone.plist", false, "board:3"},        {"sounds/se_click1.ogg", false, "title"},
    };
    // A look at the first screen, some play on whatever screen is up, then a look at where it
    // got to. Pictures decode when first drawn: a broken one is found when a frame shows it.
    const std::string play =
        "cell 1 1\ncell 1 1\nwait 1\ncell 2 2\ncell 2 2\ntap 240 400\nwait 3\n"
        "cell 4 4\ncell 4 4\nwait 1\n";
    int tried = 0;
    for (const DataFile& f : files) {
        for (Damage d : {Damage::kMissing, Damage::kEmpty, Damage::kCutShort, Damage::kOtherKind}) {
            SCOPED_TRACE(f.path + " " + nameOf(d));
            robust::TempDir dir;
            std::string data = damagedData(dir, f.path, d);
            robust::writeText(dir.file("play.txt"),
                              "wait 1\nscreenshot " + dir.file("first.png") + "\n" + play);
            auto r = robust::runToEnd({"--headless", "--data", data, "--start", f.start, "--seed", "5",
                                       "--store", dir.file("settings.db"), "--script", dir.file("play.txt"),
                                       "--dump-state", dir.file("end.json")},
                                      dir.file("out.txt"));
            ++tried;
            // The font is named by its folder when there is no font file at all.
            std::string named =
                fs::path(d == Damage::kMissing && f.path.starts_with("fonts/") ? "fonts" : f.path)
                    .filename()
                    .string();
            if (f.required) {
                EXPECT_NE(r.status, 0) << r.output;
                EXPECT_NE(r.status, -1) << "crashed: " << r.output;
                EXPECT_NE(r.output.find(named), std::string::npos) << "the message does not name the file:\n"
                                                                   << r.output;
                continue;
            }
            ASSERT_EQ(r.status, 0) << r.output;
            EXPECT_NE(robust::readText(dir.file("end.json")).find("\"scene\""), std::string::npos);
            std::string log = robust::readText(dir.file("meowtown.log"));
            EXPECT_EQ(robust::linesWith(log, named).size(), 1u) << "not logged once:\n" << log;
        }
    }
    std::printf("broken data: %zu files, %d damaged copies tried\n", files.size(), tried);
}

}  // namespace
