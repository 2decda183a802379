/*
 * Provides blocks that take up vertical space, transparent or filled with a colour. Init records
 * the height and optionally a width, and BuildContent later turns them into a colour layer, so the
 * values must be set before building. CreateSeparator prepares an opaque line, and AddSeparator
 * also builds it and puts it in a list.
 */
#include "ui/widgets/base/CLCEmpty.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Sizes below zero are raised to zero: a width of -5 gives an empty block.
CCLayerColor* MakeBlock(const ccColor3B& color, GLubyte opacity, float width, float height) {
    return CCLayerColor::create(ccc4(color.r, color.g, color.b, opacity), std::max(0.0f, width),
                                std::max(0.0f, height));
}

}  // namespace

CLCEmpty::CLCEmpty() {
    typeCode = kTypeCode;
    spacerHeight = gap;
}

bool CLCEmpty::Init(float height, float width) {
    spacerHeight = height;
    setOpacity(255);
    // Zero means "not given" and leaves the layout width as it was.
    if (width != 0)
        layoutWidth = width;
    return true;
}

bool CLCEmpty::BuildContent() {
    // The block itself is fully transparent; spacerOpacity is applied to the control and not to
    // the block.
    contentNode = MakeBlock(ccBLACK, 0, contentWidth, spacerHeight);
    addChild(contentNode);
    setOpacity(spacerOpacity);
    return true;
}

CLCEmpty* CLCEmpty::CreateSeparator(float height, const ccColor3B& color) {
    CLCEmpty* separator = create();
    separator->lrBorderGap = 0;
    separator->tbBorderGap = 0;
    separator->spacerOpacity = 255;
    separator->layerColor = color;
    separator->Init(height, 0);
    return separator;
}

CLCEmpty* CLCEmpty::AddSeparator(CCArray* list, float height, const ccColor3B& color) {
    if (height < 0.1f)
        height = std::max(1.0f, 2 * GetScreenStateServices().GetDesignScale());
    CLCEmpty* separator = CreateSeparator(height, color);
    separator->Build();
    if (list)
        list->addObject(separator);
    return separator;
}

CLCColorEmpty::CLCColorEmpty() {
    spacerHeight = GetDefaultGap();
}

bool CLCColorEmpty::Init(float height, const ccColor3B& color, float width) {
    fillColor = color;
    spacerHeight = height;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

bool CLCColorEmpty::BuildContent() {
    contentNode = MakeBlock(fillColor, fillOpacity, contentWidth, spacerHeight);
    addChild(contentNode);
    return true;
}
