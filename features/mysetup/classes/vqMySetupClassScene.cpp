/*
 * Lists the user's classes from the session's zone list and lets a row start a join or a leave,
 * depending on the user's role. First entry asks the platform which classes the user heads, and
 * the reply fills m_headed; askToLeave needs that answer before it puts the question. A confirmed
 * leave runs as a chain: the answer posts the request, its reply reloads the zones, and the reload
 * rebuilds the rows. The class id travels to a tap as the row button's user data and from there to
 * the answer in m_nLeaving.
 */
#include "features/mysetup/classes/vqMySetupClassScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kClassForm = 201;
constexpr int kOtherClassForm = 202;
// The masks are tested bitwise against a zone's edu role. A role of 0x20 passes both the parent
// and the teacher mask, 0x10 passes the teacher mask alone, and 0x4 passes just the pupil mask.
constexpr int kPupilMask = 0x1 | 0x2 | 0x4;
constexpr int kParentMask = 0x20;
constexpr int kTeacherMask = 0x10 | 0x20;
constexpr const char* kRowButton = "Button_19_2_4_0";
// A list of the classes the user heads longer than any teacher's is read no further.
constexpr size_t kMostHeadedRead = 10000;
constexpr int kOkButton = 1000;
constexpr int kCancelButton = 1001;
// The join-class page pushed from here leaves no other screen behind.
constexpr int kJoinMode = 0;

int maskOf(int role) {
    // A role that is neither pupil nor parent gets the teacher mask.
    return role == kPupilRole ? kPupilMask : role == kParentRole ? kParentMask : kTeacherMask;
}

bool hasZoneOfForm(const std::vector<CGroupInfo*>& zones, int form) {
    return std::any_of(zones.begin(), zones.end(), [form](CGroupInfo* zone) { return zone && zone->m_nModeForm == form; });
}

CGroupInfo* zoneOf(const std::vector<CGroupInfo*>& zones, int id) {
    for (CGroupInfo* zone : zones)
        if (zone && zone->m_nZoneId == id)
            return zone;
    return nullptr;
}

// An id of any numeric kind; -1 for anything else.
int64_t idOf(vqJson* object, const char* key) {
    // The -1 lets a missing or non-numeric id be compared like any other without a separate check
    // at the caller.
    vqJsonNode* node = object->findNode(key, false);
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return -1;
    return node->getNumberAsInt64();
}

}  // namespace

std::vector<int> CollectClassZonesByEduRole(const std::vector<CGroupInfo*>& zones, int mask) {
    std::vector<int> ids;
    // Null entries in the zone list are skipped. A zone has to pass both tests, so a school that
    // shares an edu role bit with a class is still left out by its form.
    for (CGroupInfo* zone : zones)
        if (zone && (zone->m_nModeForm == kClassForm || zone->m_nModeForm == kOtherClassForm) &&
            (zone->m_nEduRole & mask) != 0)
            ids.push_back(zone->m_nZoneId);
    return ids;
}

