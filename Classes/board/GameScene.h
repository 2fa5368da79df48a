#pragma once
/// The board screen: one map of 6 x 6 cells with the item in hand, the queue of upcoming
/// items and the rules that run on them. Declared once here and implemented by concern:
/// GameScene.cpp (set-up, coordinates), GameSceneMerge.cpp (groups and merging),
/// GameScenePlacement.cpp (the tap table), GameSceneTutorial.cpp (the tutorial gate),
/// GameSceneRound.cpp (end-of-turn pass, dealing), GameSceneScore.cpp (score, end of map),
/// GameSceneChest.cpp, GameSceneCats.cpp, GameSceneGraves.cpp, GameSceneCharacters.cpp
/// (villagers), GameSceneBuying.cpp (the store), GameSceneTips.cpp (tips, the recipe strip),
/// GameSceneGodness.cpp (the goddess, the prize wheel), GameSceneEnd.cpp (end menu, results),
/// GameSceneStore.cpp and GameSceneUnlock.cpp (map state, unlocks), GameSceneHud.cpp (the
/// heads-up display, its timers and the hint line), GameSceneTouch.cpp (taps, keys, leaving
/// the board) and GameSceneGround.cpp (the ground under the cells).
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/board/Character.h"
#include "Classes/board/Grid.h"
#include "Classes/ui/Cloud.h"
#include "engine/action/Actions.h"
#include "engine/core/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class PlayerClass;

class GameScene : public engine::Layer {
public:
    /// A scene tagged 1 holding a new board screen tagged 1 for the game manager's map; null
    /// when the screen cannot be set up (no such map).
    static engine::RefPtr<engine::Scene> scene();
    /// The board screen of the game manager's map; null when set-up fails.
    static engine::RefPtr<GameScene> create();
    virtual bool init();

    // --- coordinates ----------------------------------------------------------------------
    /// Centre of cell (x, y) in the board's own 480 x 720 space.
    static engine::Point convertToPoint(engine::Point cell);
    /// The cell under a window point, or (-1, -1) off the board.
    static engine::Point convertToGrid(engine::Point windowPoint);
    /// The corner point villagers walk on: (15 + 75 x, 532.5 - 75 y).
    static engine::Point convertToCharacterPoint(engine::Point cell);
    /// The inverse of `convertToCharacterPoint`, not rounded.
    static engine::Point convertToCharacterGrid(engine::Point p);
    /// The cell of a board sprite from its position (the board is centred on the window).
    static engine::Point cellOfSprite(const engine::Node* sprite);

    /// Rebuilds `_flyCatGrids`, `_catGrids` and `_emptyGrids` in row order.
    void prepareData();

    // --- groups and merging ---------------------------------------------------------------
    /// Adds to `_groupArray` every cell connected to `point` holding merge identity `id`.
    void scanLine(engine::Point point, int id);
    /// Merges the group at `point` (the cell already holds `displayId`) and its chain; true
    /// when at least one merge happened.
    bool beGroup(engine::Point point, int displayId);
    /// The preview of the chain that `displayId` put on the empty cell `point` would start.
    void scanLineDeeply(engine::Point point, int displayId);
    /// The rainbow star's preview on an empty cell: it takes on the neighbour that merges best.
    void setDemoCrystal(engine::Point point);
    /// The score pop-up of the item on the cell; pop-ups of one turn follow 1.4 s apart.
    void putUnitAction(Grid* cell);
    /// The pop-up of an item that leaves the board (bomb, lifter), shown on that cell.
    void putRemovedAction(Grid* cell);
    /// The merge sound for the result now on the cell.
    void playGroupFx(Grid* cell);

    // --- the placement turn ---------------------------------------------------------------
    /// Everything a tap on cell `point` does; true when an action was confirmed (the caller
    /// then runs the end-of-turn pass).
    bool putUnit(engine::Point point);
    /// The preview of the item in hand on the cell.
    void setDemo(engine::Point point);
    /// Removes the preview; a rainbow star in hand becomes a star again.
    void cleanDemo();
    /// Shows a cell's recipe (its item and merge result) in the heads-up display.
    void showRecipe(Grid* cell);
    /// The touch handler's follow-up of a confirmed action: sound, usage, lists, the pass.
    void finishTurn();

