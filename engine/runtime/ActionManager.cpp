#include "engine/runtime/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addTarget(Node* node) {
    if (std::find(_targets.begin(), _targets.end(), node) == _targets.end()) _targets.push_back(node);
}

void ActionManager::removeTarget(Node* node) {
    auto it = std::find(_targets.begin(), _targets.end(), node);
    if (it != _targets.end()) *it = nullptr;
}

void ActionManager::removeAll() {
    for (auto& t : _targets) t = nullptr;
}

void ActionManager::update(double dt) {
    size_t count = _targets.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = _targets[i];
        if (!n || !n->isRunning()) continue;
        n->stepActions(dt);
    }
    // Drop targets that were removed or have nothing left to run.
    std::erase_if(_targets, [](Node* n) { return n == nullptr || n->numberOfRunningActions() == 0; });
}

}  // namespace engine
