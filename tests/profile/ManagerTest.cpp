// The game manager: the effect table and its switch, the dial's questions, the items
// dictionary's load errors and the ad calls' forwarding.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Classes/player/Models.h"
#include "Classes/shell/Services.h"
#include "Classes/shell/Tovira_android.h"
#include "Classes/shell/kFxs.h"
#include "ProfileFixture.h"
#include "engine/core/Log.h"

// Exercises GameManager through its shared instance, with the fixture's audio recording the file
// names played and its store holding the settings. Effect tests script the presentation draw, call
// playFx and read back what was recorded. Profile and settings tests write to the store before
// they ask for the manager, because its state is read from there. Tests that change the data
// folder set the search path first and then reset the manager, so that the next shared() call
// loads from the new place. The remaining tests cover the raffle's free spin, the clean-up between
// cases and the forwarding of ad calls to a replaceable bridge.
class ManagerTest : public ProfileFixture {};

TEST_F(ManagerTest, EveryEffectPlaysAFileThatShipsWithTheGame) {
    GameManager* gm = GameManager::shared();
    for (const kFxs::Effect& effect : kFxs::kTable) {
        // A plain stem still gets one pass, because the count is raised to at least 1.
        SCOPED_TRACE(effect.n);
        // Each number the random stems can draw, or the one file of a plain stem.
        for (uint32_t draw = 0; draw < static_cast<uint32_t>(std::max(effect.choices, 1)); ++draw) {
            scriptLook({draw});
            audio->played.clear();
            gm->playFx(effect.n);
            ASSERT_EQ(audio->played.size(), 1u);
            // An empty full path means that the name was not found on the search paths, so a
            // misspelt or unshipped file fails here.
            EXPECT_FALSE(engine::FileUtils::fullPath(audio->played[0]).empty()) << audio->played[0];
        }
    }
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
    // Two of the game's own names, so a table that lost its stems cannot pass.
    gm->playFx(101);
    gm->playFx(402);
    EXPECT_EQ(audio->played.back(), "fx_rolling.ogg");
    EXPECT_EQ(audio->played[audio->played.size() - 2], "se_click1.ogg");
}

