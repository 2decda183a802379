#pragma once

#include "ui/layers/CCLayerRound.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}

// A self-sizing pie of counted parts on a rounded layer: named items with whole counts are laid out
// against a total, a remainder item fills a shortfall, and each sector is drawn in its own colour. A total
// of 0 shows a no-data text instead.
class vqBaseChart : public CCLayerRound {
public:
    static constexpr int kMostItems = 20;
    static constexpr float kExplodeDistance = 10;

    struct Item {
        std::string text;
        int count = 0;
        cocos2d::CCLabelTTF* label = nullptr;  // retained
        float startAngle = 0;                  // degrees
        float endAngle = 0;
        int explode = 0;
        bool hasColor = false;
        cocos2d::ccColor3B color = {0, 0, 0};
    };

    static vqBaseChart* create();
    ~vqBaseChart() override;
    bool init() override;

    // A non-empty text gets its label. False only when the item cannot be made.
    bool addItem(const char* text, int count, int explode, const cocos2d::ccColor3B* color);
    // Lays the pie out for the total and sizes the chart; false with more than 20 items or counts above
    // the total.
    bool layout(int total);

    // The fan of the item's sector (centre first), moved outwards when the item explodes.
    std::vector<cocos2d::CCPoint> SectorOf(const Item& item) const;
    const std::vector<Item>& GetItems() const { return items; }
    cocos2d::CCLabelTTF* GetNoDataLabel() const { return noDataLabel; }

    int total = 0;
    bool hidden = false;
    float margin = 40;
    cocos2d::ccColor3B noDataColor = {255, 0, 0};
    float scale = 1;
    float labelFontSize = 35;
    float legendGap = 20;
    cocos2d::CCNode* titleNode = nullptr;
    float pieDiameter = 0;
    float pieRatio = 0.5f;
    cocos2d::CCPoint centre;
    bool showLeaderLines = true;
    float labelRadiusExtra = 0;

protected:
    void AfterDrawShape() override;

private:
    // Appends the remainder, sorts by count and gives each item its angles and colour.
    void LayoutSectors();
    void DrawLeaderLine(const Item& item, const std::vector<cocos2d::CCPoint>& fan) const;

    std::vector<Item> items;
    cocos2d::CCLabelTTF* noDataLabel = nullptr;  // a child while shown
};
