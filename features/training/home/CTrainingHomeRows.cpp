// The rows of the training home: search row, carousel, type grid, sort switch and institution cells.

#include "engine/core/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/mooc/public/CMoocType.h"
#include "features/training/home/CTrainingHome.h"
#include "features/training/list/CTrainingRec.h"
#include "features/training/list/CTrainingRecList.h"
#include "features/training/records/CTrainingInfo.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Builds the list's rows from the loader's records and the loaded types, and turns taps on them
// into navigation or a reload. BuildList makes a whole page: it empties the list, collects rows in
// an array, then builds, adds and sorts them by the number addRow gave each. AddUnitCells also
// accepts a null array for an appended page, and addRow then puts each row straight into the list.
// m_rowOrder goes on counting there, so appended rows carry higher numbers, and m_sortSwitch shows
// whether the current list already has its switch.
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kSearchIcon = {128, 128, 128};
constexpr ccColor3B kRowGround = {236, 236, 236};
constexpr ccColor3B kSpacer = {239, 239, 239};
constexpr ccColor3B kPlaceholder = {211, 211, 211};
constexpr float kSlideSeconds = 5;
constexpr int kKeywordChars = 8;

}  // namespace

// Takes the first of 6, 5, 4 and 7 that divides the count, so that the last line of the grid is
// full. 12 types give 6 columns, 8 give 4 and 14 give 7. 11 fit none and fall back to 5, with one
// type on the last line; zero also gives 5.
int CTrainingHome::TypeGridColumns(int typeCount) {
    for (int columns : {6, 5, 4, 7})
        if (typeCount > 0 && typeCount % columns == 0)
            return columns;
    return 5;
}

// Accepts null, so callers can pass on a row that could not be made; no order number is used up
// then.
void CTrainingHome::addRow(CCArray* rows, CLCBase* row) {
    if (!row)
        return;
    row->SetLayoutOrder(m_rowOrder++, 0, 0);
    if (rows) {
        rows->addObject(row);
        return;
    }
    // Rows of an appended page go straight into the list.
    if (row->Build())
        m_listView->AddNode(row);
}

void CTrainingHome::addSeparator(CCArray* rows) {
    CLCEmpty* separator = CLCEmpty::CreateSeparator(20 * m_scale, kRowGround);
    if (separator)
        separator->SetLayoutWidth(m_listView->getContentSize().width);
    addRow(rows, separator);
}

void CTrainingHome::BuildList() {
    if (m_param && m_param->singleUnitId) {
        showSingleUnit();
        return;
    }
    m_listView->RemoveAllCells();
    // The old switch leaves with the cells. If this pointer stayed set, AddSortSwitch would take
    // the switch as present and the new list would have none.
    m_sortSwitch = nullptr;
    m_rowOrder = 0;
    CCArray* rows = CCArray::create();
    addRow(rows, makeSearchRow());
    if (!m_param) {
        AddDefaultRows(rows);
    } else {
        // A keyword list shows neither carousel nor grid, and a list already narrowed to a type
        // shows no grid.
        if (m_param->keyword.empty()) {
            if (m_param->withTop)
                AddTopAdCarousel(rows);
            if (m_param->type == 0)
                AddTypeBar(rows);
        }
        // The search row is normally the first entry, so a count above 1 means that a carousel or
        // grid stands between it and the cells.
        if (rows->count() > 1)
            addSeparator(rows);
        AddUnitCells(m_loader.get(), rows, 0);
    }
    for (unsigned i = 0; i < rows->count(); ++i) {
        auto* row = static_cast<CLCBase*>(rows->objectAtIndex(i));
        // A row that fails to build is left out, and the others still appear.
        if (row->Build())
            m_listView->AddNode(row);
    }
    m_listView->SortCells(CompareControlOrder);
    m_listView->Reload();
    m_listView->ScrollToBeginning(false);
}

// Opens the institution in place of a list. It sends no request itself, so a record that
// FindCachedTrainingInfo does not find is treated like a deleted one: a message, then the screen
// closes.
void CTrainingHome::showSingleUnit() {
    m_listView->EnableShowNext(false);
    CTrainingInfo* record = CTrainingRecList::FindCachedTrainingInfo(m_param->singleUnitId);
    if (record && !(record->tag & CTrainingInfo::kTagDeleted)) {
        OpenUnit(record, true);
        return;
    }
    ShowMessageAndClose(GetMsgString("@tr_delete_successed"), 0);
}

// Carousel and grid are optional, so their results are ignored; each adds no row when it has
// nothing to show.
void CTrainingHome::AddDefaultRows(CCArray* rows) {
    AddTopAdCarousel(rows);
    AddTypeBar(rows);
    if (rows->count() > 0)
        addSeparator(rows);
    AddUnitCells(m_loader.get(), rows, 0);
}

