#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLayerColor;
}

// A board's look: a solid colour, or a paper pattern tiled over an underlay (a picture theme). Its name is
// the "name" of a board in the whiteboard file.
class CTTWhiteBoardTheme : public cocos2d::CCObject {
public:
    static constexpr int kBuiltInCount = 17;

    static CTTWhiteBoardTheme* create();
    // The built-in themes in their fixed order (index 0 to 16); the patterns tile up to contentWidth / 1920.
    static std::vector<CTTWhiteBoardTheme*> CreateBuiltIn(float contentWidth);

    // The background node of a board of that view size, twice as large as needed so that the board can
    // move it by half its size. A pattern that does not load falls back to the theme's colour.
    cocos2d::CCLayerColor* BuildBackground(const cocos2d::CCSize& viewSize) const;
    bool IsPictureTheme() const { return !backgroundPath.empty(); }

    int index = -1;
    std::string name;
    std::string samplePath;
    cocos2d::ccColor3B color = {22, 41, 32};
    std::string underlayPath;
    std::string backgroundPath;
    float maxTileScale = 1.0f;

private:
    bool TilePattern(cocos2d::CCLayerColor* layer, const cocos2d::CCSize& viewSize) const;
    void TileUnderlay(cocos2d::CCLayerColor* layer) const;
};
