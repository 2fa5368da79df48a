#pragma once
/// The board screen's part of the state dump, and the QA set-up commands that act on the
/// board (`put`, `hand`). Both reach the board screen through its QA hooks.
#include <string>

#include "Json.h"

namespace engine {
class Node;
}

namespace desktop {

/// Adds "map", "tutorialStep", "hand", "queue", "board" and "villagers" when `mainLayer` is the board screen.
void addBoardState(Json& out, engine::Node* mainLayer);

/// Puts item `itemID` on cell (c, r) of the running board screen; false with a reason.
bool putItemOnBoard(int c, int r, int itemID, std::string& error);
/// Makes `itemID` the item in hand on the running board screen; false with a reason.
bool setItemInHand(int itemID, std::string& error);

}  // namespace desktop
