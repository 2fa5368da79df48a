// The game manager: the effect table and its switch, the dial's questions, the items
// dictionary's load errors and the ad calls' forwarding.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Classes/player/Models.h"
#include "Classes/shell/kFxs.h"
#include "ProfileFixture.h"
#include "engine/core/Log.h"

class ManagerTest : public ProfileFixture {};

TEST_F(ManagerTest, EveryEffectNumberPlaysItsFile) {
    const std::pair<int, const char*> table[] = {
        {101, "se_click1.ogg"},    {102, "se_buyitem.ogg"},   {103, "se_screenshot.ogg"},
        {104, "se_drop.ogg"},      {105, "se_faild.ogg"},     {106, "se_dropdepot.ogg"},
        {107, "se_dropboom.ogg"},  {108, "se_openchest.ogg"}, {201, "se_group3.ogg"},
        {202, "se_group2.ogg"},    {203, "se_chest.ogg"},     {204, "se_frutex.ogg"},
        {205, "se_tree.ogg"},      {206, "se_house.ogg"},     {301, "se_popboom.ogg"},
        {302, "se_popstar.ogg"},   {303, "se_popcat.ogg"},    {304, "se_popsupercat.ogg"},
        {401, "se_gameover.ogg"},  {402, "fx_rolling.ogg"},   {403, "fx_rollinglight.ogg"},
        {404, "fx_unlock.ogg"},    {405, "fx_logo1.ogg"},     {406, "fx_logo3.ogg"},
        {503, "se_cataction.ogg"}, {504, "se_catnt.ogg"},     {505, "se_catangry.ogg"},
    };
    GameManager* gm = GameManager::shared();
    for (const auto& [n, file] : table) {
        audio->played.clear();
        gm->playFx(n);
        ASSERT_EQ(audio->played.size(), 1u) << n;
        EXPECT_EQ(audio->played[0], file) << n;
        // Every file the table names ships with the game.
        EXPECT_FALSE(engine::FileUtils::fullPath(file).empty()) << file;
    }
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
}

TEST_F(ManagerTest, RandomStemsTakeTheirNumberFromThePresentationStream) {
    struct Case {
        int n;
        uint32_t draw;
        const char* file;
    };
    const Case cases[] = {
        {407, 0, "BG_Amb_1.ogg"},
        {407, 4, "BG_Amb_5.ogg"},
        {407, 5, "BG_Amb_1.ogg"},
        {407, 0xFFFFFFFF, "BG_Amb_1.ogg"},
        {407, 13, "BG_Amb_4.ogg"},
        {501, 0, "se_charascream1.ogg"},
        {501, 7, "se_charascream2.ogg"},
        {502, 2, "se_charatalk1.ogg"},
        {502, 0xFFFFFFFF, "se_charatalk2.ogg"},
    };
    GameManager* gm = GameManager::shared();
    for (const Case& c : cases) {
        scriptLook({c.draw});
        audio->played.clear();
        gm->playFx(c.n);
        ASSERT_EQ(audio->played.size(), 1u);
        EXPECT_EQ(audio->played[0], c.file) << c.n << " draw " << c.draw;
    }
}

