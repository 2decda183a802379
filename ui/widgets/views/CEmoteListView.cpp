/*
 * Splits the emote table into pages and turns each page into a vertical grid of scaled pictures.
 * Init works out columns, cell size and page count from the screen and view size, and
 * CreatePageNode uses those results. Every sprite carries its table index as user data, which
 * OnGridEvent reads back when the grid reports a tap.
 */
#include "ui/widgets/views/CEmoteListView.h"

#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/views/CEmote.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kColumnsPerInch = 1.2f;
constexpr int kMinColumns = 8;
constexpr int kMaxColumns = 12;
// Gaps are this share of a cell's width.
constexpr float kGapShare = 0.6f;
constexpr intptr_t kDeleteKey = -1;

// A sprite of the picture scaled to exactly the cell, carrying the index; null when it cannot be made.
CCSprite* CellSprite(const std::string& picture, const CCSize& cell, intptr_t index) {
    CCSprite* sprite = CCSprite::create(picture.c_str());
    const CCSize size = sprite ? sprite->getContentSize() : CCSizeZero;
    if (!sprite || size.width <= 0 || size.height <= 0)
        return nullptr;
    sprite->setScaleX(cell.width / size.width);
    sprite->setScaleY(cell.height / size.height);
    sprite->setUserData(reinterpret_cast<void*>(index));
    return sprite;
}

}  // namespace

// Only constructs the view. Until Init succeeds the page count stays 0 and CreatePageNode answers
// null.
CEmoteListView* CEmoteListView::create() {
    auto* view = new CEmoteListView();
    view->autorelease();
    return view;
}

bool CEmoteListView::Init(CCSize viewSize, CEmote* table) {
    if (!table || table->GetCellWidth() <= 0)
        return false;
    m_pTable = table;
    const float inches = GetScreenStateServices().GetScreenInches();
    m_nColumns = static_cast<int>(std::clamp(inches * kColumnsPerInch, float(kMinColumns), float(kMaxColumns)));
    const int c = m_nColumns;
    // A row is c cells and c + 1 gaps of 0.6 cell. With 8 columns and a width of 670 that is 670 /
    // 13.4 = 50 per cell and 30 per gap.
    const float w = viewSize.width / (kGapShare * (c + 1) + c);
    m_fVerticalGap = kGapShare * w;
    const float h = static_cast<float>(table->GetCellHeight()) * w / static_cast<float>(table->GetCellWidth());
    m_cellSize = CCSize(w, h);
    const int rows = std::max(0, static_cast<int>((viewSize.height - kGapShare * w) / (h + kGapShare * w)));
    // One place per page is kept for the delete key: 4 rows of 8 hold 31 emotes, so 100 items need
    // 4 pages. With no full row this is -1, and the page count becomes 0.
    m_nEmotesPerPage = rows * c - 1;
    m_nPageCount = m_nEmotesPerPage > 0 ? (table->ItemCount() + m_nEmotesPerPage - 1) / m_nEmotesPerPage : 0;
    m_fHorizontalGap = (viewSize.width - w * c) / (c + 1);
    if (!InitWithViewSize(viewSize))
        return false;
    reloadData();
    return true;
}

CCSize CEmoteListView::PageSize(CCNode* page) {
    auto* grid = dynamic_cast<CGridView*>(page);
    return grid ? grid->getViewSize() : CPageTableView::PageSize(page);
}

void CEmoteListView::SetPageSize(CCNode* page, const CCSize& size) {
    if (auto* grid = dynamic_cast<CGridView*>(page))
        grid->setViewSize(size);
    else
        CPageTableView::SetPageSize(page, size);
}

void* CEmoteListView::PageItem(CCNode* page, int) {
    return page ? page->getUserData() : nullptr;
}

CCNode* CEmoteListView::CreatePageNode(int page) {
    if (!m_pTable || m_nEmotesPerPage <= 0)
        return nullptr;
    CGridView* grid = CGridView::create();
    grid->Init(getViewSize(), CGridView::kDirectionVertical, m_cellSize, m_fHorizontalGap, m_fVerticalGap);
    grid->SetHandler(this, event_selector(CEmoteListView::OnGridEvent), nullptr);
    const int first = page * m_nEmotesPerPage;
    const int last = std::min(first + m_nEmotesPerPage, m_pTable->ItemCount());
    for (int i = first; i < last; ++i) {
        // A picture that cannot be loaded is left out. Taps still find the right emote, because
        // the index travels with the sprite and not with its place in the grid.
        if (CCSprite* sprite = CellSprite(m_pTable->GetFolder() + m_pTable->GetItem(i)->preview, m_cellSize, i))
            grid->AddCell(sprite, -1);
    }
    if (CCSprite* key = CellSprite(kDeletePicture, m_cellSize, kDeleteKey))
        grid->AddCell(key, -1);
    grid->SetCentreContent(true);
    grid->Layout();
    return grid;
}

bool CEmoteListView::OnGridEvent(int id, void* data, void*, void*) {
    if (id != CGridView::kEventCellTapped || !data)
        return false;
    // Index 0 is stored as a null pointer, so the user data is compared as a number and never
    // tested for null.
    const auto index = reinterpret_cast<intptr_t>(static_cast<CCNode*>(data)->getUserData());
    if (index == kDeleteKey)
        return Fire(kEventEmote, nullptr, nullptr);
    if (const CEmoteItem* item = m_pTable->GetItem(static_cast<int>(index)))
        return Fire(kEventEmote, const_cast<CEmoteItem*>(item), nullptr);
    return false;
}
