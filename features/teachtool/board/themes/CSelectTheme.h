#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayer.h"

#include <vector>

class CGridView;
class CTTWhiteBoardTheme;
namespace cocos2d {
class CCSprite;
}

// The theme picker: a grid of theme samples with the board's current theme framed and the default theme
// badged. A tap fires 51 with the tapped cell (its user data the theme) to the picker's target; a long
// press makes that theme the default and saves it.
class CSelectTheme : public CTouchLayer, public CVQEvent {
public:
    enum { kEventChosen = 51, kEventClose = 10003 };
    static constexpr int kGridPriority = -51;
    static constexpr const char* kBadgePicture = "ui/teachtool/new/theme/default.png";

    static CSelectTheme* create();
    ~CSelectTheme() override;

    // One cell per theme that has a sample; false when the grid cannot be made.
    bool InitPicker(CTTWhiteBoardTheme* current, const std::vector<CTTWhiteBoardTheme*>& themes,
                    const cocos2d::CCSize& size);
    bool OnGridEvent(int id, void* p1, void* p2, void* userData);

    CGridView* GetGrid() const { return m_pGrid; }
    // The cell that carries the default badge, or null.
    cocos2d::CCNode* GetBadgedCell() const;

private:
    CSelectTheme() = default;
    cocos2d::CCNode* MakeCell(CTTWhiteBoardTheme* theme, const cocos2d::CCSize& cellSize, bool current);
    void PlaceBadge(cocos2d::CCNode* cell);

    CGridView* m_pGrid = nullptr;           // a child
    cocos2d::CCSprite* m_pBadge = nullptr;  // retained; moves between cells
    float m_fUnit = 1;
};