TEST_F(ManagerTest, RandomStemsTakeTheirNumberFromThePresentationStream) {
    struct Case {
        int n;
        uint32_t draw;
        const char* file;
    };
    // The file number is the draw modulo the number of files, plus one. For 407, which has five,
    // draw 13 leaves 3 and plays file 4, and draw 5 wraps to file 1. The largest draw checks that
    // the arithmetic is unsigned: 4294967295 leaves 0 and gives file 1, while the same bits as a
    // signed int would be -1 and give no valid number.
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
    // The list mixes zero, numbers in the gaps of the table and -101, the negative of an effect
    // that does exist.
    for (int n : {0, 100, 109, 207, 305, 408, 500, 506, -101}) gm->playFx(n);
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(ManagerTest, SwitchedOffPlaysNothingAndTwoTogglesRestoreIt) {
    GameManager* gm = GameManager::shared();
    ASSERT_TRUE(gm->isFxOn());  // no stored "isFxON": on
    gm->toggleFx();
    EXPECT_FALSE(gm->isFxOn());
    // The fallback is the opposite of the expected value, here and after the second toggle, so the
    // check passes only if the switch was really written to the store.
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
    // The value is stored before this test first asks for the manager, so that the switch picks it
    // up.
    store().setBoolForKey("isFxON", false);
    EXPECT_FALSE(GameManager::shared()->isFxOn());
}

TEST_F(ManagerTest, RequestedEffectsAreTakenOnce) {
    GameManager* gm = GameManager::shared();
    gm->playFx(101);
    gm->playFx(104);
    gm->toggleFx();
    gm->playFx(105);  // requested, though silent
    // Requests come back in the order they were made, and taking them empties the list, so the
    // second call finds nothing.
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
    // The limit is 18 × 3600 = 64800 seconds, and it is inclusive: 64799 is not free, 64800 is. A
    // free spin adds one to the earned ones, so 3 earned become 4 after 100000 seconds and stay 3
    // right after a spin. The -5 row puts the last spin five seconds in the future, which must not
    // count as free.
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
    gm->setMapNumber(4);
    EXPECT_EQ(GameManager::shared()->mapNumber(), 4);
    // Dropping the manager also drops the chosen map: the next shared() call starts at 0 again,
    // not 4.
    GameManager::resetForTests();
    EXPECT_EQ(GameManager::shared()->mapNumber(), 0);
}

TEST_F(ManagerTest, TheProfileComesFromTheStoreInstalledLast) {
    store().setBoolForKey("isInited", true);
    store().setIntegerForKey("gold", 77);
    ASSERT_EQ(GameManager::shared()->player()->gold, 77);
    // Another store is put in place: the profile is read from it, and saves go to it alone.
    auto other = engine::SettingsStore::openInMemory();
    other->setBoolForKey("isInited", true);
    other->setIntegerForKey("gold", 5);
    // The store is handed over here, so the test reaches it only through the shared store from now
    // on.
    engine::SettingsStore::setShared(std::move(other));
    // The profile is asked for again after the swap, as a pointer taken earlier would belong to
    // the old store's profile.
    PlayerClass* p = GameManager::shared()->player();
    EXPECT_EQ(p->gold, 5);
    p->gold = 6;
    p->saveProfile();
    EXPECT_EQ(store().getIntegerForKey("gold"), 6);
}

TEST_F(ManagerTest, ResetLeavesNothingForTheNextCase) {
    GameManager::shared()->player()->gold = 10;
    // This reward is left unpaid on purpose. Together with the gold of 10 set above it would make
    // 50, the sum ruled out at the end of the test.
    Tovira_android::postVideoReward(40, 0);
    int paid = 0;
    Tovira_android::setWorldReward([&](int amount) { paid += amount; });
    Services::reset();
    EXPECT_EQ(Tovira_android::pendingVideoRewards(), 0u)
        << "a reward queued in one case is not paid in the next";
    EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
    EXPECT_TRUE(engine::FileUtils::searchPaths().empty());

    // Services are installed again so that a new manager can be built, and a fresh reward is then
    // posted to show that the receiver set before the reset is no longer called.
    Services::install({});
    Tovira_android::postVideoReward(3, 2);
    Tovira_android::applyVideoRewards();
    EXPECT_EQ(paid, 0) << "the old world map's receiver is gone";
    EXPECT_NE(GameManager::shared()->player()->gold, 50);
}

TEST_F(ManagerTest, BrokenRequiredDataIsNamedAtStartUp) {
    const char* required[] = {
        "items.plist", "refreshUnit.plist", "refreshUnit_cat.plist", "refreshUnit_nocat.plist",
        "modes.plist", "stringtips.plist",  "randomChessboard.plist"};
    struct Case {
        const char* file;
        std::string text;  // empty: the file is missing
        const char* says;
    };
    // Each row breaks one file in one way and gives a fragment the error must contain. Some texts
    // are well-formed lists of the wrong shape: the "entry 0" row starts its keys at 1, and the
    // "tips" row spells the key "tip". The second row is cut off in the middle, so only the file's
    // name is expected.
    const Case cases[] = {
        {"items.plist", "", "not found"},
        {"items.plist", "<plist><dict><key>1001</key><dict>", "items.plist"},
        {"items.plist", "<plist><dict/></plist>", "no items"},
        {"refreshUnit.plist", "<plist><array/></plist>", "not a dictionary"},
        {"refreshUnit_cat.plist", "<plist><dict/></plist>", "nothing could ever be dealt"},
        {"refreshUnit_nocat.plist",
         "<plist><dict><key>0</key><dict><key>ID</key><string>1001</string></dict></dict></plist>",
         "\"range\""},
        {"refreshUnit.plist", "<plist><dict><key>1</key><dict/></dict></plist>", "entry 0"},
        {"modes.plist", "<plist><dict><key>1</key><array><string>a</string></array></dict></plist>", "map 1"},
        {"stringtips.plist", "<plist><dict><key>tip</key><array/></dict></plist>", "\"tips\""},
        {"randomChessboard.plist", "", "not found"},
    };
    std::string real = MEOWTOWN_SOURCE_DIR "/data/";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.says);
        std::string dir = (std::filesystem::temp_directory_path() / "manager-data-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it is given the string's own buffer; dir
        // then holds the real folder name.
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        // The other required files are copied from the real data, so the broken one is the only
        // possible cause of the error.
        for (const char* name : required)
            if (std::string(name) != c.file) std::filesystem::copy_file(real + name, dir + "/" + name);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the manager reads it.
        if (!c.text.empty()) std::ofstream(dir + "/" + c.file) << c.text;
        engine::FileUtils::setSearchPaths({dir});
        // Without this reset, shared() would return the manager of the previous row together with
        // its error.
        GameManager::resetForTests();
        GameManager* gm = GameManager::shared();
        EXPECT_NE(gm->loadError().find(c.file), std::string::npos) << gm->loadError();
        EXPECT_NE(gm->loadError().find(c.says), std::string::npos) << gm->loadError();
        // The items dictionary exists even when items.plist is missing or broken, so code that
        // reads it after a failed load gets no null pointer.
        ASSERT_NE(gm->itemsDict(), nullptr);
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(dir, ec);
    }

    // The shipped data loads, and the board reads its odds and texts from what was loaded.
    engine::FileUtils::setSearchPaths({real});
    GameManager::resetForTests();
    GameManager* gm = GameManager::shared();
    EXPECT_EQ(gm->loadError(), "");
    for (const char* odds : RequiredData::kOddsFiles) EXPECT_NE(gm->data().odds(odds), nullptr) << odds;
    EXPECT_FALSE(gm->data().tips().empty());
    // Only the odds files answer to odds(): items.plist has been loaded as well, but asking for it
    // here gives null.
    EXPECT_EQ(gm->data().odds("items.plist"), nullptr);
}

TEST_F(ManagerTest, AdCallsReachTheBridge) {
    struct Recorder : Tovira_android {
        std::vector<std::string>* calls;
        explicit Recorder(std::vector<std::string>* c) : Tovira_android(nullptr), calls(c) {}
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
    // One entry per call, in calling order, shows that nothing is forwarded twice; "tv2" also
    // shows that the video's parameter arrives unchanged.
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide", "full", "tv2", "more"}));
    EXPECT_TRUE(audio->played.empty());  // moregame plays nothing itself

    gm->setBridge(nullptr);  // back to the host-less bridge: logs and defaults
    engine::LogCapture log;
    gm->adShow();
    EXPECT_TRUE(log.contains("c2d_showBanner not found"));
    // With no host to ask, the answers are plain defaults, 0 and false.
    EXPECT_EQ(gm->bridge()->c2d_get_integration(), 0);
    EXPECT_FALSE(gm->bridge()->c2d_is_showMore());
}
