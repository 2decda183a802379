#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "features/scores/reports/BaseHeaderInfo.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d
class CListView;
class CLCBase;
class CLCText;
class vqScrollStrips;
class vqTotalStatData;
struct vqTotalStatRow;

// The table of the totals report: a fixed first column of row names, a two-line header (group captions
// over their sub-column captions), the totals line and the data rows, made 20 at a time. The value part
// of every line scrolls sideways, all lines together, and glides on after a fast swipe. A tap on a row
// name opens the level below (not for class rows). Its look comes from the row template of the screen's
// layout: the header from "Panel_55_0" (its sub-column cell "Panel_126" with the caption "Label_50_2"),
// every line from "Panel_47_0_2" and its name cell "Label_50".
class vqDataStatisticDetailView : public cocos2d::CCLayer, public CVQEvent {
public:
    static constexpr int kRowsPerLoad = 20;
    static constexpr int kValueTag = 1000;
    static constexpr int kTouchPriority = -100;
    // Fired with the header when its place has scrolled out of the list's view: the owner shows it above.
    static constexpr int kEventHeaderLeft = 3001;
    enum State { kDragging = 0, kIdle = 1, kGliding = 2 };

    struct Source {
        const vqTotalStatData* data = nullptr;
        const vqTotalStatGroups* groups = nullptr;
        std::string firstCaption;
        std::string totalCaption;
        // Class rows do not open.
        bool rowsOpen = true;
        std::function<void(int64_t key)> openRow;
        // The screen's "Panel_83"; the view works on a copy of it.
        CLCBase* rowTemplate = nullptr;
        // The first group's background; the second is the view's own.
        cocos2d::ccColor3B groupColour = {255, 252, 228};
        cocos2d::ccColor3B linkColour = {64, 64, 255};
    };

    static vqDataStatisticDetailView* create(Source source, float width, float scale);
    ~vqDataStatisticDetailView() override;

    // The next rows (the header and the totals line first); false when everything is loaded.
    bool LoadMoreRows();
    // Drops the rows and the totals line, keeping the header, and loads the first rows again.
    void ReloadRows();
    // Moves the value part of the header and every loaded line; false when a line was held at an end.
    bool ScrollAllBy(float dx);
    // The owner's list moved: the header floats once its place leaves the view and comes back with it.
    void scrollViewDidScroll(CListView* list);
    bool IsHeaderFloating() const { return headerFloating; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    int GetLoadedRows() const { return loadedRows; }
    const std::vector<float>& GetColumnWidths() const { return columnWidths; }
    // The header and every line made, top to bottom.
    const std::vector<cocos2d::CCLayerColor*>& GetLines() const { return lines; }
    cocos2d::CCNode* GetHeader() const { return header; }
    int GetState() const;
    // The sideways offset of a line's value part.
    static float OffsetOf(cocos2d::CCNode* line);

private:
    vqDataStatisticDetailView() = default;
    bool InitView(Source source, float width, float scale);
    // Takes the header holder, the row layout and the cell templates out of a copy of the row template.
    bool BuildFromTemplates();
    void BuildHeader();
    cocos2d::CCLayerColor* BuildTotalsRow();
    cocos2d::CCLayerColor* BuildRow(const vqTotalStatRow& row, int index);
    // A copy of the row layout, white or in the layout's colour.
    cocos2d::CCLayerColor* MakeLine(const std::string& name, const std::vector<std::string>& values, bool white,
                                    int64_t key);
    float NamePadding() const;
    std::vector<std::string> ValuesOf(const std::map<int, std::vector<std::string>>& byGroup) const;
    void Restack();
    bool InRows(cocos2d::CCTouch* touch);
    // A tap on a row's name opens the row.
    void OnTap(cocos2d::CCTouch* touch);

    Source source;
    float width = 0;
    float scale = 1;
    // Retained templates.
    CLCBase* headerHolder = nullptr;
    CLCBase* rowLayout = nullptr;
    CLCText* nameCell = nullptr;
    CLCText* subCaption = nullptr;
    cocos2d::CCSize subCell;
    std::vector<float> columnWidths;
    cocos2d::CCLayerColor* header = nullptr;
    std::vector<cocos2d::CCLayerColor*> lines;  // the header first; children of this view
    int loadedRows = 0;
    bool headerFloating = false;
    // The value parts of the header and the loaded lines, moved and glided together; retained.
    vqScrollStrips* strips = nullptr;
};
