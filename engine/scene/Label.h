#pragma once
/// Text labels. `Label` draws text in the bundled font ("Helvetica" and "Helvetica-Bold" name
/// it; bold is synthesised), optionally inside a box with alignment and line breaking that suits
/// Chinese (no line begins with closing punctuation). `DigitLabel` draws characters from a
/// strip image of equal cells.
#include <string>
#include <vector>

#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Label : public Node {
public:
    /// A label that sizes itself to its text.
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize);
    /// A boxed label: lines break to fit `box.width`; the text is aligned inside the box.
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                                Size box, TextAlign align, VerticalAlign valign = VerticalAlign::kTop);
    Label();
    void setString(const std::string& text);
    const std::string& string() const { return _text; }
    float fontSize() const { return _fontSize; }
    const std::string& fontName() const { return _fontName; }
    /// Lines as laid out for the box (one entry without a box, unless the text has newlines).
    const std::vector<std::string>& lines() const { return _lines; }
    /// The laid-out text's own extent in points: its widest line and its lines' total height,
    /// whatever the box (a box too small for its text is overrun, not clipped).
    Size textSize() const { return {_textWidth, _textHeight}; }

    void draw(Renderer& renderer, const Affine& transform, float opacity) override;

    /// Breaks text into lines no wider than `width` points as measured by `measure`. Breaks
    /// between any two CJK characters or at spaces, keeps Latin words whole when they fit, and
    /// never starts a line with closing punctuation such as "，", "。", "！", "？", "～".
    static std::vector<std::string> breakLines(const std::string& text, float width,
                                               const std::function<float(const std::string&)>& measure);

private:
    void relayout();
    std::string _text;
    std::string _fontName;
    float _fontSize = 12;
    Size _box;
    bool _boxed = false;
    TextAlign _align = TextAlign::kLeft;
    VerticalAlign _valign = VerticalAlign::kTop;
    std::vector<std::string> _lines;
    RefPtr<Texture> _texture;
    bool _dirty = true;
    float _textWidth = 0;
    float _textHeight = 0;
};

class DigitLabel : public Node {
public:
    /// `charMapFile`: strip image (file or frame); `itemWidth`/`itemHeight`: cell size in points;
    /// `startChar`: the character of the first cell.
    static RefPtr<DigitLabel> create(const std::string& text, const std::string& charMapFile, float itemWidth,
                                     float itemHeight, char startChar);
    void setString(const std::string& text);
    const std::string& string() const { return _text; }
    void draw(Renderer& renderer, const Affine& transform, float opacity) override;

private:
    std::string _text;
    RefPtr<SpriteFrame> _strip;
    float _itemWidth = 0, _itemHeight = 0;
    char _startChar = '0';
};

}  // namespace engine
