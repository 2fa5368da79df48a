// Chests: the first tap opens a choice bubble (coins or the wheel); the choice opens the chest.
#include <algorithm>

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/MaskLayer.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"

using engine::Point;
using engine::RefPtr;

namespace {

constexpr int kBubbleTag = board::kChestBubbleTag;

struct ChestReward {
    const char* openFrame;
    int coins;
    const char* coinFrame;
};

// Any id other than 7001 pays 150 coins, the same as 7003.
ChestReward rewardOf(int id) {
    if (id == 7001) return {"chestopen1.png", 50, "add1.png"};
    if (id == 7003) return {"chestopen2.png", 150, "add2.png"};
    return {"", 150, "add2.png"};
}

}  // namespace

// Runs in two rounds: with _chestMode 0 it only puts up the bubble, and once a choice has set the
// mode it opens the chest. Both rounds return false.
bool GameScene::tapChest(Grid* chest, Point point) {
    cleanDemo();
    // Lower or higher rows get their own depth from y: row 2 gives 20.
    if (_mapNumber >= 1) _boardNode->reorderChild(_previewGrid.get(), 4 * static_cast<int>(point.y) + 12);
    _previewGrid->setPosition(convertToPoint(point));
    _previewGrid->setVisible(true);
    _previewGrid->setOpacity(255);
    if (auto* picture = _previewGrid->getChildByTag(4)) picture->setVisible(false);
    _previewGrid->cellPoint = point;
    showRecipe(chest);
    if (_chestMode == 0) {
        getChest(point);
        return false;
    }
    openChest(chest);
    return false;
}

// Mode 1 pays coins, mode 2 starts the wheel. The chest's ID is needed for the reward and for the
// wheel, so the cell is cleaned only after both.
void GameScene::openChest(Grid* chest) {
    GameManager::shared()->playFx(108);
    // An empty undo drops the snapshot, so the opening can't be taken back.
    _player->undoDict = engine::Dict::create();
    cleanDemo();
    ChestReward reward = rewardOf(chest->ID);
    auto opening = engine::Sprite::createWithSpriteFrameName(reward.openFrame);
    Point p = convertToPoint(chest->cellPoint);
    if (_chestMode == 1) {
        auto coin = engine::Sprite::createWithSpriteFrameName(reward.coinFrame);
        _player->gold = WhyClass::addClampedFunc(_player->gold, reward.coins);
        coin->setPosition(p + Point{0, 75});
        _boardNode->addChild(coin.get(), 99);
        coin->runAction(engine::MoveBy::create(0.5, {0, 7.5f}));
        // Runs beside the short rise above: the coin waits out those 0.5 s, then climbs and fades
        // for 0.8 s and removes itself.
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5),
            engine::Spawn::create(engine::MoveBy::create(0.8, {0, 75}), engine::FadeOut::create(0.8)),
            engine::RemoveSelf::create()));
    }
    if (_chestMode == 2) showRolling(chest->ID);
    // Back to 0 so that the next chest asks again.
    _chestMode = 0;
    opening->setPosition(p);
    opening->setAnchorPoint({0.5f, 0.25f});
    _boardNode->addChild(opening.get(), 99);
    opening->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.3), engine::ScaleTo::create(0.3, 1.5f)),
        engine::RemoveSelf::create()));
    refreshUI();
    // Cleaned before saving, so the profile is saved after both the payment and the chest's
    // removal.
    chest->clean();
    saveProfile();
    drawGround();
}

void GameScene::getChest(Point point) {
    Point p = convertToPoint(point);
    auto mask = MaskLayer::create();
    mask->isTouchDismiss = true;
    mask->isSwallowTouch = false;
    _boardNode->addChild(mask.get(), 100, kBubbleTag);

    auto bubble = engine::Sprite::createWithSpriteFrameName("icon_board.png");
    // Shifts the bubble's anchor with the column so it leans inward at the edges: column 0 gives
    // 0.25, column 2 gives 0.4, column 5 gives 0.75.
    float lean = std::clamp(point.x / 5.0f, 0.25f, 0.75f);
    bubble->setAnchorPoint({lean, 0});
    bubble->setPosition(p.x, p.y + 45);
    mask->addChild(bubble.get());
    auto pointer = engine::Sprite::createWithSpriteFrameName("icon_arrow.png");
    pointer->setAnchorPoint({0.5f, 1});
    pointer->setPosition(bubble->position());
    mask->addChild(pointer.get());

    auto coins =
        ScaleMenuItem::itemFromNormalSprite(engine::Sprite::createWithSpriteFrameName("icon_coin.png").get(),
                                            nullptr, this, &GameScene::selectChestMode);
    // The button tags are the mode values: selectChestMode copies 1 or 2 straight into _chestMode.
    coins->setTag(1);
    coins->setPosition(37.5f, 37.5f);
    auto wheel = ScaleMenuItem::itemFromNormalSprite(
        engine::Sprite::createWithSpriteFrameName("icon_rolling.png").get(), nullptr, this,
        &GameScene::selectChestMode);
    wheel->setTag(2);
    wheel->setPosition(112.5f, 37.5f);
    auto menu = engine::Menu::create({coins, wheel});
    menu->setPosition(0, 0);
    bubble->addChild(menu.get());
    // The menu callback receives only the button, so the cell is remembered here.
    _chestPoint = point;
}

// The mode must be set before putUnit, which acts on the remembered cell. The bubble goes
// afterwards, and the final reset keeps a choice from lasting if no chest was opened.
void GameScene::selectChestMode(engine::Ref* item) {
    auto* node = dynamic_cast<engine::Node*>(item);
    _chestMode = node ? node->tag() : 0;
    putUnit(_chestPoint);
    _boardNode->removeChildByTag(kBubbleTag, true);
    _chestMode = 0;
}
