// The tutorial map: its fixed first board and queue, and the gate that lets through only the
// tap each step of the script asks for.
#include "Classes/board/GameScene.h"
#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"

using engine::Point;
using engine::RefPtr;

namespace {

/// The frame around the current item.
constexpr int kHandFrameTag = 15;

// What happens to the frame and arrow once a step is accepted. tutorialGate leaves kStoreOffer and
// kAfterStar alone, because tutorialStoreStep carries those out.
enum class Border { kHidden, kShowAt, kShowHere, kKeep, kStore, kStoreOffer, kAfterStar, kClose };

// The text and border take effect after the tap is accepted; they do not describe the tap being
// waited for. Row 1 accepts (5,2) and then moves the frame to (4,3), which is the tap of row 2.
struct TutorialStep {
    Point tap;
    const char* text;
    Border border;
    Point borderCell;
};

// Steps 16 and 17 wait for the store and take no board tap: opening the store and buying the
// star move them on.
constexpr Point kNoTap{-1, -1};
// Indexed by _trainFlag, so the row count must match the 0 to 19 range tested in tutorialGate. The
// cell of a kShowAt row has to equal the tap of the next row, or the frame would point at a cell
// the gate refuses.
const TutorialStep kSteps[20] = {
    {{5, 2}, "再次点击它，确认放置。三个小草将合成灌木。", Border::kHidden, {}},
    {{5, 2}, "刷出了灌木，放下它，将会合成大树。", Border::kShowAt, {4, 3}},
    {{4, 3}, "可以合并的物体会有摆动提示。再次确认。", Border::kHidden, {}},
    {{4, 3}, "刷出了大树，继续放置。", Border::kShowAt, {5, 3}},
    {{5, 3}, "合体结果总是出现在最后一次操作的位置上。", Border::kHidden, {}},
    {{5, 3}, "巨猫出现了，放下它。", Border::kShowAt, {1, 1}},
    {{1, 1}, "再次确认放置，巨猫会在空地上走动。", Border::kHidden, {}},
    {{1, 1}, "为了不让巨猫干扰建设，把它的四周堵住吧！", Border::kShowHere, {}},
    {{1, 1}, "放下草丛，巨猫将变为墓碑。", Border::kHidden, {}},
    {{1, 1}, "刷出了炸弹。暂时不用的物品可以放在托盘里。", Border::kShowAt, {0, 0}},
    {{0, 0}, "哇，飞天猫出现了！放下它。", Border::kShowAt, {2, 2}},
    {{2, 2}, "飞天猫是不会被堵住的，因为它们会飞……", Border::kHidden, {}},
    {{2, 2}, "取出托盘中的炸弹吧。", Border::kShowAt, {0, 0}},
    {{0, 0}, "放在飞天猫的身上试试。", Border::kShowAt, {3, 0}},
    {{3, 0}, "再次点击确认，将会轰的一声……", Border::kHidden, {}},
    {{3, 0}, "看看商店里有什么好东西？", Border::kStore, {}},
    {kNoTap, "购买一颗彩虹星试试。", Border::kStoreOffer, {}},
    {kNoTap, "珍贵的彩虹星，可以与任何物品合成哟～", Border::kAfterStar, {5, 2}},
    {{5, 2}, "再次确认，茅屋会合并成帐篷。", Border::kHidden, {}},
    {{5, 2}, "", Border::kClose, {}},
};

// One item to deal; id serves as both ID and DisplayID. For the queue rows x and y are not read.
struct Placed {
    int x, y, id, type;
};
// The script's taps depend on this layout: the first one, (5,2), is left free beside the 1001
// items at (4,2) and (3,2).
const Placed kFirstBoard[] = {
    {0, 1, 1004, 1}, {1, 2, 3001, 3}, {1, 3, 1001, 1}, {2, 0, 1002, 1}, {2, 1, 1002, 1},
    {3, 1, 2001, 2}, {3, 2, 1001, 1}, {3, 3, 1004, 1}, {4, 1, 2001, 2}, {4, 2, 1001, 1},
    {5, 0, 1002, 1}, {5, 3, 1002, 1}, {5, 4, 1006, 1},
};
const Placed kQueue[] = {
    {0, 0, 4002, 4}, {0, 0, 5001, 5}, {0, 0, 1001, 1}, {0, 0, 4001, 4},
    {0, 0, 1004, 1}, {0, 0, 1002, 1}, {0, 0, 1001, 1}, {0, 0, 1001, 1},
};

/// The rainbow star's offer in the store, in the board's space (the store's sheet is laid over
/// the board's 480 x 720 space).
constexpr Point kStarOffer{129, 495};

// The two moves are relative and cancel out, so the arrow bobs 30 units below wherever it stands
// when the action starts, once a second.
RefPtr<engine::RepeatForever> bobbing() {
    return engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.5, {0, -30}),
                                                                  engine::MoveBy::create(0.5, {0, 30})));
}

}  // namespace

