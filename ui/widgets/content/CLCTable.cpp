/*
 * Lays out one page of a table as a vertical list holding a thin spacer, a header row and the data
 * rows, with an optional page bar beneath. Columns come first, since InitTable sizes the
 * row-by-row cell array from them; the cells are then filled and BuildContent turns them into
 * nodes. BuildContent fixes column widths and page count before making any row, because header,
 * rows, grid lines and page bar read those fields. Each row node carries its overall index as user
 * data, which the tap handler reads back. Taps only fire events; nothing here changes the page or
 * the data.
 */
#include "ui/widgets/content/CLCTable.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/layers/CPageListLayer.h"
#include "ui/layers/CProgressNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CTableCellInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using namespace cocos2d;

namespace {

// Carries an integer inside a user-data pointer that is never dereferenced. The signed intptr_t
// step lets -1, the mark of a list row without data, come back from DataOf as -1.
void* AsData(int64_t value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int64_t DataOf(CCNode* node) {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(node->getUserData()));
}

// The content size ignores a node's own scale, so row heights and cell offsets must be taken from
// this product instead.
CCSize ShownSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(), node->getContentSize().height * node->getScaleY());
}

CCTextAlignment TextAlignment(int alignment) {
    return alignment == 1 ? kCCTextAlignmentCenter : alignment == 2 ? kCCTextAlignmentRight : kCCTextAlignmentLeft;
}

}  // namespace

// Replaces the header's defaults with values scaled to the design. The line width is held at 1 or
// more so that a small scale does not thin the grid lines away.
CLCTable::CLCTable() {
    columnGap = 10 * designScale;
    lineWidth = std::max(1.0f, 2 * designScale);
    fontSize = 35 * designScale;
}

CLCTable::~CLCTable() {
    ReleaseCells();
}

// Each cell was created with a pointer to this table. Another holder may keep a cell alive past
// the release here, so that link is cut first, while the cell is certain to exist.
void CLCTable::ReleaseCells() {
    for (CTableCellInfo* cell : cells) {
        cell->ForgetOwner();
        cell->release();
    }
    cells.clear();
}

// Call this before InitTable: the number of columns is also the stride of the cell array, so a
// column added later shifts which cell GetCell finds until InitTable runs again.
bool CLCTable::AddColumn(const char* title, int widthWeight, const ccColor3B& titleColour) {
    columns.push_back({title ? GetRscString(title) : std::string(), widthWeight, titleColour, 1});
    return true;
}

bool CLCTable::InitTable(int pageRows, float size, float width) {
    SetLayoutWidth(width);
    fontSize = size;
    rowsPerPage = std::max(1, pageRows);
    ReleaseCells();
    for (size_t i = 0; i < static_cast<size_t>(rowsPerPage) * columns.size(); ++i) {
        CTableCellInfo* cell = CTableCellInfo::create(this);
        // This reference is the table's own and is paired with the release in ReleaseCells.
        cell->retain();
        cells.push_back(cell);
    }
    currentPage = 0;
    return true;
}

// The row counts from the top of the current page, not over the whole data. With 3 columns, row 2
// and column 1 give index 2 * 3 + 1 = 7.
CTableCellInfo* CLCTable::GetCell(int row, int column) {
    if (row < 0 || row >= rowsPerPage || column < 0 || static_cast<size_t>(column) >= columns.size())
        return nullptr;
    const size_t index = static_cast<size_t>(row) * columns.size() + static_cast<size_t>(column);
    return index < cells.size() ? cells[index] : nullptr;
}

bool CLCTable::SetCellText(int row, int column, const char* text, const ccColor3B& colour) {
    CTableCellInfo* cell = GetCell(row, column);
    if (cell)
        cell->SetText(text, colour);
    return cell != nullptr;
}

bool CLCTable::SetCellUserId(int row, int column, int id, bool isGroup, const ccColor3B& colour) {
    CTableCellInfo* cell = GetCell(row, column);
    if (cell)
        cell->SetUserId(id, isGroup, colour);
    return cell != nullptr;
}

bool CLCTable::IsEmpty() {
    return columns.empty() || rowCount <= 0;
}

