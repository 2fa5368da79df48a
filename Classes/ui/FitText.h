#pragma once
/// Labels that keep their box: when a text in our font would overrun the box it was given, it
/// is set smaller (a point at a time) until it fits, never below `kMinFitSize`.
#include <string>

#include "engine/scene/Label.h"

namespace fittext {

/// The smallest size a fitted text is set in; a text that does not fit even so is kept at it.
inline constexpr float kMinFitSize = 12.0f;

/// A boxed label of at most `size` points whose lines fit inside `box` (width and height).
engine::RefPtr<engine::Label> boxed(const std::string& text, const std::string& font, float size,
                                    engine::Size box, engine::TextAlign align);
/// A one-line label of at most `size` points no wider than `maxWidth`.
engine::RefPtr<engine::Label> line(const std::string& text, const std::string& font, float size,
                                   float maxWidth);
/// True when the label's laid-out text lies inside `box` (with a hair of rounding slack).
bool fits(const engine::Label& label, engine::Size box);

}  // namespace fittext
