#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

// A flat bar of text cells divided by thin separator lines, in a row across the control or stacked in a
// column. A tap darkens the cell while pressed and reports the cell's index.
class CLCFlatButton : public CLCBase {
public:
    static constexpr int kTypeCode = 8;
    static constexpr int kEventCellTapped = vqEvents::kClicked;

    CREATE_FUNC(CLCFlatButton);
    CLCFlatButton();

    virtual bool InitFlatButton(float size, float width);
    virtual void OnCellTouch(cocos2d::CCNode* cell, int phase);
    void setOpacity(cocos2d::GLubyte opacity) override;
    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;

    // Changes a cell's title, shown at once when the bar is built.
    void SetCellTitle(int index, const std::string& title);
    const std::vector<cocos2d::CCLayerColor*>& GetCells() const { return m_cells; }
    const std::vector<cocos2d::CCLayerColor*>& GetSeparators() const { return m_separators; }

    std::vector<std::string> titles;
    bool pressScaling = false;
    float fontSize = 45;
    cocos2d::ccColor3B textColor = {64, 64, 255};
    cocos2d::ccColor3B separatorColor = {64, 64, 255};
    int separatorWidth = 1;
    bool topSeparator = true;
    bool transparent = false;
    int lastTapped = -1;
    int direction = 1;  // 1 a row, anything else a column

private:
    cocos2d::CCLayerColor* MakeCell(const std::string& title, const cocos2d::CCSize& size, bool filled);
    cocos2d::CCLayerColor* AddSeparator(cocos2d::CCNode* container, const cocos2d::CCRect& rect);
    float LayOutRow(cocos2d::CCNode* container, float width, float cellHeight);
    float LayOutColumn(cocos2d::CCNode* container, float width, float cellHeight);

    // Children of the content node while built.
    std::vector<cocos2d::CCLayerColor*> m_cells;
    std::vector<cocos2d::CCLayerColor*> m_separators;
};
