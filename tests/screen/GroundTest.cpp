// The ground under the cells: the tile of each cell, the edge and corner pieces on open ground,
// the decorations of the grandest buildings, and the lake's bubbles.
#include "ScreenFixture.h"

namespace {

// A ground piece as a frame and its scale. -1 mirrors it along that axis; the defaults let the
// table name only the frame when nothing is mirrored.
struct Piece {
    std::string frame;
    float sx = 1, sy = 1;
    // Exact comparison is enough, as the expected scales are just 1 and -1.
    bool operator==(const Piece&) const = default;
};

// GoogleTest prints a failing Piece through this operator.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << p.frame << " (" << p.sx << ", " << p.sy << ")";
}

}  // namespace

class GroundTest : public ScreenFixture {
protected:
    // Keeps the children's order, which the comparisons also check. A child that is not a sprite
    // becomes "?", so it fails the comparison instead of being passed over.
    std::vector<Piece> piecesOn(int x, int y) const {
        std::vector<Piece> out;
        for (const auto& c : board->gridAt(x, y)->groundTile->children()) {
            auto* s = dynamic_cast<engine::Sprite*>(c.get());
            out.push_back({s ? s->displayFrameName() : "?", c->scaleX(), c->scaleY()});
        }
        return out;
    }
    std::string tileOf(int x, int y) const { return board->gridAt(x, y)->groundTile->displayFrameName(); }
};