    // --- end of turn and dealing ----------------------------------------------------------
    /// The end-of-turn pass: `playRound` and then the map save.
    void goRound();
    /// The pass up to the map save: cats, graves, ground, the next item, unlocks, end test.
    void playRound();
    /// Deals the next item into `_unitGrid`: the queue's last, else a draw over the odds.
    void refreshUnit();
    /// Deals the random first board of a new map.
    void randomChessboard();

    // --- score and end of map -------------------------------------------------------------
    void getScore(int number);
    void lostScore(int number);
    void isEnd(bool force);
    void isEndByTime();
    /// Settlement level 0..11 of a score.
    static int levelOfScore(int score);
    /// The level's name ("废村" .. "帝都！"); "城镇等级" for level 0.
    static const char* levelName(int level);

    // --- chests ---------------------------------------------------------------------------
    void getChest(engine::Point point);
    /// The bubble's buttons: tag 1 coins, tag 2 the wheel.
    void selectChestMode(engine::Ref* item);

    // --- cats and graves ------------------------------------------------------------------
    void moveCat();
    void scanCatLine(engine::Point point);
    /// One giant cat's idle animation now and then; every 1.5 s.
    void actionCat();
    void groupGrave();
    void scanGraveLine(engine::Point point, std::vector<Grid*>& group, std::vector<Grid*>& visited);

    // --- the overlays over the board ----------------------------------------------------------
    // The openers of tips, the goddess, the wheel and the store are virtual so that tests can
    // watch them being asked for.
    /// Refreshes the recipe and hint part of the heads-up display.
    void setupTips();
    /// Shows tip `kind` (with its argument, e.g. the map of an unlock banner).
    virtual void createTips(int kind, int arg);
    // --- the lake goddess and the prize wheel (GameSceneGodness.cpp) ---
    /// The goddess answers the item thrown into the lake (its OrgID).
    virtual void showGodness(int orgId);
    /// The answer to her grass question: tag 1 or 2 a lie, 3 the truth.
    void responseGodness(engine::Ref* item);
    /// Hides her dialog and opens her wheel.
    void conGodness(engine::Node* node);
    /// After her wheel: removes it, says farewell (or just leaves when it paid nothing).
    void conGodnessRolling(engine::Node* wheel, bool paid);
    /// Opens the prize wheel of `kind`: 1 the goddess's, 7001 and 7003 the chests'.
    virtual void showRolling(int kind);
    /// The goddess's dialog while it is up, else null.
    class GodnessDialog* godnessDialog() const;
    // --- end of the goddess and the wheel ---
    // --- the end of a map (GameSceneEnd.cpp) ---
    /// Opens the end-of-map menu and marks the map as ended on this screen.
    void showEndMenu();
    /// Creates the results screen (hidden, tag 16) that shows 3 s after the map ends; its
    /// reward is paid only the first time the map ends.
    void showResults();
    /// The great buildings and every other item as the board stands now (cell DisplayIDs).
    std::vector<int> boardItems() const;
    // --- end of the end of a map ---
    /// Repaints the ground under the cells and orders the cells by row.
    void drawGround();
    /// Greys out and disables the store button (end of map) or enables it (tutorial step 15).
    void setStoreButtonEnabled(bool on);
    /// Opens the item store (store button, menu key).
    virtual void openStore();
    /// Closes the item store (tag 10) when it is open.
    void closeStore();
    /// Closes the open tip (tag 11); a button tagged 1 also leaves the board; null: no button.
    void closeTips(engine::Ref* item);
    /// Buys the offer whose tag the pressed store button carries.
    void buyItem(engine::Ref* item);
    /// The store's question before ending the map (tag 21): a button without tag 510 cancels.
    void sureConfirmTZ(engine::Ref* item);
    /// The video offers of the board: placement "0" (then the cool-down) and placement "2".
    void openSp(engine::Ref* sender = nullptr);
    void openSp1(engine::Ref* sender = nullptr);

