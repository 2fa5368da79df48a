// The simulated players. The greedy player scores each action on a copy of the board's
// numbers: the item's own worth plus every merge of the chain it would set off, as the preview
// shows it, and a little for groups it brings closer to merging.
#include "Strategy.h"

#include <algorithm>
#include <array>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"

namespace {

constexpr int kGrave = 2001, kStone = 3001, kBigStone = 3002, kGiantCat = 4001, kFlyingCat = 4002,
              kBomb = 5001, kLifter = 5002, kStar = 6001, kChest = 7001;
constexpr int kDirs[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

struct Cell {
    int ID = 0, DisplayID = 0, type = 0;
};

/// The board's numbers, row by row.
struct Snapshot {
    std::array<Cell, 36> cells{};
    Cell& at(int x, int y) { return cells[static_cast<size_t>(y * 6 + x)]; }
    const Cell& at(int x, int y) const { return cells[static_cast<size_t>(y * 6 + x)]; }
    static bool inside(int x, int y) { return x >= 0 && x < 6 && y >= 0 && y < 6; }
};

Snapshot snapshotOf(const GameScene& board) {
    Snapshot s;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const Grid* g = board.gridAt(x, y);
            s.at(x, y) = {g->ID, g->DisplayID, g->type};
        }
    return s;
}

/// The cells connected to (x, y) holding merge identity `id`, (x, y) itself included when it
/// holds it; their indices go to `cells` when it is given (room for 36).
int floodCount(const Snapshot& s, int x, int y, int id, std::array<bool, 36>& seen, int* cells) {
    int n = 0;
    int stack[36];
    int top = 0;
    auto push = [&](int cx, int cy) {
        int i = cy * 6 + cx;
        if (seen[static_cast<size_t>(i)] || s.cells[static_cast<size_t>(i)].ID != id) return;
        seen[static_cast<size_t>(i)] = true;
        stack[top++] = i;
    };
    for (const auto& d : kDirs)
        if (Snapshot::inside(x + d[0], y + d[1])) push(x + d[0], y + d[1]);
    while (top > 0) {
        int i = stack[--top];
        if (cells) cells[n] = i;
        ++n;
        int cx = i % 6, cy = i / 6;
        for (const auto& d : kDirs)
            if (Snapshot::inside(cx + d[0], cy + d[1])) push(cx + d[0], cy + d[1]);
    }
    return n;
}

/// What putting `displayId` on the empty cell (x, y) would earn: its worth and the worth of
/// every merge of its chain. The snapshot is left holding the board after the chain.
struct Outcome {
    int score = 0;
    int merges = 0;
    int finalItem = 0;
};

Outcome placeOn(Snapshot& s, const SimItems& items, int x, int y, int displayId) {
    Outcome o;
    const SimItem* item = &items[displayId];
    if (!item->known) return o;
    s.at(x, y) = {item->ID, displayId, item->type};
    o.score = std::max(0, item->score);
    o.finalItem = displayId;
    for (int step = 0; step < 40; ++step) {
        if (item->need < 1) break;
        std::array<bool, 36> seen{};
        int group[36];
        int n = floodCount(s, x, y, item->ID, seen, group);
        if (n < item->need) break;
        int result = n > item->need ? item->super : item->to;
        const SimItem& next = items[result];
        if (!next.known) break;
        for (int k = 0; k < n; ++k) s.cells[static_cast<size_t>(group[k])] = {};
        s.at(x, y) = {next.ID, result, next.type};
        o.score += std::max(0, next.score);
        ++o.merges;
        o.finalItem = result;
        item = &next;
    }
    return o;
}

int emptyNeighbours(const Snapshot& s, int x, int y) {
    int n = 0;
    for (const auto& d : kDirs)
        if (Snapshot::inside(x + d[0], y + d[1]) && s.at(x + d[0], y + d[1]).type == 0) ++n;
    return n;
}

/// A little for the group the final item now stands in when it is not yet big enough: the
/// next placement of its kind will complete it.
double promise(const Snapshot& s, const SimItems& items, int x, int y, int displayId) {
    const SimItem& item = items[displayId];
    if (item.need < 1) return 0;
    std::array<bool, 36> seen{};
    int n = floodCount(s, x, y, item.ID, seen, nullptr);
    if (n == 0) return 0;
    int nextWorth = std::max(20, items[item.to].score);
    return 0.3 * nextWorth * std::min(n, item.need - 1) / item.need;
}

/// The greedy value of putting `displayId` (which the hand holds) on the empty cell (x, y).
double placementValue(const Snapshot& board, const SimItems& items, int x, int y, int displayId) {
    Snapshot s = board;
    if (displayId == kGiantCat) {
        // A cat earns nothing; boxed in it becomes a grave, and graves merge into chests.
        int open = emptyNeighbours(s, x, y);
        int graves = 0;
        for (const auto& d : kDirs)
            if (Snapshot::inside(x + d[0], y + d[1]) && s.at(x + d[0], y + d[1]).ID == kGrave) ++graves;
        return 10.0 * (4 - open) + 15.0 * graves;
    }
    if (displayId == kFlyingCat) return 4 - emptyNeighbours(s, x, y);
    Outcome o = placeOn(s, items, x, y, displayId);
    double value = o.score + promise(s, items, x, y, o.finalItem);
    // Keep open ground together: a cell with few empty neighbours costs the least room.
    value += 2.0 * (4 - emptyNeighbours(board, x, y));
    return value;
}

/// The rainbow star's choice on an empty cell, as its preview makes it: the neighbour whose
/// chain scores most (ties: the larger group); a star with nothing to merge becomes a stone.
int starChoice(const Snapshot& board, const SimItems& items, int x, int y) {
    int best = 0, bestScore = 0;
    size_t bestCells = 0;
    for (const auto& d : kDirs) {
        int nx = x + d[0], ny = y + d[1];
        if (!Snapshot::inside(nx, ny)) continue;
        const Cell& n = board.at(nx, ny);
        if (n.type == 0 || n.type == 4) continue;
        Snapshot s = board;
        Outcome o = placeOn(s, items, x, y, n.ID);
        size_t cells = static_cast<size_t>(o.merges);
        int score = o.merges > 0 ? o.score : 0;
        if (o.merges > 0 && (score > bestScore || (score == bestScore && cells > bestCells))) {
            best = n.ID;
            bestScore = score;
            bestCells = cells;
        }
    }
    return best ? best : kStone;
}

double bestPlacement(const Snapshot& board, const SimItems& items, int displayId, int* bx, int* by) {
    double best = -1e18;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            if (board.at(x, y).type != 0) continue;
            int id = displayId == kStar ? starChoice(board, items, x, y) : displayId;
            double v = placementValue(board, items, x, y, id);
            if (v > best) {
                best = v;
                if (bx) *bx = x;
                if (by) *by = y;
            }
        }
    return best;
}

