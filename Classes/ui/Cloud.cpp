/*
 * Moves a sprite left in fixed steps, so its speed does not follow the display's frame rate. A
 * wrapping cloud jumps back as soon as it has left, while a parking one asks for a new picture and
 * waits for a random draw.
 */
#include "Classes/ui/Cloud.h"

#include "engine/core/Random.h"
#include "engine/runtime/Director.h"

engine::RefPtr<Cloud> Cloud::create(Return back, std::function<std::string()> frame) {
    auto cloud = engine::makeRef<Cloud>();
    cloud->_back = back;
    cloud->_frame = std::move(frame);
    cloud->initWithFrame(engine::frameForName(cloud->_frame(), false).get());
    cloud->setAnchorPoint({0, 0.5f});
    return cloud;
}

void Cloud::drift(float dt) {
    for (int n = _clock.advance(dt); n > 0; --n) step();
}

void Cloud::step() {
    float width = engine::Director::shared().visibleSize().width;
    // The cloud has left once its drawn width is past the left edge.
    float gone = -scaleX() * contentSize().width;
    engine::Point p = position();
    if (_back == Return::kWrap) {
        if (p.x >= gone)
            p.x -= kStep;
        else
            p.x = width;
        setPosition(p);
        return;
    }
    // Exact comparison works because parking stores this very width; any other x counts as under
    // way.
    if (p.x != width)
        p.x -= kStep;
    else if (engine::LookRandom::below(kStartOdds) == 0)
        p.x = width - kStep;
    if (p.x < gone) {
        p.x = width;
        setDisplayFrameName(_frame());
    }
    setPosition(p);
}
