// The results' figures (levels, years, buildings, the map-8 fifth) and the prize wheels'
// tables: which sector pays at every edge, where the face settles, and tables that cannot pay.
#include <filesystem>
#include <fstream>

#include "Classes/board/GameOverScene.h"
#include "Classes/board/RollingPrizes.h"
#include "Classes/board/RollingWheel.h"
#include "RulesFixture.h"
#include "engine/core/Plist.h"

namespace {

// Checks two calculations that share no state: what a finished map pays, and which prize a wheel
// gives for an angle. The first feeds map, score, moves and item numbers to ResultsFigures::of and
// compares the result with tables of cases around the bounds. The second takes RollingPrizes,
// either loaded from the game's own tables or built from plist text by the helpers of
// PrizeTableTest, and asks pick for a sector and a settling angle. A table has to be ok before
// pick is used; refused ones are checked for an error text and for holding no prizes.
constexpr int k8 = 8;

}  // namespace

class ResultsFiguresTest : public RulesFixture {};

// A bound belongs to the lower level: 20000 still pays 1, 20001 pays 10. The move figures fit a
// tenth rounded up as far as 1000 moves and a twentieth of the rest after that: 1021 gives 100 +
// 21/20 rounded up, 102. Map 8 rounds each figure by itself, so 250 becomes 50 and 102 becomes
// 20.4, then 21.
TEST_F(ResultsFiguresTest, LevelsAndYearsPayByTheirEdges) {
    struct Case {
        int map, score, moves;
        const char* level;
        int levelReward, movesReward;
    } cases[] = {
        {1, 0, 0, "城镇等级", 0, 0},
        {1, 20000, 999, "废村", 1, 100},
        {1, 20001, 1000, "营地", 10, 100},
        {1, 5000000, 1001, "超级城市", 200, 101},
        {1, 5000001, 1020, "帝都！", 250, 101},
        {1, 300000, 1021, "定居点", 30, 102},
        {1, 1, 1, "废村", 1, 1},
        {1, 1, 11, "废村", 1, 2},
        // map 8 pays a fifth rounded up, taken in single precision: 10 x 0.2 is 2, not 3
        {k8, 1, 0, "废村", 1, 0},
        {k8, 20001, 999, "营地", 2, 20},
        {k8, 5000001, 1021, "帝都！", 50, 21},
        {k8, 50001, 11, "农场", 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.score) + "/" + std::to_string(c.moves));
        ResultsFigures r = ResultsFigures::of(c.map, c.score, c.moves, {});
        EXPECT_EQ(r.levelName, c.level);
        EXPECT_EQ(r.levelReward, c.levelReward);
        EXPECT_EQ(r.movesReward, c.movesReward);
        EXPECT_EQ(r.total, c.levelReward + c.movesReward);
    }
}

// A building and its golden form share one slot, so 1010, 1010 and 1011 make 3 in slot 0. At 5, 20
// and 1500 apiece the slots pay 15, 20 and 3000; map 8 takes its fifth from each slot, giving 3, 4
// and 600.
TEST_F(ResultsFiguresTest, GreatBuildingsCountInPairsAndPayEach) {
    // two yurts and a golden one, a palace, two golden mountains; the rest counts for nothing
    std::vector<int> board = {1010, 1010, 1011, 1013, 1019, 1019, 1009, 1004, 0, 99, 7003};
    ResultsFigures r = ResultsFigures::of(1, 0, 0, board);
    EXPECT_EQ(r.buildingCounts, (std::array<int, 5>{3, 1, 0, 0, 2}));
    EXPECT_EQ(r.buildingRewards, (std::array<int, 5>{15, 20, 0, 0, 3000}));
    EXPECT_EQ(r.total, 3035);
    ResultsFigures eight = ResultsFigures::of(k8, 0, 0, board);
    EXPECT_EQ(eight.buildingRewards, (std::array<int, 5>{3, 4, 0, 0, 600}));
}

class PrizeTableTest : public RulesFixture {
protected:
    engine::Dict* items() { return GameManager::shared()->itemsDict(); }
    /// A table from plist text of its entries.
    RollingPrizes table(const std::string& entries) {
        std::string text = "<plist><dict>" + entries + "</dict></plist>";
        engine::PlistResult r = engine::readPlistString(text, "t.plist");
        // The text itself has to parse, so that a refusal seen later comes from the table's
        // entries and not from broken XML.
        EXPECT_TRUE(r.ok()) << r.error;
        return RollingPrizes::fromDict(r.root.asDict(), "t.plist", items());
    }
    static std::string entry(int key, const std::string& body) {
        return "<key>" + std::to_string(key) + "</key><dict>" + body + "</dict>";
    }
    // The range is the sector's upper bound in degrees, counted from the start of the turn, not
    // the sector's width.
    static std::string coins(int range, int num = 10) {
        return "<key>range</key><integer>" + std::to_string(range) +
               "</integer><key>type</key><integer>2</integer><key>ID</key><string>gold</string><key>num</key>"
               "<integer>" +
               std::to_string(num) + "</integer>";
    }
};

