/*
 * Lets the user pick a province, city and county, one list at a time, with a trail of crumbs to go
 * back by. The three chosen ids and m_nLevel are the state; showLevel derives the list and the
 * crumb colours from them. A tap on a row goes through onAreaTouch to the choose method of the
 * level, which stores the id, clears the lower ones and moves on. Call setAreaSlot before the page
 * is entered, because onEnter reads the starting area and chooseCounty writes the answer to the
 * slot.
 */
#include "features/mysetup/area/vqMySetupSelectAreaScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;
constexpr const char* kCrumbLabel = "Label_6";
constexpr const char* kCrumbMarker = "Panel_11";
constexpr const char* kRowLabel = "Label_54";
constexpr const char* kRowMark = "Image_23";
constexpr ccColor3B kBlack = {0, 0, 0};
// Cities ending in 99 and counties ending in 93 are the tree's catch-all entries, not places to live.
constexpr int kHiddenCityEnding = 99;
constexpr int kHiddenCountyEnding = 93;

CAreaInfo* nation() {
    return GetSessionDataServices().GetArea(0);
}

CLCText* labelOf(CLCBase* node, const char* name) {
    return FindChildAs<CLCText>(node, name);
}

}  // namespace

vqMySetupSelectAreaScene* vqMySetupSelectAreaScene::create() {
    auto* page = new vqMySetupSelectAreaScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

vqMySetupSelectAreaScene::~vqMySetupSelectAreaScene() {
    // The row and crumb templates are held by this page and released here; the macro accepts null,
    // as after an init that failed early.
    CC_SAFE_RELEASE(m_pRow);
    CC_SAFE_RELEASE(m_pCrumb);
}

bool vqMySetupSelectAreaScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_22"))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_22");
    if (!list || !list->listView)
        return false;
    m_pList = list->listView;
    m_pRow = CLCBase::TakeTemplate(list, "Panel_53");
    CLCBase* crumb = root->FindByName("Panel_58");
    m_pCrumbs = crumb ? dynamic_cast<CLCBase*>(crumb->getParent()) : nullptr;
    m_pCrumb = CLCBase::TakeTemplate(m_pCrumbs, "Panel_58");
    // The templates' labels and marks are checked once here, which is why the code that works on
    // their clones uses them without null checks.
    if (!m_pRow || !m_pCrumb || !labelOf(m_pRow, kRowLabel) || !m_pRow->FindByName(kRowMark) ||
        !labelOf(m_pCrumb, kCrumbLabel) || !m_pCrumb->FindByName(kCrumbMarker))
        return false;
    // The highlight colour comes from the layout's crumb, so it has to be read before a style
    // changes the text colour.
    m_highlight = labelOf(m_pCrumb, kCrumbLabel)->textColor;
    m_pList->RemoveAllCells();
    return true;
}

