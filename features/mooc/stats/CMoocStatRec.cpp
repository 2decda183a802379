/*
 * Builds one table row from a function that makes its cells, and reports the end of a touch on it.
 * SetCells stores the function, BuildContent calls it once the row's width is settled, and
 * OnRowTouch turns the touch into an event. The Columns methods do the column arithmetic from the
 * right edge inwards, so data rows that use them line up with their header.
 */
#include "features/mooc/stats/CMoocStatRec.h"

#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

}  // namespace

void CMoocStatRec::SetCells(CellMaker maker, float width, const ccColor3B& colour, bool canTap) {
    makeCells = std::move(maker);
    background = colour;
    tappable = canTap;
    if (width > 0)
        SetLayoutWidth(width);
}

bool CMoocStatRec::BuildContent() {
    // A content width above zero wins over the layout width that SetCells set.
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    if (makeCells)
        cells = makeCells(width, gap);
    CCLayerColor* row = vqMoocTableRow::Build(cells, width, background, gap / 2);
    if (!row)
        return false;
    addChild(row);
    contentNode = row;
    if (tappable)
        AddTouchNode(row, this, touchnode_selector(CMoocStatRec::OnRowTouch), false);
    return true;
}

void CMoocStatRec::OnRowTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, nullptr);
}

std::vector<vqMoocTableRow::Cell> CMoocStatHeader::Columns(float width, float gap, const std::string& name,
                                                           const std::string& count,
                                                           const std::string& progress) {
    const float progressWidth = vqMoocTableRow::TextWidth(GetRscString("@mooc_st_progress"));
    const float progressX = width - progressWidth;
    const float countWidth = vqMoocTableRow::TextWidth(GetRscString("@mooc_st_usercount"));
    // With a width of 600, a gap of 20 and titles 80 and 100 wide, progress starts at 520, the
    // count at 400, and the name gets 380.
    const float countX = progressX - gap - countWidth;
    // On a row too narrow for its columns the name's width stops at 0 instead of turning negative.
    return {{name, 0, std::max(0.0f, countX - gap), false},
            {count, countX, countWidth, true},
            {progress, progressX, progressWidth, true}};
}

std::vector<vqMoocTableRow::Cell> CMoocStatUserHeader::Columns(float width, float gap,
                                                               const std::string& name,
                                                               const std::string& progress) {
    const float progressWidth = vqMoocTableRow::TextWidth(GetRscString("@mooc_st_progress"));
    const float progressX = width - progressWidth;
    return {{name, 0, std::max(0.0f, progressX - gap), false}, {progress, progressX, progressWidth, true}};
}