// The board's cells must already exist at the listed coordinates, because the pointers from at()
// are used directly.
void GameScene::dealTutorialBoard() {
    // The items are copied into the plain cells, which keeps the board's walk order in rows.
    for (const Placed& p : kFirstBoard) {
        Grid* cell = _board.at(p.x, p.y);
        cell->setItem(p.id, p.id, p.type);
        // Each 2001 item gets a tag of its own from the running counter; the other items leave
        // their cell's tag as it was.
        if (p.id == 2001) cell->setTag(_tagCounter++);
    }
    for (const Placed& q : kQueue) _storeCacheArray.push_back(Grid::create(q.id, q.id, q.type));
    // The tutorial lends its coins: the player's own stay aside and are what any save writes.
    if (!_player->ownGold) _player->ownGold = _player->gold;
    // Must follow the line above, or the lent 150 would be put aside as the player's own coins. An
    // ownGold that is already non-zero is kept for the same reason.
    _player->gold = 150;
    auto stock = engine::Array::create();
    stock->push("1");
    for (int i = 1; i < 7; ++i) stock->push("0");
    _player->storeLeftArray = stock;
}

// Needs _boardNode and _unitGrid in place. Frame and arrow are children of the board node, so they
// use convertToPoint's cell positions; the hand frame and the bubble belong to the screen itself.
void GameScene::addTutorialGuides() {
    // The guides the script moves around.
    _helpBorder = engine::Sprite::createWithSpriteFrameName("help_border.png");
    // The same cell as the tap of row 0 in kSteps; the two must change together.
    _helpBorder->setPosition(convertToPoint({5, 2}));
    _boardNode->addChild(_helpBorder.get(), 102);
    auto handFrame = engine::Sprite::createWithSpriteFrameName("help_bordertop.png");
    handFrame->setPosition(_unitGrid->position());
    addChild(handFrame.get(), 102, kHandFrameTag);
    _helpArrow = engine::Sprite::createWithSpriteFrameName("help_arrow.png");
    _helpArrow->setRotation(180);
    _helpArrow->setPosition(_helpBorder->position() + Point{0, 50});
    _boardNode->addChild(_helpArrow.get(), 103);
    _helpArrow->runAction(bobbing());
    _helpBubble = engine::Sprite::createWithSpriteFrameName("help_bubble.png");
    _helpBubble->setPosition(WhyClass::whypFunc(160, 70));
    addChild(_helpBubble.get(), 103);
    // The prompt for the very first tap. It stands outside kSteps because a row's text appears
    // only after its tap.
    _trainText = "点击空地，放下当前物品。";
    _trainLabel =
        engine::Label::create(_trainText, "Helvetica-Bold", 24, {264, 150}, engine::TextAlign::kLeft);
    _trainLabel->setColor({0, 0, 0});
    // Anchored at the top centre, so the 150 high text box reaches from y 165 down to 15 inside
    // the bubble.
    _trainLabel->setAnchorPoint({0.5f, 1});
    _trainLabel->setPosition(240, 165);
    _helpBubble->addChild(_trainLabel.get());
}

