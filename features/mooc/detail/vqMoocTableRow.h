#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class CListView;

namespace cocos2d {
class CCNode;
class CCLayerColor;
}  // namespace cocos2d

// The rows of the detail's tables (orders, statistics): labels in the standard font at 35 x font scale,
// dark grey, placed in columns and vertically centred on a row as high as its tallest label.
namespace vqMoocTableRow {

struct Cell {
    std::string text;
    float x = 0;
    float width = 0;
    bool centred = false;
};

float FontSize();
cocos2d::CCNode* Label(const std::string& text, bool centred);
// The width the text takes in the table's font.
float TextWidth(const std::string& text);
// A row padded by `padding` above and below its tallest label; null when a label cannot be made.
cocos2d::CCLayerColor* Build(const std::vector<Cell>& cells, float width,
                             const cocos2d::ccColor3B& background, float padding);
// A list row of one centred text ("@key" looked up), as a tab states it is loading, failed or empty.
void AddTextRow(CListView* list, const char* text);
// A grey line of 2 x design scale across the list.
void AddSeparator(CListView* list);
// White rows at even positions, a pale green at odd ones.
cocos2d::ccColor3B RowColour(size_t position);

}  // namespace vqMoocTableRow
