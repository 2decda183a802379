#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
#include "ui/layers/CCLayerRound.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}

// A small chart of named counts against a total, as a pie with a legend or as horizontal bars, inside a
// rounded frame; the node's height follows its content.
class CStatNode : public CCLayerRound {
public:
    static constexpr int kPie = 0;
    static constexpr int kBars = 1;
    static constexpr int kColourCount = 27;

    struct Item {
        std::string name;
        int value = 0;
        int startAngle = 0;  // degrees, pie mode
        int endAngle = 0;
        const cocos2d::ccColor3B* colour = nullptr;
    };

    static CStatNode* create();
    bool init() override;

    // "@key" texts come from the resource table; null is empty. False when the label cannot be made.
    bool SetTitle(const char* text);
    bool AddItem(const char* name, int value);
    // Lays the chart out for the node's width. False for an unknown mode, negative values, or values above
    // the total (their sum in pie mode, any single one in bar mode).
    bool ShowStat(int total, int mode);

    const std::vector<Item>& GetItems() const { return items; }
    // The box widths of the rows, in row order.
    const std::vector<float>& GetBoxWidths() const { return boxWidths; }
    float GetChartSize() const { return chartSize; }
    const cocos2d::CCPoint& GetPieCentre() const { return pieCentre; }
    cocos2d::CCLabelTTF* GetNoDataLabel() const { return noData; }

protected:
    void AfterDrawShape() override;

private:
    bool CheckValues(int total, int mode) const;
    void LayoutPie(float* y);
    void LayoutBars(float* y);
    // A colour box and its text, for the row width; returns the row.
    cocos2d::CCNode* MakeRow(const Item& item, float boxWidth, float rowWidth);
    // Places a label centred across the node below y and moves y below it.
    void PlaceCentred(cocos2d::CCLabelTTF* label, float* y);

    std::vector<Item> items;
    float margin = 40;
    float titleFontSize = 35;
    cocos2d::CCLabelTTF* title = nullptr;
    cocos2d::ccColor3B noDataColour{255, 0, 0};
    float scale = 1;
    float itemFontSize = 30;
    float rowGap = 20;
    int total = 0;
    int mode = kPie;
    float chartSize = 0;
    float chartFactor = 0.4f;
    cocos2d::CCPoint pieCentre;
    std::vector<float> boxWidths;
    cocos2d::CCLabelTTF* noData = nullptr;
    std::vector<cocos2d::CCNode*> chartNodes;  // children made by ShowStat, dropped by the next one
};
