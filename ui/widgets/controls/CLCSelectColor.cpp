/*
 * Builds a grid of colour swatches and keeps track of the picked colour. Each swatch is a frame
 * layer with a smaller layer of the palette colour inside, so marking a pick only means
 * recolouring the frame. InitSelectColor sets the starting colour, BuildContent creates and places
 * the swatches, and a tap goes through OnSwatchTouch to SetSelectedColor, which updates
 * currentColor and all frames.
 */
#include "ui/widgets/controls/CLCSelectColor.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"

#include <algorithm>

using namespace cocos2d;

namespace {

CCLayerColor* ColourLayer(const ccColor3B& color, const CCSize& size) {
    return CCLayerColor::create(ccc4(color.r, color.g, color.b, 255), size.width, size.height);
}

bool SameColour(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

const std::vector<CLCSelectColor::PaletteEntry>& CLCSelectColor::Palette() {
    static const std::vector<PaletteEntry> palette = {
        {{0, 0, 0}, "@btntxt_common_black"},
        {{255, 0, 0}, "@btntxt_common_red"},
        {{0, 255, 0}, "@btntxt_common_green"},
        {{0, 0, 255}, "@btntxt_common_blue"},
        {{189, 183, 107}, "@btntxt_common_yellow"},
        {{255, 0, 255}, "@btntxt_common_magenta"},
        {{255, 127, 0}, "@btntxt_common_orange"},
        {{255, 228, 196}, "@btntxt_common_bisque"},
        {{165, 42, 42}, "@btntxt_common_brown"},
        {{0, 139, 139}, "@btntxt_common_cyan"},
        {{85, 107, 47}, "@btntxt_common_darkolivegreen"},
        {{184, 134, 11}, "@btntxt_common_darkgoldenrod"},
        {{166, 166, 166}, "@btntxt_common_gray"},
        {{80, 80, 80}, "@btntxt_common_ddarkgray"},
        {{33, 33, 33}, "@btntxt_common_dddarkgray"},
    };
    return palette;
}

// Sets the start colour and the current colour together; later picks change only currentColor. A
// width of 0 keeps the layout width already set.
void CLCSelectColor::InitSelectColor(const ccColor3B& color, float width) {
    initialColor = currentColor = color;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
}

bool CLCSelectColor::BuildContent() {
    const float width = std::max(0.0f, contentWidth);
    const float c = captionFontSize;
    const CCSize swatchSize(3 * c, 1.5f * c);
    const float margin = 5 * designScale;
    const CCSize innerSize(swatchSize.width - 2 * margin, swatchSize.height - 2 * margin);
    const float cell = gap + swatchSize.width;
    // With width 400, caption size 20 and gap 10, a swatch is 60 x 30 and a cell 70, so 5 columns
    // fit. The 100 left over are split into 6 equal spaces of about 16.7, one before, between and
    // after the columns. The gap only helps to choose the column count; at least one column is
    // used.
    const int columns = std::max(1, cell > 0 ? static_cast<int>(width / cell) : 1);
    const float spacing = (width - static_cast<float>(columns) * swatchSize.width) / static_cast<float>(columns + 1);

    swatches.clear();
    for (const PaletteEntry& entry : Palette()) {
        CCLayerColor* swatch = ColourLayer(kPlainFrame, swatchSize);
        CCLayerColor* inner = ColourLayer(entry.color, innerSize);
        // The tag is how SetSelectedColor and OnSwatchTouch find the coloured layer inside its
        // frame.
        inner->setTag(kInnerTag);
        inner->setPosition(ccp(margin, margin));
        swatch->addChild(inner);
        swatches.push_back(swatch);
        AddTouchNode(swatch, this, touchnode_selector(CLCSelectColor::OnSwatchTouch), false);
    }
    const int count = static_cast<int>(swatches.size());
    // Rounds up, so a partly filled last row counts: 15 swatches in 4 columns need (15 + 3) / 4 =
    // 4 rows.
    const int rows = (count + columns - 1) / columns;
    const float height = static_cast<float>(rows - 1) * spacing + static_cast<float>(rows) * swatchSize.height;
    // Must come after the swatches are created, since it sets the frames by walking that list;
    // this restores the pick after a rebuild.
    SetSelectedColor(currentColor);

    CCLayer* holder = CCLayer::create();
    // The y axis points up, so the first row starts at the top and each later row moves down by
    // one swatch and one space.
    float y = height - swatchSize.height;
    for (int row = 0; row < rows; ++row) {
        float x = spacing;
        for (int column = 0; column < columns && row * columns + column < count; ++column) {
            CCNode* swatch = swatches[static_cast<size_t>(row * columns + column)];
            swatch->setPosition(ccp(x, y));
            holder->addChild(swatch);
            x += spacing + swatchSize.width;
        }
        y -= spacing + swatchSize.height;
    }
    holder->setContentSize(CCSize(width, height));
    addChild(holder);
    contentNode = holder;
    return true;
}

void CLCSelectColor::Clear() {
    CLCBase::Clear();
    // The list holds plain pointers that own nothing, so it is emptied along with the content to
    // leave none to removed layers.
    swatches.clear();
}

// Before the first build the list is empty, so only the colour is stored and BuildContent applies
// the frames later.
void CLCSelectColor::SetSelectedColor(const ccColor3B& color) {
    currentColor = color;
    for (CCNode* swatch : swatches) {
        auto* inner = dynamic_cast<CCLayerColor*>(swatch->getChildByTag(kInnerTag));
        const bool picked = inner && SameColour(inner->getColor(), color);
        static_cast<CCLayerColor*>(swatch)->setColor(picked ? kPickedFrame : kPlainFrame);
    }
}

void CLCSelectColor::OnSwatchTouch(CCNode* swatch, int phase) {
    if (phase != kTouchNodeTapped || !swatch)
        return;
    if (auto* inner = dynamic_cast<CCLayerColor*>(swatch->getChildByTag(kInnerTag)))
        SetSelectedColor(inner->getColor());
}