/// The greedy value of the bomb on an occupied cell.
double bombValue(const Snapshot& board, const SimItems& items, int x, int y) {
    const Cell& c = board.at(x, y);
    Snapshot s = board;
    switch (c.type) {
        case 4: {
            // The cat's grave is tried first in this turn's grave merge.
            s.at(x, y) = {};
            Outcome o = placeOn(s, items, x, y, kGrave);
            return (c.ID == kGiantCat ? 400.0 : 250.0) + o.score;
        }
        case 3:
            if (c.DisplayID == kBigStone) {
                s.at(x, y) = {};
                return 150.0 + placeOn(s, items, x, y, kChest).score;
            }
            return 100.0;
        case 2:
            return 80.0;
        default:
            return 40.0 - std::max(0, items[c.DisplayID].score);
    }
}

/// The greedy value of lifting an item and putting it back where it merges best.
double liftValue(const Snapshot& board, const SimItems& items, int x, int y) {
    const Cell& c = board.at(x, y);
    Snapshot s = board;
    s.at(x, y) = {};
    double again = bestPlacement(s, items, c.DisplayID, nullptr, nullptr);
    return again - placementValue(s, items, x, y, c.DisplayID);
}

bool placeable(int type, int orgId) {
    return orgId == kStar || type == 1 || type == 2 || type == 3 || type == 4 || type == 7;
}