CLCBase* CTrainingHome::makeSearchRow() {
    CLCNodeContainer* row = CLCNodeContainer::create();
    if (!row)
        return nullptr;
    const float size = 30 * m_scale;
    row->SetLayoutWidth(m_listView->getContentSize().width);
    if (CCSprite* icon = CCSprite::create("ui/teachtool/ico/search1.png")) {
        icon->setColor(kSearchIcon);
        // Scales the icon to the height of the text and avoids a division by zero for a picture
        // without height.
        if (icon->getContentSize().height > 0)
            icon->setScale(size / icon->getContentSize().height);
        row->AddNode(icon, 0, 0, 1, size / 2);
    }
    std::string text = GetRscString("@tr_search");
    if (m_param && !m_param->keyword.empty()) {
        text = std::string(GetRscString("@rsc_search")) + ": ";
        // Only the start of the keyword is shown, limited by kKeywordChars, so that a long one
        // does not fill the row.
        AppendUtf8Prefix(&text, m_param->keyword.c_str(), kKeywordChars);
    }
    row->AddLabel(text.c_str(), kText, 0, 0, size);
    row->borderGap = row->lrBorderGap = row->tbBorderGap = 20 * m_scale;
    row->SetRoundBackground(1, kRowGround);
    row->event.SetHandler(this, event_selector(CTrainingHome::OnSearchRowEvent), nullptr);
    row->contentTouchable = true;
    return row;
}

bool CTrainingHome::OnSearchRowEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventItemTouch)
        return false;
    OpenSearch();
    return true;
}

bool CTrainingHome::AddTopAdCarousel(CCArray* rows) {
    CCRetainedList<CTrainingInfo>& top = m_loader->topList;
    if (top.empty())
        return false;
    CLCImageList* carousel = CLCImageList::create();
    if (!carousel)
        return false;
    carousel->SetLayoutWidth(m_listView->getContentSize().width);
    carousel->borderGap = carousel->lrBorderGap = carousel->tbBorderGap = carousel->gap = 0;
    carousel->allowNoGap = true;
    // Each picture carries its record's pointer as user data, which OnTopAdEvent later compares
    // with topList. Records without a poster are passed over.
    for (CTrainingInfo* record : top)
        if (!record->poster.empty())
            carousel->AddImage(record->poster.c_str(), record->posterWidth, record->posterHeight, nullptr, record);
    // When no record has a poster, no row is added, so the list gets no empty carousel.
    if (carousel->GetImageCount() == 0)
        return false;
    carousel->showMode = CLCImageList::kSlideshow;
    carousel->holdDuration = kSlideSeconds;
    carousel->event.SetHandler(this, event_selector(CTrainingHome::OnTopAdEvent), nullptr);
    addRow(rows, carousel);
    return true;
}

// The stored pointer is only compared, not followed, so a picture whose record is no longer in
// topList opens nothing.
bool CTrainingHome::OnTopAdEvent(int id, void*, void* p2, void*) {
    if (id != CLCBase::kEventImageTouch)
        return false;
    auto* node = static_cast<CCNode*>(p2);
    auto* cell = node ? dynamic_cast<CImageCellInfo*>(node->getUserObject()) : nullptr;
    // The picture names its institution by the record the carousel was given; it is still held there.
    for (CTrainingInfo* record : m_loader->topList)
        if (cell && cell->userData == record)
            OpenUnit(record, false);
    return true;
}

bool CTrainingHome::AddTypeBar(CCArray* rows) {
    const int count = static_cast<int>(m_types.size());
    if (count == 0)
        return false;
    const float width = m_listView->getContentSize().width;
    const int columns = TypeGridColumns(count);
    // Fewer types than two rows would leave the icons no room; the gaps are those of two full rows then.
    const float gap = width / static_cast<float>(std::max(count, 2 * columns)) / 1.2f;
    // The side is what columns + 2 gaps leave of the width. At width 720, 10 types give 5 columns,
    // a gap of 720 / 10 / 1.2 = 60 and a side of (720 - 7 * 60) / 5 = 60. With 30 types there are
    // 6 columns, the gap shrinks to 20 and the side grows to about 93.
    const float side = (width - static_cast<float>(columns + 2) * gap) / static_cast<float>(columns);
    const float textSize = 30 * m_scale;
    // With 4 to 7 columns the gaps take at most 62.5 percent of the width, so this stops the grid
    // only when the list has no width yet.
    if (side <= 0)
        return false;
    CLCMultiNodeButton* grid = CLCMultiNodeButton::create();
    if (!grid)
        return false;
    grid->SetLayoutWidth(width);
    grid->wrapped = true;
    grid->gap = gap / 1.5f;
    grid->itemSpacing = 0.6f * gap;
    grid->rowGap = gap - 0.1f;
    // The extra 1.25 text heights below the icon make room for the name.
    const CCSize cellSize(side, side + 1.25f * textSize);
    for (CMoocType* type : m_types) {
        // A type without a picture is merely skipped, while an icon that fails to initialise below
        // gives up the whole grid.
        if (type->img.empty())
            continue;
        CDownloadImageNode* icon = CDownloadImageNode::create();
        if (!icon || !icon->InitWithColour(CCSize(side, side), type->img.c_str(), type->w, type->h, kPlaceholder))
            return false;
        icon->StartTask();
        CCLayer* cell = CCLayer::create();
        cell->setContentSize(cellSize);
        // With this flag off, the position refers to the anchor point, so the icon hangs by its
        // top centre from the cell's upper edge.
        icon->ignoreAnchorPointForPosition(false);
        icon->setAnchorPoint(ccp(0.5f, 1));
        icon->setPosition(ccp(side / 2, cellSize.height));
        cell->addChild(icon);
        CVQLabelTTF* name = CVQLabelTTF::create(type->name.c_str(), CLCBase::kControlFont, textSize, CCSize(0, 0),
                                                kCCTextAlignmentCenter, kCCVerticalTextAlignmentBottom, false,
                                                false, 0);
        if (name) {
            name->setColor(kText);
            name->setAnchorPoint(ccp(0.5f, 0));
            name->setPosition(ccp(side / 2, 0));
            cell->addChild(name);
        }
        // The node carries the type's value rather than its position, so skipped types do not
        // shift what a tap selects.
        grid->AddNode(cell, type->type);
    }
    if (grid->GetItemCount() == 0)
        return false;
    grid->event.SetHandler(this, event_selector(CTrainingHome::OnTypeBarEvent), grid);
    addRow(rows, grid);
    return true;
}

