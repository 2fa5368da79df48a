// The item store as a player meets it: which offers can be pressed, what each bought offer
// does to the coins, the stock, the item in hand and the queue, the undo through the store,
// the hints screen over the board, and the question before ending the map.
#include <algorithm>

#include "Classes/board/BoardTags.h"
#include "Classes/board/HintScene.h"
#include "Classes/board/StoreLayer.h"
#include "Classes/ui/Overlay.h"
#include "Classes/world/WorldScene.h"
#include "ScreenFixture.h"

using Effects = std::vector<int>;

namespace {

const std::vector<int> kAllOffers = {501, 509, 502, 503, 504, 505, 506, 512, 507, 510, 508, 511};

}  // namespace

class StoreTest : public ScreenFixture {
protected:
    StoreLayer* store() const { return dynamic_cast<StoreLayer*>(board->getChildByTag(board::kStoreTag)); }
    /// Sets the open map's stock, slot 0 first.
    void stock(std::vector<const char*> slots) {
        auto a = engine::Array::create();
        for (const char* s : slots) a->push(s);
        player().storeLeftArray = a;
        if (engine::Dict* state = player().mapState(board->_mapNumber)) state->set("storeLeftArray", a);
    }
    /// The tags of the offers whose buttons respond, in tag order.
    std::vector<int> enabledOffers() const {
        std::vector<int> on;
        for (int tag : kAllOffers)
            if (engine::MenuItemSprite* b = store()->offerButton(tag); b && b->isEnabled()) on.push_back(tag);
        std::sort(on.begin(), on.end());
        return on;
    }
    std::vector<int> queue() const {
        std::vector<int> ids;
        for (const auto& g : board->_storeCacheArray) ids.push_back(g->ID);
        return ids;
    }
    /// Plays a placement of the item in hand on an empty cell by two taps.
    void placeByTaps(int c, int r) {
        tapCell(c, r);
        tapCell(c, r);
    }
};

