/*
 * Builds a label, measures it and builds it again one point smaller until it fits or the next size
 * would drop below the minimum.
 */
#include "Classes/ui/FitText.h"

namespace fittext {

namespace {
constexpr float kSlack = 0.5f;
}

bool fits(const engine::Label& label, engine::Size box) {
    engine::Size t = label.textSize();
    // A box height of 0 or less leaves the height unlimited.
    return t.width <= box.width + kSlack && (box.height <= 0 || t.height <= box.height + kSlack);
}

engine::RefPtr<engine::Label> boxed(const std::string& text, const std::string& font, float size,
                                    engine::Size box, engine::TextAlign align) {
    auto label = engine::Label::create(text, font, size, box, align);
    // A 14-point text is retried at 13 and 12, then returned even if still too large.
    for (float s = size - 1; !fits(*label, box) && s >= kMinFitSize; s -= 1)
        label = engine::Label::create(text, font, s, box, align);
    return label;
}

engine::RefPtr<engine::Label> line(const std::string& text, const std::string& font, float size,
                                   float maxWidth) {
    auto label = engine::Label::create(text, font, size);
    for (float s = size - 1; !fits(*label, {maxWidth, 0}) && s >= kMinFitSize; s -= 1)
        label = engine::Label::create(text, font, s);
    return label;
}

}  // namespace fittext
