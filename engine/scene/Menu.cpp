/*
 * Turns touches into presses and activations of menu items. A touch that begins on an item is
 * claimed and tracked; moving shifts the pressed state to whichever item lies under it, and the
 * end of the touch activates the item still pressed. Items keep their own selected and enabled
 * state and show it through child images or, for a toggle, through the one sub-item currently
 * attached. Callbacks may tear down the menu, so references and state are settled before they run.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/runtime/Director.h"

namespace engine {

// --- MenuItem -------------------------------------------------------------------------------

RefPtr<MenuItem> MenuItem::create(MenuCallback cb) {
    auto i = makeRef<MenuItem>();
    i->_callback = std::move(cb);
    return i;
}

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // Holds the item through the call, since the callback may drop the last other reference to it,
    // for example by removing the menu.
    RefPtr<MenuItem> keep(this);
    auto cb = _callback;  // the callback may replace or drop the item's own callback
    cb(this);
}

Rect MenuItem::rect() const {
    Vec2 p = position();
    Size s = contentSize();
    return {p.x - s.width * anchorPoint().x * scaleX(), p.y - s.height * anchorPoint().y * scaleY(),
            s.width * scaleX(), s.height * scaleY()};
}

// --- MenuItemSprite -------------------------------------------------------------------------

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback cb) {
    auto i = makeRef<MenuItemSprite>();
    i->initWithImages(normal, selected, disabled, std::move(cb));
    return i;
}

// All images sit at the item's origin and only their visibility changes, while the content size
// comes from the normal image alone. Returns false if there is no normal image, though the other
// images are still set up.
bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback cb) {
    _callback = std::move(cb);
    setNormalImage(normal);
    if (selected) {
        _selectedImage = selected;
        selected->setAnchorPoint({0, 0});
        selected->setPosition(0, 0);
        addChild(selected, 0);
    }
    if (disabled) {
        _disabled = disabled;
        disabled->setAnchorPoint({0, 0});
        disabled->setPosition(0, 0);
        addChild(disabled, 0);
    }
    // Needed even after setNormalImage, which ran before the other images were attached and
    // returns early for a null image.
    updateImagesVisibility();
    return normal != nullptr;
}

void MenuItemSprite::setNormalImage(Node* n) {
    if (n == _normal.get()) return;
    // The old image is detached while _normal still holds it, so the pointer stays valid during
    // the call.
    if (_normal) removeChild(_normal.get());
    _normal = n;
    if (n) {
        n->setAnchorPoint({0, 0});
        n->setPosition(0, 0);
        addChild(n, 0);
        setContentSize(n->contentSize());
    }
    updateImagesVisibility();
}

// Disabled wins over selected, and a state without an image of its own falls back: a selected item
// with no selected image keeps showing the normal one.
void MenuItemSprite::updateImagesVisibility() {
    bool sel = isSelected() && _selectedImage;
    bool dis = !isEnabled() && _disabled;
    if (_normal) _normal->setVisible(!sel && !dis);
    if (_selectedImage) _selectedImage->setVisible(sel && !dis);
    if (_disabled) _disabled->setVisible(dis);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    // Hidden images get the value too, so a later change of state shows the same opacity.
    for (Node* n : {_normal.get(), _selectedImage.get(), _disabled.get()})
        if (n) n->setOpacity(o);
}

void MenuItemSprite::setColor(Color3B c) {
    Node::setColor(c);
    for (Node* n : {_normal.get(), _selectedImage.get(), _disabled.get()})
        if (n) n->setColor(c);
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            MenuCallback cb) {
    auto i = makeRef<MenuItemImage>();
    auto n = Sprite::createWithSpriteFrameName(normal);
    RefPtr<Sprite> s = selected.empty() ? nullptr : Sprite::createWithSpriteFrameName(selected);
    i->initWithImages(n.get(), s.get(), nullptr, std::move(cb));
    return i;
}

// --- MenuItemToggle -------------------------------------------------------------------------

RefPtr<MenuItemToggle> MenuItemToggle::create(std::vector<RefPtr<MenuItem>> items, MenuCallback cb) {
    auto t = makeRef<MenuItemToggle>();
    // Null entries are removed first, so the other methods can use each sub-item without a check.
    std::erase_if(items, [](const RefPtr<MenuItem>& i) { return !i; });
    t->_items = std::move(items);
    t->_callback = std::move(cb);
    t->setSelectedIndex(0);
    return t;
}

MenuItem* MenuItemToggle::selectedItem() const {
    return _index < _items.size() ? _items[_index].get() : nullptr;
}

// An index past the end becomes 0, and an empty toggle stays as it is. Only the chosen sub-item is
// a child; the others live on through _items, which is why detaching the current one doesn't
// destroy it.
void MenuItemToggle::setSelectedIndex(unsigned i) {
    if (_items.empty()) return;
    if (i >= _items.size()) i = 0;
    if (MenuItem* cur = selectedItem(); cur && cur->parent() == this) removeChild(cur, false);
    _index = i;
    MenuItem* item = _items[_index].get();
    addChild(item, 0);
    setContentSize(item->contentSize());
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
}

void MenuItemToggle::activate() {
    // The base class checks this too, but by then the index would already have moved on.
    if (!isEnabled()) return;
    // Steps before the callback runs, so it sees the new index. With three items, index 2 goes to
    // (2 + 1) % 3 = 0.
    if (!_items.empty()) setSelectedIndex((_index + 1) % static_cast<unsigned>(_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = selectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Sub-items that aren't attached are updated as well, since any of them may be shown next.
    for (auto& i : _items) i->setEnabled(on);
}

// --- Menu -----------------------------------------------------------------------------------

RefPtr<Menu> Menu::create() { return create({}); }

RefPtr<Menu> Menu::create(std::vector<RefPtr<MenuItem>> items) {
    auto m = makeRef<Menu>();
    for (auto& i : items)
        if (i) m->addChild(i.get(), 0);
    return m;
}

Menu::Menu() {
    Size s = Director::shared().visibleSize();
    setPosition(s.width / 2, s.height / 2);
    // The menu isn't running yet, so these two calls only store settings; registration follows in
    // onEnter.
    setTouchEnabled(true);
    setTouchMode(true, kMenuHandlerPriority, true);
}

void Menu::registerWithTouchDispatcher() { Layer::registerWithTouchDispatcher(); }

MenuItem* Menu::itemForTouch(Vec2 worldPoint) const {
    // Topmost first: the last drawn item wins.
    const auto& kids = children();
    std::vector<Node*> ordered;
    for (const auto& c : kids) ordered.push_back(c.get());
    // The sort is stable, so among equal z-orders the child later in the list ends up later and is
    // tested first by the reverse walk.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](Node* a, Node* b) { return a->zOrder() < b->zOrder(); });
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The point is brought into the item's own space, so the test uses the unscaled content
        // size from the origin.
        Vec2 local = item->convertToNodeSpace(worldPoint);
        Size s = item->contentSize();
        if (Rect(0, 0, s.width, s.height).contains(local)) return item;
    }
    return nullptr;
}

// A menu under a hidden ancestor can still be registered, so the whole parent chain has to be
// checked.
static bool visibleInTree(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

bool Menu::touchBegan(const Touch& t) {
    // One touch at a time: a second touch is refused while the first is tracked. Returning false
    // leaves the touch unclaimed.
    if (_tracking || !_enabled || !visibleInTree(this)) return false;
    MenuItem* item = itemForTouch(t.location);
    if (!item) return false;
    _active = item;
    _tracking = true;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& t) {
    if (!_tracking) return;
    MenuItem* item = itemForTouch(t.location);
    if (item == _active.get()) return;
    if (_active) _active->unselected();
    // May become null when the touch slides off all items. Tracking goes on, so sliding back
    // presses an item again.
    _active = item;
    if (_active) _active->selected();
}

void Menu::touchEnded(const Touch&) {
    if (!_tracking) return;
    // State is cleared before activate, because the callback may remove the menu or change scenes.
    // The local reference keeps the item, and no member is used after the call. Unselecting comes
    // first so that a toggle releases the sub-item that was pressed, not the next one.
    _tracking = false;
    RefPtr<MenuItem> item = std::move(_active);
    _active.reset();
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(const Touch&) {
    if (!_tracking) return;
    _tracking = false;
    if (_active) _active->unselected();
    _active.reset();
}

void Menu::onExit() {
    // Ends a press that is still going on. If _tracking stayed set, touchBegan would refuse every
    // touch after the menu entered again.
    if (_tracking) {
        if (_active) _active->unselected();
        _active.reset();
        _tracking = false;
    }
    Layer::onExit();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at -padding leaves one gap fewer than there are items. Widths 40 and 60 with
    // padding 10 total 110, so x starts at -55 and the centres land at -35 and 25. This relies on
    // items anchored at their centre.
    float width = -padding;
    for (const auto& c : children()) width += c->contentSize().width * c->scaleX() + padding;
    float x = -width / 2;
    for (const auto& c : children()) {
        float w = c->contentSize().width * c->scaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (const auto& c : children()) height += c->contentSize().height * c->scaleY() + padding;
    // The first child goes on top and y runs downwards. Heights 20 and 30 with padding 10 total
    // 60, giving centres at 20 and -15.
    float y = height / 2;
    for (const auto& c : children()) {
        float h = c->contentSize().height * c->scaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

}  // namespace engine
