// Text drawing: the cached layout is placed by the alignment inside the object's rectangle and each
// run is drawn at its screen size.
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

Text::Key Text::CurrentKey(float width, bool isWrapping) const {
    return {
        text, fontSize, color.Packed(), isWrapping, supportRichText, lineSpacing, isWrapping ? width : 0.0f};
}

const RichText::Layout& Text::LayoutFor(float width, bool isWrapping) const {
    Key key = CurrentKey(width, isWrapping);
    if (!hasCache || !(key == cachedKey)) {
        cached = RichText::Build(RichText::Parse(text, color, fontSize, supportRichText), width, isWrapping,
                                 lineSpacing);
        cachedKey = std::move(key);
        hasCache = true;
        ++buildCount;
    }
    return cached;
}

const RichText::Layout& Text::CurrentLayout() const {
    float width = rectTransform() ? rectTransform()->Size().x : 0.0f;
    return LayoutFor(width, isWrap);
}

float Text::preferredWidth() const {
    Key key = CurrentKey(0.0f, false);
    if (!hasUnwrapped || !(key == unwrappedKey)) {
        unwrappedWidth =
            RichText::Build(RichText::Parse(text, color, fontSize, supportRichText), 0.0f, false, lineSpacing)
                .width;
        unwrappedKey = std::move(key);
        hasUnwrapped = true;
    }
    return unwrappedWidth;
}

float Text::preferredHeight() const {
    return CurrentLayout().height;
}

void Text::Populate(UiDrawList& list, const UiMatrix& m) {
    RectTransform* n = rectTransform();
    if (!n || text.empty()) return;
    const RichText::Layout& layout = CurrentLayout();
    Rect r = n->LocalRect();
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    // Local y is up: the block's top edge.
    float top = r.YMax();
    if (row == 1) top = r.YMax() - (r.height - layout.height) * 0.5f;
    if (row == 2) top = r.y + layout.height;
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // Widths of the runs of the line being drawn; the interface is drawn on one thread.
    static std::vector<float> advances;
    auto screenSizeOf = [sy](const RichText::Run& run) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * sy)));
    };
    for (const RichText::Line& line : layout.lines) {
        // Text is drawn at a whole font size, so the runs of a mixed line are placed by their width at
        // that size: a picture after a text run starts where the drawn text ends.
        advances.clear();
        float drawnWidth = 0.0f;
        bool isMixed = line.runs.size() > 1;
        for (const RichText::Run& run : line.runs) {
            float advance =
                run.sprite >= 0 || !isMixed ? run.width * sx : Font::Measure(run.text, screenSizeOf(run)).x;
            advances.push_back(advance);
            drawnWidth += advance;
        }
        float lineWidth = sx > 0.0f ? drawnWidth / sx : line.width;
        float left = r.x;
        if (column == 1) left = r.x + (r.width - lineWidth) * 0.5f;
        if (column == 2) left = r.XMax() - lineWidth;
        float pen = 0.0f;
        for (size_t ri = 0; ri < line.runs.size(); ++ri) {
            const RichText::Run& run = line.runs[ri];
            Vector2 corner = m.Apply({left, top});
            corner.x += pen;
            pen += advances[ri];
            int screenSize = screenSizeOf(run);
            Rect dest{corner.x, corner.y, advances[ri], line.height * sy};
            if (run.sprite >= 0) {
                float side = static_cast<float>(run.size) * sy;
                list.DrawImageCopy(spriteAsset + "/" + std::to_string(run.sprite),
                                   {corner.x, corner.y + (line.height * sy - side), advances[ri], side},
                                   Color::White(), false, false, 0.0f, {0.5f, 0.5f});
            } else {
                // Smaller runs sit on the line's bottom, next to the larger ones.
                float runLine = line.height * sy;
                float own = static_cast<float>(screenSize) * 1.2f;
                if (own < runLine) dest.y += runLine - own;
                list.DrawText(run.text, screenSize, run.color, dest);
            }
        }
        top -= line.height;
    }
}

}  // namespace engine