TEST_F(StoreTest, OffersThatCannotBeBoughtAreDisabled) {
    struct Case {
        const char* name;
        int map;
        int gold;
        std::vector<const char*> stock;
        bool placeFirst;  // a placement leaves an undo to buy
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {"100 coins: nothing dearer, never the coin pack, no undo yet",
         1,
         100,
         {"8", "8", "12", "12", "12", "8", "8"},
         false,
         {503, 504, 505, 506, 509, 510}},
        {"a placement makes the undo buyable",
         1,
         350,
         {"8", "8", "12", "12", "12", "8", "8"},
         true,
         {502, 503, 504, 505, 506, 507, 509, 510, 511, 512}},
        {"sold out slots", 1, 350, {"0", "8", "0", "12", "0", "", "8"}, false, {503, 505, 509, 510, 511}},
        {"map 6 sells the tent in the grass's place",
         6,
         350,
         {"8", "8", "2", "12", "12", "8", "8"},
         false,
         {502, 503, 505, 506, 508, 509, 510, 511, 512}},
        {"no coins", 1, 0, {"8", "8", "12", "12", "12", "8", "8"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEmpty(c.map);
        hand(1001);
        if (c.placeFirst) placeByTaps(2, 3);
        player().gold = c.gold;
        stock(c.stock);
        menu();
        ASSERT_NE(store(), nullptr);
        EXPECT_EQ(enabledOffers(), c.enabled);
        for (int tag : kAllOffers) {
            engine::MenuItemSprite* b = store()->offerButton(tag);
            if (!b) continue;
            auto* face = dynamic_cast<engine::Sprite*>(b->normalImage());
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->displayFrameName(), b->isEnabled() ? "button_sb1.png" : "button_sb3.png") << tag;
        }
        // Only one of the two offers of slot 2 is sold, and its stock label shows that slot.
        EXPECT_EQ(store()->offerButton(504) == nullptr, c.map == 6);
        EXPECT_EQ(store()->offerButton(508) == nullptr, c.map != 6);
        board->removeFromParent();
    }
}

TEST_F(StoreTest, MapSixShowsTheTentWhereOtherMapsShowGrass) {
    for (int map : {1, 6}) {
        SCOPED_TRACE(map);
        openEmpty(map);
        menu();
        engine::MenuItemSprite* sold = store()->offerButton(map == 6 ? 508 : 504);
        ASSERT_NE(sold, nullptr);
        EXPECT_EQ(sold->position(), (engine::Point{129, 405}));
        // Its picture stands on the button; the other offer's picture is hidden.
        bool tentShown = showsFrame(store(), "shop11.png"), grassShown = showsFrame(store(), "shop5.png");
        EXPECT_EQ(tentShown, map == 6);
        EXPECT_EQ(grassShown, map != 6);
        // The lifter shares the last row's first place with the hidden tent.
        EXPECT_EQ(store()->offerButton(511)->position(), (engine::Point{129, 135}));
        board->removeFromParent();
    }
}

TEST_F(StoreTest, BuyingAnItemPutsItInHandAndTheOldOneNext) {
    openEmpty(1);
    hand(1004);
    board->_storeCacheArray.push_back(Grid::create(1001, 1001, 1));
    stock({"8", "8", "12", "3", "12", "8", "8"});
    player().gold = 100;
    menu();
    fx();
    ASSERT_TRUE(press(505));
    EXPECT_EQ(player().gold, 80);
    EXPECT_EQ(player().storeLeftArray->at(3).asString(), "2");
    EXPECT_EQ(player().mapState(1)->get("storeLeftArray").arrayRef()->at(3).asString(), "2") << "saved";
    EXPECT_EQ(board->_unitGrid->ID, 1002);
    EXPECT_EQ(board->_unitGrid->shownFrame(), "1002_s.png");
    EXPECT_EQ(queue(), (std::vector<int>{1001, 1004})) << "the old item comes out next";
    EXPECT_EQ(usage("b1002"), 1);
    EXPECT_EQ(store(), nullptr) << "an item bought closes the store";
    // Tip 1 with the bought item's picture.
    auto* tip = board->getChildByTag(board::kTipTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(showsFrame(tip, "1002_s.png"));
    Effects heard = fx();
    EXPECT_NE(std::find(heard.begin(), heard.end(), 102), heard.end());
    // The tip's button closes it; the old item is dealt after the bought one is placed.
    ASSERT_TRUE(press("button_getit.png"));
    EXPECT_EQ(board->getChildByTag(board::kTipTag), nullptr);
    placeByTaps(2, 3);
    EXPECT_EQ(board->gridAt(2, 3)->ID, 1002);
    EXPECT_EQ(board->_unitGrid->ID, 1004);
}

TEST_F(StoreTest, UndoThroughTheStoreTakesBackThePlacementOnce) {
    openEmpty(1);
    hand(1001);
    board->_storeCacheArray.push_back(Grid::create(1004, 1004, 1));
    board->saveProfile();
    int gold = player().gold;
    placeByTaps(2, 3);
    ASSERT_EQ(board->gridAt(2, 3)->ID, 1001);
    menu();
    ASSERT_TRUE(press(507));
    EXPECT_EQ(board->gridAt(2, 3)->type, 0) << "the placement is undone";
    EXPECT_EQ(board->_unitGrid->ID, 1001) << "the placed item is back in hand";
    EXPECT_EQ(player().gold, gold - 50);
    EXPECT_EQ(player().chessboardDict->stringFor("{2,3}"), "0") << "the undone board is saved";
    menu();
    EXPECT_FALSE(store()->offerButton(507)->isEnabled()) << "one step only";
}

TEST_F(StoreTest, AnyPurchaseUsesUpTheUndo) {
    openEmpty(1);
    hand(1001);
    placeByTaps(2, 3);
    menu();
    ASSERT_TRUE(press(509));
    frames(0.1);
    ASSERT_TRUE(press("button_backlong.png"));
    frames(0.1);
    // The store still open under the hints keeps the undo button it was built with, but there
    // is nothing left to take back: pressing it charges nothing and changes nothing.
    int gold = player().gold;
    ASSERT_TRUE(press(507));
    EXPECT_EQ(player().gold, gold);
    EXPECT_EQ(board->gridAt(2, 3)->ID, 1001);
    ASSERT_NE(store(), nullptr);
    ASSERT_TRUE(press("button_back.png"));
    menu();
    EXPECT_FALSE(store()->offerButton(507)->isEnabled()) << "reopened, the store shows no undo";
}

TEST_F(StoreTest, TheHintsOfferShowsTheChartOverTheStillOpenStore) {
    openEmpty(1);
    int gold = player().gold;
    menu();
    ASSERT_TRUE(press(509));
    frames(0.1);
    EXPECT_EQ(player().gold, gold - 1);
    engine::Scene* now = engine::Director::shared().runningScene();
    ASSERT_NE(now, scene.get());
    ASSERT_EQ(now->children().size(), 1u);
    auto* hints = dynamic_cast<HintScene*>(now->children().front().get());
    ASSERT_NE(hints, nullptr);
    // The recipe chart is an image file of its own: found by its size.
    bool chart = false;
    std::function<void(engine::Node*)> look = [&](engine::Node* n) {
        if (dynamic_cast<engine::Sprite*>(n) && n->contentSize().width == 440 &&
            n->contentSize().height == 520)
            chart = true;
        for (const auto& c : n->children()) look(c.get());
    };
    look(hints);
    EXPECT_TRUE(chart);
    fx();
    back();
    frames(0.1);
    EXPECT_EQ(fx(), Effects{101});
    EXPECT_EQ(engine::Director::shared().runningScene(), scene.get());
    EXPECT_NE(store(), nullptr) << "the store waits under the hints";
}

TEST_F(StoreTest, EndingTheMapAsksFirstAndChargesOnlyWhenConfirmed) {
    openEmpty(1);
    hand(1001);
    int gold = player().gold;
    menu();
    fx();
    ASSERT_TRUE(press(510));
    ASSERT_NE(board->getChildByTag(board::kConfirmTag), nullptr);
    EXPECT_EQ(player().gold, gold) << "asking costs nothing";
    EXPECT_EQ(fx(), Effects{101});
    // The store under the question takes no touch, and the question's back button cancels.
    ASSERT_TRUE(press("button_enterback_l.png"));
    EXPECT_EQ(board->getChildByTag(board::kConfirmTag), nullptr);
    EXPECT_EQ(player().gold, gold);
    EXPECT_FALSE(board->_endMenuShown);
    EXPECT_NE(store(), nullptr);

    // The back key cancels it the same way.
    ASSERT_TRUE(press(510));
    back();
    EXPECT_EQ(board->getChildByTag(board::kConfirmTag), nullptr);
    EXPECT_NE(store(), nullptr) << "the back key cancels only the question";
    EXPECT_EQ(player().gold, gold);

    ASSERT_TRUE(press(510));
    ASSERT_TRUE(press("button_con.png"));
    EXPECT_EQ(player().gold, gold - 50);
    EXPECT_TRUE(board->_endMenuShown) << "the map has ended";
    EXPECT_EQ(store(), nullptr);
    EXPECT_EQ(player().mapState(1)->stringFor("isEnd"), "1");
}

TEST_F(StoreTest, SellingOutTheMiddleSlotsUnlocksMapSixWithItsBanner) {
    openEmpty(1);
    hand(1001);
    player().mapState(6)->set("unlock", "0");
    stock({"8", "8", "0", "0", "1", "8", "8"});
    menu();
    fx();
    ASSERT_TRUE(press(506));
    EXPECT_TRUE(player().mapState(6)->get("unlock").asBool());
    Effects heard = fx();
    EXPECT_NE(std::find(heard.begin(), heard.end(), 404), heard.end());
    auto bannerShown = [this] {
        for (const auto& c : board->children())
            if (showsFrame(c.get(), "unlock.png") && showsFrame(c.get(), "nameb6.png")) return true;
        return false;
    };
    EXPECT_TRUE(bannerShown());
    frames(2.1);
    EXPECT_FALSE(bannerShown()) << "the banner goes by itself";
}

TEST_F(StoreTest, PurchasesThatCannotBePaidOrStockedChangeNothing) {
    struct Case {
        const char* name;
        int gold;
        const char* slot3;
    };
    for (const Case& c : {Case{"too few coins", 19, "5"}, Case{"empty slot", 350, "0"}}) {
        SCOPED_TRACE(c.name);
        openEmpty(1);
        hand(1004);
        player().gold = c.gold;
        stock({"8", "8", "12", c.slot3, "12", "8", "8"});
        menu();
        engine::MenuItemSprite* offer = store()->offerButton(505);
        EXPECT_FALSE(offer->isEnabled());
        EXPECT_FALSE(press(505)) << "a disabled button cannot be pressed";
        // Even asked directly, the board refuses.
        board->buyItem(offer);
        EXPECT_EQ(player().gold, c.gold);
        EXPECT_EQ(player().storeLeftArray->at(3).asString(), c.slot3);
        EXPECT_EQ(board->_unitGrid->ID, 1004);
        EXPECT_EQ(usage("b1002"), 0);
        EXPECT_NE(store(), nullptr);
        board->removeFromParent();
    }
}

TEST_F(StoreTest, TheStoreTakesEveryTouchAndLeavesNothingWhenClosed) {
    openEmpty(1);
    hand(1001);
    menu();
    fx();
    // A cell under an empty place of the store's sheet.
    tapCell(4, 5);
    EXPECT_EQ(board->gridAt(4, 5)->type, 0);
    EXPECT_FALSE(board->_previewGrid->isVisible()) << "the board under the store hears nothing";
    EXPECT_NE(store(), nullptr);
    ASSERT_TRUE(press("button_back.png"));
    EXPECT_EQ(store(), nullptr);
    EXPECT_EQ(fx(), Effects{101});
    // Opened and closed many times, it leaves nothing behind.
    for (int i = 0; i < 50; ++i) {
        menu();
        menu();
    }
    EXPECT_EQ(store(), nullptr);
    EXPECT_TRUE(Overlay::overlaysOf(board.get()).empty());
}

TEST_F(StoreTest, TheCoinCountFollowsTheCoins) {
    openEmpty(1);
    menu();
    player().gold = 1234;
    board->refreshUI();
    bool found = false;
    std::function<void(engine::Node*)> look = [&](engine::Node* n) {
        if (auto* d = dynamic_cast<engine::DigitLabel*>(n); d && d->string() == "1234") found = true;
        for (const auto& c : n->children()) look(c.get());
    };
    look(store());
    EXPECT_TRUE(found);
}
