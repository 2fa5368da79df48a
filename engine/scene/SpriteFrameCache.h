#pragma once
/// Named sprite frames registered from atlas plists.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    /// Registers every frame of an atlas plist (a later atlas replaces frames of the same
    /// name). Returns false when the plist or its picture is missing or malformed; that is logged
    /// once, and later calls for the same atlas fail quietly.
    bool addSpriteFramesWithFile(const std::string& plistName);
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    /// The frame, or null; a missing name is logged once.
    SpriteFrame* spriteFrameByName(const std::string& name);
    /// Like spriteFrameByName but silent (for probing).
    SpriteFrame* findFrame(const std::string& name) const;
    void removeSpriteFramesFromFile(const std::string& plistName);
    /// Drops frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeAll();
    size_t count() const { return _frames.size(); }

private:
    bool loadAtlas(const std::string& plistName);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::vector<std::string>> _framesOfFile;
    std::unordered_set<std::string> _reportedMissing;
    std::unordered_set<std::string> _failedAtlases;  ///< atlas files that could not be loaded
    /// How many times frames were removed, and the count at which each atlas was last found
    /// with all its frames.
    uint64_t _removals = 0;
    std::unordered_map<std::string, uint64_t> _wholeAt;
};

}  // namespace engine