int CLCTable::GetPageCount() const {
    if (rowCount <= 0)
        return 0;
    // Rounds up: 21 rows at 10 per page give (21 + 9) / 10 = 3 pages. The sum is made in 64 bits
    // because a row count near INT_MAX would overflow an int.
    const int64_t pages = (static_cast<int64_t>(rowCount) + rowsPerPage - 1) / rowsPerPage;
    return static_cast<int>(std::min<int64_t>(pages, INT_MAX));
}

// Both pointers refer to nodes of the built tree without retaining them, so they must not outlive
// it.
void CLCTable::Clear() {
    CLCBase::Clear();
    listView = nullptr;
    pageBar = nullptr;
}

// There is one gap before each column and one after the last, hence size + 1 gaps. With width 430,
// gap 10 and weights 1 and 3, 400 is free and the columns get 100 and 300. Negative weights count
// as 0.
void CLCTable::ComputeColumnWidths() {
    const float width = std::max(0.0f, contentWidth);
    const float free = std::max(0.0f, width - static_cast<float>(columns.size() + 1) * columnGap);
    double weights = 0;
    for (const CTableFieldInfo& column : columns)
        weights += std::max(0, column.widthWeight);
    columnWidths.clear();
    for (const CTableFieldInfo& column : columns) {
        // Without any weight the columns share the width equally.
        const double share = weights > 0 ? std::max(0, column.widthWeight) / weights : 1.0 / columns.size();
        columnWidths.push_back(static_cast<float>(share * free));
    }
}

// Valid only after ComputeColumnWidths. With gap 10 and widths 100 and 300, the columns start at
// 10 and 120.
float CLCTable::ColumnLeft(size_t column) const {
    float x = columnGap;
    for (size_t i = 0; i < column; ++i)
        x += columnWidths[i] + columnGap;
    return x;
}

// Works in two passes, because no title can be centred vertically until the tallest one is known.
// The zero height in the label dimensions lets a long title wrap and grow downwards within its
// column.
CCNode* CLCTable::MakeHeader() {
    std::vector<CCLabelTTF*> labels;
    float tallest = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        CCLabelTTF* label = CCLabelTTF::create(columns[i].title.c_str(), kControlFont, fontSize,
                                               CCSize(columnWidths[i], 0), kCCTextAlignmentCenter, false, false,
                                               kControlFontWeight);
        labels.push_back(label);
        tallest = std::max(tallest, label->getContentSize().height);
    }
    const float height = tallest + 2 * tbBorderGap;
    CCLayerColor* header = CCLayerColor::create(ccc4(rowColour.r, rowColour.g, rowColour.b, 255),
                                                std::max(0.0f, contentWidth), height);
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setAnchorPoint(CCPointZero);
        labels[i]->setColor(columns[i].titleColour);
        labels[i]->setPosition(ccp(ColumnLeft(i), (height - labels[i]->getContentSize().height) / 2));
        header->addChild(labels[i]);
    }
    AddGridLines(header, true, false);
    // A negative index makes OnRowTapped ignore taps on the header.
    header->setUserData(AsData(-1));
    return header;
}

CCNode* CLCTable::MakeCellNode(CTableCellInfo* cell, size_t column) {
    const float width = columnWidths[column];
    const int alignment = columns[column].alignment;
    const CCSize dimensions(width, 0);
    switch (cell->GetKind()) {
    case CTableCellInfo::kProgress: {
        // The bar is a tenth as high as it is wide: a column of 220 with a gap of 10 gives 200 by
        // 20.
        const float barWidth = std::max(0.0f, width - 2 * gap);
        CProgressBar* bar = CProgressBar::create();
        bar->InitWithSize(barWidth, barWidth / 10, cell->GetPercent());
        return bar;
    }
    case CTableCellInfo::kNode: {
        CCNode* node = cell->GetNode();
        if (!node)
            return nullptr;
        // The same node is used again on each build and may still hang in an earlier row, while a
        // cocos2d node can have only one parent. Passing false keeps its actions and schedules
        // alive through the move.
        node->removeFromParentAndCleanup(false);
        node->ignoreAnchorPointForPosition(false);
        // A node without height keeps its scale.
        if (node->getContentSize().height > 0)
            node->setScale(width / node->getContentSize().height);
        return node;
    }
    case CTableCellInfo::kName:
        return CNickNameLabel::create(cell->GetId(), cell->IsGroup() ? 1 : 0, "%s", kControlFont, fontSize,
                                      &dimensions, TextAlignment(alignment), 1, false, -1, "..", false, false,
                                      kControlFontWeight);
    default:
        return CCLabelTTF::create(cell->GetText().c_str(), kControlFont, fontSize, dimensions,
                                  TextAlignment(alignment), false, false, kControlFontWeight);
    }
}