    // --- villagers (GameSceneCharacters.cpp) -------------------------------------------------
    /// Every second (never on map 3): villagers come out of homes, neighbours pair up for a
    /// talk, idle villagers are set to work.
    void updateCharacter();
    /// Kind 1 wander along the lanes, 2 startle (run home), 3 talk with its partner.
    void moveCharacter(Character* character, int kind);
    /// Startles every villager (a cat's angry idle).
    void screamAllCharacters();
    void hideCharacter(Character* character);
    /// Takes the villager off the board and out of the characters dictionary.
    void removeCharacter(Character* character);
    /// For a board nobody watches (the balance simulator): no villager comes out any more and
    /// those out leave at once. Villagers are only seen, so the rules play on exactly the same.
    void leaveVillagersOut();
    /// The villagers by the cell key of their home (at most one per home).
    std::map<std::string, engine::RefPtr<Character>> _characters;
    /// The pairs of idle neighbours found this second (their homes' keys), the second each
    /// pair last began a talk, the villager timer's seconds, and the homes whose "character"
    /// value has no villager (logged once).
    std::vector<std::pair<std::string, std::string>> _characterPairs;
    std::map<std::string, int> _pairTalkedAt;
    int _characterSeconds = 0;
    std::set<int> _homelessItemsLogged;

    // --- heads-up display, timers and the hint line (GameSceneHud.cpp) --------------------
    /// Sets the coins, move balance and score labels (and the open store's coins).
    void refreshUI();
    /// Shows a layer made hidden earlier and refreshes the labels (end of a delayed action).
    void showLayer(engine::Node* layer);
    /// Plays sound effect n (a kFxs number).
    void playFx(int n);
    /// The same with the number as a callback's data word, for use inside action sequences.
    void playFxs(engine::Node* node, void* data);
    /// Removes a short-lived effect from its parent, stopping its actions.
    void callRemove(engine::Node* node);
    /// Starts the five-minute cool-down of the video offer (after a video was requested).
    void showVideoCD();
    /// The one-second timer of the video offer: buttons when ready, else the countdown.
    void tickVideoOffer();
    /// Fades the hint line over to a tip not shown since the list last ran out.
    void setStringTip();
    /// Puts the tip whose index is the hint label's tag on the label (the middle of the fade).
    void setStringTipO();
    /// Per frame: labels, villagers' z by their row, the drifting cloud.
    void update(float dt) override;

    // --- touches, keys and leaving (GameSceneTouch.cpp) ------------------------------------
    void onEnter() override;
    void touchesBegan(const engine::Touch& touch) override;
    void touchesMoved(const engine::Touch& touch) override;
    void touchesEnded(const engine::Touch& touch) override;
    bool keyBackClicked() override;
    bool keyMenuClicked() override;
    /// Leaves the board for the world map (pause button, end menu, a confirmed question).
    void goBack(engine::Ref* sender = nullptr);
    /// The scene change of `goBack`: the world map, through the transition screen.
    void openWorldMap();

    // --- QA and state dump ----------------------------------------------------------------
    /// Puts item `itemID` on cell (x, y) as a placement would tag it; no turn, no score. Items
    /// of types 1 to 7 only (a depot, blocked cell or lake number leaves the cell empty).
    void qaPutItem(int x, int y, int itemID);
    /// Makes `itemID` the item in hand, as the store does, without payment; items of types 1
    /// to 7 only, anything else leaves the hand as it was.
    void qaSetHand(int itemID);

    const BoardDict& board() const { return _board; }
    Grid* gridAt(engine::Point p) const { return _board.at(p); }
    Grid* gridAt(int x, int y) const { return _board.at(x, y); }

