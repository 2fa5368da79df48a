// The state dump lists a screen's overlays bottom to top, each under its own class name.
#include <gtest/gtest.h>

#include <string>

#include "Classes/ui/Overlay.h"
#include "StateDump.h"
#include "profile/ProfileFixture.h"

namespace {
// Overrides no class name, so the dump has to get "StoreLayer" from what Overlay itself supplies.
class StoreLayer : public Overlay {
public:
    static engine::RefPtr<StoreLayer> create() {
        auto o = engine::makeRef<StoreLayer>();
        return o->initOverlay(10, false) ? o : nullptr;
    }
};
class NamedOverlay : public Overlay {
public:
    // Differs from the type's name, which shows that the dump uses this override.
    std::string overlayClass() const override { return "SetupLayer"; }
};
}  // namespace

class StateDumpOverlays : public ProfileFixture {};

TEST_F(StateDumpOverlays, OverlaysAreListedBottomToTopByTheirClass) {
    auto screen = engine::Layer::create();
    scene->addChild(screen.get());
    auto setup = engine::makeRef<NamedOverlay>();
    ASSERT_TRUE(setup->initOverlay(6, true));
    screen->addChild(setup.get(), 200);
    // Added second but with the lower z-order, 102 against 200, so it must be listed first: the
    // order follows z, not insertion.
    screen->addChild(StoreLayer::create().get(), 102);
    std::string json = desktop::buildStateDump().dump();
    // Spaces and line breaks are dropped so that the comparison does not depend on the dump's
    // indentation.
    std::erase_if(json, [](char ch) { return ch == ' ' || ch == '\n'; });
    EXPECT_NE(json.find(R"("overlays":[{"class":"StoreLayer","tag":10},{"class":"SetupLayer","tag":6}])"),
              std::string::npos)
        << json;
}
