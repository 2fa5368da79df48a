/*
 * Loads atlas plists into a table of named frames and tracks which names came from which atlas.
 * addSpriteFramesWithFile answers repeated requests from that record and calls loadAtlas only for
 * an atlas that is new or has lost frames. The removal counter ties the two sides together:
 * functions that drop frames raise it, which makes earlier completeness checks stale. Lookups hand
 * out borrowed pointers, so a caller that keeps a frame must hold its own reference.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {
// "{{x,y},{w,h}}" and "{w,h}" forms of the atlas plists.
bool parseRect(const std::string& s, Rect& r) {
    float x, y, w, h;
    // sscanf counts only the numbers it stores, so text after the fourth one, closing braces
    // included, is not checked. On failure r is left as it was.
    if (std::sscanf(s.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    r = Rect(x, y, w, h);
    return true;
}
bool parsePair(const std::string& s, float& a, float& b) {
    return std::sscanf(s.c_str(), " { %f , %f }", &a, &b) == 2;
}
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* c = new SpriteFrameCache();
    return *c;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    if (auto loaded = _framesOfFile.find(plistName); loaded != _framesOfFile.end()) {
        // Frames only go through the removals below: an atlas found whole since the last one
        // is still whole.
        if (auto checked = _wholeAt.find(plistName);
            checked != _wholeAt.end() && checked->second == _removals)
            return true;
        // The first repeat call checks each name and notes the counter; later ones return above
        // until something is removed. One missing frame is enough to fall through and load the
        // atlas again.
        bool complete = true;
        for (const auto& n : loaded->second) complete = complete && _frames.count(n) > 0;
        if (complete) {
            _wholeAt[plistName] = _removals;
            return true;
        }
    }
    // An atlas that failed once fails again without a word: its trouble is in the log already.
    if (_failedAtlases.count(plistName)) return false;
    if (!loadAtlas(plistName)) {
        _failedAtlases.insert(plistName);
        return false;
    }
    return true;
}

// The failure returns all come before the loop, so a false result has registered no frame.
bool SpriteFrameCache::loadAtlas(const std::string& plistName) {
    std::string path = FileUtils::fullPath(plistName);
    if (path.empty()) {
        log("missing atlas: %s", plistName.c_str());
        return false;
    }
    PlistResult pr = readPlistFile(path);
    if (!pr.ok()) {
        log("atlas unreadable: %s", pr.error.c_str());
        return false;
    }
    Dict* root = pr.root.asDict();
    Dict* frames = root ? root->dictFor("frames") : nullptr;
    Dict* meta = root ? root->dictFor("metadata") : nullptr;
    if (!frames || !meta) {
        log("atlas %s: no frames or metadata", plistName.c_str());
        return false;
    }
    float scale = meta->has("scale") ? meta->get("scale").asFloat() : kContentScale;
    // Written as a negation so that NaN falls back too, as zero and negative scales do.
    if (!(scale > 0)) scale = kContentScale;
    std::string image = meta->stringFor("textureFileName");
    std::string imagePath = folderOf(path) + image;
    RefPtr<Texture> tex =
        TextureCache::shared().addImage(FileUtils::exists(imagePath) ? imagePath : image, scale);
    if (!tex) {
        log("atlas %s: its picture cannot be used", plistName.c_str());
        return false;
    }
    std::vector<std::string> names;
    for (const auto& [name, v] : *frames) {
        Dict* fd = v.asDict();
        Rect r;
        if (!fd || !parseRect(fd->stringFor("frame"), r)) {
            log("atlas %s: frame %s malformed", plistName.c_str(), name.c_str());
            continue;
        }
        // A frame at x 200 that is 60 wide needs 260 pixels and is skipped in a 256-pixel picture;
        // the rest of the atlas still loads.
        if (r.origin.x < 0 || r.origin.y < 0 || r.origin.x + r.size.width > tex->pixelWidth() ||
            r.origin.y + r.size.height > tex->pixelHeight()) {
            log("atlas %s: frame %s outside its picture", plistName.c_str(), name.c_str());
            continue;
        }
        // Stands when sourceSize is absent: 60 by 40 pixels at scale 2 make 30 by 20 points.
        // sourceSize itself is taken as points, undivided.
        Size original(r.size.width / scale, r.size.height / scale);
        float w, h;
        if (parsePair(fd->stringFor("sourceSize"), w, h)) original = Size(w, h);
        Vec2 offset;
        float ox, oy;
        if (parsePair(fd->stringFor("offset"), ox, oy)) offset = Vec2(ox, oy);
        auto f = SpriteFrame::create(tex, r, original, offset);
        addSpriteFrame(f, name);
        names.push_back(name);
    }
    // Skipped frames are left out of this list; if listed, they would make the atlas look
    // incomplete and load again at each request.
    _framesOfFile[plistName] = std::move(names);
    return true;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    _frames[name] = std::move(frame);
    // The name exists now, so if it is removed later its absence is logged anew.
    _reportedMissing.erase(name);
}

SpriteFrame* SpriteFrameCache::findFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    SpriteFrame* f = findFrame(name);
    if (!f && _reportedMissing.insert(name).second) log("missing frame: %s", name.c_str());
    return f;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
    auto it = _framesOfFile.find(plistName);
    if (it == _framesOfFile.end()) return;
    for (const auto& n : it->second) _frames.erase(n);
    _framesOfFile.erase(it);
    ++_removals;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> removed;
    // A count of 1 is the cache's own reference. Names are gathered first because erasing inside
    // this loop would invalidate its iterator.
    for (const auto& [name, f] : _frames)
        if (f->referenceCount() == 1) removed.push_back(name);
    for (const auto& n : removed) _frames.erase(n);
    if (!removed.empty()) ++_removals;
    // An atlas whose frames are all gone can be loaded again later.
    std::erase_if(_framesOfFile, [this](const auto& kv) {
        for (const auto& n : kv.second)
            if (_frames.count(n)) return false;
        return true;
    });
}

void SpriteFrameCache::removeAll() {
    _frames.clear();
    _framesOfFile.clear();
    _wholeAt.clear();
    ++_removals;
    _reportedMissing.clear();
    _failedAtlases.clear();
}

}  // namespace engine
