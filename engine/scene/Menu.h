#pragma once
/// Menus: a menu is a targeted touch handler (priority -128, swallowing) that presses the item
/// under a touch and activates it when the touch ends inside it.
#include <functional>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {

class MenuItem;
/// A menu item's callback gets the item itself. It may remove the menu or change scenes.
using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static RefPtr<MenuItem> create(MenuCallback cb);
    MenuItem();
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }
    void setCallback(MenuCallback cb) { _callback = std::move(cb); }
    /// The item's rectangle in its parent's (the menu's) space.
    Rect rect() const;

protected:
    MenuCallback _callback;
    bool _selected = false;
    bool _enabled = true;
};

/// An item showing a normal, an optional selected and an optional disabled image.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, MenuCallback cb);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, MenuCallback cb) {
        return create(normal, selected, nullptr, std::move(cb));
    }
    bool initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback cb);
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    Node* normalImage() const { return _normal.get(); }
    Node* selectedImage() const { return _selectedImage.get(); }
    Node* disabledImage() const { return _disabled.get(); }
    void setNormalImage(Node* n);
    void setOpacity(uint8_t o) override;
    void setColor(Color3B c) override;

private:
    void updateImagesVisibility();
    RefPtr<Node> _normal, _selectedImage, _disabled;
};

/// An item made from image files (or frames) by name.
class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        MenuCallback cb);
};

/// Cycles through sub-items on each activation; the callback sees the new index.
class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> create(std::vector<RefPtr<MenuItem>> items, MenuCallback cb);
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    unsigned selectedIndex() const { return _index; }
    void setSelectedIndex(unsigned i);
    MenuItem* selectedItem() const;
    const std::vector<RefPtr<MenuItem>>& subItems() const { return _items; }

private:
    std::vector<RefPtr<MenuItem>> _items;
    unsigned _index = 0;
};

class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::vector<RefPtr<MenuItem>> items);
    Menu();
    void addItem(MenuItem* item, int zOrder = 0, int tag = -1) { addChild(item, zOrder, tag); }
    /// Lays the items out in a row (or column) with padding, centred on the menu.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

    bool touchBegan(const Touch& t) override;
    void touchMoved(const Touch& t) override;
    void touchEnded(const Touch& t) override;
    void touchCancelled(const Touch& t) override;
    void onExit() override;

    /// The enabled, visible item under a design point, or null.
    MenuItem* itemForTouch(Vec2 worldPoint) const;

protected:
    void registerWithTouchDispatcher() override;

private:
    RefPtr<MenuItem> _active;
    bool _tracking = false;
    bool _enabled = true;
};

}  // namespace engine
