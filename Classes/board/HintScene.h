#pragma once
/// The hints screen: a full-screen picture of the merge rules, sold by the store for one coin
/// and pushed over the board screen; its button and the back key return to the board, where
/// the store is still open.
#include "engine/scene/Layer.h"

class HintScene : public engine::Layer {
public:
    /// A new scene holding the hints screen.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HintScene> create();
    virtual bool init();

    /// Leaves the hints screen for the board screen under it.
    void pushBack(engine::Ref* sender = nullptr);

    bool keyBackClicked() override;
    bool keyMenuClicked() override;
};
