/*
 * Lays out text in lines and draws it, either as one texture rendered from those lines or as quads
 * cut from a strip image of equal cells. A change of a Label's text runs the line breaker at once,
 * stores lines and content size, and marks the texture stale; the next draw renders it again and
 * places it in the box. Font and box must be set before the text, because layout reads them.
 * Without a renderer, sizes are estimated. The strip variant has no such layout: its width follows
 * from the byte count, and its quads are rebuilt on each draw.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// Characters that may not begin a line, and those that may not end one.
bool isClosing(char32_t c) {
    // A char32_t string holds one element per code point, so find compares whole characters,
    // full-width and ASCII alike.
    static const std::u32string kClosing = U"，。！？～、：；）》」』】〕〉”’…·,.!?:;)]}%";
    return kClosing.find(c) != std::u32string::npos;
}
bool isOpening(char32_t c) {
    static const std::u32string kOpening = U"（《「『【〔〈“‘([{";
    return kOpening.find(c) != std::u32string::npos;
}

// Estimates a width when there is no renderer to measure with. At size 20, one wide and one other
// character give 20 + 11 = 31.
float fallbackWidth(const std::string& s, float size) {
    float w = 0;
    for (char32_t c : utf8::decode(s)) w += utf8::isWide(c) ? size : size * 0.55f;
    return w;
}

// Units that stay together on a line: a wide character with the punctuation that must cling
// to it, a Latin word, or a run of spaces.
std::vector<std::u32string> tokenize(const std::u32string& text) {
    std::vector<std::u32string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        std::u32string tok;
        char32_t c = text[i];
        // A run of spaces is its own token, so a line can break there and the run can be dropped
        // at the start of a line.
        if (c == U' ') {
            while (i < text.size() && text[i] == U' ') tok += text[i++];
        } else if (utf8::isWide(c) || isClosing(c) || isOpening(c)) {
            while (i < text.size() && isOpening(text[i])) tok += text[i++];
            // Opening marks take the character after them along, so they don't end a line. The
            // check covers text that ends in an opening mark.
            if (i < text.size()) tok += text[i++];
        } else {
            // Closing marks don't stop this loop, so a comma or point inside a Latin run, as in
            // "3.14", stays within its token.
            while (i < text.size() && text[i] != U' ' && !utf8::isWide(text[i]) && !isOpening(text[i]))
                tok += text[i++];
        }
        // Closing punctuation joins the token before it.
        while (i < text.size() && isClosing(text[i])) tok += text[i++];
        tokens.push_back(std::move(tok));
    }
    return tokens;
}

// Breaking works on code points, so that a cut can't fall inside a UTF-8 sequence; text is encoded
// again for measuring and for the stored lines.
std::u32string toU32(const std::string& s) {
    auto v = utf8::decode(s);
    return std::u32string(v.begin(), v.end());
}
std::string fromU32(const std::u32string& s) {
    return utf8::encode(std::vector<char32_t>(s.begin(), s.end()));
}

// Applied when a longer line is tried and when a line is stored, so trailing spaces don't count
// against the fit and aren't kept in the result.
std::u32string trimRight(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

}  // namespace

// Fills lines greedily, paragraph by paragraph. With 10 points per character and a width of 40,
// "ab cd" gives "ab" and "cd", since all five characters need 50. Each paragraph yields at least
// one line, so empty text returns one empty line and blank lines survive.
std::vector<std::string> Label::breakLines(const std::string& text, float width,
                                           const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // No width limit: only newlines break the text. An unboxed label takes this path by
        // passing 0.
        if (width <= 0) {
            lines.push_back(para);
        } else {
            std::u32string line;
            for (const auto& tok : tokenize(toU32(para))) {
                std::u32string candidate = line + tok;
                // An empty line takes its first token without measuring; otherwise a token wider
                // than the box could never be placed.
                if (line.empty() || measure(fromU32(trimRight(candidate))) <= width) {
                    if (line.empty() && tok[0] == U' ') continue;  // no line starts with spaces
                    line = candidate;
                    // A single token wider than the box is split by characters.
                    while (measure(fromU32(line)) > width && line.size() > 1) {
                        // Takes the longest prefix that fits, then moves the cut back while the
                        // rest would begin with closing punctuation. At 10 points per character
                        // and a width of 35, "abcdef" splits into "abc" and "def". The cut stays
                        // at 1 or more, so each pass shortens the line and the loop ends even if
                        // one character is too wide.
                        size_t cut = line.size() - 1;
                        while (cut > 1 && measure(fromU32(line.substr(0, cut))) > width) --cut;
                        while (cut > 1 && cut < line.size() && isClosing(line[cut])) --cut;
                        lines.push_back(fromU32(trimRight(line.substr(0, cut))));
                        line = line.substr(cut);
                    }
                    continue;
                }
                lines.push_back(fromU32(trimRight(line)));
                line = tok[0] == U' ' ? std::u32string() : tok;
            }
            lines.push_back(fromU32(trimRight(line)));
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto l = makeRef<Label>();
    l->_fontName = fontName;
    l->_fontSize = fontSize;
    l->setString(text);
    return l;
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                            TextAlign align, VerticalAlign valign) {
    auto l = makeRef<Label>();
    l->_fontName = fontName;
    l->_fontSize = fontSize;
    l->_box = box;
    // The width alone decides whether the label is boxed; with a width of 0 the box height is
    // ignored too.
    l->_boxed = box.width > 0;
    l->_align = align;
    l->_valign = valign;
    l->setString(text);
    return l;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

void Label::setString(const std::string& text) {
    // The same text keeps its layout and texture. The check on the lines lets a new label with
    // empty text still be laid out once.
    if (text == _text && !_lines.empty()) return;
    _text = text;
    relayout();
}

void Label::relayout() {
    Renderer* r = Director::shared().renderer();
    auto measure = [&](const std::string& s) {
        return r ? r->textWidth(s, _fontName, _fontSize) : fallbackWidth(s, _fontSize);
    };
    _lines = breakLines(_text, _boxed ? _box.width : 0, measure);
    float lineH = r ? r->lineHeight(_fontName, _fontSize) : _fontSize * 1.2f;
    float w = 0;
    for (const auto& l : _lines) w = std::max(w, measure(l));
    _textWidth = w;
    _textHeight = lineH * static_cast<float>(_lines.size());
    if (_boxed) {
        // A box height of 0 means the label grows to the height of its lines.
        float h = _box.height > 0 ? _box.height : _textHeight;
        setContentSize({_box.width, h});
    } else {
        setContentSize({std::ceil(w), std::ceil(_textHeight)});
    }
    // The old texture shows the previous lines, so it is dropped here and rendered by the next
    // draw.
    _texture.reset();
    _dirty = true;
}

void Label::draw(Renderer& renderer, const Affine& t, float opacity) {
    if (_text.empty() || opacity <= 0) return;
    if (_dirty) {
        TextRequest req;
        req.lines = _lines;
        req.fontName = _fontName;
        req.fontSize = _fontSize;
        req.width = contentSize().width;
        req.align = _align;
        _texture = renderer.renderText(req);
        // Cleared even if rendering gave no texture, so there is no new attempt until the next
        // relayout.
        _dirty = false;
    }
    if (!_texture) return;
    Size ts = _texture->size();
    Size cs = contentSize();
    float x0 = 0;
    // A texture at least as wide as the content starts at the left edge and may overrun on the
    // right. With content 100 and texture 60, centring starts at 20 and right alignment at 40.
    if (ts.width < cs.width) {
        if (_align == TextAlign::kCenter)
            x0 = (cs.width - ts.width) / 2;
        else if (_align == TextAlign::kRight)
            x0 = cs.width - ts.width;
    }
    float y1 = cs.height;  // top of the text block
    if (_boxed && _box.height > 0) {
        // In a box 50 high, text 20 high spans 30 to 50 at the top, 15 to 35 when centred and 0 to
        // 20 at the bottom.
        if (_valign == VerticalAlign::kCenter)
            y1 = (cs.height + ts.height) / 2;
        else if (_valign == VerticalAlign::kBottom)
            y1 = ts.height;
    } else {
        y1 = ts.height;
    }
    float y0 = y1 - ts.height, x1 = x0 + ts.width;
    Color3B c = color();
    // Opacity runs from 0 to 1; adding 0.5 rounds to the nearest step, so 0.5 becomes 128.
    Color4B col{c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
    // Node space has y pointing up while texture v grows downwards, so the lower corners take v =
    // 1.
    Vertex v[4] = {{t.apply({x0, y0}), {0, 1}, col},
                   {t.apply({x1, y0}), {1, 1}, col},
                   {t.apply({x1, y1}), {1, 0}, col},
                   {t.apply({x0, y1}), {0, 0}, col}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(_texture.get(), v, 4, idx, 6);
}

// --- DigitLabel -------------------------------------------------------------------------------

RefPtr<DigitLabel> DigitLabel::create(const std::string& text, const std::string& charMapFile,
                                      float itemWidth, float itemHeight, char startChar) {
    auto l = makeRef<DigitLabel>();
    l->_strip = frameForName(charMapFile, true);
    l->_itemWidth = itemWidth;
    l->_itemHeight = itemHeight;
    l->_startChar = startChar;
    l->setString(text);
    return l;
}

void DigitLabel::setString(const std::string& text) {
    _text = text;
    // Each byte takes one cell, including bytes the strip has no glyph for.
    setContentSize({_itemWidth * static_cast<float>(text.size()), _itemHeight});
}

void DigitLabel::draw(Renderer& renderer, const Affine& t, float opacity) {
    if (!_strip || !_strip->texture() || _itemWidth <= 0 || _itemHeight <= 0 || opacity <= 0) return;
    const Texture* tex = _strip->texture();
    // Cell sizes are in points and the strip's rectangle is in pixels; this factor converts
    // between them.
    float sc = tex->scale();
    Rect px = _strip->pixelRect();
    float cellW = _itemWidth * sc, cellH = _itemHeight * sc;
    // The small addition keeps a quotient such as 9.999 from being cut down to 9 columns.
    int cols = std::max(1, static_cast<int>(px.size.width / cellW + 0.01f));
    int rows = std::max(1, static_cast<int>(px.size.height / cellH + 0.01f));
    float tw = static_cast<float>(tex->pixelWidth()), th = static_cast<float>(tex->pixelHeight());
    Color3B c = color();
    Color4B col{c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
    std::vector<Vertex> verts;
    std::vector<int> idx;
    for (size_t i = 0; i < _text.size(); ++i) {
        // Going through unsigned char keeps bytes above 127 from turning negative. With '0' first
        // and 4 columns, '7' is cell 7: column 3, row 1.
        int cell = static_cast<unsigned char>(_text[i]) - static_cast<unsigned char>(_startChar);
        if (cell < 0 || cell >= cols * rows) continue;  // no glyph for it: leave the cell empty
        float sx = px.origin.x + static_cast<float>(cell % cols) * cellW;
        float sy = px.origin.y + static_cast<float>(cell / cols) * cellH;
        float x0 = _itemWidth * static_cast<float>(i), x1 = x0 + _itemWidth;
        // Indices count from this quad's first vertex. It can't be derived from i, because skipped
        // characters add no vertices.
        int base = static_cast<int>(verts.size());
        verts.push_back({t.apply({x0, 0}), {sx / tw, (sy + cellH) / th}, col});
        verts.push_back({t.apply({x1, 0}), {(sx + cellW) / tw, (sy + cellH) / th}, col});
        verts.push_back({t.apply({x1, _itemHeight}), {(sx + cellW) / tw, sy / th}, col});
        verts.push_back({t.apply({x0, _itemHeight}), {sx / tw, sy / th}, col});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (!verts.empty())
        renderer.drawTriangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                               static_cast<int>(idx.size()));
}

}  // namespace engine
