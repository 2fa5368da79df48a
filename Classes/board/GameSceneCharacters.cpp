// The villagers of the board: they come out of their homes, keep to the lanes between the
// cells, look around, chat with a neighbour, and run home when a touch or a giant cat's roar
// frightens them. A villager whose home became another kind of building leaves the board.
//
// Villagers are only seen, never part of the rules: every draw here is from the presentation
// stream, so a seeded game deals and moves its cats the same with or without them.
#include <cmath>
#include <vector>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Point;
using engine::RefPtr;

namespace {

constexpr uint32_t kAppearOdds = 7;  // a home without a villager lets one out 1 time in 7 a second
constexpr uint32_t kLookOdds = 5;    // an idle villager looks around 1 time in 5, else it walks

// Conversations. Each second the idle villagers standing on the same lattice row, exactly half
// a cell apart, are paired up (each villager in at most one pair, in the order of their
// homes' keys). Two idle neighbours meet seldom (each is idle for one second between pieces
// of work), so a pair that meets talks, unless it began a talk within the last 10 seconds;
// at most one talk starts a second. The talk takes both partners for 8 s: each speaks twice,
// 4 s apart, the second partner answering 2 s after the first, so the bubbles alternate; then
// both stand idle again.
constexpr int kTalkAgainAfter = 10;
constexpr double kTalkTurn = 4.0;
constexpr double kAnswerAfter = 2.0;

constexpr float kJumpHeight = 3;
constexpr int kMaxVerticalSteps = 8;
constexpr float kLeaveDistance = 300;
constexpr float kEpsilon = 1e-3f;

constexpr int kScream = 501;
constexpr int kTalk = 502;

bool same(float a, float b) { return std::fabs(a - b) < kEpsilon; }
bool whole(float a) { return same(a, std::round(a)); }

/// The startled jump: "_y" frames 1 to 6 and back, 0.05 s each.
RefPtr<engine::Action> startledAnimation(const Character* v) {
    std::vector<std::string> names;
    for (int n : {1, 2, 3, 4, 5, 6, 4, 2}) names.push_back(v->baseName() + "_y" + std::to_string(n) + ".png");
    return engine::Animate::create(engine::Animation::createWithFrameNames(names, 0.05f));
}

RefPtr<engine::Action> jumpTo(float seconds, Point lattice, int jumps) {
    return engine::JumpTo::create(seconds, GameScene::convertToCharacterPoint(lattice), kJumpHeight, jumps);
}

/// Off a lane's middle onto the lattice lines: the next whole x towards the target, and for a
/// startled villager the next whole y as well.
void stepOntoLane(Point& q, Point target, float k, bool alsoRow, std::vector<RefPtr<engine::Action>>& list) {
    if (!whole(q.x)) {
        q.x = q.x <= target.x ? std::ceil(q.x) : std::floor(q.x);
        list.push_back(jumpTo(k, q, 3));
    }
    q.x = std::round(q.x);
    if (alsoRow && !whole(q.y)) {
        q.y = q.y <= target.y ? std::ceil(q.y) : std::floor(q.y);
        list.push_back(jumpTo(k, q, 3));
    }
}

/// Up or down the lane (a row a step, 2k s each), then along the row in half steps (k s each).
void walkLanes(Point& q, Point target, float k, std::vector<RefPtr<engine::Action>>& list) {
    for (int step = 0; step < kMaxVerticalSteps && !same(q.y, target.y); ++step) {
        q.y = std::round(q.y + (target.y > q.y ? 1.0f : -1.0f));
        list.push_back(jumpTo(2 * k, q, 4));
    }
    while (!same(q.x, target.x)) {
        float left = target.x - q.x;
        q.x = std::fabs(left) <= 0.5f + kEpsilon ? target.x : q.x + (left > 0 ? 0.5f : -0.5f);
        list.push_back(jumpTo(k, q, 3));
    }
}

RefPtr<engine::Action> leaveBoard(Point q, float seconds) {
    return engine::JumpBy::create(seconds, {q.x < 3 ? -kLeaveDistance : kLeaveDistance, 0}, kJumpHeight, 24);
}

RefPtr<engine::Action> setStat(Character* v, int stat) {
    return engine::CallFuncND::create([v](engine::Node* n, void* d) { v->setActionStat(n, d); },
                                      reinterpret_cast<void*>(static_cast<intptr_t>(stat)));
}

std::string pairKey(const std::string& a, const std::string& b) { return a < b ? a + b : b + a; }

}  // namespace

