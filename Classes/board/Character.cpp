/*
 * Makes the villager sprite for a home cell and plays its looking, running and talking pictures.
 * The run and talk loops share one action tag, so starting either ends the other. `actionStat` is
 * the state shared with the caller: looking sets it to 1 and returns it to 0 at the end, and
 * stopTalking sets it to 0, but actionRun and actionTalk leave it as it is, so the caller must set
 * it for those.
 */
#include "Classes/board/Character.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Classes/board/GameScene.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Point;
using engine::RefPtr;

namespace {

// Picture numbers by "character" value (rows 1 to 7) and variant (0, 1).
constexpr int kSpriteNo[7][2] = {{2, 1}, {4, 3}, {8, 7}, {6, 5}, {10, 9}, {12, 11}, {14, 13}};

// The talking loop and the running loop are tagged so that a new one replaces the old.
constexpr int kLoopTag = 7;

constexpr float kLookDelay = 0.6f;
constexpr float kRunDelay = 0.1f;
// The twelve talk frames last 12 x 0.1666, or about 2 seconds, so one round of the loop matches
// the bubble's life.
constexpr float kTalkDelay = 0.1666f;
constexpr double kBubbleLife = 2.0;

// Builds frame names in the given order, repeats included: base "cha3", kind "r", number 5 gives
// "cha3_r5.png".
std::vector<std::string> framesOf(const std::string& base, const char* kind,
                                  std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    char name[48];
    for (int n : numbers) {
        std::snprintf(name, sizeof name, "%s_%s%i.png", base.c_str(), kind, n);
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

// Type 3 with variant 1 gives row 2, column 1, which is picture 7. The mask keeps any variant
// within the two columns, and 0 serves as the "no villager" answer that create tests.
int Character::spriteNoFor(int characterType, int variant) {
    if (characterType < 1 || characterType > 7) return 0;
    return kSpriteNo[characterType - 1][variant & 1];
}

RefPtr<Character> Character::create(Grid* home) {
    if (!home) return nullptr;
    int type = home->entryInt("character");
    if (spriteNoFor(type, 0) == 0) {
        engine::log("Character: item %i has character %i, which has no villager", home->ID, type);
        return nullptr;
    }
    auto v = engine::makeRef<Character>();
    Point homePoint = GameScene::convertToPoint(home->cellPoint);
    v->actionStat = 0;
    v->homeGrid = RefPtr<Grid>(home);
    v->doorPoint = {homePoint.x, homePoint.y - 45};
    v->characterType = type;
    v->variant = static_cast<int>(engine::LookRandom::next32() & 1);
    // Must be set before the next line, because baseName builds the picture name from it.
    v->spriteNo = spriteNoFor(type, v->variant);
    v->setDisplayFrameName(v->baseName() + ".png");
    v->setAnchorPoint({0.5f, 0});
    v->setVisible(false);
    // With the anchor at the bottom middle this point is where the feet stand, 15 above
    // `doorPoint`.
    v->setPosition(homePoint.x, homePoint.y - 30);
    return v;
}

std::string Character::baseName() const { return "cha" + std::to_string(spriteNo); }

std::string Character::homeKey() const {
    return homeGrid ? WhyClass::pointToStringFunc(homeGrid->cellPoint) : std::string();
}

void Character::setActionStat(engine::Node*, void* data) {
    // The data word is a number carried in a pointer, not an address, so it must not be
    // dereferenced.
    actionStat = static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void Character::actionLook() {
    actionStat = 1;
    auto look =
        engine::Animation::createWithFrameNames(framesOf(baseName(), "s", {1, 2, 3, 4, 2}), kLookDelay, true);
    // The five frames take 5 x 0.6 = 3 seconds. The null data word then reaches setActionStat as
    // 0, which makes the villager idle again.
    runAction(engine::Sequence::create(
        engine::Animate::create(look),
        engine::CallFuncND::create([this](engine::Node* n, void* d) { setActionStat(n, d); }, nullptr)));
}

void Character::actionRun() {
    stopActionByTag(kLoopTag);
    auto run = engine::Animation::createWithFrameNames(
        framesOf(baseName(), "r", {1, 2, 3, 4, 5, 1, 6, 7, 8, 5}), kRunDelay);
    auto loop = engine::RepeatForever::create(engine::Animate::create(run));
    loop->setTag(kLoopTag);
    runAction(loop);
}

void Character::actionTalk() {
    auto bubble = engine::Sprite::createWithSpriteFrameName("cha_bubble.png");
    // Of the five results, 1 and 2 pick a fixed picture; 0, 3 and 4 draw again for one of the
    // pictures 1 to 15.
    uint32_t r = engine::LookRandom::next32() % 5;
    std::string picture;
    if (r == 1)
        picture = "cha_bubble_rh.png";
    else if (r == 2)
        picture = "cha_bubble_cc.png";
    else
        picture = "cha_bubble_" + std::to_string(engine::LookRandom::next32() % 15 + 1) + ".png";
    auto inside = engine::Sprite::createWithSpriteFrameName(picture);
    inside->setPosition(24, 21);
    bubble->addChild(inside.get());
    bubble->setPosition(15, 52.5f);
    addChild(bubble.get());
    // The bubble times its own removal, so stopping the villager's loop early does not take it
    // away.
    bubble->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBubbleLife),
                                 engine::CallFuncN::create([this](engine::Node* n) { callRemove(n); })));

    stopActionByTag(kLoopTag);
    auto talk = engine::Animation::createWithFrameNames(
        framesOf(baseName(), "t", {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}), kTalkDelay);
    auto loop = engine::RepeatForever::create(engine::Animate::create(talk));
    loop->setTag(kLoopTag);
    runAction(loop);
}

void Character::stopTalking() {
    stopActionByTag(kLoopTag);
    // Stopping the loop would leave the sprite on whichever talk frame was showing, so the
    // standing picture is set again.
    setDisplayFrameName(baseName() + ".png");
    actionStat = 0;
}

void Character::callRemove(engine::Node* node) {
    if (node) node->removeFromParent(true);
}
