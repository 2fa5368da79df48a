#pragma once
/// Advances the actions of every node that has any, once a frame.
#include <cstddef>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    void addTarget(Node* node);
    void removeTarget(Node* node);
    void removeAll();
    /// Steps the actions of running nodes by dt seconds.
    void update(double dt);
    size_t targetCount() const { return _targets.size(); }

private:
    std::vector<Node*> _targets;
};

}  // namespace engine
