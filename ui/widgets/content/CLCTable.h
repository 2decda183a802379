#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

class CListView;
class CPageListLayer;
class CTableCellInfo;

// One column: its title ("@key" looked up when added), its share of the free width and the alignment of
// its cells (1 centre, 2 right, else left).
struct CTableFieldInfo {
    std::string title;
    int widthWeight = 0;
    cocos2d::ccColor3B titleColour = {33, 33, 33};
    int alignment = 1;
};

// Tabular data one page at a time: a header of column titles, the page's rows between grid lines and a
// page-number bar when the data spans more than one page. The screen owns the data: it sets the row
// count and the page, fills the page's cells and rebuilds on a page change.
class CLCTable : public CLCBase {
public:
    // A tapped row: (row index over all pages, index of the row's child under the touch or -1).
    static constexpr int kEventRowTapped = vqEvents::kClicked;
    // Another page chosen: (page index, null).
    static constexpr int kEventPageChosen = 2002;

    CREATE_FUNC(CLCTable);
    CLCTable();
    ~CLCTable() override;

    bool AddColumn(const char* title, int widthWeight, const cocos2d::ccColor3B& titleColour);
    // Discards every cell and makes rowsPerPage (at least 1) rows of empty cells; back to page 0.
    virtual bool InitTable(int rowsPerPage, float fontSize, float width);
    // Null outside the page.
    CTableCellInfo* GetCell(int row, int column);
    bool SetCellText(int row, int column, const char* text, const cocos2d::ccColor3B& colour);
    bool SetCellUserId(int row, int column, int id, bool isGroup, const cocos2d::ccColor3B& colour);

    bool BuildContent() override;
    void Clear() override;
    bool IsEmpty() override;
    bool OnRowTapped(int id, void* row, void* location, void* userData);
    void OnPageSelected(cocos2d::CCNode* label, int phase);

    // Pages of the row count (counted without overflow, at most INT_MAX).
    int GetPageCount() const;
    const std::vector<CTableFieldInfo>& GetColumns() const { return columns; }
    const std::vector<float>& GetColumnWidths() const { return columnWidths; }

    bool outerVerticalLines = false;
    bool outerHorizontalLines = true;
    float columnGap = 10;
    float lineWidth = 2;
    int rowCount = 0;
    int currentPage = 0;
    cocos2d::ccColor3B rowColour = {245, 245, 245};
    cocos2d::ccColor3B lineColour = {236, 236, 236};
    bool pageBarEnabled = true;
    float fontSize = 35;
    cocos2d::ccColor3B headerTextColour = {33, 33, 33};
    cocos2d::ccColor3B cellTextColour = {33, 33, 33};
    CListView* listView = nullptr;
    CPageListLayer* pageBar = nullptr;

private:
    void ReleaseCells();
    void ComputeColumnWidths();
    float ColumnLeft(size_t column) const;
    cocos2d::CCNode* MakeHeader();
    cocos2d::CCNode* MakeRow(int row, bool last);
    cocos2d::CCNode* MakeCellNode(CTableCellInfo* cell, size_t column);
    void AddGridLines(cocos2d::CCNode* row, bool header, bool last);
    float AddPageBar(cocos2d::CCNode* outer);

    int rowsPerPage = 10;
    std::vector<CTableFieldInfo> columns;
    std::vector<CTableCellInfo*> cells;  // retained; row by row
    std::vector<float> columnWidths;
    int pageCount = 0;
};
