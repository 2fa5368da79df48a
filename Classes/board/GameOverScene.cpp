/*
 * Works out the coins earned on a finished map and shows them on a modal panel. ResultsFigures::of
 * is pure arithmetic over the score, the moves and the items on the board; GameOverScene::create
 * lays those figures out in rows and, when asked to pay, also credits the player and saves. The
 * payment happens while the panel is built, so closing it through the button or the back key only
 * removes the layer.
 */
#include "Classes/board/GameOverScene.h"

#include <climits>
#include <cmath>

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Point;
using engine::RefPtr;

namespace {

// Coins by level, indexed 0 to 11; rewardForLevel guards the index.
constexpr int kLevelRewards[12] = {0, 1, 10, 20, 30, 40, 60, 80, 100, 150, 200, 250};

// Two item numbers count as the same building, and `coins` is paid for each one found.
struct Building {
    int first, second;
    const char* picture;
    const char* caption;
    int coins;
};
constexpr Building kBuildings[5] = {
    {1010, 1011, "1010_s.png", "毡房", 5},    {1012, 1013, "1012_s.png", "宫殿", 20},
    {1014, 1015, "1014_s.png", "金字塔", 80}, {1016, 1017, "1016_s.png", "光之塔", 300},
    {1018, 1019, "1018_s.png", "圣山", 1500},
};
// Matched by index with kBuildings, so a change in the order of one needs the same change in the
// other.
constexpr Point kBuildingRows[5] = {{52.5f, 324}, {258, 324}, {52.5f, 258}, {258, 258}, {52.5f, 192}};

constexpr float kMapEightFactor = 0.2f;

// Compares before adding, so the sum cannot overflow: with a = 2147483600 there is room for 47,
// and b = 100 gives INT_MAX. `a` must not be negative, or the subtraction itself would overflow.
int addCapped(int a, int b) { return b > INT_MAX - a ? INT_MAX : a + b; }

/// A picture from the loaded atlases, or from its own file when no atlas has it.
RefPtr<engine::Sprite> picture(const std::string& name) {
    if (engine::SpriteFrameCache::shared().findFrame(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

}  // namespace

const char* const GameOverScene::kRatingText =
    "了不起！您已经建成了三座城镇！相信您已经对《喵喵镇》上手了，喜欢就给我们评价吧~"
    "现在评价将获得500猫币奖励喲~";

int ResultsFigures::rewardForLevel(int level) { return level >= 0 && level <= 11 ? kLevelRewards[level] : 0; }

// One coin per 10 moves up to 999 and one per 20 beyond, each rounded up. The halves meet without
// a jump: 999 gives 1008 / 10 = 100, 1000 gives 100 + 19 / 20 = 100, and 1001 gives 101.
int ResultsFigures::rewardForMoves(int m) {
    if (m <= 0) return 0;
    if (m <= 999) return (m + 9) / 10;
    return 100 + (m - 1000 + 19) / 20;
}

// Rounding up means a reward above zero never drops to nothing: 1 gives 0.2 and pays 1, while 11
// gives 2.2 and pays 3.
int ResultsFigures::mapEightShare(int reward) {
    // The product is rounded to single precision before it is rounded up, so an exact fifth
    // (10 x 0.2 = 2) stays as it is.
    volatile float product = static_cast<float>(reward) * kMapEightFactor;
    return static_cast<int>(std::ceil(product));
}

// On map 8 each part is reduced and rounded up by itself before the parts are added, so the total
// can exceed a fifth of the full sum: 1 and 1 pay 1 + 1 = 2. The total always equals the sum of
// the rows shown, unless it is capped.
ResultsFigures ResultsFigures::of(int map, int score, int passedMoves, const std::vector<int>& items) {
    ResultsFigures r;
    auto share = [map](int reward) { return map == 8 ? mapEightShare(reward) : reward; };
    r.level = GameScene::levelOfScore(score);
    r.levelName = GameScene::levelName(r.level);
    r.levelReward = share(rewardForLevel(r.level));
    r.moves = passedMoves;
    r.movesReward = share(rewardForMoves(passedMoves));
    for (int item : items)
        for (size_t k = 0; k < 5; ++k)
            if (item == kBuildings[k].first || item == kBuildings[k].second) ++r.buildingCounts[k];
    r.total = addCapped(r.levelReward, r.movesReward);
    for (size_t k = 0; k < 5; ++k) {
        // Two buildings of the third kind give 80 x 2 = 160, or 32 on map 8.
        r.buildingRewards[k] = share(kBuildings[k].coins * r.buildingCounts[k]);
        r.total = addCapped(r.total, r.buildingRewards[k]);
    }
    return r;
}

// Pass `pay` as true once per finished map, since each such call adds the total to the gold again.
// With false the same panel is built without changing the player.
RefPtr<GameOverScene> GameOverScene::create(GameScene* board, const ResultsFigures& figures, bool pay) {
    auto g = engine::makeRef<GameOverScene>();
    if (!g->initOverlay(board::kResultsTag, /*modal=*/true)) return nullptr;
    g->_board = board;
    g->_figures = figures;
    PlayerClass* player = GameManager::shared()->player();
    // The panel is the store's sheet.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("TexturePack.plist");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("GameScene_store.plist");

    if (pay) {
        // Counted before the test, so the request for a rating comes with the third paid result.
        // The new count is stored by the saveProfile call further down.
        ++player->played;
        if (player->played == 3 && !player->isComment)
            GameManager::shared()->bridge()->c2d_comment(kRatingText);
    }

    engine::Size win = engine::Director::shared().visibleSize();
    Point centre{win.width / 2, win.height / 2};
    auto bg = picture("bg_main.png");
    bg->setPosition(centre);
    g->addChild(bg.get());
    g->_panel = picture("bg_shop.png");
    g->_panel->setPosition(centre);
    g->addChild(g->_panel.get());
    engine::Sprite* panel = g->_panel.get();

    auto place = [panel](RefPtr<engine::Node> n, Point at) {
        n->setPosition(at);
        panel->addChild(n.get());
    };
    place(picture("over_title.png"), {103.5f, 669});
    place(picture("over_score.png"), {267, 669});
    // The score is read from the player and not from `figures`, so it must still be the finished
    // map's score when the panel is made.
    auto score = engine::DigitLabel::create(WhyClass::stringWithIntFunc(player->score), "main_number1.png",
                                            15, 30, '0');
    score->setAnchorPoint({0, 0.5f});
    place(score, {294, 669});
    place(picture("gameover_text.png"), {240, 534});

    // A plain pointer is enough because the button lives inside this layer; an owning one held by
    // the button would keep the layer alive in a circle.
    GameOverScene* self = g.get();
    auto back = ScaleMenuItem::itemFromNormalSprite(picture("button_backm.png").get(), nullptr, self,
                                                    &GameOverScene::popBack);
    back->setPosition(342, 51);
    auto menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    menu->setTag(1);
    panel->addChild(menu.get());

    g->_levelRow = g->rewardRow("icon9.png", figures.levelName, figures.levelReward);
    place(g->_levelRow, {52.5f, 390});
    char years[32];
    std::snprintf(years, sizeof years, "%d 年.", figures.moves);
    g->_movesRow = g->rewardRow("icon8.png", years, figures.movesReward);
    place(g->_movesRow, {258, 390});
    for (size_t k = 0; k < 5; ++k)
        place(g->rewardRow(kBuildings[k].picture, kBuildings[k].caption, figures.buildingRewards[k]),
              kBuildingRows[k]);
    g->_rewardTotal = figures.total;

    if (pay) {
        // Gold is added and saved in one go, before the panel can be closed, and stays at INT_MAX
        // instead of wrapping.
        player->gold = addCapped(player->gold, figures.total);
        player->saveProfile();
    }
    place(picture("over_iconadd2.png"), {174, 147});
    auto total = engine::DigitLabel::create(WhyClass::stringWithIntFunc(figures.total), "title_score.png", 27,
                                            54, '0');
    total->setAnchorPoint({0, 0.5f});
    place(total, {222, 147});
    return g;
}

RefPtr<engine::Sprite> GameOverScene::rewardRow(const std::string& icon, const std::string& caption,
                                                int reward) {
    auto row = engine::Sprite::create();
    // The row is placed by its lower left corner, and the offsets below are measured from there.
    row->setAnchorPoint({0, 0});
    auto pic = picture(icon);
    pic->setPosition(34.5f, 34.5f);
    row->addChild(pic.get());
    auto plus = picture("over_iconadd1.png");
    plus->setPosition(93, 22.5f);
    row->addChild(plus.get());
    auto digits = engine::DigitLabel::create(WhyClass::stringWithIntFunc(reward), "over_iconaddnumber.png",
                                             15, 30, '0');
    digits->setAnchorPoint({0, 0.5f});
    digits->setPosition(115.5f, 22.5f);
    row->addChild(digits.get());
    auto label = engine::Label::create(caption, "Helvetica", 21);
    label->setColor({0, 0, 0});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(70.5f, 51);
    row->addChild(label.get());
    return row;
}

void GameOverScene::popBack(engine::Ref*) {
    engine::log("pop back");
    GameManager::shared()->playFx(101);
    // Removal comes last because the parent may hold the final reference, after which no member
    // may be used.
    removeFromParent(true);
}

bool GameOverScene::onBackKey() {
    // While the panel is hidden, the key is still consumed, with sound 105, so it neither closes
    // the panel nor passes on.
    if (!isVisible()) {
        GameManager::shared()->playFx(105);
        return true;
    }
    popBack(nullptr);
    return true;
}