struct DepotCell {
    int x, y;
    const Grid* held;
};

std::vector<DepotCell> depotsOf(const GameScene& board) {
    std::vector<DepotCell> depots;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (const Grid* g = board.gridAt(x, y); g->type == 99)
                depots.push_back({x, y, static_cast<const DepotGrid*>(g)->held()});
    return depots;
}

}  // namespace

std::optional<StrategyKind> strategyFromName(const std::string& name) {
    if (name == "random") return StrategyKind::kRandom;
    if (name == "greedy") return StrategyKind::kGreedy;
    return std::nullopt;
}

const char* strategyName(StrategyKind kind) { return kind == StrategyKind::kRandom ? "random" : "greedy"; }

void SimItems::load() {
    _items.clear();
    _where.clear();
    engine::Dict* dict = GameManager::shared()->itemsDict();
    for (const auto& [key, value] : *dict) {
        engine::Dict* e = value.asDict();
        if (!e) continue;
        SimItem item;
        item.known = true;
        item.ID = e->intFor("ID");
        item.type = e->intFor("type");
        item.need = e->intFor("groupneed");
        item.to = e->intFor("groupto");
        item.super = e->intFor("groupsuper");
        item.score = e->intFor("score");
        _items.emplace_back(std::atoi(key.c_str()), item);
    }
    std::sort(_items.begin(), _items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Item numbers are small and few: a table by number finds one without a search.
    for (size_t i = 0; i < _items.size(); ++i) {
        int number = _items[i].first;
        if (number < 0 || number > kMostNumber) continue;
        if (_where.size() <= static_cast<size_t>(number)) _where.resize(static_cast<size_t>(number) + 1, 0);
        if (_where[static_cast<size_t>(number)] == 0)
            _where[static_cast<size_t>(number)] = static_cast<uint32_t>(i + 1);
    }
}

const SimItem& SimItems::operator[](int number) const {
    if (number >= 0 && static_cast<size_t>(number) < _where.size()) {
        uint32_t at = _where[static_cast<size_t>(number)];
        return at ? _items[at - 1].second : _none;
    }
    if (number >= 0 && number <= kMostNumber) return _none;
    auto it = std::lower_bound(_items.begin(), _items.end(), number,
                               [](const auto& entry, int n) { return entry.first < n; });
    return it != _items.end() && it->first == number ? it->second : _none;
}

std::optional<SimAction> Strategy::choose(const GameScene& board, bool depotAllowed) {
    return _kind == StrategyKind::kRandom ? chooseRandom(board, depotAllowed)
                                          : chooseGreedy(board, depotAllowed);
}

std::optional<SimAction> Strategy::chooseRandom(const GameScene& board, bool depotAllowed) {
    const Grid* hand = board._unitGrid.get();
    std::vector<SimAction> legal;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const Grid* g = board.gridAt(x, y);
            using K = SimAction::Kind;
            if (g->type == 0) {
                if (placeable(hand->type, hand->OrgID)) legal.push_back({K::kConfirm, x, y});
            } else if (g->type == 99) {
                if (depotAllowed) legal.push_back({K::kDepot, x, y});
            } else if (hand->ID == kLifter) {
                if (g->type != 8 && g->type != 4 && g->type != 9) legal.push_back({K::kConfirm, x, y});
            } else if (g->type == 7) {
                legal.push_back({K::kChest, x, y});
            } else if (hand->ID == kBomb && g->type != 8 && g->type != 9) {
                legal.push_back({K::kConfirm, x, y});
            }
        }
    if (legal.empty()) return std::nullopt;
    return legal[_random.next32() % legal.size()];
}

