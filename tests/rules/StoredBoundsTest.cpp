// Saves edited by hand: every number the game keeps is read within its bounds, a turn on every
// map goes ahead, and what is saved back stays within bounds.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Classes/ui/WhyClass.h"
#include "RulesFixture.h"

namespace {

// Each key listed here is filled with the hostile value and, after the save, must hold a plain int
// of 0 or more. Add a key only if the profile writes it back in that form; keys of any other kind
// belong in the next list.
constexpr const char* kCounts[] = {"gold",         "move",        "moveTotal", "played",   "loginGiftCount",
                                   "godnessPoint", "raffleTimes", "cjTimes",   "spRewords"};
constexpr const char* kOtherProfileKeys[] = {"loginGiftStamp",  "raffleTS",  "cjTS",     "videoADCDTS",
                                             "isRookie",        "isComment", "isCashed", "version",
                                             "usageDict_umove", "lastGame"};
constexpr const char* kMapCounts[] = {"passedMoves", "score", "highScore", "stonesCount"};
// These are filled but not held to the count rule after saving. Of them, storeCacheLength alone
// gets a range check of its own.
constexpr const char* kMapOtherKeys[] = {
    "unlock", "isEnd", "isNew", "storeCacheLength", "depotArrayLength", "storeCache_0", "depotArray_0"};

std::string mapKey(int m, const std::string& name) { return "map_" + std::to_string(m) + "_" + name; }

/// True when the text is an int the game wrote: what it reads as, printed again.
bool canonical(const std::string& text) { return std::to_string(engine::decimalInt(text)) == text; }

class HandEditedSave : public RulesFixture {
protected:
    /// Every profile and map key holds `value`, in a store that has been saved before.
    void fillStore(const std::string& value) {
        store().setBoolForKey("isInited", true);
        for (const char* k : kCounts) store().setStringForKey(k, value);
        for (const char* k : kOtherProfileKeys) store().setStringForKey(k, value);
        // The list of names stays readable while usageDict_umove, the entry it names, takes the
        // hostile value.
        store().setStringForKey("usageNames", "umove");
        for (int j = 1; j <= 4; ++j) store().setStringForKey("buyachsDict_" + std::to_string(j), value);
        for (int k = 1; k <= 6; ++k) store().setStringForKey("wallDict_" + std::to_string(k), value);
        for (int m = 1; m <= 8; ++m) {
            for (const char* k : kMapCounts) store().setStringForKey(mapKey(m, k), value);
            for (const char* k : kMapOtherKeys) store().setStringForKey(mapKey(m, k), value);
            for (int i = 0; i < 7; ++i)
                store().setStringForKey(mapKey(m, "storeLeft_" + std::to_string(i)), value);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    store().setStringForKey(
                        mapKey(m, "chessboard_" + std::to_string(x) + "_" + std::to_string(y)), value);
        }
        // Loading comes last, once every key is in the store, so that the player is built from the
        // hostile values and not from a half-filled save.
        store().flush();
        player().loadProfile();
    }
    /// Opens map m as its save says and places grass on its first free cell; false when the
    /// map, as saved, leaves no turn to play.
    bool playATurn(int m) {
        open(m);
        frames(0.1);
        Grid* free = nullptr;
        // Both loops also stop on `free`, so the scan ends at the first empty cell. Rows are the
        // outer loop: (5, 0) is tried before (0, 1).
        for (int y = 0; y < 6 && !free; ++y)
            for (int x = 0; x < 6 && !free; ++x)
                if (board->gridAt(x, y)->type == 0) free = board->gridAt(x, y);
        bool played = false;
        if (free) {
            hand(1001);
            played = place(static_cast<int>(free->cellPoint.x), static_cast<int>(free->cellPoint.y));
            frames(1.0);
        }
        // The caller opens eight maps in a row, so each board is taken down and the pointer
        // cleared before the next open.
        board->removeFromParent();
        board = nullptr;
        return played;
    }
};

class StoredBounds : public HandEditedSave, public ::testing::WithParamInterface<const char*> {};

// Bounds are checked at three points: in memory straight after loading, by taking a turn on each
// of the eight maps, and in the store after saving. The store is read back as text, so a hostile
// value left there untouched is caught too.
TEST_P(StoredBounds, EveryKeyAtAHostileValueLoadsPlaysAndSavesWithinBounds) {
    const std::string value = GetParam();
    fillStore(value);
    const PlayerClass& p = player();
    for (int count : {p.gold, p.move, p.moveTotal, p.played, p.loginGiftCount, p.godnessPoint, p.raffleTimes,
                      p.cjTimes, p.spRewords})
        EXPECT_GE(count, 0);

    // Nine slots let map numbers 1 to 8 index directly; slot 0 is unused.
    std::vector<bool> played(9, false);
    for (int m = 1; m <= 8; ++m) {
        SCOPED_TRACE("map " + std::to_string(m));
        played[static_cast<size_t>(m)] = playATurn(m);
    }
    player().saveProfile();

    for (const char* k : kCounts) {
        std::string stored = store().getStringForKey(k, "");
        // This catches text that was never rewritten: 3000000000 reads as 2147483647, which prints
        // differently, and abc reads as 0. A stored -1 would pass here, so the sign needs the
        // check that follows.
        EXPECT_TRUE(canonical(stored)) << k << " = " << stored;
        EXPECT_GE(engine::decimalInt(stored), 0) << k;
    }
    bool anyTurn = false;
    for (int m = 1; m <= 8; ++m) {
        SCOPED_TRACE("map " + std::to_string(m));
        for (const char* k : kMapCounts) {
            std::string stored = store().getStringForKey(mapKey(m, k), "");
            EXPECT_TRUE(canonical(stored)) << k << " = " << stored;
            EXPECT_GE(engine::decimalInt(stored), 0) << k;
        }
        // The fallback of -1 makes a missing length fail the lower bound instead of passing as 0.
        int length = store().getIntegerForKey(mapKey(m, "storeCacheLength"), -1);
        EXPECT_GE(length, 0);
        EXPECT_LE(length, PlayerClass::kMaxStoredQueue + 1);
        if (!played[static_cast<size_t>(m)]) continue;
        anyTurn = true;
        // The placement counted, at the top of int at most, never wrapped below it. A map saved
        // as ended keeps the state it ended with.
        int passed = store().getIntegerForKey(mapKey(m, "passedMoves"), -1);
        // A value of 3000000000 reads as 2147483647 and must stay there, while -1 must end as
        // max(0, -1) = 0. The values 0 and abc both read as 0, and there the turn must raise the
        // count to at least 1.
        if (engine::decimalInt(value) != 0)
            EXPECT_EQ(passed, std::max(0, engine::decimalInt(value)));
        else
            EXPECT_GE(passed, 1);
        // Values that read as INT_MAX start the score at the top, so reaching it proves nothing.
        // For -1, 0 and abc the score starts at 0, and one turn must not bring it there.
        if (engine::decimalInt(value) < INT_MAX) {
            EXPECT_LT(store().getIntegerForKey(mapKey(m, "score"), 0), INT_MAX)
                << "a turn's score overflowed";
        }
    }
    // Maps without a turn skip the checks above, so if all eight were skipped the test would
    // otherwise pass without having tested a placement.
    EXPECT_TRUE(anyTurn) << "no map took a turn";
    EXPECT_GE(store().getIntegerForKey("moveTotal", -1), anyTurn ? 1 : 0);
    EXPECT_GE(store().getIntegerForKey("godnessPoint", -1), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredBounds,
                         ::testing::Values("-1", "0", "2147483647", "3000000000", "99999999999999", "abc"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the minus sign is replaced: -1 becomes vm1.
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = 'm';
                             return "v" + n;
                         });

// Had the negative score been kept, it would still be below 0 after one grass; had it wrapped, it
// would be near the top of int. The two limits of 0 and 100000 rule out both.
TEST_F(HandEditedSave, ANegativeStoredScoreGrowsFromZeroAndUnlocksNothing) {
    for (const char* stored : {"-500", "-2147483648"}) {
        SCOPED_TRACE(stored);
        // The store carries over from one pass to the next and the turn saves into it, so score
        // and isNew are written again before each load.
        store().setStringForKey(mapKey(1, "score"), stored);
        store().setStringForKey(mapKey(1, "isNew"), "0");
        store().flush();
        player().loadProfile();
        ASSERT_TRUE(playATurn(1));
        int score = store().getIntegerForKey(mapKey(1, "score"), -1);
        EXPECT_GE(score, 0);
        EXPECT_LT(score, 100000) << "one grass is worth little";
        EXPECT_LT(store().getIntegerForKey(mapKey(1, "highScore"), -1), 100000);
        // A score that wrapped to a huge number could pass for one that earns new maps, so these
        // must still be stored as locked.
        for (int m : {2, 3, 5, 7}) EXPECT_EQ(store().getStringForKey(mapKey(m, "unlock"), ""), "0") << m;
    }
}

TEST_F(HandEditedSave, CountersAtTheTopOfIntStayThere) {
    openEmpty(1);
    // The counters are set in memory after the map is open, so this tests the counting during a
    // turn and not the clamping done on load.
    player().moveTotal = INT_MAX;
    player().passedMoves = INT_MAX;
    player().godnessPoint = INT_MAX;
    // Usage counts are kept as text, so the limit is written and compared as a string.
    player().usageDict->set("umove", std::to_string(INT_MAX));
    hand(1001);
    ASSERT_TRUE(place(3, 3));
    EXPECT_EQ(player().moveTotal, INT_MAX);
    EXPECT_EQ(player().passedMoves, INT_MAX);
    EXPECT_EQ(player().godnessPoint, INT_MAX);
    EXPECT_EQ(player().usageDict->stringFor("umove"), std::to_string(INT_MAX));
    // Nothing here calls saveProfile, so these two checks also show that the placement itself
    // writes the counters to the store.
    EXPECT_EQ(store().getIntegerForKey("moveTotal", 0), INT_MAX);
    EXPECT_EQ(store().getStringForKey(mapKey(1, "passedMoves"), ""), std::to_string(INT_MAX));
}

// The store's int getter and intFromStringFunc must agree on every text: out-of-range numbers stop
// at the nearer end of int, leading blanks are skipped, reading ends at the first character that
// is not a digit, and text without a number gives 0.
TEST_F(HandEditedSave, DecimalTextsClampInsteadOfWrapping) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"3000000000", INT_MAX},
                 {"99999999999999", INT_MAX},
                 {"-3000000000", INT_MIN},
                 {"2147483647", INT_MAX},
                 {"-2147483648", INT_MIN},
                 {"abc", 0},
                 {"  42 cats", 42},
                 {"", 0},
                 {"99999999999999999999999", INT_MAX}};
    for (const Case& c : cases) {
        store().setStringForKey("gold", c.text);
        // The fallback of 7 is not an expected value in any case, so a 0 for abc or for empty text
        // comes from parsing and not from the fallback.
        EXPECT_EQ(store().getIntegerForKey("gold", 7), c.value) << c.text;
        EXPECT_EQ(WhyClass::intFromStringFunc(c.text), c.value) << c.text;
    }
    // A count read from the store has no meaning below 0.
    store().setStringForKey("gold", "-1294967296");
    store().setBoolForKey("isInited", true);
    player().loadProfile();
    EXPECT_EQ(player().gold, 0);
}

}  // namespace
