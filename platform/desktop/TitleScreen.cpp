/*
 * Builds a fixed screen of a background and three centred or cornered labels, sized from the
 * director's visible area when it is made. scene() relies on create(), which runs init() and
 * yields null if that fails, so a scene is returned only with a finished layer in it.
 */
#include "TitleScreen.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"

namespace desktop {

engine::RefPtr<DesktopTitleLayer> DesktopTitleLayer::create() {
    auto l = engine::makeRef<DesktopTitleLayer>();
    return l->init() ? l : nullptr;
}

engine::RefPtr<engine::Scene> DesktopTitleLayer::scene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto s = engine::Scene::create();
    s->addChild(layer.get());
    return s;
}

bool DesktopTitleLayer::init() {
    engine::Size size = engine::Director::shared().visibleSize();
    setContentSize(size);
    auto bg = engine::LayerColor::create({244, 206, 140, 255}, size);
    // The negative z puts the fill behind the labels, which use the default order.
    addChild(bg.get(), -1);

    auto name = engine::Label::create("喵喵镇", "Helvetica-Bold", 56);
    name->setPosition(size.width / 2, size.height * 0.62f);
    name->setColor({120, 62, 28});
    addChild(name.get());

    auto note = engine::Label::create("游戏画面尚未加入此版本", "Helvetica", 16);
    note->setPosition(size.width / 2, size.height * 0.45f);
    note->setColor({120, 62, 28});
    addChild(note.get());

    auto version = engine::Label::create(MEOWTOWN_VERSION, "Helvetica", 12);
    // With the anchor at (0, 0), the position sets the text's corner, not its middle.
    version->setAnchorPoint({0, 0});
    version->setPosition(4, 4);
    version->setColor({120, 62, 28});
    addChild(version.get());
    return true;
}

}  // namespace desktop