vqMySetupClassScene* vqMySetupClassScene::create() {
    // A page whose init fails is deleted here, since it has not reached the autorelease pool yet.
    // On success the pool holds the reference, so a caller has to retain the page or put it in a
    // scene.
    auto* page = new vqMySetupClassScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupClassScene::scene() {
    vqMySetupClassScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

vqMySetupClassScene::~vqMySetupClassScene() {
    // The template is null when init stopped before taking it.
    if (m_pTemplate)
        m_pTemplate->release();
}

bool vqMySetupClassScene::init() {
    // The login user is checked first because the role is read through that pointer at the end of
    // init.
    if (!vqApp::GetLoginUserInfo() || !CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_3"))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_43"));
    m_pJoin = CLCBase::AsControl(FindControl("Button_22"));
    if (!m_pList || !m_pJoin)
        return false;
    m_pTemplate = CLCBase::TakeTemplate(m_pList, "Panel_91");
    if (!m_pTemplate || !m_pTemplate->FindByName("Label_34") || !m_pTemplate->FindByName(kRowButton))
        return false;
    // These two panels are optional: a layout without them still loads.
    for (const char* name : {"Panel_17_1", "Panel_17"})
        if (CCNode* panel = FindControl(name))
            panel->removeFromParent();
    m_pJoin->event.SetHandler(this, event_selector(vqMySetupClassScene::onJoinClicked), nullptr);
    // A pupil starts without the join button; rebuild brings it back when no class row could be
    // shown. It is disabled as well as hidden.
    if (vqApp::GetLoginUserInfo()->m_nUserRole == kPupilRole) {
        m_pJoin->setVisible(false);
        if (auto* join = dynamic_cast<CLCButton*>(m_pJoin))
            join->SetDisabled(true);
    }
    return true;
}

void vqMySetupClassScene::onEnter() {
    // The headed classes are asked for on first entry, while the rows are rebuilt on each one, so
    // a class joined on the pushed page can appear when the user comes back.
    if (IsFirstEnter())
        requestHeadmasterClasses(vqApp::GetLoginUserInfo() ? vqApp::GetLoginUserInfo()->m_nUserID : 0);
    CEasyScene::onEnter();
    rebuild();
}

void vqMySetupClassScene::requestHeadmasterClasses(int userId) {
    CVQHttpClient* api = vqApp::GetApiClient();
    // One request runs at a time; taps made while it is pending add no second one.
    if (!api || m_bAskingHeaded)
        return;
    vqHttpParams params;
    params.addInt("user_id", userId);
    // The flag takes PostForm's result, so a request that did not start leaves it false and the
    // next tap can ask again.
    m_bAskingHeaded = api->PostForm("/platform/class/getteacherclasslist", this,
                                    httpresponse_selector(vqMySetupClassScene::onHeadmasterClasses), nullptr, true,
                                    &params);
}

// Only a list that was read protects the classes it names; a failed read keeps the page asking.
void vqMySetupClassScene::onHeadmasterClasses(int status, vqHttpResponse* response, void*) {
    // Cleared ahead of the early returns, so that a failed reply does not block later requests.
    m_bAskingHeaded = false;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* classes = data ? data->getArray("classes") : nullptr;
    if (!classes || !user)
        return;
    std::vector<int> headed;
    for (size_t i = 0; i < classes->size() && i < kMostHeadedRead; ++i) {
        vqJsonNode* element = (*classes)[i];
        vqJson* item = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        // With user id 7, an item whose headmaster_user_id is 7 and zone_id is 42 adds 42; an item
        // headed by user 8 adds nothing.
        if (item && idOf(item, "headmaster_user_id") == user->m_nUserID)
            headed.push_back(static_cast<int>(idOf(item, "zone_id")));
    }
    // An empty list is an answer too: the optional then holds a value and the user heads no class,
    // whereas no value means the answer is still unknown.
    m_headed = std::move(headed);
}

void vqMySetupClassScene::rebuild() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // The rows and m_shown are cleared together and filled together in addRow, which keeps their
    // order the same.
    m_pList->RemoveAll();
    m_shown.clear();
    if (!user)
        return;
    const std::vector<CGroupInfo*> zones = GetSessionDataServices().GetZoneList();
    const int role = user->m_nUserRole;
    // A parent gets rows only if at least one zone has form 201; with form 202 zones alone the
    // list stays empty. Other roles skip this test.
    if (role != kParentRole || hasZoneOfForm(zones, kClassForm))
        for (int id : CollectClassZonesByEduRole(zones, maskOf(role)))
            addRow(id, role);
    // m_shown counts rows really added, so a pupil whose rows could not be made gets the join
    // button as well.
    if (role == kPupilRole && m_shown.empty()) {
        m_pJoin->setVisible(true);
        if (auto* join = dynamic_cast<CLCButton*>(m_pJoin))
            join->SetDisabled(false);
    }
    m_pList->SetContentOffset(CCPoint(0, 0), false);
    m_pList->listView->Reload();
}

