/*
 * Fills a scrolling list with the campaign lists a user can open, one row per entry, and pushes
 * the list scene of a tapped row. The work happens on the first onEnter, because the list is sized
 * from the layer's content size, which the owner sets after create. FillOwnItems or FillAllItems,
 * picked by ownMode, decides the entries, and both go through AddItem, which drops repeats. An
 * entry is known by its kind and owner id, and the order of the adding calls is the order on
 * screen. The same two values later choose the scene in OnItemClicked.
 */
#include "features/newcampaign/home/vqCampageClassilist.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqCampaignRoot.h"
#include "features/newcampaign/list/vqCamlistScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kTeamForm = 320;
constexpr int kChildRelation = CFriendUserInfo::kRelModeClass;
constexpr const char* kZoneFormat = "@campaign_list_range_special";

// The icon of a list kind; empty for kinds no entry has.
std::string IconOf(int kind) {
    // Indexed by kind: kind 3 gives "ui/NewCampaign/p8.png". Kinds 4 and 12 hold a gap so that the
    // later kinds keep their index, and a new kind must be added at its own position.
    static const char* const kIcons[] = {"p0", "p6", "p4", "p8", "", "p2", "p5", "p9", "p10", "p11", "p12", "p14", "", "p13"};
    if (kind < 0 || kind >= static_cast<int>(sizeof(kIcons) / sizeof(kIcons[0])) || !*kIcons[kind])
        return {};
    return std::string("ui/NewCampaign/") + kIcons[kind] + ".png";
}

}  // namespace

vqCampageClassilist* vqCampageClassilist::create() {
    auto* layer = new vqCampageClassilist();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool vqCampageClassilist::init() {
    // Fails when the row prototype is not there, so the kit's templates have to be loaded before
    // create is called. vqCampaignApp does that in its own init.
    return CCLayer::init() && vqCampaignMgr::getInstance()->prototype(vqCampaignMgr::kClassListItem);
}

vqCampageClassilist::~vqCampageClassilist() {
    // AddItem makes each entry with new, which leaves one reference, and this gives it back.
    for (ItemData* item : m_items)
        item->release();
}

void vqCampageClassilist::onEnter() {
    CCLayer::onEnter();
    if (!m_pList) {
        const CCSize size = getContentSize();
        float height = size.height;
        // The header stays fixed at the top and the list gets the rest. In a layer 800 high, a
        // header of 60 sits at y 740 and the list is 740 high. Without the prototype the list
        // takes the full height.
        if (CLCBase* header = vqCampaignMgr::getInstance()->prototype(vqCampaignMgr::kClassListHeader)) {
            CLCBase* copy = CLCBase::Clone(header);
            copy->setPosition(CCPoint(0, size.height - copy->getContentSize().height));
            addChild(copy);
            height -= copy->getContentSize().height;
        }
        m_pList = CLCListView::create();
        if (!m_pList || !m_pList->InitList(1, 1, "campaign_class_list", CCPointZero, CCSize(size.width, height)))
            return;
        addChild(m_pList);
    }
    // onEnter runs again when a pushed scene is popped; the rows are kept and not added a second
    // time.
    if (m_bFilled)
        return;
    m_bFilled = true;
    if (ownMode)
        FillOwnItems();
    else
        FillAllItems();
    m_pList->Relayout(0);
}

// Appends a row and its entry, or returns null when the kind and owner pair is already listed or
// no row can be made. The fill methods rely on this to offer the same class or school several
// times without checking first.
vqCampageClassilist::ItemData* vqCampageClassilist::AddItem(int kind, int ownerId) {
    for (ItemData* item : m_items) {
        if (item->kind == kind && item->ownerId == ownerId)
            return nullptr;
    }
    CLCBase* prototype = vqCampaignMgr::getInstance()->prototype(vqCampaignMgr::kClassListItem);
    CLCBase* row = prototype ? CLCBase::Clone(prototype) : nullptr;
    if (!row || !m_pList)
        return nullptr;
    auto* item = new ItemData();
    item->kind = kind;
    item->ownerId = ownerId;
    m_items.push_back(item);
    if (auto* icon = dynamic_cast<CLCImage*>(row->FindByName("Image_108")); icon && !IconOf(kind).empty())
        icon->SetImageFile(IconOf(kind).c_str());
    row->setPosition(CCPointZero);
    row->setAnchorPoint(CCPointZero);
    // The row carries the bare entry pointer, so the entry has to outlive its clicks; m_items
    // holds it until the layer is destroyed.
    row->event.SetHandler(this, event_selector(vqCampageClassilist::OnItemClicked), item);
    m_pList->AddItem(row, -1);
    return item;
}

void vqCampageClassilist::AddZoneItem(const char* format, int zoneId, int isGroup, int kind, int ownerId) {
    ItemData* item = AddItem(kind, ownerId);
    if (!item)
        return;
    // A non-empty format marks an entry named after a zone or user. Its caption stays empty, and
    // OnItemClicked puts the name into the title of the opened scene.
    item->format = GetRscString(format);
    item->zoneId = zoneId;
    item->isGroup = isGroup;
    // AddItem appends at the end, so the last cell is the row just made. This holds only while
    // nothing is added in between.
    CLCBase* row = CLCBase::AsControl(m_pList->GetItemAt(m_pList->GetCellCount() - 1));
    if (auto* label = row ? dynamic_cast<CLCText*>(row->FindByName("Label_109")) : nullptr)
        label->SetNickName(zoneId, isGroup != 0, item->format.c_str());
}

void vqCampageClassilist::AddRangeItem(const char* caption, int kind, int ownerId) {
    ItemData* item = AddItem(kind, ownerId);
    if (!item)
        return;
    item->caption = GetRscString(caption);
    CLCBase* row = CLCBase::AsControl(m_pList->GetItemAt(m_pList->GetCellCount() - 1));
    if (auto* label = row ? dynamic_cast<CLCText*>(row->FindByName("Label_109")) : nullptr)
        label->SetText(item->caption.c_str());
}

void vqCampageClassilist::FillOwnItems() {
    vqSessionDataServices& data = GetSessionDataServices();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int type = user ? user->m_nUserType : 0;
    // Users of type 1 or 2 get the list of sent campaigns only with at least one zone of
    // kTeamForm; other types, and a missing user (type 0), get it regardless.
    if ((type != 1 && type != 2) || !data.FindZonesOfForm(kTeamForm).empty())
        AddRangeItem("@campaign_list_range_selfsend", 5, 0);
    AddRangeItem("@campaign_list_range_selfjoined", 3, CampaignViewerId());
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (child && child->m_nRelMode == kChildRelation)
            AddZoneItem("@campaign_list_range_childjoined", child->m_nUserId, 0, 3, child->m_nUserId);
    }
}