// The grid is its own handler's user data and is asked here for the tapped type.
bool CTrainingHome::OnTypeBarEvent(int id, void*, void*, void* userData) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    const int type = static_cast<CLCMultiNodeButton*>(userData)->GetSelectedValue();
    CTrainingListParam param = m_param ? *m_param : CTrainingListParam();
    // The root home has no parameter to copy, so its sub-lists are set to public entries; a
    // sub-list passes its own tag on.
    if (!m_param)
        param.tag = CTrainingInfo::kTagPublic;
    param.type = type;
    param.filterable = true;
    OpenSubList(param);
    return true;
}

void CTrainingHome::AddSortSwitch(CCArray* rows) {
    // AddUnitCells calls this for each page, but a list gets one switch, above its first cells.
    if (m_sortSwitch)
        return;
    CLCSwitchs* sorts = CLCSwitchs::create();
    if (!sorts || !sorts->InitSwitchs(true, m_listView->getContentSize().width))
        return;
    struct Item {
        const char* label;
        int value;
    };
    std::vector<Item> items = {{"@tr_sm_auto", 0}, {"@tr_sm_score", 2}, {"@tr_sm_dist", 1}};
    // Sorting by update time is offered only to holders of the training power.
    if (HasPowerSomewhere())
        items.push_back({"@tr_sm_update", kSortUpdateTime});
    // Selecting the item that equals m_sortMode keeps the user's choice when the list is rebuilt.
    for (const Item& item : items)
        sorts->AddItem(item.label, item.value == m_sortMode, item.value);
    sorts->SetTextColor(kText);
    sorts->fontSize = m_textSize;
    sorts->event.SetHandler(this, event_selector(CTrainingHome::OnSortChanged), nullptr);
    m_sortSwitch = sorts;
    addRow(rows, sorts);
}

bool CTrainingHome::OnSortChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged || !m_sortSwitch)
        return false;
    const int index = m_sortSwitch->GetSelectedIndex();
    // Without a selection the first item counts, which is value 0.
    const int value = m_sortSwitch->GetItemValue(index >= 0 ? index : 0);
    if (value != m_sortMode) {
        // The mode must be stored before Reload, because the new list takes its order and its
        // selected item from it. Picking the current mode again loads nothing.
        m_sortMode = value;
        Reload();
    }
    return true;
}

// Adds the records from index first to the end of mainList. With 20 cells shown and 35 records
// loaded, first = 20 adds records 20 to 34; a first at or past the end adds no cells.
bool CTrainingHome::AddUnitCells(CTrainingRecList* loader, CCArray* rows, size_t first) {
    AddSortSwitch(rows);
    const float width = m_listView->getContentSize().width;
    for (size_t i = first; i < loader->mainList.size(); ++i) {
        CTrainingRec* cell = CTrainingRec::create();
        // A record whose cell cannot be made is dropped together with its spacer, so no double gap
        // appears.
        if (!cell || !cell->SetInfo(width, loader->mainList[i]))
            continue;
        cell->event.SetHandler(this, event_selector(CTrainingHome::OnUnitCellEvent), nullptr);
        addRow(rows, cell);
        CLCEmpty* spacer = CLCEmpty::CreateSeparator(20 * m_scale, kSpacer);
        if (spacer) {
            spacer->SetLayoutWidth(width);
            spacer->spacerOpacity = 255;
        }
        addRow(rows, spacer);
    }
    return true;
}

// The touched cell arrives in p1 and supplies the record. Passing false opens the institution
// without replacing this screen.
bool CTrainingHome::OnUnitCellEvent(int id, void* p1, void*, void*) {
    if (id != CLCBase::kEventItemTouch)
        return false;
    OpenUnit(static_cast<CTrainingRec*>(p1)->GetInfo(), false);
    return true;
}
