// The ground under the cells, repainted after every turn: a plain or occupied tile, the edge
// and corner pieces that outline occupied cells on the open ground around them, the glow of the
// two grandest buildings and the lake's bubbles while the goddess is awake.
#include <cstdio>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"

using engine::Point;
using engine::RefPtr;

namespace {

constexpr int kLightTag = 1;
constexpr int kFxTag = 2;
constexpr int kBubbleActionTag = 3;
/// The goddess shows herself in the lake from this many points.
constexpr int kGodnessAwake = 100;

/// The edge piece by the closed sides, indexed U * 8 + L * 4 + D * 2 + R; null: no edge.
constexpr const char* kEdgePieces[16] = {
    nullptr,      "tile16.png", "tile18.png", "tile14.png", "tile15.png", "tile9.png",
    "tile13.png", "tile7.png",  "tile17.png", "tile12.png", "tile10.png", "tile6.png",
    "tile11.png", "tile8.png",  "tile5.png",  "tile3.png",
};

/// Open ground: an empty cell or one a cat walks on. Everything else closes an edge.
bool isOpen(const Grid* g) { return g->type == 0 || g->type == 4; }

std::vector<std::string> numberedFrames(const char* format, int count) {
    std::vector<std::string> names;
    char name[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, format, i);
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

void GameScene::drawGround() {
    engine::log("[-%s]@[%s]", "drawGround", "Classes/GameScene");
    drawLake();
    auto& frames = engine::SpriteFrameCache::shared();
    engine::SpriteFrame* plainTile = frames.findFrame("tile1.png");
    engine::SpriteFrame* occupiedTile = frames.findFrame("tile2.png");
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            Grid* g = _board.at(x, y);
            if (!g) continue;
            g->setRotation(0);
            g->setOpacity(255);
            if (g->type == 7 && !engine::SettingsStore::shared().getBoolForKey("isChest", false)) {
                createTips(7, 0);
                engine::SettingsStore::shared().setBoolForKey("isChest", true);
            }
            drawDecorations(g);
            if (g->parent()) g->parent()->reorderChild(g, 4 * y + 11);
            if (!g->groundTile) continue;
            bool plain = g->type == 0 || g->type == 4 || g->isBlocked() || g->isLake() ||
                         (g->isDepot() && (_mapNumber == 2 || _mapNumber == 3));
            g->groundTile->setDisplayFrame(plain ? plainTile : occupiedTile);
            // Most of the ground is as the last turn left it: pieces are made only where the
            // outline changed.
            int shape = isOpen(g) ? edgeShape(x, y) : 0;
            if (shape != g->groundShape || g->groundTile->childrenCount() != piecesOf(shape)) {
                g->groundTile->removeAllChildren(true);
                drawEdges(g->groundTile.get(), shape);
                g->groundShape = shape;
            }
        }
    }
}

void GameScene::drawLake() {
    if (!_lakeGrid) return;
    if (_player->godnessPoint < kGodnessAwake) {
        _lakeGrid->stopAllActions();
        _lakeGrid->showFrame("null.png");
        return;
    }
    if (_lakeGrid->getActionByTag(kBubbleActionTag)) return;
    auto bubbles = engine::Animation::createWithFrameNames(numberedFrames("bub%i.png", 24), 0.0625f, true);
    auto loop = engine::RepeatForever::create(engine::Animate::create(bubbles));
    loop->setTag(kBubbleActionTag);
    _lakeGrid->runAction(loop);
}

void GameScene::drawDecorations(Grid* g) {
    if (g->ID == 1016) {
        g->removeChildByTag(kFxTag, true);
        if (g->getChildByTag(kLightTag)) return;
        auto light = engine::Sprite::createWithSpriteFrameName("1016_light.png");
        light->setPosition(37.5f, 112.5f);
        g->addChild(light.get(), 0, kLightTag);
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(12, 360)));
        light->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(3, 0.75f), engine::ScaleTo::create(3, 1.0f))));
    } else if (g->ID == 1018) {
        g->removeChildByTag(kLightTag, true);
        if (g->getChildByTag(kFxTag)) return;
        auto fx = engine::Sprite::createWithSpriteFrameName("1018_fx1.png");
        fx->setPosition(37.5f, 75);
        g->addChild(fx.get(), 0, kFxTag);
        auto frames = engine::Animation::createWithFrameNames(numberedFrames("1018_fx%i.png", 15), 0.05f);
        fx->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    } else {
        g->removeChildByTag(kLightTag, true);
        g->removeChildByTag(kFxTag, true);
    }
}

int GameScene::edgeShape(int x, int y) const {
    // The board's own edge counts as closed; so does any occupied neighbour.
    auto closed = [this](int cx, int cy) {
        const Grid* n = _board.at(cx, cy);
        return !n || !isOpen(n);
    };
    auto occupied = [this](int cx, int cy) {
        const Grid* n = _board.at(cx, cy);
        return n && !isOpen(n);
    };
    bool up = closed(x, y - 1), left = closed(x - 1, y), down = closed(x, y + 1), right = closed(x + 1, y);
    int shape = up * 8 + left * 4 + down * 2 + right;
    // A corner piece rounds off an occupied diagonal where both sides next to it are open.
    const bool corners[4] = {
        !up && !left && occupied(x - 1, y - 1),
        !up && !right && occupied(x + 1, y - 1),
        !down && !left && occupied(x - 1, y + 1),
        !down && !right && occupied(x + 1, y + 1),
    };
    for (int i = 0; i < 4; ++i)
        if (corners[i]) shape |= 16 << i;
    return shape;
}

size_t GameScene::piecesOf(int shape) {
    size_t n = kEdgePieces[shape & 15] ? 1 : 0;
    for (int i = 0; i < 4; ++i) n += (shape >> (4 + i)) & 1;
    return n;
}

void GameScene::drawEdges(engine::Sprite* tile, int shape) {
    Point centre{37.5f, 37.5f};
    if (const char* piece = kEdgePieces[shape & 15]) {
        auto edge = engine::Sprite::createWithSpriteFrameName(piece);
        edge->setPosition(centre);
        tile->addChild(edge.get());
    }
    // Up-left, up-right, down-left, down-right, mirrored to face their diagonal.
    constexpr float kCornerScales[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        if (!((shape >> (4 + i)) & 1)) continue;
        auto corner = engine::Sprite::createWithSpriteFrameName("tile19.png");
        corner->setPosition(centre);
        corner->setScaleX(kCornerScales[i][0]);
        corner->setScaleY(kCornerScales[i][1]);
        tile->addChild(corner.get());
    }
}
