/*
 * Keeps the list of nodes whose actions update steps. A node's _listedForActions flag mirrors its
 * place in the list, so addTarget and removeTarget reject repeats without a search. Removal only
 * nulls the slot, and update erases such slots after its loop.
 */
#include "engine/runtime/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addTarget(Node* node) {
    if (node->_listedForActions) return;
    node->_listedForActions = true;
    _targets.push_back(node);
}

void ActionManager::removeTarget(Node* node) {
    if (!node->_listedForActions) return;
    node->_listedForActions = false;
    auto it = std::find(_targets.begin(), _targets.end(), node);
    // Erasing here would shift later nodes under update's index if an action removes a node during
    // the loop.
    if (it != _targets.end()) *it = nullptr;
}

void ActionManager::removeAll() {
    for (auto& t : _targets)
        if (t) {
            t->_listedForActions = false;
            t = nullptr;
        }
}

void ActionManager::update(double dt) {
    size_t count = _targets.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = _targets[i];
        if (!n || !n->isRunning()) continue;
        n->stepActions(dt);
    }
    // Drop targets that were removed or have nothing left to run.
    std::erase_if(_targets, [](Node* n) {
        if (n == nullptr) return true;
        if (n->numberOfRunningActions() > 0) return false;
        // Clearing the flag lets addTarget list the node again when it gets new actions.
        n->_listedForActions = false;
        return true;
    });
}

}  // namespace engine