void vqMySetupClassScene::addRow(int classId, int role) {
    const std::vector<CGroupInfo*> zones = GetSessionDataServices().GetZoneList();
    // A class id without a zone, or a failed clone, adds neither a row nor an entry in m_shown.
    CGroupInfo* zone = zoneOf(zones, classId);
    CLCBase* row = zone ? CLCBase::Clone(m_pTemplate) : nullptr;
    if (!row)
        return;
    // The parent zone supplies the school's name, giving "North School Class 3" for a class "Class
    // 3" under "North School". If the parent is not in the list, the class name stands alone.
    CGroupInfo* school = zoneOf(zones, zone->m_nParentZoneId);
    SetChildText(row, "Label_34", school ? school->m_strZoneName + " " + zone->m_strZoneName : zone->m_strZoneName);
    auto* button = dynamic_cast<CLCButton*>(row->FindByName(kRowButton));
    // Parents can neither join nor leave from a row. Pupils keep the layout's button text, and for
    // the others it becomes the quit text.
    if (button && role == kParentRole) {
        button->setVisible(false);
        button->SetDisabled(true);
    } else if (button) {
        if (role != kPupilRole)
            button->SetText(GetRscString("@mysetup_quit_class", ""));
        // The class id is packed into the user data pointer, and onRowButton unpacks it the same
        // way.
        button->event.SetHandler(this, event_selector(vqMySetupClassScene::onRowButton),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(classId)));
    }
    row->setVisible(true);
    m_pList->AddItem(row, -1);
    m_shown.push_back(classId);
}

bool vqMySetupClassScene::onRowButton(int id, void*, void*, void* userData) {
    // Other button events are reported as not handled.
    if (id != CLCButton::kEventClicked)
        return false;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (user && user->m_nUserRole == kPupilRole)
        openJoinClass();
    else if (user)
        askToLeave(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool vqMySetupClassScene::onJoinClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    openJoinClass();
    return true;
}

void vqMySetupClassScene::openJoinClass() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // A missing user and a scene that could not be created end in the same message.
    CCScene* join = user ? GetLoginServices().CreateJoinClassScene(user->m_nUserID, 0, user->m_strLoginName, kJoinMode)
                         : nullptr;
    if (join)
        CCDirector::sharedDirector()->pushScene(join);
    else
        GetDialogServices().ShowMessageBox("@msg_mysetup_join_class_unavailable", {{"@btntxt_ok", vqAnswers::kOk}});
}

void vqMySetupClassScene::askToLeave(int classId) {
    // The caller, onRowButton, has already made sure there is a user, which the request below
    // relies on.
    if (!m_headed) {
        // Until the platform has said which classes the user heads, no class is left.
        requestHeadmasterClasses(vqApp::GetLoginUserInfo()->m_nUserID);
        GetDialogServices().ShowMessageBox("@msg_mysetup_quit_class_retry", {{"@btntxt_ok", kOkButton}});
        return;
    }
    // A class the user heads is refused before any question is asked.
    if (std::find(m_headed->begin(), m_headed->end(), classId) != m_headed->end()) {
        GetDialogServices().ShowMessageBox("@msg_mysetup_quit_class_erro", {{"@btntxt_ok", kOkButton}});
        return;
    }
    CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
    const std::string question = std::string(GetRscString("@mysetup_is_quit_class", "")) +
                                 (zone ? zone->m_strZoneName : std::string()) + "?";
    // The answer handler gets a button id but no class id, so the class is remembered here before
    // the box opens.
    m_nLeaving = classId;
    GetDialogServices().ShowMessageBoxFor(question.c_str(), {{"@btntxt_ok", kOkButton}, {"@btntxt_cancel", kCancelButton}},
                                          this, msgbox_selector(vqMySetupClassScene::onLeaveAnswered));
}

void vqMySetupClassScene::onLeaveAnswered(int, int buttonId, void*, void*) {
    CVQHttpClient* api = vqApp::GetApiClient();
    // Cancel, a missing client or no remembered class ends the leave. The check for a positive id
    // also makes the unsigned cast below exact.
    if (buttonId != kOkButton || !api || m_nLeaving <= 0)
        return;
    vqHttpParams params;
    params.addUInt("czid", static_cast<unsigned>(m_nLeaving));
    // The waiting box goes up only if the request was started, as otherwise no reply would come to
    // take it down.
    if (api->PostForm("/rest/zone/teacharExitCls.ashx", this, httpresponse_selector(vqMySetupClassScene::onLeft),
                      nullptr, true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqMySetupClassScene::onLeft(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // If the reload cannot start, its callback is called directly, so the waiting box still closes
    // and the rows are rebuilt from the zones at hand. The callback reads neither argument, hence
    // the zeros.
    if (!GetSessionDataServices().ReadZoneListFor(this, (SEL_vqCallBack)(&vqMySetupClassScene::onZonesReloaded)))
        onZonesReloaded(0, 0);
}

void vqMySetupClassScene::onZonesReloaded(int, int) {
    GetDialogServices().HideWaitingBox();
    rebuild();
}