TEST_F(PrizeTableTest, EverySectorPaysBetweenItsEdgesAndTheFaceSettlesInsideIt) {
    for (int kind : {1, 7001, 7003}) {
        SCOPED_TRACE(kind);
        RollingPrizes t = RollingPrizes::load(RollingWheel::prizeFile(kind), items());
        ASSERT_TRUE(t.ok()) << t.error;
        int n = static_cast<int>(t.prizes.size());
        // Half a sector in whole degrees; the division drops the remainder, so eight sectors give
        // 22 and not 22.5.
        int h = 180 / n;
        int lo = 0;
        for (int k = 0; k < n; ++k) {
            // A sector owns the degrees above lo up to and including hi. The two rests tried below
            // are its first and last whole degree once pick has added h back.
            int hi = t.prizes[static_cast<size_t>(k)].range;
            // the face is drawn with sector k from lo - h to hi - h counterclockwise; the
            // pointer reads the angle the face has turned, any number of turns over
            for (int rest : {lo - h + 1, hi - h}) {
                for (int turns : {0, 1, 7}) {
                    // The first sector starts below zero, and % keeps the sign in C++, hence the
                    // second + 360: with h = 22, -21 becomes 339. The added 0.75 shows that pick
                    // drops the fraction, since at the upper edge it would otherwise tip into the
                    // next sector.
                    float rotation = static_cast<float>(((rest % 360) + 360) % 360 + 360 * turns) + 0.75f;
                    RollingPrizes::Pick p = t.pick(rotation);
                    EXPECT_EQ(p.index, k) << "resting at " << rotation;
                    // where it settles still shows the prize it paid
                    EXPECT_EQ(t.pick(static_cast<float>(p.targetAngle)).index, k);
                }
            }
            lo = hi;
        }
    }
}

TEST_F(PrizeTableTest, EightSectorsReadHalfASectorOn) {
    std::string e;
    // Bounds run 45, 90 and so on to 360, which closes the turn as a valid table must.
    for (int k = 0; k < 8; ++k) e += entry(k, coins(45 * (k + 1), k));
    RollingPrizes t = table(e);
    ASSERT_TRUE(t.ok()) << t.error;
    RollingPrizes::Pick p = t.pick(350.0f);  // 350 + 22 = 372, less a turn: 12
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(p.targetAngle, 45 - 44);
    p = t.pick(3 * 360.0f + 23.9f);  // 23 + 22 = 45: still the first
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(p.restAngle, 23);
    // One degree further, 24 + 22 = 46 passes the bound of 45.
    EXPECT_EQ(t.pick(24.0f).index, 1);
}

TEST_F(PrizeTableTest, TablesThatCannotNameEveryPrizeAreRefused) {
    // The dict is left without its ID, which each case adds; the range of 360 is already valid, so
    // only the ID can be at fault.
    const std::string item = "<key>range</key><integer>360</integer><key>type</key><integer>1</integer>";
    struct Case {
        const char* what;
        std::string entries;
        const char* says;
    } cases[] = {
        {"bounds that fall", entry(0, coins(200)) + entry(1, coins(100)) + entry(2, coins(360)), "entry 1"},
        {"bounds that stop short", entry(0, coins(180)) + entry(1, coins(359)), "not 360"},
        {"a bound past a turn", entry(0, coins(180)) + entry(1, coins(400)), "past 360"},
        {"a gap in the keys", entry(0, coins(180)) + entry(2, coins(360)), "entry 1"},
        {"an unknown item", entry(0, item + "<key>ID</key><string>4242</string>"), "4242"},
        {"an item that is no number", entry(0, item + "<key>ID</key><string>tree</string>"), "tree"},
        {"an unknown currency",
         entry(0,
               "<key>range</key><integer>360</integer><key>ID</key><string>gems</string>"
               "<key>num</key><integer>5</integer>"),
         "gems"},
        {"a range that is text", entry(0, "<key>range</key><string>all</string>"), "range"},
        {"no entries", "", "no prizes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RollingPrizes t = table(c.entries);
        EXPECT_FALSE(t.ok());
        // A refused table keeps none of its entries, not even the good ones read before the bad
        // one.
        EXPECT_TRUE(t.prizes.empty());
        EXPECT_NE(t.error.find("t.plist"), std::string::npos) << t.error;
        EXPECT_NE(t.error.find(c.says), std::string::npos) << t.error;
    }
    // A file that can't be found is reported the same way, by an error that names it, and not by a
    // crash.
    RollingPrizes missing = RollingPrizes::load("no_such_prizes.plist", items());
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("no_such_prizes.plist"), std::string::npos) << missing.error;
}
