// Cats walk, fly, get boxed in and die; graves merge on the bombed cat, the cats that died
// this turn, or the newest grave.
#include "RulesFixture.h"

using engine::Point;

// Plays the cats' part of a turn on small boards written as rows of tokens and compares the result
// through picture(). prepareData must run before moveCat, because it lists the cats and the empty
// cells that the move works from. Deaths leave tags in _deadCatThisRound and a bombed cat leaves
// its tag in _bombCat; groupGrave uses them to choose where graves merge and then resets them.
// Random draws are scripted where the outcome could depend on them.
class Cats : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        openEmpty(7);
    }
    void pass() {
        board->prepareData();
        board->moveCat();
    }
};

// A connected group lives or dies as a whole: one free neighbour of one member saves them all. The
// boards keep (5,2) empty because on a full board flying cats have nowhere to go. In the flying
// case the cat leaves (1,0) for (5,2), and the other cat then walks into (1,0).
TEST_F(Cats, TrappedGroupsDieAndFreeGroupsMove) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> after;
    } cases[] = {
        {"boxed in alone",
         {"c t t t t t", "t t t t t t", "t t t t t ."},
         {"G t t t t t", "t t t t t t", "t t t t t ."}},
        {"a group of two boxed in",
         {"c c t t t t", "t t t t t t", "t t t t t ."},
         {"G G t t t t", "t t t t t t", "t t t t t ."}},
        {"a group with one way out walks; the blocked member stays",
         {"c c . t t t", "t t t t t t", "t t t t t ."},
         {"c . c t t t", "t t t t t t", "t t t t t ."}},
        {"a flying cat flies off first and leaves a way out",
         {"c f t t t t", "t t t t t t", "t t t t t ."},
         {". c t t t t", "t t t t t t", "t t t t t f"}},
        {"a grave joins the group but is no way out",
         {"c G t t t t", "t t t t t t", "t t t t t ."},
         {"G G t t t t", "t t t t t t", "t t t t t ."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openEmpty(7);
        std::vector<std::string> rows = c.rows, after = c.after;
        // The lower rows are filled with trees on both sides, so they offer no extra way out and
        // the expected picture has all six rows.
        for (int i = 3; i < 6; ++i) {
            rows.push_back("t t t t t t");
            after.push_back("t t t t t t");
        }
        setBoard(rows);
        scriptRandom({0});
        pass();
        EXPECT_EQ(picture(), after);
        board->removeFromParent();
    }
}

TEST_F(Cats, GravesKeepTheCatsIdentityAndDeathsAreCounted) {
    setBoard({"c t . . . .", "t t . . . .", ". . . . . ."});
    // Close the last gap: (0,0) is boxed in by trees and the board's edge.
    int tag = board->gridAt(0, 0)->tag();
    int before = usage("k4001");
    pass();
    EXPECT_EQ(board->gridAt(0, 0)->ID, 2001);
    // The grave takes over the dead cat's tag, and the same tag is stored as a string in the list
    // of deaths, so the grave can be found again when graves merge.
    EXPECT_EQ(board->gridAt(0, 0)->tag(), tag);
    EXPECT_EQ(usage("k4001"), before + 1);
    EXPECT_EQ(board->_deadCatThisRound, (std::vector<std::string>{std::to_string(tag)}));
}

// With no empty cell even flying cats cannot escape. The giant cat adds 1 to k4001, and the two
// flying cats add 1 each to both k4002 and k4001, which gives +2 and +3.
TEST_F(Cats, AFullBoardTurnsEveryCatIntoAGrave) {
    std::vector<std::string> rows(6, "t t t t t t");
    rows[0] = "c f t t t t";
    rows[3] = "t t t f t t";
    setBoard(rows);
    int giants = usage("k4001"), flyers = usage("k4002");
    pass();
    EXPECT_EQ(picture()[0], "G G t t t t");
    EXPECT_EQ(picture()[3], "t t t G t t");
    EXPECT_EQ(usage("k4002"), flyers + 2);
    EXPECT_EQ(usage("k4001"), giants + 3) << "the giant cat and both flying cats' graves";
}

TEST_F(Cats, CatsNeverShareACellAndMoveOnlyOnce) {
    // Two cats with one common free cell between them.
    std::vector<std::string> rows(6, "t t t t t t");
    rows[0] = "c . c t t t";
    setBoard(rows);
    scriptRandom({0});
    pass();
    EXPECT_EQ(picture()[0], ". c c t t t") << "the first walks in; the second then finds no way";
    // Next pass: the first walks back and the second takes the cell it has just left.
    pass();
    EXPECT_EQ(picture()[0], "c c . t t t");
}

TEST_F(Cats, TheTutorialsFirstFlyingCatLandsOnItsCell) {
    openEmpty(0);
    setBoard({"D . . . . .", ". f . . . ."});
    // The draw of 7 shows that the landing cell is fixed: (3,0) is the third empty cell in row
    // order, index 2, because the depot at (0,0) does not count as empty.
    scriptRandom({7});
    pass();
    EXPECT_EQ(board->gridAt(3, 0)->ID, 4002);
    pass();
    EXPECT_EQ(board->gridAt(3, 0)->type, 0) << "later ones fly at random";
}

// A bombed cat counts towards the ten, so nine deaths with a non-zero _bombCat also unlock the
// map.
TEST_F(Cats, TenDeathsInOnePassOpenMapFour) {
    struct Case {
        int cats;
        int bombCat;
        bool unlocked;
    } cases[] = {{10, 0, true}, {9, 0, false}, {9, 10001, true}};
    for (const Case& c : cases) {
        openEmpty(1);
        // The player's state outlasts a board, so the lock is set again for each case.
        player().mapState(4)->set("unlock", "0");
        std::vector<std::string> rows(6, "t t t t t t");
        rows[0] = "D t t t t t";
        // Tokens are one character with a space between, so column k sits at character 2 * k. Cat
        // i = 7 goes to row 2, character 4, which is column 2.
        for (int i = 0; i < c.cats; ++i) rows[1 + i / 5][size_t(2 * (i % 5))] = 'c';
        setBoard(rows);
        board->_bombCat = c.bombCat;
        pass();
        EXPECT_EQ(player().mapState(4)->stringFor("unlock") == "1", c.unlocked) << c.cats << " cats";
        board->removeFromParent();
    }
}

TEST_F(Cats, IdleAnimationsPlayOnGiantCatsOnly) {
    setBoard({"c . . . . .", ". . . f . ."});
    auto v = villager(3, 3, {1, 5});
    scriptLook({0, 3});  // the one-in-three chance, then the angry idle
    board->actionCat();
    EXPECT_NE(board->gridAt(0, 0)->getActionByTag(2), nullptr);
    // fx() hands over the recorded sounds and empties the record, so the later check sees the
    // second actionCat alone.
    EXPECT_EQ(fx(), (std::vector<int>{505, 501})) << "the angry cat's roar frightens the villager";
    EXPECT_EQ(v->actionStat, 2) << "it runs home";
    scriptLook({1});
    board->actionCat();
    EXPECT_TRUE(fx().empty()) << "two times in three nothing happens";
}

class Graves : public Cats {
protected:
    // The order matters: moveCat makes the new graves and fills the list of deaths that groupGrave
    // reads and clears.
    void turn() {
        board->prepareData();
        board->moveCat();
        board->groupGrave();
    }
};

// The bombed cat's grave at (1,1) touches (1,0), which touches (0,0). That makes three connected
// graves, enough for a chest.
TEST_F(Graves, MergeOnTheBombedCatsGrave) {
    setBoard({"G G . . . .", ". c . . . ."});
    hand(5001);
    board->putUnit({1, 1});
    ASSERT_TRUE(board->putUnit({1, 1}));
    turn();
    EXPECT_EQ(picture()[0], ". . . . . .");
    EXPECT_EQ(picture()[1], ". x . . . .") << "the chest stands where the cat was bombed";
    EXPECT_EQ(board->_bombCat, 0);
    EXPECT_TRUE(board->_deadCatThisRound.empty());
}

TEST_F(Graves, MergeOnTheCatThatDiedElseTheNewestGrave) {
    // The cat at (0,1) is boxed in by graves and the edge... and by the tree below.
    std::vector<std::string> rows(6, "t t t t t t");
    rows[0] = "G t t t t t";
    rows[1] = "c t t t t t";
    rows[2] = "G t t t t t";
    setBoard(rows);
    turn();
    EXPECT_EQ(picture()[1], "x t t t t t");
    EXPECT_EQ(picture()[0], ". t t t t t");

    // No cat died: the group merges on its newest grave.
    openEmpty(7);
    setBoard({"G . . . . .", "G . . . . .", "G . . . . ."});
    // Newest means the highest tag: 20000 puts the middle grave ahead of the other two, so the
    // chest appears at (0,1) and not at an end of the column.
    board->gridAt(0, 1)->setTag(20000);
    turn();
    EXPECT_EQ(picture()[0], ". . . . . .");
    EXPECT_EQ(picture()[1], "x . . . . .");
}

// Three graves stand on the board, but only two of them touch, so nothing merges. The list is
// filled beforehand to show that it is emptied even then.
TEST_F(Graves, SmallOrLoneGravesStayAndTheTurnsListsEmpty) {
    setBoard({"G G . . . .", ". . . G . ."});
    board->_deadCatThisRound = {"0", "0"};
    turn();
    EXPECT_EQ(picture()[0], "G G . . . .");
    EXPECT_EQ(picture()[1], ". . . G . .");
    EXPECT_TRUE(board->_deadCatThisRound.empty());
    EXPECT_EQ(board->_bombCat, 0);
}
