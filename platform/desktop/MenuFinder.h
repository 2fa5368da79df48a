#pragma once
/// Finding menu items in the running scene for the script's `button` and `item` commands.
#include <string>
#include <vector>

#include "engine/scene/Menu.h"

namespace desktop {

/// The topmost (last drawn) menu item under `root` that is visible (with all its ancestors),
/// enabled, in an enabled menu, and shows `frameName` on itself or a visible descendant sprite.
engine::MenuItem* findItemShowingFrame(engine::Node* root, const std::string& frameName);
/// The same, found by the menu item's tag.
engine::MenuItem* findItemWithTag(engine::Node* root, int tag);
/// Whether a visible item under `root` shows `frameName` / has `tag` but cannot be pressed
/// (disabled, or in a disabled menu): the script then says so.
bool hasDisabledItemShowingFrame(engine::Node* root, const std::string& frameName);
bool hasDisabledItemWithTag(engine::Node* root, int tag);
/// The pictures that `findItemShowingFrame` can find under `root` now: for every usable item,
/// the frames it or its visible descendant sprites show, in draw order, each name once.
std::vector<std::string> framesOfUsableItems(engine::Node* root);
/// The item's centre in design points.
engine::Vec2 itemCentre(const engine::MenuItem* item);

}  // namespace desktop
