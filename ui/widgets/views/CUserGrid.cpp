#include "ui/widgets/views/CUserGrid.h"

#include "ui/widgets/views/CGridView.h"
#include "ui/widgets/views/CUserGridCell.h"

using namespace cocos2d;

CGridView* CUserGrid::Create(const CCSize& viewSize, const CCPoint& position, const CCSize& cellSize,
                             float horizontalGap, float verticalGap) {
    CGridView* grid = CGridView::create();
    if (!grid)
        return nullptr;
    grid->Init(viewSize, CGridView::kDirectionVertical, cellSize, horizontalGap, verticalGap);
    grid->setPosition(position);
    // Group headings run from the grid's left edge across its width.
    grid->SetHeaderTapMargin(-1);
    return grid;
}

void CUserGrid::Fill(CGridView* grid, const std::vector<std::string>& titles, float headingHeight,
                     const std::vector<Entry>& entries, CCObject* target, SEL_EventHandler handler) {
    // The grid keeps its headings apart from its cells.
    grid->RemoveAllCells();
    grid->ShowGroupHeaders(false);
    grid->GetHeaders()->removeAllObjects();
    for (const std::string& title : titles) {
        CUserGroupCell* heading = CUserGroupCell::create();
        heading->InitWithTitle(title, CCSize(grid->getViewSize().width, headingHeight));
        grid->AddGroupHeader(heading);
    }
    const CCSize cellSize = grid->GetCellSize();
    for (const Entry& entry : entries) {
        entry.cell->setContentSize(cellSize);
        entry.cell->SetScrollView(grid, cellSize.height);
        grid->AddCell(entry.cell, entry.group);
    }
    grid->ShowGroupHeaders(true);
    grid->SetHandler(target, handler, nullptr);
    grid->Layout();
    grid->ScrollToTop();
}