TEST_F(ManagerTest, NumbersOutsideTheTablePlayNothing) {
    GameManager* gm = GameManager::shared();
    for (int n : {0, 100, 109, 207, 305, 408, 500, 506, -101}) gm->playFx(n);
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(ManagerTest, SwitchedOffPlaysNothingAndTwoTogglesRestoreIt) {
    GameManager* gm = GameManager::shared();
    ASSERT_TRUE(gm->isFxOn());  // no stored "isFxON": on
    gm->toggleFx();
    EXPECT_FALSE(gm->isFxOn());
    EXPECT_FALSE(store().getBoolForKey("isFxON", true));
    for (int n : {101, 304, 407, 501, 502, 505}) gm->playFx(n);
    EXPECT_TRUE(audio->played.empty());
    gm->toggleFx();
    EXPECT_TRUE(gm->isFxOn());
    EXPECT_TRUE(store().getBoolForKey("isFxON", false));
    gm->playFx(101);
    EXPECT_EQ(audio->played.size(), 1u);
}

TEST_F(ManagerTest, SwitchStartsFromTheStoredValue) {
    store().setBoolForKey("isFxON", false);
    EXPECT_FALSE(GameManager::shared()->isFxOn());
}

TEST_F(ManagerTest, RequestedEffectsAreTakenOnce) {
    GameManager* gm = GameManager::shared();
    gm->playFx(101);
    gm->playFx(104);
    gm->toggleFx();
    gm->playFx(105);  // requested, though silent
    EXPECT_EQ(gm->takeRequestedEffects(), (std::vector<int>{101, 104, 105}));
    EXPECT_TRUE(gm->takeRequestedEffects().empty());
}

TEST_F(ManagerTest, RaffleIsFreeFrom18HoursOn) {
    GameManager* gm = GameManager::shared();
    PlayerClass* p = gm->player();
    EXPECT_TRUE(gm->getRaffleIsFree());  // never spun: raffleTS 0
    const int now = Models::getTSNow();
    struct Case {
        int since;
        int earned;
        bool free;
        int times;
    };
    const Case cases[] = {
        {64799, 0, false, 0}, {64800, 0, true, 1}, {0, 3, false, 3}, {100000, 3, true, 4}, {-5, 1, false, 1}};
    for (const Case& c : cases) {
        p->raffleTS = now - c.since;
        p->raffleTimes = c.earned;
        EXPECT_EQ(gm->getRaffleIsFree(), c.free) << c.since;
        EXPECT_EQ(gm->getRaffleTimes(), c.times) << c.since;
    }
}

TEST_F(ManagerTest, OwnsOneProfileLoadedFromTheStore) {
    store().setBoolForKey("isInited", true);
    store().setIntegerForKey("gold", 77);
    GameManager* gm = GameManager::shared();
    EXPECT_EQ(gm, GameManager::shared());
    EXPECT_EQ(gm->player()->gold, 77);
    EXPECT_NE(gm->models(), nullptr);
    gm->setMapNumber(4);
    EXPECT_EQ(GameManager::shared()->mapNumber(), 4);
    GameManager::resetForTests();
    EXPECT_EQ(GameManager::shared()->mapNumber(), 0);
}

TEST_F(ManagerTest, ItemsDictionaryErrorsNameTheFile) {
    std::string dir = (std::filesystem::temp_directory_path() / "manager-items-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    engine::FileUtils::setSearchPaths({dir});
    GameManager* gm = GameManager::shared();
    EXPECT_NE(gm->loadError().find("items.plist"), std::string::npos);
    ASSERT_NE(gm->itemsDict(), nullptr);
    EXPECT_TRUE(gm->itemsDict()->empty());
    GameManager::resetForTests();

    std::ofstream(dir + "/items.plist") << "<plist><dict><key>1001</key><dict>";
    gm = GameManager::shared();
    EXPECT_NE(gm->loadError().find("items.plist"), std::string::npos);
    EXPECT_TRUE(gm->itemsDict()->empty());
    GameManager::resetForTests();

    std::ofstream(dir + "/items.plist", std::ios::trunc)
        << "<plist><dict><key>1001</key><dict><key>ID</key><integer>1001</integer></dict></dict></plist>";
    gm = GameManager::shared();
    EXPECT_EQ(gm->loadError(), "");
    EXPECT_EQ(gm->itemsDict()->dictFor("1001")->intFor("ID"), 1001);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(ManagerTest, AdCallsReachTheBridge) {
    struct Recorder : Bridge {
        std::vector<std::string>* calls;
        explicit Recorder(std::vector<std::string>* c) : calls(c) {}
        void c2d_showBanner() override { calls->push_back("show"); }
        void c2d_hideBanner() override { calls->push_back("hide"); }
        void c2d_fullad() override { calls->push_back("full"); }
        void c2d_fullad_TV(const std::string& p) override { calls->push_back("tv" + p); }
        void c2d_moregames() override { calls->push_back("more"); }
    };
    std::vector<std::string> calls;
    GameManager* gm = GameManager::shared();
    gm->setBridge(std::make_unique<Recorder>(&calls));
    gm->adShow();
    gm->adHidden();
    gm->fullAd();
    gm->fullAd_TV("2");
    gm->moregame();
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide", "full", "tv2", "more"}));
    EXPECT_TRUE(audio->played.empty());  // moregame plays nothing itself

    gm->setBridge(nullptr);  // back to the host-less bridge: logs and defaults
    engine::LogCapture log;
    gm->adShow();
    EXPECT_TRUE(log.contains("c2d_showBanner not found"));
    EXPECT_EQ(gm->bridge()->c2d_get_integration(), 0);
    EXPECT_FALSE(gm->bridge()->c2d_is_showMore());
}
