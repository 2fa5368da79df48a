#pragma once
/// How a simulated player chooses its next action on a board: `random` takes any legal action
/// at random, `greedy` the action whose preview scores most, with the depot, the rainbow star,
/// bombs and the lifter used where they pay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"

class GameScene;

enum class StrategyKind { kRandom, kGreedy };

/// "random" or "greedy"; nothing for any other name.
std::optional<StrategyKind> strategyFromName(const std::string& name);
const char* strategyName(StrategyKind kind);

/// One player action: a confirmed tap pair on a cell (place, bomb, lift), a single tap on a
/// depot (exchange or store, no turn) or on a chest (opens it for coins, no turn).
struct SimAction {
    enum class Kind { kConfirm, kDepot, kChest };
    Kind kind = Kind::kConfirm;
    int x = 0, y = 0;
};

/// An item's numbers as the strategies read them from the items dictionary.
struct SimItem {
    int ID = 0, type = 0, need = 0, to = 0, super = 0, score = 0;
    bool known = false;
};

/// The items table the strategies use (read once from the game manager's dictionary).
class SimItems {
public:
    void load();
    const SimItem& operator[](int number) const;

private:
    /// Numbers up to this are found through `_where`; any other is searched for.
    static constexpr int kMostNumber = 65535;
    std::vector<std::pair<int, SimItem>> _items;
    std::vector<uint32_t> _where;  ///< by number: 1 + the place in `_items`, 0 for none
    SimItem _none;
};

/// Chooses actions for one game. `freeActionsLeft` is how many depot taps the player may
/// still make before its next confirmed action (a depot swap back and forth ends nothing).
class Strategy {
public:
    Strategy(StrategyKind kind, const SimItems& items, uint64_t seed)
        : _kind(kind), _items(items), _random(seed) {}
    std::optional<SimAction> choose(const GameScene& board, bool depotAllowed);

private:
    std::optional<SimAction> chooseRandom(const GameScene& board, bool depotAllowed);
    std::optional<SimAction> chooseGreedy(const GameScene& board, bool depotAllowed);

    StrategyKind _kind;
    const SimItems& _items;
    engine::SeededRandom _random;  ///< the player's own choices, apart from the rules' stream
};
