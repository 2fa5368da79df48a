#pragma once
/// A villager: a sprite on `_boardNode` that comes out of a home (an item whose "character"
/// value is 1 to 7), walks the lanes between the cells and runs back in when startled. The
/// board screen moves it (GameSceneCharacters.cpp); the villager itself knows its pictures.
#include <string>

#include "Classes/board/Grid.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Sprite.h"

class Character : public engine::Sprite {
public:
    /// A new, hidden villager for the board cell `home`, standing 30 below the cell's point.
    /// Null when the home's "character" value has no villager (outside 1 to 7; logged once).
    static engine::RefPtr<Character> create(Grid* home);
    /// The picture number of a villager of that "character" value and variant (0 or 1); 0 for
    /// a value outside 1 to 7.
    static int spriteNoFor(int characterType, int variant);

    /// Callback form: `actionStat` := the callback's data word.
    void setActionStat(engine::Node* node, void* data);
    /// Looks around ("_s" frames 1, 2, 3, 4, 2 at 0.6 s), busy meanwhile.
    void actionLook();
    /// The running loop ("_r" frames at 0.1 s), for ever.
    void actionRun();
    /// A speech bubble for 2 s and the talking loop ("_t" frames at 0.1666 s), for ever.
    void actionTalk();
    /// The end of a talk: the talking loop stops, the villager stands and is idle again.
    void stopTalking();
    /// Removes the node from its parent, stopping its actions (the speech bubble).
    void callRemove(engine::Node* node);

    /// "cha%i" with `spriteNo`: the stem of every picture of this villager.
    std::string baseName() const;
    /// The cell key of the home, "{x,y}".
    std::string homeKey() const;

    /// 0 idle; 1 busy (appearing, walking, looking around, talking); 2 running home;
    /// 3 startled or leaving. Only villagers at 0 get work; only those at 0 or 1 startle.
    int actionStat = 0;
    /// The cell the villager came out of; its item decides whether it still has a home.
    engine::RefPtr<Grid> homeGrid;
    /// The home cell's point lowered by 45 (board points): the door's lattice point.
    engine::Point doorPoint;
    /// The home item's "character" value when the villager was made (1 to 7).
    int characterType = 0;
    /// 0 or 1, drawn when the villager is made.
    int variant = 0;
    /// The picture number 1 to 14.
    int spriteNo = 0;
};