void GameScene::updateCharacter() {
    if (_mapNumber == 3) return;
    ++_characterSeconds;

    // Appearing: a home with nobody out lets a villager jump down to its door now and then.
    for (const auto& [key, cell] : _board) {
        int type = cell->entryInt("character");
        if (type == 0 || _characters.count(key)) continue;
        if (Character::spriteNoFor(type, 0) == 0) {
            if (_homelessItemsLogged.insert(cell->ID).second)
                engine::log("updateCharacter: item %i has character %i; nobody lives there", cell->ID, type);
            continue;
        }
        if (engine::LookRandom::next32() % kAppearOdds != 0) continue;
        RefPtr<Character> v = Character::create(cell.get());
        if (!v) continue;
        _characters[key] = v;
        _boardNode->addChild(v.get(), cell->zOrder() + 1);
        v->setVisible(true);
        v->actionStat = 1;
        v->runAction(engine::Sequence::create(engine::JumpTo::create(0.5, v->doorPoint, kJumpHeight, 3),
                                              setStat(v.get(), 0)));
    }

    // Pairing: idle neighbours on one row, half a cell apart.
    _characterPairs.clear();
    std::vector<std::pair<std::string, Point>> idle;
    for (const auto& [key, v] : _characters)
        if (v->actionStat == 0 && v->isVisible())
            idle.emplace_back(key, convertToCharacterGrid(v->position()));
    std::vector<bool> paired(idle.size(), false);
    for (size_t i = 0; i < idle.size(); ++i) {
        for (size_t j = i + 1; j < idle.size() && !paired[i]; ++j) {
            if (paired[j]) continue;
            Point a = idle[i].second, b = idle[j].second;
            if (same(a.y, b.y) && same(std::fabs(a.x - b.x), 0.5f)) {
                _characterPairs.emplace_back(idle[i].first, idle[j].first);
                paired[i] = paired[j] = true;
            }
        }
    }
    for (size_t i = 0; i < _characterPairs.size(); ++i) {
        auto [a, b] = _characterPairs[i];
        auto last = _pairTalkedAt.find(pairKey(a, b));
        if (last != _pairTalkedAt.end() && _characterSeconds - last->second < kTalkAgainAfter) continue;
        moveCharacter(_characters[a].get(), 3);
        break;  // starting a talk empties the list
    }

    // Work for everyone still idle.
    std::vector<Character*> all;
    for (const auto& [key, v] : _characters) all.push_back(v.get());
    for (Character* v : all) {
        if (v->actionStat != 0) continue;
        if (engine::LookRandom::next32() % kLookOdds != 0)
            moveCharacter(v, 1);
        else
            v->actionLook();
    }
}