// Builds all cell nodes first, since the tallest sets the row height, then centres each one
// vertically. A cell without a node leaves its column blank.
CCNode* CLCTable::MakeRow(int row, bool last) {
    std::vector<CCNode*> nodes(columns.size(), nullptr);
    float tallest = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        CTableCellInfo* cell = GetCell(row, static_cast<int>(c));
        nodes[c] = cell ? MakeCellNode(cell, c) : nullptr;
        if (nodes[c])
            tallest = std::max(tallest, ShownSize(nodes[c]).height);
    }
    const float height = tallest + 2 * tbBorderGap;
    CCLayerColor* layer = CCLayerColor::create(ccc4(rowColour.r, rowColour.g, rowColour.b, 255),
                                               std::max(0.0f, contentWidth), height);
    // The index runs over all pages: with 10 rows per page, row 3 of page 2 is stored as 23.
    layer->setUserData(AsData(static_cast<int64_t>(rowsPerPage) * currentPage + row));
    for (size_t c = 0; c < columns.size(); ++c) {
        CCNode* node = nodes[c];
        if (!node)
            continue;
        const CCSize shown = ShownSize(node);
        float x = ColumnLeft(c);
        const int kind = GetCell(row, static_cast<int>(c))->GetKind();
        // Text and name labels already span the column and align their text inside it, so only
        // nodes and bars need shifting. A node 80 wide in a column of 200 moves by 60 when centred
        // and by 120 when right-aligned.
        if (kind == CTableCellInfo::kNode || kind == CTableCellInfo::kProgress) {
            const int alignment = columns[c].alignment;
            x += alignment == 1 ? (columnWidths[c] - shown.width) / 2
                                : alignment == 2 ? columnWidths[c] - shown.width : 0;
        } else if (auto* label = dynamic_cast<CCLabelTTF*>(node)) {
            label->setColor(GetCell(row, static_cast<int>(c))->GetColour());
        }
        node->setAnchorPoint(CCPointZero);
        node->setPosition(ccp(x, (height - shown.height) / 2));
        layer->addChild(node);
    }
    // The lines go in after the cell nodes, so the cell nodes keep the lowest child indexes, which
    // OnRowTapped reports.
    AddGridLines(layer, false, last);
    return layer;
}

// A row draws only its bottom line and the header adds the top one, so neighbouring rows do not
// double a line. The last row's bottom line counts as an outer line.
void CLCTable::AddGridLines(CCNode* row, bool header, bool last) {
    const CCSize size = row->getContentSize();
    auto line = [&](float x, float y, float w, float h) {
        CCLayerColor* bar = CCLayerColor::create(ccc4(lineColour.r, lineColour.g, lineColour.b, 255), w, h);
        bar->setPosition(ccp(x, y));
        row->addChild(bar);
    };
    float x0 = 0;
    float length = size.width;
    if (outerVerticalLines) {
        x0 = columnGap / 2 - lineWidth;
        length = size.width - columnGap;
        line(x0, 0, lineWidth, size.height);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        // Centres the line in the gap to the right of the column: with gap 10 and line width 2 it
        // starts 4 past the column's edge. After the last column it is drawn only with the outer
        // lines on.
        if (outerVerticalLines || i + 1 < columns.size())
            line((columnGap - lineWidth) / 2 + ColumnLeft(i) + columnWidths[i], 0, lineWidth, size.height);
    }
    if (header && outerHorizontalLines)
        line(x0, size.height - lineWidth, length, lineWidth);
    if (outerHorizontalLines || !last)
        line(x0, 0, length, lineWidth);
}

