/*
 * Lists whose works of a campaign the viewer may open: the viewer's own and those of children,
 * classes, the school and a managed area. The first onEnter makes the list and fill collects the
 * entries from the session data, with addEntry making a row and an ItemData for each. The ItemData
 * travels as the row's user data to OnEntryClicked, which turns its kind and id into a filter on
 * the works-list screen.
 */
#include "features/newcampaign/content/vqCampcntSelfView.h"

#include "app/public/AreaName.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/works/vqCapWorkListScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kClassMemberForm = 302;
constexpr int kChildRelation = CFriendUserInfo::kRelModeClass;
// One format for two uses: the managed area's name is put into it in fill, and nicknames in
// addEntry.
constexpr const char* kSpecial = "@campaign_works_special";

// The default picture is the one for the viewer's own works, the kind without a case here.
const char* IconOf(int kind) {
    switch (kind) {
        case vqCampcntSelfView::kArea:
            return "ui/NewCampaign/p0.png";
        case vqCampcntSelfView::kClass:
            return "ui/NewCampaign/p6.png";
        case vqCampcntSelfView::kSchool:
            return "ui/NewCampaign/p4.png";
        case vqCampcntSelfView::kChild:
            return "ui/NewCampaign/p8.png";
        default:
            return "ui/NewCampaign/p2.png";
    }
}

}  // namespace

vqCampcntSelfView* vqCampcntSelfView::create(vqCampaignContentScene* scene) {
    auto* view = new vqCampcntSelfView(scene);
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool vqCampcntSelfView::init() {
    // Comes before anything that can fail, because the destructor releases the templates even when
    // create deletes a view whose init returned false.
    vqCampaignMgr::getInstance()->retainTemplates();
    if (!CCLayer::init())
        return false;
    m_pCampaign = m_pScene ? m_pScene->campaign() : nullptr;
    return m_pCampaign != nullptr;
}

// Gives back the reference that each entry has had since it was made in addEntry.
vqCampcntSelfView::~vqCampcntSelfView() {
    for (ItemData* entry : m_entries)
        entry->release();
    vqCampaignMgr::getInstance()->releaseTemplates();
}

void vqCampcntSelfView::onEnter() {
    CCLayer::onEnter();
    if (m_pList)
        return;
    m_pList = CLCListView::create();
    if (!m_pList || !m_pList->InitList(1, 1, "", CCPointZero, getContentSize())) {
        // Reset so that the next entry to the tab tries again, and so that the pointer is set only
        // for a list that is in use.
        m_pList = nullptr;
        return;
    }
    addChild(m_pList);
    fill();
    m_pList->Relayout(0);
}

// The order of the calls is the order of the rows, and repeated ids are left to addEntry to sort
// out.
void vqCampcntSelfView::fill() {
    vqSessionDataServices& data = GetSessionDataServices();
    addEntry(kSelf, CampaignViewerId(), "@campaign_works_self", false);
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (child && child->m_nRelMode == kChildRelation)
            addEntry(kChild, child->m_nUserId, nullptr, false);
    }
    // The two forms lead to the same kind of entry: one is the class itself, the other names its
    // class as parent. A class zone 500 and a member zone with parent 500 therefore end up as one
    // row.
    for (CGroupInfo* zone : data.GetZoneList()) {
        if (zone && zone->m_nModeForm == kClassForm)
            addEntry(kClass, zone->m_nZoneId, nullptr, true);
        else if (zone && zone->m_nModeForm == kClassMemberForm)
            addEntry(kClass, zone->m_nParentZoneId, nullptr, true);
    }
    // An id of 0 means there is no school, and no row is added.
    if (const int school = data.GetSchoolZoneId(); school != 0)
        addEntry(kSchool, school, nullptr, true);
    const int power = data.GetFirstPowerZone(CampaignData::kAppId, false);
    // A negative zone means no power was found. Zero passes this test and then depends on the area
    // being known.
    if (power >= 0 && data.GetArea(power)) {
        std::string caption;
        FormatRscString(&caption, kSpecial, GetAreaName(power).c_str());
        addEntry(kArea, power, caption.c_str(), false);
    }
}

void vqCampcntSelfView::addEntry(int kind, int id, const char* caption, bool group) {
    for (const ItemData* entry : m_entries) {
        // A repeat needs the same kind and the same id, so class 7 and school 7 both get a row. An
        // id of 0 is not treated as a repeat.
        if (entry->kind == kind && id != 0 && entry->id == id)
            return;
    }
    // The row is made before the ItemData, so a missing prototype leaves neither a row nor an
    // entry.
    const CLCBase* prototype = vqCampaignMgr::getInstance()->prototype(vqCampaignMgr::kClassListItem);
    CLCBase* row = prototype ? CLCBase::Clone(prototype) : nullptr;
    if (!row)
        return;
    // Starts with one reference, which m_entries owns and the destructor releases.
    auto* entry = new ItemData();
    entry->kind = kind;
    entry->id = id;
    m_entries.push_back(entry);
    if (auto* icon = FindChildAs<CLCImage>(row, "Image_108"))
        icon->SetImageFile(IconOf(kind));
    if (auto* label = FindChildAs<CLCText>(row, "Label_109")) {
        if (caption)
            label->SetText(GetRscString(caption));
        else
            label->SetNickName(id, group, GetRscString(kSpecial));
    }
    row->setAnchorPoint(CCPointZero);
    row->setPosition(CCPointZero);
    // The row gets a plain pointer to the entry; it stays valid because m_entries keeps the entry
    // for the view's lifetime.
    row->event.SetHandler(this, event_selector(vqCampcntSelfView::OnEntryClicked), entry);
    m_pList->AddItem(row, -1);
}

bool vqCampcntSelfView::OnEntryClicked(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked)
        return false;
    auto* entry = static_cast<ItemData*>(userData);
    if (!entry)
        return true;
    CCScene* scene = vqCapWorkListScene::scene(CampaignData::kAppId, m_pCampaign->active_id);
    // When no screen can be had from the scene, the tap counts as handled and nothing opens.
    vqCapWorkListScene* screen = vqCapWorkListScene::screenOf(scene);
    if (!screen)
        return true;
    // The filter's arguments are school, class and user, and just one of them is filled: a class
    // entry with id 500 gives (0, 500, 0). Areas have a filter of their own.
    switch (entry->kind) {
        case kArea:
            screen->setAreaFilter(entry->id);
            break;
        case kClass:
            screen->setWorksFilter(0, entry->id, 0);
            break;
        case kSchool:
            screen->setWorksFilter(entry->id, 0, 0);
            break;
        case kChild:
        case kSelf:
            screen->setWorksFilter(0, 0, entry->id);
            break;
        default:
            break;
    }
    // The filter and the record are both set before the push, so the screen has them when it
    // enters.
    screen->setCampaign(m_pCampaign);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
