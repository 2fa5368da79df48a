/*
 * Builds the board's message boxes from a fixed table and turns their buttons and the back and
 * menu keys into calls to the board. `create` looks up the table row for a kind, then assembles
 * background, icon, buttons and text, and the layer keeps the board pointer for later key presses.
 * Button presses and keys both end in `GameScene::closeTips`; a press hands over the pressed item,
 * whose tag tells leaving from staying, while a key hands over null.
 */
#include "Classes/board/TipsLayer.h"

#include <string>

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

/// A button with this tag leaves the board for the world map.
constexpr int kLeaveTag = 1;

struct Tip {
    int kind;
    const char* text;
    const char* icon;  ///< null: the bought item's own icon
};

const Tip kTips[] = {
    {1, "您购买了物品，您原来持有的物品被排列在了购买物品后边。", nullptr},
    {2, "嘿~还不到绝望的时候！别忘了点击地图上的宝箱！", "7001_s.png"},
    {3, "还没结束呢！您仓库中还有可用的炸弹哦，善加使用吧！", "5001_s.png"},
    {4, "基本规则就到这里，去洛棉村实践一下吧。", "4001_s.png"},
    {5, "彩虹星可以替代任何物品合成，你可以在商店中买到它们。", "6001_s.png"},
    {6, "飞天猫喜欢飞着散步！不过当它们无处落脚时，一样会变成墓碑。", "4002_s.png"},
    {7, "恭喜你！你制造了一个盛满财宝的箱子。赶快打开箱子来看看吧！", "7001_s.png"},
    {13, "您确定要退出教程吗？", "4001_s.png"},
    {14, "确定要返回大地图吗？", "4001_s.png"},
};

const Tip* tipOf(int kind) {
    for (const Tip& t : kTips)
        if (t.kind == kind) return &t;
    // Kinds 8 to 12 have no row, so callers must handle null.
    return nullptr;
}

engine::RefPtr<engine::Sprite> frame(const std::string& name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

const char* TipsLayer::textOf(int kind) {
    const Tip* t = tipOf(kind);
    return t ? t->text : "";
}

engine::RefPtr<TipsLayer> TipsLayer::create(GameScene* board, int kind, int arg) {
    const Tip* tip = tipOf(kind);
    auto layer = engine::makeRef<TipsLayer>();
    // Checked before any sprite is made; the null tests come first, so the overlay is not
    // initialised for a missing board or unknown kind.
    if (!board || !tip || !layer->initOverlay(board::kTipTag, /*modal=*/false)) return nullptr;
    layer->_board = board;
    layer->_kind = kind;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("GameScene_tips.plist");

    auto picture = frame("bg_tips.png");
    picture->setPosition(WhyClass::whypFunc(160, 258));
    layer->addChild(picture.get());
    // Only kind 1 has no icon of its own and uses `arg`: 12 gives "12_s.png".
    auto icon = frame(tip->icon ? std::string(tip->icon) : std::to_string(arg) + "_s.png");
    icon->setPosition(64.5f, 177);
    picture->addChild(icon.get());

    // Captures the pointer by value because the callback outlives this function.
    auto answer = [board](engine::Ref* item) { board->closeTips(item); };
    auto button = [&](const char* name) {
        return ScaleMenuItem::itemFromNormalSprite(frame(name).get(), frame(name).get(), answer);
    };
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    if (kind == 13 || kind == 14) {
        auto cancel = button("button_cancel.png");
        cancel->setPosition(108, 51);
        menu->addItem(cancel.get());
        auto leave = button("button_con.png");
        leave->setPosition(300, 49.5f);
        menu->addItem(leave.get(), 0, kLeaveTag);
    } else {
        auto ok = button("button_getit.png");
        ok->setPosition(210, 49.5f);
        // Kind 4 has a single button, and it leaves the board; other kinds get -1, which only
        // closes.
        menu->addItem(ok.get(), 0, kind == 4 ? kLeaveTag : -1);
    }
    picture->addChild(menu.get());

    layer->_text = engine::Label::create(tip->text, "Helvetica", 27, {277.5f, 150}, engine::TextAlign::kLeft);
    layer->_text->setColor({0, 0, 0});
    layer->_text->setPosition(252, 135);
    picture->addChild(layer->_text.get());

    // The last tip of the tutorial is answered with its button only.
    if (kind == 4) layer->maskMark = 1;
    // Starts small so that the bounce to full size is visible.
    layer->setScale(0.7f);
    layer->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.3, 1.0f)));
    return layer;
}

bool TipsLayer::onBackKey() {
    // `create` sets this mark for kind 4: the key is consumed with a sound and the tip stays.
    if (maskMark == 1) {
        _board->playFx(105);
        return true;
    }
    _board->playFx(101);
    _board->closeTips(nullptr);
    return true;
}

bool TipsLayer::onMenuKey() {
    _board->closeTips(nullptr);
    return false;
}
