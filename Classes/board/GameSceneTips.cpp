// The board screen's tips: the message boxes the rules and the back key raise, the banner of a
// map unlocked, and the recipe strip that shows what the item in hand would merge into.
#include <string>

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/board/TipsLayer.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::RefPtr;

namespace {

// The kind unlockMap passes to createTips; with it, arg is a map number.
constexpr int kUnlockBannerKind = 8;
/// The banner stands over the board but under the store's question and the tips.
constexpr int kBannerZ = 102;
constexpr float kBannerSeconds = 2.0f;
/// The recipe strip's small pictures.
constexpr float kRecipeScale = 0.5f;

int intOf(const std::string& s) { return engine::Value(s).asInt(); }

}  // namespace

// Kind 8 becomes a banner that removes itself. Other kinds become a TipsLayer under kTipTag, the
// tag closeTips removes by; when its create returns null, nothing is added.
void GameScene::createTips(int kind, int arg) {
    engine::log("createTips:%i,%i", kind, arg);
    if (kind == kUnlockBannerKind) {
        showUnlockBanner(arg);
        return;
    }
    if (RefPtr<TipsLayer> tip = TipsLayer::create(this, kind, arg))
        addChild(tip.get(), board::kTipZ, board::kTipTag);
}

// The map number picks the name picture, so map 3 shows "nameb3.png". The banner gets no tag,
// which keeps closeTips from removing it.
void GameScene::showUnlockBanner(int map) {
    playFx(404);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("GameScene_tips.plist");
    engine::Size win = engine::Director::shared().visibleSize();
    // A see-through container: it takes no touches, and several may show at once.
    auto banner = engine::Sprite::create("blank.png", engine::Rect(0, 0, 480, 720));
    banner->setContentSize({480, 720});
    banner->setPosition(win.width / 2, win.height / 2);
    auto shine = engine::Sprite::createWithSpriteFrameName("fx.png");
    shine->setPosition(WhyClass::whypFunc(160, 324));
    // A quarter turn per second, so the shine turns 180 degrees in the banner's two seconds.
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 90)));
    banner->addChild(shine.get());
    auto sign = engine::Sprite::createWithSpriteFrameName("unlock.png");
    sign->setPosition(WhyClass::whypFunc(160, 306));
    banner->addChild(sign.get());
    auto name = engine::Sprite::createWithSpriteFrameName("nameb" + std::to_string(map) + ".png");
    name->setPosition(WhyClass::whypFunc(171, 334));
    banner->addChild(name.get());
    addChild(banner.get(), kBannerZ);
    // The callback receives the node that ran the action, so with two maps unlocked in one check
    // each banner removes itself and not the other.
    banner->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBannerSeconds),
                                 engine::CallFuncN::create([this](engine::Node* n) { callRemove(n); })));
}

void GameScene::closeTips(engine::Ref* item) {
    removeChildByTag(board::kTipTag, true);
    auto* button = dynamic_cast<engine::Node*>(item);
    if (!button) return;
    // goBack plays sound 101 itself, so only the other buttons play it here.
    if (button->tag() == 1)
        goBack(item);
    else
        playFx(101);
}

// Builds the strip from _recipeIds (pictures) and _recipeCounts (numbers kept as text). Three ids
// with counts "2" and "2" give "3ss;2ss<": the first count is raised by one, later ones are used
// as they are, and the last picture gets no number.
void GameScene::setupTips() {
    if (!_hintSprite || !_hintDigits) return;
    _hintSprite->removeAllChildren();
    _hintDigits->setString("");
    // Must run before the merge result is appended below, since back() would then be the result
    // and not the item in hand. A groupneed of 3 is stored as 2, and the loop adds the one back.
    if (_recipeCounts.empty() && !_recipeIds.empty()) {
        int need = itemInfo(intOf(_recipeIds.back())).groupneed;
        _recipeCounts.push_back(WhyClass::stringWithIntFunc(need - 1));
    }
    // A lone id gets its "groupto" item as a second picture. The member itself grows, so a
    // repeated call finds two ids and appends nothing more.
    if (_recipeIds.size() == 1) {
        const ItemInfo& only = itemInfo(intOf(_recipeIds.front()));
        if (only.groupneed > 0 && only.entry) _recipeIds.push_back(only.entry->stringFor("groupto"));
    }

    std::string digits;
    const size_t count = _recipeIds.size();
    for (size_t i = 0; i < count; ++i) {
        auto picture = engine::Sprite::createWithSpriteFrameName(_recipeIds[i] + ".png");
        picture->setScale(kRecipeScale);
        picture->setAnchorPoint({0.5f, 0.25f});
        bool last = i + 1 == count;
        // Pictures stand 80 apart, with the last pulled 20 closer: two of them sit at x 40 and
        // 100, three at 40, 120 and 180.
        picture->setPosition(80.0f * static_cast<float>(i) + (last ? 20.0f : 40.0f), 0);
        _hintSprite->addChild(picture.get());
        if (i == 0) {
            int v = (_recipeCounts.empty() ? 0 : intOf(_recipeCounts.front())) + 1;
            // From 10 up a single ":" is written, which keeps this number one character wide.
            digits += v <= 9 ? std::to_string(v) : std::string(":");
            digits += _recipeCounts.size() == 1 ? "ss<" : "ss;";
        } else if (i + 2 < count) {
            if (i < _recipeCounts.size()) digits += _recipeCounts[i] + "ss;";
        } else if (i + 2 == count && i < _recipeCounts.size()) {
            // The count before the last picture ends in "ss<" where earlier ones end in "ss;". A
            // missing count writes nothing.
            digits += _recipeCounts[i] + "ss<";
        }
    }
    _hintDigits->setString(digits);
}