void vqCampageClassilist::FillAllItems() {
    vqSessionDataServices& data = GetSessionDataServices();
    const std::vector<CGroupInfo*> zones = data.GetZoneList();
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (!child || child->m_nRelMode != kChildRelation || child->m_nClassId <= 0)
            continue;
        for (CGroupInfo* zone : zones) {
            // The child's class is matched as the parent of a zone in the user's list, and the
            // first match supplies the school. A child of class 31, found under a zone with school
            // 7, adds class 31 and then school 7. With no match the child adds nothing.
            if (!zone || zone->m_nParentZoneId != child->m_nClassId)
                continue;
            AddZoneItem(kZoneFormat, child->m_nClassId, 1, 1, child->m_nClassId);
            if (zone->m_nSchoolId != 0)
                AddZoneItem(kZoneFormat, zone->m_nSchoolId, 1, 2, zone->m_nSchoolId);
            break;
        }
    }
    for (CGroupInfo* zone : zones) {
        if (zone && zone->m_nModeForm == kClassForm)
            AddZoneItem(kZoneFormat, zone->m_nZoneId, 1, 1, zone->m_nZoneId);
    }
    // Holds the user's own school until a class of that school has listed it. What is left after
    // the loop is a school none of the classes led to, or 0 for none.
    int school = data.GetSchoolZoneId();
    for (CGroupInfo* zone : zones) {
        if (!zone || zone->m_nModeForm != kClassForm || zone->m_nParentZoneId == 0)
            continue;
        if (zone->m_nParentZoneId == school)
            school = 0;
        AddZoneItem(kZoneFormat, zone->m_nParentZoneId, 1, 2, zone->m_nParentZoneId);
    }
    if (school != 0)
        AddZoneItem(kZoneFormat, school, 1, 2, school);
    AddRangeItem("@campaign_list_range_national", 6, 0);
    AddRangeItem("@campaign_list_range_province", 7, 0);
    AddRangeItem("@campaign_list_range_city", 8, 0);
    AddRangeItem("@campaign_list_range_county", 9, 0);
    std::vector<int> powerZones;
    std::vector<int> powerClasses;
    // The two managed ranges appear only when the call succeeds and its own vector has something
    // in it.
    if (data.CollectPowerZones(CampaignData::kAppId, &powerZones, &powerClasses)) {
        if (!powerZones.empty())
            AddRangeItem("@campaign_list_range_school", 10, 0);
        if (!powerClasses.empty())
            AddRangeItem("@campaign_list_range_class", 11, 0);
    }
    AddRangeItem("@campaign_list_range_recommend", 13, 0);
}

bool vqCampageClassilist::OnItemClicked(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked)
        return false;
    auto* item = static_cast<ItemData*>(userData);
    if (!item)
        return true;
    // Kind 5 opens by publisher, so its stored owner of 0 is not used; the viewer's id is read at
    // the moment of the tap.
    CCScene* scene = item->kind == 5
                         ? vqCamlistScene::sceneForUser(CampaignViewerId(), item->caption.c_str())
                         : vqCamlistScene::sceneForKind(item->kind, item->ownerId, item->caption.c_str());
    if (!scene)
        return false;
    if (!item->format.empty()) {
        // The user data is a void pointer, from which dynamic_cast cannot start, so it is first
        // cast to CCObject.
        auto* screen = dynamic_cast<CEasyScene*>(static_cast<CCObject*>(scene->getUserData()));
        if (auto* title = screen ? dynamic_cast<CLCText*>(CampaignRootPart(screen, "Label_5")) : nullptr)
            title->SetNickName(item->zoneId, item->isGroup != 0, item->format.c_str());
    }
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