void GameScene::moveHelpBorderTo(Point cell) {
    _helpBorder->setVisible(true);
    _helpBorder->setPosition(convertToPoint(cell));
    moveHelpArrowAbove(50);
}

// Place the border first, since the target is read from its position. The endless bobbing is
// stopped because it would pull against the glide, and it starts anew on arrival.
void GameScene::moveHelpArrowAbove(float height) {
    _helpArrow->stopAllActions();
    _helpArrow->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5, _helpBorder->position() + Point{0, height}),
        engine::CallFunc::create([arrow = _helpArrow.get()] { arrow->runAction(bobbing()); })));
}

// Moves the script on only at steps 16 and 17, so calls at other times change nothing. At 16 the
// text of row 16 is shown and the flag becomes 17.
void GameScene::tutorialStoreStep() {
    if ((_trainFlag != 16 && _trainFlag != 17) || !_helpBorder) return;
    const TutorialStep& step = kSteps[_trainFlag];
    ++_trainFlag;
    _trainText = step.text;
    _trainLabel->setString(_trainText);
    if (step.border == Border::kStoreOffer) {
        // Over the star's offer, pointing down at it again.
        _helpBorder->setPosition(kStarOffer);
        moveHelpArrowAbove(75);
        // Started after moveHelpArrowAbove, whose stopAllActions would cancel it. It undoes the
        // turn to 0 made by the kStore step.
        _helpArrow->runAction(engine::RotateTo::create(0.5, 180));
    } else {
        _helpBorder->setVisible(true);
        _helpBorder->setPosition(convertToPoint(step.borderCell));
        moveHelpArrowAbove(75);
        // Ends the access the kStore step gave, so the next move has to be the board tap of row
        // 18.
        setStoreButtonEnabled(false);
    }
}

// True lets the tap through to the board, false swallows it. With no help border or a flag outside
// 0 to 19 every tap passes; otherwise only the current row's cell does, and accepting it advances
// one row.
bool GameScene::tutorialGate(Point point) {
    if (_trainFlag < 0 || _trainFlag > 19 || !_helpBorder) return true;
    const TutorialStep& step = kSteps[_trainFlag];
    // The negative x of kNoTap refuses every tap, even one at (-1,-1).
    if (step.tap.x < 0 || point.x != step.tap.x || point.y != step.tap.y) return false;
    if (step.border == Border::kClose) {
        _helpArrow->removeFromParent();
        _helpBorder->removeFromParent();
        if (_helpBubble) _helpBubble->removeFromParent();
        createTips(4, 0);
        return true;
    }
    ++_trainFlag;
    _trainText = step.text;
    _trainLabel->setString(_trainText);
    switch (step.border) {
        case Border::kHidden:
            _helpBorder->setVisible(false);
            break;
        case Border::kShowAt:
            moveHelpBorderTo(step.borderCell);
            break;
        case Border::kShowHere:
            // The border keeps its last position: row 5 put it on (1,1), row 6 hid it, and row 7
            // shows it there again.
            _helpBorder->setVisible(true);
            break;
        case Border::kKeep:
        case Border::kStoreOffer:
        case Border::kAfterStar:
            break;
        case Border::kStore: {
            _helpBorder->setVisible(false);
            // Stops the bobbing once, before both new actions start; they then run together,
            // turning the arrow while it glides.
            _helpArrow->stopAllActions();
            float barY = WhyClass::whypFunc(160, 434).y;
            _helpArrow->runAction(engine::RotateTo::create(0.5, 0));
            _helpArrow->runAction(engine::MoveTo::create(0.5, {360, barY - Models::getOffset() - 50}));
            // Without this the script would stall, as rows 16 and 17 accept no board tap.
            setStoreButtonEnabled(true);
            break;
        }
        case Border::kClose:
            break;
    }
    return true;
}