TEST_F(GroundTest, EdgesAndCornersOutlineOccupiedCells) {
    // `rows` runs from the top, so the index of a row is y and the letter's place in it is x; rows
    // left out stay empty. D is the depot and c a cat.
    struct Case {
        const char* name;
        int map;
        std::vector<std::string> rows;
        int x, y;
        std::string tile;
        std::vector<Piece> pieces;
    };
    // All corners use one piece, drawn for up-left: sx -1 turns it to the right, sy -1 downwards.
    // A corner shows only where both sides next to it are open. With t at (3, 1) and (3, 2), the
    // closed right side of (2, 2) gives tile16 and the corner above it is dropped. The board's
    // edge closes a side just as an occupied neighbour does.
    const Case cases[] = {
        {"top row: the board's edge closes", 1, {"D . . . . ."}, 2, 0, "tile1.png", {{"tile17.png"}}},
        {"open all round", 1, {}, 2, 2, "tile1.png", {}},
        {"a cat closes nothing",
         1,
         {". . . . . .", ". . c . . .", ". c . c . .", ". . c . . ."},
         2,
         2,
         "tile1.png",
         {}},
        {"the cat's own cell has edges",
         1,
         {". . . . . .", ". . . . . .", ". c t . . ."},
         1,
         2,
         "tile1.png",
         {{"tile16.png"}}},
        {"occupied right",
         1,
         {". . . . . .", ". . . . . .", ". . . t . ."},
         2,
         2,
         "tile1.png",
         {{"tile16.png"}}},
        {"occupied left and below",
         1,
         {". . . . . .", ". . . . . .", ". t . . . .", ". . g . . ."},
         2,
         2,
         "tile1.png",
         {{"tile13.png"}}},
        {"closed on all sides",
         1,
         {". . . . . .", ". . t . . .", ". t . t . .", ". . t . . ."},
         2,
         2,
         "tile1.png",
         {{"tile3.png"}}},
        {"corner up-left", 1, {". . . . . .", ". t . . . ."}, 2, 2, "tile1.png", {{"tile19.png", 1, 1}}},
        {"corner up-right is mirrored",
         1,
         {". . . . . .", ". . . t . ."},
         2,
         2,
         "tile1.png",
         {{"tile19.png", -1, 1}}},
        {"corner down-left is flipped",
         1,
         {". . . . . .", ". . . . . .", ". . . . . .", ". t . . . ."},
         2,
         2,
         "tile1.png",
         {{"tile19.png", 1, -1}}},
        {"corner down-right both ways",
         1,
         {". . . . . .", ". . . . . .", ". . . . . .", ". . . t . ."},
         2,
         2,
         "tile1.png",
         {{"tile19.png", -1, -1}}},
        {"no corner beside a closed side",
         1,
         {". . . . . .", ". . . t . .", ". . . t . ."},
         2,
         2,
         "tile1.png",
         {{"tile16.png"}}},
        {"no corner off the board", 1, {". . . . . ."}, 5, 3, "tile1.png", {{"tile16.png"}}},
        {"a depot closes its neighbour", 1, {"D . . . . ."}, 1, 0, "tile1.png", {{"tile11.png"}}},
        {"occupied cells get no pieces",
         1,
         {". . . . . .", ". . . . . .", ". . t . . ."},
         2,
         2,
         "tile2.png",
         {}},
        {"depot tile on most maps", 1, {}, 0, 0, "tile2.png", {}},
        {"depot tile on the boardwalk", 2, {}, 0, 5, "tile1.png", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEmpty(c.map);
        setBoard(c.rows);
        // Pieces depend on the neighbours, so the ground is drawn after all the cells are set.
        board->drawGround();
        EXPECT_EQ(tileOf(c.x, c.y), c.tile);
        EXPECT_EQ(piecesOn(c.x, c.y), c.pieces);
        board->removeFromParent();
    }
}

TEST_F(GroundTest, RedrawingReplacesThePieces) {
    openEmpty(1);
    setBoard({". . . . . .", ". . . . . .", ". . . t . ."});
    board->drawGround();
    board->drawGround();
    // Two redraws leave one piece, so the old ones are cleared first.
    EXPECT_EQ(piecesOn(2, 2), (std::vector<Piece>{{"tile16.png"}}));
    // (1, 3) touches (2, 2) only at its lower left corner, so the side piece stays and a flipped
    // corner is added.
    board->qaPutItem(1, 3, 1001);
    board->drawGround();
    EXPECT_EQ(piecesOn(2, 2), (std::vector<Piece>{{"tile16.png"}, {"tile19.png", 1, -1}}));
    // Opens the right side again: tile16 goes and the corner stays.
    board->gridAt(3, 2)->clean();
    board->drawGround();
    EXPECT_EQ(piecesOn(2, 2), (std::vector<Piece>{{"tile19.png", 1, -1}}));
    board->gridAt(1, 3)->clean();
    board->drawGround();
    EXPECT_TRUE(piecesOn(2, 2).empty());
}

TEST_F(GroundTest, CellsDrawByRowAboveTheMapBackground) {
    openEmpty(2);
    board->drawGround();
    // Row 0 lies at 11 and row 5 at 31, so lower rows draw over the ones above them.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(board->gridAt(1, y)->zOrder(), 4 * y + 11);
    bool background = false;
    for (const auto& c : board->_boardNode->children()) {
        auto* s = dynamic_cast<engine::Sprite*>(c.get());
        if (s && s->displayFrameName() == "bg_6x5.png") {
            background = true;
            // These bounds leave z 3 to 10 for the background.
            EXPECT_GT(c->zOrder(), 2) << "over the opaque tiles";
            EXPECT_LT(c->zOrder(), 11) << "under the top row of cells";
        }
    }
    EXPECT_TRUE(background);
}

TEST_F(GroundTest, GrandBuildingsCarryTheirDecoration) {
    openEmpty(1);
    board->qaPutItem(2, 2, 1016);
    board->qaPutItem(3, 3, 1018);
    board->drawGround();
    // The decoration belongs to the cell, so this pointer still serves after another item is put
    // there.
    Grid* tower = board->gridAt(2, 2);
    Grid* mountain = board->gridAt(3, 3);
    ASSERT_NE(tower->getChildByTag(1), nullptr);
    EXPECT_EQ(static_cast<engine::Sprite*>(tower->getChildByTag(1))->displayFrameName(), "1016_light.png");
    // The two buildings use different tags for their decorations: 1 here above, 2 for this one.
    EXPECT_NE(mountain->getChildByTag(2), nullptr);
    board->drawGround();
    EXPECT_EQ(tower->childrenCount(), 1u) << "a redraw adds no second light";
    board->qaPutItem(2, 2, 1001);
    board->drawGround();
    // The light goes with its building at the next redraw.
    EXPECT_EQ(tower->getChildByTag(1), nullptr);
}

TEST_F(GroundTest, LakeBubblesOnlyWhileTheGoddessIsAwake) {
    // The two sides of the limit: at 100 the bubbles run, at 99 they don't.
    for (int points : {100, 99}) {
        SCOPED_TRACE(points);
        openEmpty(5);
        player().godnessPoint = points;
        board->drawGround();
        EXPECT_EQ(board->_lakeGrid->getActionByTag(3) != nullptr, points >= 100);
        board->drawGround();
        // The second redraw must find the running loop and leave it as the only action.
        EXPECT_EQ(board->_lakeGrid->numberOfRunningActions(), points >= 100 ? 1u : 0u)
            << "one loop, not one per redraw";
        board->removeFromParent();
    }
}
