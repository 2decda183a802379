/*
 * Supplies the built-in board looks and turns a theme into a background layer, either one flat
 * colour or a grid of picture sprites. CreateBuiltIn fills themes from a fixed table, and
 * BuildBackground later works from those fields. It tries TilePattern first and uses the colour
 * when that refuses. TilePattern sets the layer's size, which TileUnderlay then covers, so the two
 * run in that order.
 */
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kThemeFolder = "ui/teachtool/new/theme/";
// Bounds the sprites of one background whatever the picture and view sizes.
constexpr int kMaxTiles = 4096;

struct BuiltIn {
    const char* name;
    bool picture;
    cocos2d::ccColor3B color;
};

// A row's position becomes the theme's index, the number the theme picker saves as the default, so
// moving rows changes what a saved default means. The name is also part of the picture paths.
const BuiltIn kBuiltIn[CTTWhiteBoardTheme::kBuiltInCount] = {
    {"black", false, {22, 42, 33}},
    {"white", false, {234, 234, 239}},
    {"huiheiban", false, {68, 68, 68}},
    {"haitianlan", false, {220, 226, 242}},
    {"caoqinglv", false, {227, 236, 205}},
    {"xingrenhuang", false, {250, 249, 222}},
    {"rizige", true, {}},
    {"shuxueben", true, {}},
    {"sixiange", true, {}},
    {"tianzige1", true, {}},
    {"tianzige2", true, {}},
    {"tianzige3", true, {}},
    {"wuxianpu", true, {}},
    {"xiaofangge", true, {}},
    {"zuobiaoxi", true, {}},
    {"xiaohengxian", true, {}},
    {"dahengxian", true, {}},
};

std::string ThemePicture(const std::string& name) {
    return kThemeFolder + name + ".png";
}

// Places sprites of the picture row by row from the layer's top-left corner.
void Tile(cocos2d::CCLayerColor* layer, const std::string& path, float scale, int columns, int rows, int z) {
    const cocos2d::CCSize size = layer->getContentSize();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cocos2d::CCSprite* tile = cocos2d::CCSprite::create(path.c_str());
            // A picture that does not load ends the tiling, as the later sprites use the same
            // path.
            if (!tile)
                return;
            const cocos2d::CCSize tileSize = tile->getContentSize();
            tile->setScale(scale);
            tile->setAnchorPoint(cocos2d::CCPoint(0, 0));
            // The y axis points up, so rows count down from the layer's height: with a height of
            // 800 and tiles 300 high, the rows start at 500, 200 and -100, the last one reaching
            // past the lower edge.
            tile->setPosition(cocos2d::CCPoint(column * tileSize.width * scale,
                                               size.height - (row + 1) * tileSize.height * scale));
            layer->addChild(tile, z);
        }
    }
}

}  // namespace

CTTWhiteBoardTheme* CTTWhiteBoardTheme::create() {
    auto* theme = new CTTWhiteBoardTheme();
    // The caller gets no reference of its own and must retain a theme it wants to keep.
    theme->autorelease();
    return theme;
}

std::vector<CTTWhiteBoardTheme*> CTTWhiteBoardTheme::CreateBuiltIn(float contentWidth) {
    std::vector<CTTWhiteBoardTheme*> themes;
    for (int i = 0; i < kBuiltInCount; ++i) {
        CTTWhiteBoardTheme* theme = create();
        theme->index = i;
        theme->name = kBuiltIn[i].name;
        theme->samplePath = std::string(kThemeFolder) + "sample/" + theme->name + ".png";
        // A picture theme keeps the member's default colour, which is what shows if its pattern
        // cannot be tiled.
        if (kBuiltIn[i].picture) {
            theme->backgroundPath = ThemePicture(theme->name);
            theme->underlayPath = ThemePicture("bg1");
            // A content width of 960 caps the tile scale at 0.5.
            theme->maxTileScale = contentWidth / 1920.0f;
        } else {
            theme->color = kBuiltIn[i].color;
        }
        themes.push_back(theme);
    }
    return themes;
}

cocos2d::CCLayerColor* CTTWhiteBoardTheme::BuildBackground(const cocos2d::CCSize& viewSize) const {
    // Starts transparent, so a picture theme shows just its sprites; the flat colour path raises
    // the opacity to 255.
    cocos2d::CCLayerColor* layer = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 0));
    // TilePattern refuses before it changes the layer, so the colour path below starts with an
    // untouched one.
    if (IsPictureTheme() && TilePattern(layer, viewSize)) {
        TileUnderlay(layer);
        return layer;
    }
    layer->setColor(color);
    layer->setOpacity(255);
    layer->setContentSize(cocos2d::CCSize(2 * viewSize.width, 2 * viewSize.height));
    return layer;
}

bool CTTWhiteBoardTheme::TilePattern(cocos2d::CCLayerColor* layer, const cocos2d::CCSize& viewSize) const {
    cocos2d::CCSprite* probe = cocos2d::CCSprite::create(backgroundPath.c_str());
    if (!probe || viewSize.width <= 0 || viewSize.height <= 0)
        return false;
    const cocos2d::CCSize picture = probe->getContentSize();
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    // One tile has to fit in the view and stay within maxTileScale. For a 1000 by 600 view, a 400
    // by 400 picture and a cap of 0.5, the scale is 0.5 and a tile is 200 wide.
    const float scale =
        std::min({viewSize.width / picture.width, viewSize.height / picture.height, maxTileScale});
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0))
        return false;
    // The even count puts a whole number of tiles in half the layer, the step in which the board
    // moves its background. Tiles of 200 in a 1000 by 600 view give 12 columns and 8 rows, a layer
    // of 2400 by 1600.
    const int columns = 2 * static_cast<int>(std::floor(viewSize.width / (scale * picture.width) + 1));
    const int rows = 2 * static_cast<int>(std::floor(viewSize.height / (scale * picture.height) + 1));
    if (static_cast<long>(columns) * rows > kMaxTiles)
        return false;
    layer->setContentSize(cocos2d::CCSize(columns * scale * picture.width, rows * scale * picture.height));
    Tile(layer, backgroundPath, scale, columns, rows, 0);
    return true;
}

void CTTWhiteBoardTheme::TileUnderlay(cocos2d::CCLayerColor* layer) const {
    if (underlayPath.empty())
        return;
    cocos2d::CCSprite* probe = cocos2d::CCSprite::create(underlayPath.c_str());
    if (!probe || probe->getContentSize().width <= 0 || probe->getContentSize().height <= 0)
        return;
    const cocos2d::CCSize size = layer->getContentSize();
    // The extra column covers the remainder: 2400 over a picture 500 wide gives 4 + 1 = 5. Beyond
    // the tile limit the pattern simply stays without an underlay.
    const int columns = static_cast<int>(std::floor(size.width / probe->getContentSize().width)) + 1;
    const int rows = static_cast<int>(std::floor(size.height / probe->getContentSize().height)) + 1;
    if (static_cast<long>(columns) * rows <= kMaxTiles)
        Tile(layer, underlayPath, 1.0f, columns, rows, -1);
}
