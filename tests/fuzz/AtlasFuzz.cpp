// Any bytes as an atlas plist beside a real picture: the atlas loads or is refused, and every
// frame it yields draws without reading outside its picture.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {
std::string folder;
engine::RefPtr<engine::Scene> scene;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::installNullBackend({480, 720});
    std::string tmpl = (std::filesystem::temp_directory_path() / "atlas-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    folder = tmpl;
    // The picture every fuzzed atlas names (the seeds, made from the board's atlas, name it
    // "atlas.png").
    std::filesystem::copy_file(MEOWTOWN_SOURCE_DIR "/data/images/TexturePack.png", folder + "/atlas.png");
    engine::FileUtils::setSearchPaths({folder});
    scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream(folder + "/fuzz.plist", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto& frames = engine::SpriteFrameCache::shared();
    frames.removeAll();
    engine::TextureCache::shared().removeAll();
    if (frames.addSpriteFramesWithFile("fuzz.plist")) {
        // Draw a sprite of every frame the atlas gave.
        engine::PlistResult read =
            engine::readPlistString(std::string(reinterpret_cast<const char*>(data), size), "");
        engine::Dict* root = read.root.asDict();
        engine::Dict* listed = root ? root->dictFor("frames") : nullptr;
        if (listed)
            for (const auto& [name, v] : *listed) {
                if (!frames.findFrame(name)) continue;
                auto s = engine::Sprite::createWithSpriteFrameName(name);
                if (s) scene->addChild(s.get());
            }
        engine::Director::shared().mainLoop(1.0 / 60.0);
        engine::Director::shared().drawScene();
        scene->removeAllChildren();
    }
    return 0;
}