    // --- map state and unlocks (GameSceneStore.cpp, GameSceneUnlock.cpp) ---
    /// The map save: the live board, queue and depots into the profile and `mapDict`.
    void saveProfile();
    /// Begins the current map anew and opens the board again.
    void newGame();
    /// Undoes the last placement (the store's undo item).
    void loadUndo();
    /// The bookkeeping of a confirmed action (undo snapshot, counters); always permits it.
    bool lostMoves();
    /// The score and stock unlock rules for maps 2, 3, 5, 6 and 7.
    void checkUnlock();
    /// Map 4: `killed` cats turned into graves in this cat movement (a bombed cat included).
    void checkMassacreUnlock(int killed);
    /// Map 8: applied when a map other than 0 ends, after the end menu.
    void checkEndUnlock();
    /// Adds n to a usage counter (nothing on map 0).
    void addUsage(const std::string& name, int n);
    /// Restores a saved board (cell key to DisplayID text) with depots and queue.
    void showCity(engine::Dict* board);
    /// Puts a saved board (cell key to DisplayID text), the profile's depot list and its
    /// queue back, then deals the current item. With `clearEmpty` (undo) a saved "0" empties
    /// its cell; otherwise (a freshly built board) empty entries are skipped.
    void restoreBoard(engine::Dict* board, bool clearEmpty);
    // --- end of map state and unlocks ---

    // Board state (public for the state dump and the screens).
    int _mapNumber = 0;
    int _trainFlag = 0;
    int _tagCounter = 10000;
    engine::RefPtr<Grid> _unitGrid;
    std::vector<engine::RefPtr<Grid>> _storeCacheArray;
    engine::RefPtr<engine::Dict> itemsDict;
    engine::RefPtr<engine::Dict> _mapState;
    engine::RefPtr<engine::Dict> _refreshDict;
    engine::RefPtr<engine::Sprite> _boardNode;
    engine::RefPtr<Grid> _previewGrid;
    engine::RefPtr<Grid> _lakeGrid;
    engine::RefPtr<engine::Sprite> _unitFx;
    engine::RefPtr<engine::DigitLabel> _goldLabel;
    engine::RefPtr<engine::DigitLabel> _scoreLabel;
    engine::RefPtr<engine::DigitLabel> _moveLabel;
    engine::RefPtr<engine::Sprite> _topBar;
    engine::RefPtr<engine::Sprite> _infinity;
    /// The pause (tag 1) and store (tag 2) buttons on the top bar.
    engine::RefPtr<engine::Menu> _barMenu;
    /// The group hint's digits and picture (filled by the hints of the tips screen).
    engine::RefPtr<engine::DigitLabel> _hintDigits;
    engine::RefPtr<engine::Sprite> _hintSprite;
    engine::RefPtr<engine::Sprite> _tipBar;
    engine::RefPtr<engine::Label> _tipLabel;
    /// Every hint text and the indices of those shown since the list last ran out.
    std::vector<std::string> _tips;
    std::vector<int> _stringTipsShown;
    engine::RefPtr<Cloud> _cloud;
    /// The two video-offer buttons' menus and the cool-down display with its text.
    engine::RefPtr<engine::Menu> _spMenu;
    engine::RefPtr<engine::Menu> _spMenu1;
    engine::RefPtr<engine::Sprite> _videoCD;
    engine::RefPtr<engine::Label> _videoCDLabel;
    engine::RefPtr<engine::ParticleSystem> _weather;
    /// Where the current touch began, in window points.
    engine::Point _touchStart{-1, -1};
    /// The end-of-map menu is up: the board takes no touches and the menu key is refused.
    bool _endMenuShown = false;
    /// The video offer is available.
    bool _videoReady = false;
    /// The map had already ended when the screen opened.
    bool _isEnd = false;
    /// The map ended on this screen (the end menu was opened).
    bool _mapEndedHere = false;

    // Working lists of the rules (none owns what it lists).
    std::vector<Grid*> _groupArray;
    std::vector<Grid*> _shakeGrids;
    std::vector<engine::Dict*> _demoChain;
    std::vector<std::string> _recipeIds;
    std::vector<std::string> _recipeCounts;
    std::vector<Grid*> _emptyGrids;
    std::vector<Grid*> _catGrids;
    std::vector<Grid*> _flyCatGrids;
    std::vector<Grid*> _catGroup;
    std::vector<Grid*> _catMembers;
    bool _catCanMove = false;
    std::vector<std::string> _deadCatThisRound;
    int _bombCat = 0;
    bool _firstFlyCatPlaced = false;
    int _maxGraveTag = 0;
    int popupCount = 0;
    int _chestMode = 0;
    engine::Point _chestPoint{-1, -1};

