// Any save: a store of "key=value" lines (the seeds are real saves) loaded as the profile, a
// board opened from it and a few turns played. Nothing stored may crash the game.
#include <cstdint>
#include <sstream>
#include <string>

#include "GameFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzgame::setUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto store = engine::SettingsStore::openInMemory();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    int map = 1;
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "#map")  // which board to open: the tutorial (0) or maps 1 to 8
            map = static_cast<int>(static_cast<unsigned>(std::atoi(value.c_str())) % 9);
        else
            store->setStringForKey(key, value);
    }
    store->flush();
    auto scene = fuzzgame::start(std::move(store), map);
    // Play: tap cells twice to place, let the turn's animations run.
    auto& touches = engine::Director::shared().touchDispatcher();
    float h = engine::Director::shared().visibleSize().height;
    for (int i = 0; i < 6; ++i) {
        engine::Point p{52.5f + 75.0f * i, 502.5f - 75.0f * ((i * 5) % 6) + (h - 720.0f) / 2};
        for (int twice = 0; twice < 2; ++twice) {
            touches.touchBegan(engine::Touch{0, p, p, p});
            touches.touchEnded(engine::Touch{0, p, p, p});
        }
        fuzzgame::frames(10);
    }
    fuzzgame::tearDown();
    return 0;
}