// Takes the starting area from the slot, or the root of the tree when the slot is empty. The
// address is kept and written when a county is chosen, so the caller's variable must live as long
// as the page.
bool vqMySetupSelectAreaScene::setAreaSlot(CAreaInfo** slot) {
    CAreaInfo* start = slot ? *slot : nullptr;
    if (!start && GetSessionDataServices().LoadAreaList(false))
        start = nation();
    if (!slot || !start) {
        GetDialogServices().ShowMsgBox("@msg_mysetup_get_arealist_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                       nullptr, nullptr);
        return false;
    }
    m_pSlot = slot;
    m_pCurrent = start;
    // Ids below the starting area's own level are 0, meaning not chosen. A start at level 2 sets
    // province and city and leaves the county 0; the root leaves all three 0.
    m_nProvince = start->m_nLevel != 0 ? start->m_nProvinceId : 0;
    m_nCity = start->m_nLevel >= 2 ? start->m_nCityId : 0;
    m_nCounty = start->m_nLevel >= 3 ? start->m_nId : 0;
    return true;
}

void vqMySetupSelectAreaScene::onEnter() {
    // The lists are filled on the first entry alone, so coming back to the page keeps what the
    // user had open.
    if (IsFirstEnter()) {
        m_nLevel = 1;
        if (m_pCurrent && m_pCurrent->m_nLevel > 0 && m_nProvince > 0)
            showCurrentPath();
        else
            showLevel();
    }
    CEasyScene::onEnter();
}

// Looks up the area chosen at a level from 1 to 3; level 1 reads index 0. An id of 0 or less gives
// null, as does a tree that is not there.
CAreaInfo* vqMySetupSelectAreaScene::chosen(int level) const {
    CAreaInfo* root = nation();
    const int ids[] = {m_nProvince, m_nCity, m_nCounty};
    const int id = ids[level - 1];
    return root && id > 0 ? root->FindById(id) : nullptr;
}

// Shows the names of the whole path in the crumbs but opens the list of provinces, so the first
// crumb is the highlighted one. It relies on m_nLevel being 1, since fillList uses that to pick
// the marked id.
void vqMySetupSelectAreaScene::showCurrentPath() {
    CAreaInfo* province = chosen(1);
    CAreaInfo* city = chosen(2);
    CAreaInfo* county = chosen(3);
    if (province)
        setCrumb(1, CrumbStyle::Current, province->m_strName.c_str());
    if (city)
        setCrumb(2, CrumbStyle::Normal, city->m_strName.c_str());
    if (county)
        setCrumb(3, CrumbStyle::Normal, county->m_strName.c_str());
    fillList(nation());
}

CAreaInfo* vqMySetupSelectAreaScene::parentOfLevel(int level) const {
    CAreaInfo* root = nation();
    if (level == 1)
        return root;
    // A county's parent is the chosen city. Without a city, level 3 falls back to the province,
    // just as level 2 uses it; a negative province id leads to the root.
    CAreaInfo* parent = level == 3 ? chosen(2) : nullptr;
    if (!parent)
        parent = m_nProvince < 0 ? root : chosen(1);
    return parent;
}

void vqMySetupSelectAreaScene::showLevel() {
    CAreaInfo* parent = parentOfLevel(m_nLevel);
    if (!parent)
        return;
    // An existing crumb keeps its text, as null is passed for it, and the crumbs just change
    // style. A crumb that is not there yet is made as a placeholder, provided there is something
    // to choose.
    if (m_crumbs[m_nLevel - 1]) {
        for (int level = 1; level <= 3; ++level)
            if (m_crumbs[level - 1])
                setCrumb(level, level == m_nLevel ? CrumbStyle::Current : CrumbStyle::Normal, nullptr);
    } else if (!parent->Children().empty()) {
        setCrumbPlaceholder(m_nLevel);
    }
    fillList(parent);
}

CLCBase* vqMySetupSelectAreaScene::crumb(int level) {
    // A reference into the array, so that the clone assigned below is remembered and the next call
    // returns it.
    CLCBase*& made = m_crumbs[level - 1];
    if (made)
        return made;
    made = CLCBase::Clone(m_pCrumb);
    if (!made)
        return nullptr;
    float x = 0;
    // A new crumb starts where the nearest earlier one ends. With crumb 1 at 0 and 120 wide, crumb
    // 2 starts at 120; if that is 90 wide, crumb 3 starts at 210.
    for (int before = level - 1; before >= 1 && x == 0; --before)
        if (CLCBase* previous = m_crumbs[before - 1])
            x = previous->getPositionX() + previous->getContentSize().width;
    made->setPosition(x, m_pCrumb->getPositionY());
    made->setVisible(true);
    // The tag carries the level to onCrumbTouch, which has just the node to go by.
    made->setTag(level);
    made->AddTouchNode(made, this, touchnode_selector(vqMySetupSelectAreaScene::onCrumbTouch), false);
    m_pCrumbs->addChild(made);
    return made;
}

// A new text sets the crumb's width to its text between two margins of the label's offset.
void vqMySetupSelectAreaScene::setCrumb(int level, CrumbStyle style, const char* text) {
    CLCBase* node = crumb(level);
    if (!node)
        return;
    CLCText* label = labelOf(node, kCrumbLabel);
    CLCBase* marker = node->FindByName(kCrumbMarker);
    // Current and placeholder crumbs look alike: highlighted text and a visible marker.
    label->SetTextColor(style == CrumbStyle::Normal ? kBlack : m_highlight);
    marker->setVisible(style != CrumbStyle::Normal);
    if (!text)
        return;
    label->SetText(text);
    // A label offset of 15 and a text 90 wide give 120. The label must have its new text before it
    // is measured.
    const float width = 2 * label->getPositionX() + label->getContentSize().width;
    marker->setContentSize(CCSize(width, marker->getContentSize().height));
    node->setContentSize(CCSize(width, node->getContentSize().height));
}

void vqMySetupSelectAreaScene::setCrumbPlaceholder(int level) {
    setCrumb(level, CrumbStyle::Placeholder, GetRscString("@mysetup_select_btn", ""));
}

void vqMySetupSelectAreaScene::removeCrumb(int level) {
    if (CLCBase*& node = m_crumbs[level - 1]) {
        node->removeFromParent();
        // The array slot is cleared as well, so the next crumb() call clones a new one instead of
        // using a removed node.
        node = nullptr;
    }
}

void vqMySetupSelectAreaScene::fillList(CAreaInfo* parent) {
    m_pList->RemoveAllCells();
    const int ids[] = {m_nProvince, m_nCity, m_nCounty};
    const int selected = ids[m_nLevel - 1];
    const std::vector<CAreaInfo*>& children = parent->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        CAreaInfo* child = children[i];
        // The last two digits decide, and by level: an id ending in 99 is hidden among cities but
        // would be shown among counties.
        if ((m_nLevel == 2 && child->m_nId % 100 == kHiddenCityEnding) ||
            (m_nLevel == 3 && child->m_nId % 100 == kHiddenCountyEnding))
            continue;
        CLCBase* row = CLCBase::Clone(m_pRow);
        if (!row)
            continue;
        labelOf(row, kRowLabel)->SetText(child->m_strName.c_str());
        // The text is set before this call, because the mark is placed by the label's width.
        markRow(row, child->m_nId == selected);
        // The area's id travels in the tag; onAreaTouch uses it to find the area again.
        row->setTag(child->m_nId);
        row->setVisible(true);
        row->AddTouchNode(row, this, touchnode_selector(vqMySetupSelectAreaScene::onAreaTouch), false);
        m_pList->AddNode(row);
    }
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

void vqMySetupSelectAreaScene::markRow(CLCBase* row, bool isChosen) {
    CLCText* label = labelOf(row, kRowLabel);
    label->SetTextColor(isChosen ? m_highlight : kBlack);
    CLCBase* mark = row->FindByName(kRowMark);
    mark->setVisible(isChosen);
    // With the label at 30 and a text 100 wide, the mark stands at 150.
    if (isChosen)
        mark->setPositionX(label->getPositionX() + label->getContentSize().width + 20);
}

void vqMySetupSelectAreaScene::onCrumbTouch(CCNode* node, int phase) {
    // A tap on the crumb of the open level does nothing, so the list keeps its scroll position.
    if (phase != kTouchEnded || !node || node->getTag() == m_nLevel)
        return;
    m_nLevel = node->getTag();
    showLevel();
}

void vqMySetupSelectAreaScene::onAreaTouch(CCNode* node, int phase) {
    CAreaInfo* parent = parentOfLevel(m_nLevel);
    CAreaInfo* area = node && parent ? parent->FindById(node->getTag()) : nullptr;
    // The area found must be a direct child of the list's parent, because the choose methods file
    // its id under the current level.
    if (phase != kTouchEnded || !area || area->Parent() != parent)
        return;
    if (m_nLevel == 1)
        chooseProvince(area);
    else if (m_nLevel == 2)
        chooseCity(area);
    else
        chooseCounty(static_cast<CLCBase*>(node), area);
}

void vqMySetupSelectAreaScene::chooseProvince(CAreaInfo* area) {
    // Tapping the chosen province again changes nothing, so the city and county under it are kept.
    if (area->m_nId == m_nProvince)
        return;
    m_nProvince = area->m_nId;
    if (m_crumbs[0])
        setCrumb(1, CrumbStyle::Current, area->m_strName.c_str());
    removeCrumb(3);
    if (area->Children().empty())
        return;
    // The placeholder replaces the name of a city from the former province. The level and the
    // cleared ids must be set before showLevel, which reads them to pick the parent and the marked
    // row.
    setCrumbPlaceholder(2);
    m_nLevel = 2;
    m_nCity = 0;
    m_nCounty = 0;
    showLevel();
}

void vqMySetupSelectAreaScene::chooseCity(CAreaInfo* area) {
    if (area->m_nId == m_nCity)
        return;
    m_nCity = area->m_nId;
    setCrumb(2, CrumbStyle::Current, area->m_strName.c_str());
    // A city without counties stays selected at this level, and the page remains open.
    if (area->Children().empty())
        return;
    setCrumbPlaceholder(3);
    m_nLevel = 3;
    // The old county belonged to another city, so no row may be marked when the new list is
    // filled.
    m_nCounty = 0;
    showLevel();
}

// The county is the caller's answer: it goes into the slot and the picker closes.
void vqMySetupSelectAreaScene::chooseCounty(CLCBase* row, CAreaInfo* area) {
    if (area->m_nId == m_nCounty)
        return;
    if (m_crumbs[2])
        setCrumb(3, CrumbStyle::Current, area->m_strName.c_str());
    m_nCounty = area->m_nId;
    // All marks are cleared first, the tapped row's included, so that exactly one is left after
    // the next step.
    for (int i = 0; i < m_pList->GetCellCount(); ++i)
        if (auto* other = dynamic_cast<CLCBase*>(m_pList->GetNodeAt(i)))
            markRow(other, false);
    markRow(row, true);
    if (m_nCounty <= 0)
        return;
    m_pCurrent = area;
    // The slot receives a pointer to the area in the shared tree, not a copy, and is written
    // before the page is popped.
    if (m_pSlot)
        *m_pSlot = area;
    CCDirector::sharedDirector()->popScene();
}