    // Tutorial guides (map 0).
    engine::RefPtr<engine::Sprite> _helpBorder;
    engine::RefPtr<engine::Sprite> _helpArrow;
    engine::RefPtr<engine::Label> _trainLabel;
    engine::RefPtr<engine::Sprite> _helpBubble;
    std::string _trainText;

    // The store: the offer being bought; ending the map was confirmed (never cleared).
    int _buyingTag = 0;
    bool _endConfirmed = false;

    /// The goddess's last answer (1 the grass question .. 5 only a bubble).
    int _godnessKind = 0;
    /// The results of this map's end were paid (kept with the map's save).
    bool _resultsPaid = false;

private:
    /// An item's numbers as the rules read them, parsed once per screen from its entry.
    struct ItemInfo {
        engine::Dict* entry = nullptr;  ///< null: the dictionary has no such item
        int ID = 0, type = 0, groupneed = 0, groupto = 0, groupsuper = 0, score = 0;
    };
    const ItemInfo& itemInfo(int number) const;

    void buildBoard();
    void buildHud();
    void addHudExtras();
    void addTutorialGuides();
    void loadTips();
    /// The fading no-entry mark of a refused tap at a window point.
    void refuseTap(engine::Point at);
    /// Startles the villagers whose touch box (offset from the villager, size) holds `at`.
    void startleVillagersAt(engine::Point at, engine::Rect box);
    /// The outline of open cell (x, y): bits 0-3 the closed sides (up 8, left 4, down 2,
    /// right 1), bits 4-7 the corner pieces (up-left, up-right, down-left, down-right).
    int edgeShape(int x, int y) const;
    /// How many pieces a ground tile of that shape carries.
    static size_t piecesOf(int shape);
    /// Puts the edge and corner pieces of `shape` on a ground tile.
    static void drawEdges(engine::Sprite* tile, int shape);
    void drawDecorations(Grid* cell);
    void drawLake();
    void setSpecialCells();
    void dealTutorialBoard();
    bool tutorialGate(engine::Point point);
    bool placeItem(Grid* target, engine::Point point);
    bool placeRainbowStar(Grid* target, engine::Point point);
    void exchangeDepot(DepotGrid* depot);
    bool useLifter(Grid* target, engine::Point point);
    bool useBomb(Grid* target, engine::Point point);
    bool tapChest(Grid* target, engine::Point point);
    void openChest(Grid* chest);
    void makeGhost(Grid* from, Grid* to);
    void wobble(Grid* cell, engine::Point towards, float stroke);
    void explodeAt(Grid* cell);
    void fillRecipeOf(const Grid* item);
    void killCat(Grid* cat, int& groupDeadTag, int& deadCount);
    Grid* randomEmptyCorner();
    void showHandFrame();
    int worthOf(int number) const;
    engine::Dict* entryOf(int number) const;
    void moveHelpBorderTo(engine::Point cell);
    /// Moves the help arrow to `height` above the help frame in 0.5 s, then bobs it.
    void moveHelpArrowAbove(float height);
    /// The tutorial's store steps: the store opened (16) and the star bought (17).
    void tutorialStoreStep();
    /// The banner of map `map` unlocked; it goes by itself after 2 s.
    void showUnlockBanner(int map);

    BoardDict _board;
    PlayerClass* _player = nullptr;
    /// The items data is fixed for the process; the board reads each item's numbers once.
    mutable std::unordered_map<int, ItemInfo> _itemInfo;
    /// The odds file as (bound, item number) pairs in key order.
    std::vector<std::pair<int, int>> _odds;
    engine::RefPtr<engine::Animation> _unitFxAnimation;
};
