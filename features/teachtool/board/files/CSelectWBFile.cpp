/*
 * Shows a scrolling list of files under one title row per month and reports what the user does
 * with them. InitPicker has to run first: it retains the entries, creates the list, and then calls
 * Group and BuildRows, which RemoveEntry repeats after taking an entry out. The groups hold plain
 * pointers to entries that m_entries keeps alive. Row taps and cell actions both leave through
 * Fire together with the entry concerned.
 */
#include "features/teachtool/board/files/CSelectWBFile.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "features/teachtool/board/files/CSelectWBFileCell.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr const char* kBackground = "images/btn/round.png";
constexpr const char* kTitlePicture = "ui/teachtool/new/wbfile/title.png";
constexpr const char* kEmptyPicture = "ui/teachtool/new/wbfile/empty.png";
constexpr const char* kTitleFont = "微软雅黑";
constexpr int kTitleWeight = 700;
constexpr int kListZOrder = 100;

cocos2d::CCPoint DesignScales() {
    return GetScreenStateServices().GetDesignScales();
}

// Year and month of the local time, as one number.
int MonthOf(int64_t time) {
    const time_t seconds = static_cast<time_t>(time);
    tm fields{};
    // Times that cannot be converted share the number 0 and so end up in one group.
    if (!localtime_r(&seconds, &fields))
        return 0;
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 is 124 and 2 and becomes 202403.
    // The year is part of the number, which keeps the same month of different years apart.
    return (fields.tm_year + 1900) * 100 + fields.tm_mon + 1;
}

cocos2d::CCSize ScreenSize() {
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    const cocos2d::CCSize size = view ? view->getFrameSize() : cocos2d::CCSize();
    return size.width > 0 && size.height > 0 ? size : cocos2d::CCSize(1920, 1080);
}

// Falls back to the screen size, which has its own fixed fallback, so both sides are above zero.
// InitPicker divides by the width.
cocos2d::CCSize WorkAreaSize() {
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    const cocos2d::CCSize size = view ? view->getWorkAreaSize() : cocos2d::CCSize();
    return size.width > 0 && size.height > 0 ? size : ScreenSize();
}

}  // namespace

