// The world map's panel texts measured in the bundled font itself: each one, set to fit, lies
// inside its box at a size above the smallest one allowed.
#include <gtest/gtest.h>

#include "Classes/ui/FitText.h"
#include "DataPaths.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/core/Plist.h"
#include "engine/runtime/Director.h"

using namespace engine;

TEST(PanelFontFitTest, EveryMapTextFitsItsPanelBoxInTheBundledFont) {
    HostOptions o;
    o.headless = true;
    o.width = 480;
    o.height = 720;
    o.audio = false;
    o.fontFile = desktop::findFont(std::string(MEOWTOWN_SOURCE_DIR) + "/data");
    std::string error;
    auto host = SdlHost::create(o, error);
    ASSERT_TRUE(host) << error;
    ASSERT_NE(Director::shared().renderer(), nullptr);

    PlistResult modes = readPlistFile(std::string(MEOWTOWN_SOURCE_DIR) + "/data/modes.plist");
    ASSERT_TRUE(modes.ok() && modes.root.isDict()) << modes.error;
    struct Box {
        int index;  // of the map's entry
        Size box;   // height 0: one line no wider than the width
    };
    // The open panel's description and second line, the locked panel's rule.
    const Box boxes[] = {{0, {285, 150}}, {1, {416, 0}}, {2, {192, 75}}};
    int shrunk = 0;
    for (const auto& [key, value] : *modes.root.asDict()) {
        Array* entry = value.asArray();
        ASSERT_NE(entry, nullptr) << key;
        for (const Box& b : boxes) {
            std::string text = entry->at(b.index).asString();
            auto label = b.box.height > 0 ? fittext::boxed(text, "Helvetica", 27, b.box, TextAlign::kLeft)
                                          : fittext::line(text, "Helvetica", 27, b.box.width);
            EXPECT_TRUE(fittext::fits(*label, b.box)) << text;
            EXPECT_GT(label->fontSize(), fittext::kMinFitSize) << text;
            if (label->fontSize() < 27) ++shrunk;
        }
    }
    // The locked maps' rules do not fit at 27 points in this font; they must have been set smaller.
    EXPECT_GT(shrunk, 0);
    Director::shared().end();
}
