#pragma once
/// A node that draws a sprite frame. Its content size is the frame's size in points; the
/// default anchor is the centre. A sprite whose picture is missing draws nothing.
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    /// From an image file (or, failing that, a registered frame of that name).
    static RefPtr<Sprite> create(const std::string& fileName);
    /// From a rectangle of an image file, in the picture's points (origin top-left).
    static RefPtr<Sprite> create(const std::string& fileName, Rect rectInPoints);
    /// From a registered frame (or, failing that, an image file of that name).
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    /// Shows another frame; the content size follows the frame.
    void setDisplayFrame(SpriteFrame* frame);
    /// Shows a registered frame by name; a missing name keeps nothing shown (logged once).
    void setDisplayFrameName(const std::string& frameName);
    SpriteFrame* displayFrame() const { return _frame.get(); }
    /// Whether the sprite shows this frame (same texture and rectangle).
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// The name of the frame shown (empty when unnamed or none).
    std::string displayFrameName() const;

    void setBlendAdditive(bool on) { _additive = on; }

    void draw(Renderer& renderer, const Affine& transform, float opacity) override;

protected:
    bool initWithFrame(SpriteFrame* frame);

private:
    RefPtr<SpriteFrame> _frame;
    bool _additive = false;
};

/// Resolves a picture name: a registered frame first, then an image file.
RefPtr<SpriteFrame> frameForName(const std::string& name, bool preferFile);

}  // namespace engine
