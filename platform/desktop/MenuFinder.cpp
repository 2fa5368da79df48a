#include "MenuFinder.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace desktop {
namespace {
using engine::MenuItem;
using engine::Node;

// Children in the order they are drawn: by z, keeping arrival order among equal z.
std::vector<Node*> drawOrder(const Node* n) {
    std::vector<Node*> kids;
    for (const auto& c : n->children()) kids.push_back(c.get());
    std::stable_sort(kids.begin(), kids.end(), [](Node* a, Node* b) { return a->zOrder() < b->zOrder(); });
    return kids;
}

// A frame of an atlas is named as it stands; a picture loaded from its own file is named by its
// path, and found by the file's name.
bool named(const std::string& shown, const std::string& frame) {
    if (shown == frame) return true;
    return shown.size() > frame.size() &&
           shown.compare(shown.size() - frame.size(), frame.size(), frame) == 0 &&
           shown[shown.size() - frame.size() - 1] == '/';
}

bool showsFrame(const Node* n, const std::string& frame) {
    if (!n->isVisible()) return false;
    if (auto s = dynamic_cast<const engine::Sprite*>(n); s && named(s->displayFrameName(), frame))
        return true;
    for (const auto& c : n->children())
        if (showsFrame(c.get(), frame)) return true;
    return false;
}

bool usable(const MenuItem* item) {
    if (!item->isEnabled()) return false;
    if (auto menu = dynamic_cast<const engine::Menu*>(item->parent()); menu && !menu->isEnabled())
        return false;
    return true;
}

// Walks visible nodes in draw order (negative z before the parent); the last match is on top.
void walk(Node* n, const std::function<bool(MenuItem*)>& match, MenuItem*& found) {
    if (!n->isVisible()) return;
    auto kids = drawOrder(n);
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) walk(kids[i], match, found);
    if (auto item = dynamic_cast<MenuItem*>(n); item && match(item)) found = item;
    for (; i < kids.size(); ++i) walk(kids[i], match, found);
}

MenuItem* find(Node* root, const std::function<bool(MenuItem*)>& match) {
    MenuItem* found = nullptr;
    if (root)
        walk(
            root, [&](MenuItem* item) { return usable(item) && match(item); }, found);
    return found;
}

bool findDisabled(Node* root, const std::function<bool(MenuItem*)>& match) {
    MenuItem* found = nullptr;
    if (root)
        walk(
            root, [&](MenuItem* item) { return !usable(item) && match(item); }, found);
    return found != nullptr;
}
}  // namespace

engine::MenuItem* findItemShowingFrame(engine::Node* root, const std::string& frameName) {
    return find(root, [&](MenuItem* item) { return showsFrame(item, frameName); });
}

std::vector<std::string> framesOfUsableItems(engine::Node* root) {
    std::vector<std::string> frames;
    std::function<void(const Node*)> collect = [&](const Node* n) {
        if (!n->isVisible()) return;
        if (auto s = dynamic_cast<const engine::Sprite*>(n);
            s && !s->displayFrameName().empty() &&
            std::find(frames.begin(), frames.end(), s->displayFrameName()) == frames.end())
            frames.push_back(s->displayFrameName());
        for (const auto& c : n->children()) collect(c.get());
    };
    // The matcher sees every usable item; it only gathers, so nothing is "found".
    find(root, [&](MenuItem* item) {
        collect(item);
        return false;
    });
    return frames;
}

engine::MenuItem* findItemWithTag(engine::Node* root, int tag) {
    return find(root, [&](MenuItem* item) { return item->tag() == tag; });
}

bool hasDisabledItemShowingFrame(engine::Node* root, const std::string& frameName) {
    return findDisabled(root, [&](MenuItem* item) { return showsFrame(item, frameName); });
}

bool hasDisabledItemWithTag(engine::Node* root, int tag) {
    return findDisabled(root, [&](MenuItem* item) { return item->tag() == tag; });
}

engine::Vec2 itemCentre(const engine::MenuItem* item) {
    engine::Size s = item->contentSize();
    return item->convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace desktop