// Returns the height the caller must keep free below the list, or 0 when there is no bar. It
// relies on pageCount, so BuildContent sets that first.
float CLCTable::AddPageBar(CCNode* outer) {
    if (!pageBarEnabled || pageCount <= 1)
        return 0;
    pageBar = CPageListLayer::create();
    if (!pageBar->Init(std::max(0.0f, contentWidth) - 2 * gap, currentPage, pageCount, fontSize, this,
                       touchnode_selector(CLCTable::OnPageSelected))) {
        pageBar = nullptr;
        return 0;
    }
    outer->addChild(pageBar);
    return pageBar->getContentSize().height + tbBorderGap;
}

bool CLCTable::BuildContent() {
    const float width = std::max(0.0f, contentWidth);
    CCLayer* outer = CCLayer::create();
    contentNode = outer;
    addChild(outer);
    // An empty table still counts as built: it leaves a node of full width and no height, without
    // even a header.
    if (IsEmpty()) {
        outer->setContentSize(CCSize(width, 0));
        return true;
    }
    ComputeColumnWidths();
    pageCount = GetPageCount();
    // A page past the last (or before the first) shows no rows and no bar.
    const bool onPage = currentPage >= 0 && currentPage < pageCount;
    const int64_t first = static_cast<int64_t>(rowsPerPage) * currentPage;
    // The last page may be short: 23 rows at 10 per page leave min(10, 23 - 20) = 3 rows on page
    // 2.
    const int shown = onPage ? static_cast<int>(std::min<int64_t>(rowsPerPage, rowCount - first)) : 0;

    listView = CListView::create();
    // This height is provisional, as the real one is known only once every row has been built and
    // measured.
    listView->InitWithViewSize(CCSize(width, 20 * designScale), CListView::kDirectionVertical, 0);
    listView->SetHandler(this, event_selector(CLCTable::OnRowTapped), nullptr);
    listView->ignoreAnchorPointForPosition(false);
    listView->setAnchorPoint(CCPointZero);
    CCLayer* spacer = CCLayer::create();
    spacer->setContentSize(CCSize(width, 2));
    spacer->setUserData(AsData(-1));
    listView->AddNode(spacer);
    // Starts at the spacer's height; the two must be changed together.
    float listHeight = 2;
    CCNode* header = MakeHeader();
    listView->AddNode(header);
    listHeight += header->getContentSize().height;
    for (int r = 0; r < shown; ++r) {
        CCNode* row = MakeRow(r, r + 1 == shown);
        listView->AddNode(row);
        listHeight += row->getContentSize().height;
    }
    // The view becomes as tall as its contents, so the whole page shows at once. The list is laid
    // out again and moved to its start only after this size is set.
    listView->setViewSize(CCSize(width, listHeight));
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
    outer->addChild(listView);

    const float barSpace = onPage ? AddPageBar(outer) : 0;
    outer->setContentSize(CCSize(width, listHeight + barSpace));
    if (pageBar)
        pageBar->setPosition(ccp((width - pageBar->getContentSize().width) / 2, 0));
    // The page bar sits at the bottom edge, so the list is raised by the space reserved for it.
    listView->setPosition(ccp(0, barSpace));
    return true;
}

// Returns false only for list events other than a row tap. A tap on the header or spacer is
// consumed without firing anything.
bool CLCTable::OnRowTapped(int id, void* rowNode, void* location, void*) {
    if (id != CListView::kRowTapped)
        return false;
    auto* row = static_cast<CCNode*>(rowNode);
    if (!row || DataOf(row) < 0 || !location)
        return true;
    const CCPoint point = *static_cast<CCPoint*>(location);
    int column = -1;
    CCArray* children = row->getChildren();
    for (unsigned i = 0; children && i < children->count() && column < 0; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // The conversion undoes the child's position and scale, so the point is compared with the
        // unscaled content size.
        const CCPoint local = child->convertToNodeSpace(point);
        const CCSize size = child->getContentSize();
        // The first child hit ends the search. The result is a child index: a column without a
        // node adds no child, and a touch on a grid line yields that line's index.
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height)
            column = static_cast<int>(i);
    }
    event.Fire(kEventRowTapped, AsData(DataOf(row)), AsData(column));
    return true;
}

void CLCTable::OnPageSelected(CCNode* label, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // The page is checked against the count of the last build. currentPage is left as it is, so
    // until a handler changes it the same choice fires again.
    const int page = CPageListLayer::PageOf(label);
    if (page >= 0 && page < pageCount && page != currentPage)
        event.Fire(kEventPageChosen, AsData(page), nullptr);
}