void GameScene::moveCharacter(Character* v, int kind) {
    engine::log("moveCharacter type:%i", kind);
    if (!v) return;
    if (kind == 3) {
        // A talk needs the villager's pair from this second's list, both partners idle.
        std::string mine = v->homeKey();
        for (const auto& [a, b] : _characterPairs) {
            if (a != mine && b != mine) continue;
            auto other = _characters.find(a == mine ? b : a);
            if (other == _characters.end() || v->actionStat != 0 || other->second->actionStat != 0) return;
            Character* first = v;
            Character* second = other->second.get();
            _pairTalkedAt[pairKey(a, b)] = _characterSeconds;
            _characterPairs.clear();
            playFx(kTalk);
            for (Character* c : {first, second}) {
                c->stopAllActions();
                c->actionStat = 1;
            }
            auto talk = [](Character* c) { return engine::CallFunc::create([c] { c->actionTalk(); }); };
            auto done = [](Character* c) { return engine::CallFunc::create([c] { c->stopTalking(); }); };
            first->runAction(engine::Sequence::create(talk(first), engine::DelayTime::create(kTalkTurn),
                                                      talk(first), engine::DelayTime::create(kTalkTurn),
                                                      done(first)));
            second->runAction(engine::Sequence::create(
                engine::DelayTime::create(kAnswerAfter), talk(second), engine::DelayTime::create(kTalkTurn),
                talk(second), engine::DelayTime::create(kTalkTurn - kAnswerAfter), done(second)));
            return;
        }
        return;
    }
    if (kind != 1 && kind != 2) return;

    float k = 1;
    Point target;
    if (kind == 1) {
        v->stopAllActions();
        uint32_t a = engine::LookRandom::next32() % 13;
        uint32_t b = engine::LookRandom::next32() % (_mapNumber == 2 ? 6 : 7);
        target = {static_cast<float>(a) / 2, static_cast<float>(b)};
    } else {
        k = 0.25f;
        if (v->actionStat != 0 && v->actionStat != 1) return;
        engine::log("Pissoff");
        v->actionStat = 3;
        v->stopAllActions();
        target = convertToCharacterGrid(v->doorPoint);
    }
    Point q = convertToCharacterGrid(v->position());
    Point start = q;
    int living = v->homeGrid ? v->homeGrid->entryInt("character") : 0;
    bool lost = living != v->characterType;
    auto remove = engine::CallFunc::create([this, v] { removeCharacter(v); });
    std::vector<RefPtr<engine::Action>> list;

    if (kind == 1 && v->actionStat == 0 && lost) {
        engine::log("homeLess");
        v->actionStat = 3;
        v->runAction(engine::Sequence::create(leaveBoard(q, 8 * k), remove));
        return;
    }
    if (kind == 2) {
        playFx(kScream);
        list.push_back(startledAnimation(v));
        list.push_back(engine::CallFunc::create([v] { v->actionRun(); }));
        if (lost) {
            stepOntoLane(q, target, k, true, list);
            list.push_back(leaveBoard(q, 8 * k));
            list.push_back(remove);
            v->runAction(engine::Sequence::create(list));
            return;
        }
    }
    if (!same(start.x, target.x) || !same(start.y, target.y)) {
        v->actionStat = kind;
        stepOntoLane(q, target, k, kind == 2, list);
        walkLanes(q, target, k, list);
    }
    if (kind == 2) {
        list.push_back(engine::JumpBy::create(k, {0, 15}, kJumpHeight, 3));
        list.push_back(engine::CallFunc::create([this, v] { hideCharacter(v); }));
    }
    // A rest of 0 to 4 whole seconds before the next piece of work.
    list.push_back(engine::DelayTime::create(static_cast<double>((engine::LookRandom::next32() % 50) / 10)));
    list.push_back(setStat(v, 0));
    if (kind == 2) list.push_back(remove);
    v->runAction(engine::Sequence::create(list));
}

void GameScene::screamAllCharacters() {
    engine::log("screamAllCharacters");
    std::vector<Character*> all;
    for (const auto& [home, v] : _characters) all.push_back(v.get());
    for (Character* v : all) moveCharacter(v, 2);
}

void GameScene::hideCharacter(Character* v) {
    if (v) v->setVisible(false);
}

void GameScene::removeCharacter(Character* v) {
    if (!v) return;
    RefPtr<Character> keep(v);
    for (auto it = _characters.begin(); it != _characters.end(); ++it)
        if (it->second.get() == v) {
            _characters.erase(it);
            break;
        }
    v->removeFromParent(true);
}

void GameScene::leaveVillagersOut() {
    unschedule("updateCharacter");
    std::vector<Character*> all;
    for (const auto& [home, v] : _characters) all.push_back(v.get());
    for (Character* v : all) removeCharacter(v);
}