std::optional<SimAction> Strategy::chooseGreedy(const GameScene& board, bool depotAllowed) {
    using K = SimAction::Kind;
    const Grid* hand = board._unitGrid.get();
    Snapshot s = snapshotOf(board);

    // Chests pay coins and free their cell: open them first (the lifter would lift them).
    if (hand->ID != kLifter)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (s.at(x, y).type == 7) return SimAction{K::kChest, x, y};

    // The best cell for an item in hand (the first of equals in row order), and its value.
    struct Best {
        double value = -1e18;
        int x = -1, y = -1;
        bool any() const { return x >= 0; }
    };
    auto valueOfHand = [&](int id, int type, int orgId) {
        Best b;
        if (id == kBomb || id == kLifter) {
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) {
                    const Cell& c = s.at(x, y);
                    if (c.type == 0 || c.type == 8 || c.type == 9 || c.type == 99) continue;
                    if (id == kLifter && (c.type == 4 || c.type == 7)) continue;
                    double v = id == kBomb ? bombValue(s, _items, x, y) : liftValue(s, _items, x, y);
                    if (b.x < 0 || v > b.value) b = {std::max(b.value, v), x, y};
                }
        } else if (placeable(type, orgId)) {
            b.value = bestPlacement(s, _items, orgId == kStar ? kStar : id, &b.x, &b.y);
        }
        return b;
    };

    Best inHand = valueOfHand(hand->DisplayID, hand->type, hand->OrgID);
    bool anyTurn = inHand.any();
    double handValue = inHand.value;

    // The depot: take a held item that plays better than the one in hand, or put a bomb or
    // lifter aside while it has nothing worth doing.
    if (depotAllowed) {
        for (const DepotCell& d : depotsOf(board)) {
            if (d.held->type != 0) {
                Best held = valueOfHand(d.held->DisplayID, d.held->type, d.held->OrgID);
                if (held.any() && (!anyTurn || held.value > handValue * 1.1 + 1))
                    return SimAction{K::kDepot, d.x, d.y};
            } else if ((hand->ID == kBomb && handValue < 100) || (hand->ID == kLifter && handValue <= 0) ||
                       !anyTurn) {
                return SimAction{K::kDepot, d.x, d.y};
            }
        }
    }

    std::optional<SimAction> choice;
    if ((hand->ID == kBomb) == (hand->DisplayID == kBomb) &&
        (hand->ID == kLifter) == (hand->DisplayID == kLifter)) {
        // The hand's own best cell, as valued above.
        if (anyTurn) choice = SimAction{K::kConfirm, inHand.x, inHand.y};
    } else {
        // A hand whose number and picture disagree on being a bomb or lifter: every cell again,
        // by its number.
        double best = -1e18;
        auto consider = [&](double v, SimAction a) {
            if (v > best) {
                best = v;
                choice = a;
            }
        };
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const Cell& c = s.at(x, y);
                SimAction a{K::kConfirm, x, y};
                if (hand->ID == kBomb) {
                    if (c.type != 0 && c.type != 8 && c.type != 9 && c.type != 99)
                        consider(bombValue(s, _items, x, y), a);
                } else if (hand->ID == kLifter) {
                    if (c.type != 0 && c.type != 8 && c.type != 9 && c.type != 99 && c.type != 4 &&
                        c.type != 7)
                        consider(liftValue(s, _items, x, y), a);
                } else if (c.type == 0 && placeable(hand->type, hand->OrgID)) {
                    int id = hand->OrgID == kStar ? starChoice(s, _items, x, y) : hand->DisplayID;
                    consider(placementValue(s, _items, x, y, id), a);
                }
            }
    }
    if (!choice && depotAllowed) {
        auto depots = depotsOf(board);
        if (!depots.empty()) return SimAction{K::kDepot, depots.front().x, depots.front().y};
    }
    return choice;
}