CSelectWBFile* CSelectWBFile::create() {
    auto* picker = new CSelectWBFile();
    if (!picker->init()) {
        delete picker;
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

CSelectWBFile::~CSelectWBFile() {
    // The list is still a child at this point and is let go only after this body, so its handler
    // pointing to the picker is cleared first.
    if (m_pList)
        m_pList->ClearHandler();
    ReleaseEntries();
}

void CSelectWBFile::ReleaseEntries() {
    for (CNDFileInfo* entry : m_entries)
        entry->release();
    m_entries.clear();
    // The groups point to the entries just released, so they must not outlast them.
    m_groups.clear();
}

bool CSelectWBFile::InitPicker(const std::vector<CNDFileInfo*>& entries, const cocos2d::CCSize& size) {
    ReleaseEntries();
    for (CNDFileInfo* entry : entries) {
        if (!entry)
            continue;
        // One reference per stored entry, given back by ReleaseEntries or RemoveEntry. Null
        // entries are dropped, so later code does not test for them.
        entry->retain();
        m_entries.push_back(entry);
    }
    m_size = size;
    setContentSize(size);
    if (cocos2d::extension::CCScale9Sprite* background =
            cocos2d::extension::CCScale9Sprite::create(kBackground)) {
        background->setAnchorPoint(cocos2d::CCPoint(0, 0));
        background->setPreferredSize(size);
        addChild(background, -1);
    }
    // Horizontal measures scale with the picker: a width of 957 makes the unit 1 and the cells 214
    // wide.
    m_fUnit = (size.width - 1) / 956;
    const cocos2d::CCSize work = WorkAreaSize();
    const float vertical = DesignScales().y;
    const float width = 214 * m_fUnit;
    // The first part of the height repeats the work area's proportions, about 120 for a width of
    // 214 at 16:9. A font size and a scaled margin of 20 are added below that.
    m_cellSize = cocos2d::CCSize(
        width, width * work.height / work.width + static_cast<float>(StdFontSize(30)) + 20 * vertical);
    m_pList = CListView::create();
    // The view is shorter than the picker by two margins and is placed one margin up, which leaves
    // equal strips above and below.
    if (!m_pList || !m_pList->InitWithViewSize(cocos2d::CCSize(size.width, size.height - 2 * 20 * vertical),
                                               CListView::kDirectionVertical, -1))
        return false;
    m_pList->setPosition(cocos2d::CCPoint(0, 20 * vertical));
    m_pList->setTouchPriority(kListPriority);
    m_pList->SetHandler(this, event_selector(CSelectWBFile::OnListEvent), nullptr);
    addChild(m_pList, kListZOrder);
    // Group comes first because BuildRows reads only m_groups, and both follow the creation of the
    // list because BuildRows uses it without a test.
    Group();
    BuildRows();
    return true;
}

void CSelectWBFile::Group() {
    m_groups.clear();
    std::vector<int> months;
    for (CNDFileInfo* entry : m_entries) {
        const int month = MonthOf(entry->inTime);
        // months and m_groups run in parallel, so an index in one fits the other. Nothing is
        // sorted: entries from March, February and March give a March group of two followed by a
        // February group, in the order they came.
        auto found = std::find(months.begin(), months.end(), month);
        if (found == months.end()) {
            months.push_back(month);
            m_groups.emplace_back();
            m_groups.back().push_back(entry);
        } else {
            m_groups[static_cast<size_t>(found - months.begin())].push_back(entry);
        }
    }
}

void CSelectWBFile::BuildRows() {
    m_pList->RemoveAllCells();
    // The picture for an empty list is removed before every rebuild, so it neither stacks up nor
    // stays behind once there are entries.
    if (m_pEmpty) {
        m_pEmpty->removeFromParent();
        m_pEmpty = nullptr;
    }
    for (const std::vector<CNDFileInfo*>& group : m_groups) {
        // Group creates a group together with its first entry, so front() is valid here.
        if (cocos2d::CCNode* title = MakeTitleRow(group.front()))
            m_pList->AddNode(title);
        // A group of six with four columns gives rows starting at 0 and 4, the second with two
        // cells.
        for (size_t start = 0; start < group.size(); start += kColumns) {
            if (cocos2d::CCNode* row = MakeCellRow(group, start))
                m_pList->AddNode(row);
        }
    }
    m_pList->Reload();
    if (!m_groups.empty())
        return;
    if (cocos2d::CCSprite* empty = cocos2d::CCSprite::create(kEmptyPicture)) {
        empty->setScale(1.5f * DesignScales().x);
        empty->setPosition(cocos2d::CCPoint(m_size.width / 2, m_size.height / 2));
        empty->setTag(kEmptyTag);
        addChild(empty, kListZOrder + 1);
        m_pEmpty = empty;
    }
}

cocos2d::CCNode* CSelectWBFile::MakeTitleRow(CNDFileInfo* first) {
    cocos2d::CCSprite* title = cocos2d::CCSprite::create(kTitlePicture);
    // The width is a divisor below, so a picture without one yields no title row, and the cells
    // follow without a heading.
    if (!title || title->getContentSize().width <= 0)
        return nullptr;
    // The title scales with the screen and not with the picker: 230 wide on a 1920 screen, 115 on
    // a 960 one.
    const float width = ScreenSize().width / 1920 * 230;
    title->setScale(width / title->getContentSize().width);
    // The content size ignores the node's scale, so the visible height has to be multiplied out
    // for the row and the text.
    const cocos2d::CCSize shown(width, title->getContentSize().height * title->getScale());
    cocos2d::CCNode* row = cocos2d::CCNode::create();
    row->setContentSize(cocos2d::CCSize(m_size.width, shown.height));
    row->setTag(kTitleTag);
    title->setAnchorPoint(cocos2d::CCPoint(0, 0));
    title->setPosition(cocos2d::CCPoint(20 * m_fUnit, 0));
    row->addChild(title);
    char text[kVqDateTextSize] = {};
    vq_format_date(text, first->inTime, 1 | 2);
    cocos2d::CCLabelTTF* label =
        cocos2d::CCLabelTTF::create(text, kTitleFont, 0.6f * shown.height, false, false, kTitleWeight);
    if (label) {
        label->setColor(cocos2d::ccColor3B{255, 255, 255});
        label->setAnchorPoint(cocos2d::CCPoint(0, 0.5f));
        label->setPosition(cocos2d::CCPoint(20 * m_fUnit + width / 4, shown.height / 2));
        // The label is added to the row and not to the picture, so the picture's scale does not
        // change the text size.
        row->addChild(label);
    }
    return row;
}

cocos2d::CCNode* CSelectWBFile::MakeCellRow(const std::vector<CNDFileInfo*>& group, size_t start) {
    std::vector<CSelectWBFileCell*> cells;
    for (size_t i = start; i < group.size() && i < start + kColumns; ++i) {
        // A cell that cannot be created is left out, and the ones after it move up a place, since
        // positions follow the index in cells.
        if (CSelectWBFileCell* cell = CSelectWBFileCell::create(group[i], m_cellSize))
            cells.push_back(cell);
    }
    if (cells.empty())
        return nullptr;
    // Equal gaps between the four places of a row and at both ends; a short row keeps the places.
    const float gap = (m_size.width - kColumns * m_cellSize.width) / (kColumns + 1);
    const float rowGap = 20 * DesignScales().y;
    cocos2d::CCNode* row = cocos2d::CCNode::create();
    row->setContentSize(cocos2d::CCSize(m_size.width, m_cellSize.height + rowGap));
    row->setTag(kCellTag);
    // In a picker 957 wide with four cells of 214, the gap is (957 - 856) / 5 = 20.2, so the cells
    // start at 20.2, 254.4, 488.6 and 722.8. Half of the row gap goes below them and half above.
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setPosition(
            cocos2d::CCPoint(gap + static_cast<float>(i) * (m_cellSize.width + gap), rowGap / 2));
        cells[i]->SetHandler(this, event_selector(CSelectWBFile::OnCellEvent), nullptr);
        row->addChild(cells[i]);
    }
    return row;
}

// Turns a tap on a row into an open event for the cell under the point. The list passes the row in
// p1 and the point in p2.
bool CSelectWBFile::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id != CListView::kRowTapped || !p1 || !p2)
        return false;
    auto* row = static_cast<cocos2d::CCNode*>(p1);
    const cocos2d::CCPoint at = *static_cast<cocos2d::CCPoint*>(p2);
    cocos2d::CCArray* children = row->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* cell =
            dynamic_cast<CSelectWBFileCell*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(i)));
        // The picture and label of a title row are not file cells, so a tap there runs through the
        // loop and returns false.
        if (!cell)
            continue;
        const cocos2d::CCPoint local = cell->convertToNodeSpace(at);
        const cocos2d::CCSize size = cell->getContentSize();
        // The lower edges belong to the cell and the upper ones do not, so a point on a shared
        // border would hit one cell only.
        if (local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height)
            return Fire(kEventOpen, cell->GetEntry(), this);
    }
    return false;
}

bool CSelectWBFile::OnCellEvent(int id, void* entry, void*, void*) {
    // Only these three actions are passed on from a cell. Opening is reported by OnListEvent
    // instead.
    if (id != kEventDelete && id != kEventDownload && id != kEventAppend)
        return false;
    return Fire(id, entry, this);
}

bool CSelectWBFile::RemoveEntry(CNDFileInfo* entry) {
    // Entries are compared by address, and one that is not in the list changes nothing.
    auto found = std::find(m_entries.begin(), m_entries.end(), entry);
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    Group();
    BuildRows();
    // Released last, after the groups and rows have been rebuilt without the entry, because this
    // may be the reference that keeps it alive.
    entry->release();
    return true;
}
