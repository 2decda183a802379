#include "features/notices/officialdoc/vqOfficialDocManagerScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocSceneTools.h"
#include "features/notices/officialdoc/vqOfficialDocUserSelectScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqSchoolManagementServices.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <set>

using namespace cocos2d;
using namespace vqOfficialDocSceneTools;

namespace {

constexpr const char* kChangeImage = "ui/OfficialDoc/xgqx.png";
constexpr const char* kSetImage = "ui/OfficialDoc/tjqx.png";
constexpr int kNameZOrder = 10;

bool IsClick(int id) {
    return id == vqEvents::kClicked;
}

void Remove(CCNode* node) {
    if (node)
        node->removeFromParent();
}

// The members a reply names, each once; the ids that are not user ids are left out.
std::vector<vqPickerUserInfo> MembersOf(vqJson* reply) {
    std::vector<vqPickerUserInfo> members;
    const vqJsonNode* list = reply ? reply->findNode("data", false) : nullptr;
    list =
        list && list->kind == vqJsonNode::kObject ? list->getObject()->findNode("members", false) : nullptr;
    if (!list || list->kind != vqJsonNode::kArray || !list->elements)
        return members;
    std::set<int> seen;
    for (const vqJsonNode* element : *list->elements) {
        vqJson* member = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const int userId = member ? member->getInt("user_id", 0) : 0;
        if (userId > 0 && seen.insert(userId).second)
            members.push_back({userId, std::string()});
    }
    return members;
}

}  // namespace

vqOfficialDocManagerScene::vqOfficialDocManagerScene(vqJson* entry)
    : adminUserId(entry ? std::max(0, entry->getInt("user_id", 0)) : 0),
      instType(entry ? entry->getInt("type", 0) : 0),
      instId(entry ? entry->getInt("id", 0) : 0) {}

CCScene* vqOfficialDocManagerScene::scene(vqJson* entry) {
    return SceneOfNew(new vqOfficialDocManagerScene(entry));
}

vqOfficialDocManagerScene::~vqOfficialDocManagerScene() {
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    for (CLCBase* row : {actionRow, adminRow})
        if (row)
            row->release();
}

bool vqOfficialDocManagerScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_3"));
    if (!back)
        return false;
    back->event.SetHandler(this, event_selector(vqOfficialDocManagerScene::OnBackButton), nullptr);
    return TakeRows();
}

bool vqOfficialDocManagerScene::TakeRows() {
    Remove(FindControl("Image_45"));
    Remove(FindControl("popup_send_1"));
    list = dynamic_cast<CLCListView*>(FindControl("ListView_11"));
    actionRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_18")));
    adminRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_31")));
    if (!list || !list->listView || !actionRow || !adminRow)
        return false;
    // The bottom bar's room goes to the list.
    if (CCNode* bar = FindControl("Panel_27")) {
        const float extra = bar->getContentSize().height;
        const CCSize view = list->GetViewSize();
        list->setPositionY(list->getPositionY() - extra);
        list->setContentSize(CCSize(view.width, view.height + extra));
        list->SetViewSize(CCSize(view.width, view.height + extra));
        bar->removeFromParent();
    }
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        title->SetText(GetRscString("@officialdoc_admin_title", ""));
    if (CCNode* confirm = FindControl("Button_36"))
        confirm->setVisible(false);
    for (const char* unused : {"Label_146", "Label_146_0", "CheckBox_87"})
        Hide(actionRow, unused);
    for (const char* unused : {"Panel_1", "Panel_2", "Panel_5", "Panel_7"})
        Hide(adminRow, unused);
    auto* choose = dynamic_cast<CLCButton*>(Named(actionRow, "Button_151"));
    CLCBase* chat = Named(Named(adminRow, "Panel_6"), "Button_911_0");
    if (!choose || !chat)
        return false;
    choose->event.SetHandler(this, event_selector(vqOfficialDocManagerScene::OnChooseClicked), nullptr);
    chat->event.SetHandler(this, event_selector(vqOfficialDocManagerScene::OnChatClicked), nullptr);
    GetSchoolManagementServices().SetListMenuButtonBackground(Named(Named(adminRow, "Panel_33"), "Button_34"),
                                                              true);
    return true;
}

void vqOfficialDocManagerScene::onEnter() {
    CEasyScene::onEnter();
    Rebuild();
}

void vqOfficialDocManagerScene::Rebuild() {
    CListView* rows = list->listView;
    rows->RemoveAllCells();
    if (auto* choose = dynamic_cast<CLCButton*>(Named(actionRow, "Button_151"))) {
        const char* image = adminUserId ? kChangeImage : kSetImage;
        choose->SetStateImage(1, image);
        choose->SetStateImage(2, image);
        choose->setPositionX(list->GetViewSize().width / 2);
        choose->Build();
    }
    rows->AddNode(actionRow);
    if (adminUserId) {
        FillAdminRow();
        rows->AddNode(adminRow);
    }
    rows->Reload();
}

void vqOfficialDocManagerScene::FillAdminRow() {
    if (auto* name = dynamic_cast<CLCText*>(Named(adminRow, "Label_96_0_0"))) {
        name->SetOverflowEllipsis(true, "..");
        name->SetNickName(adminUserId, false, "%s");
        name->setZOrder(kNameZOrder);
    }
    if (auto* picture = dynamic_cast<CLCImage*>(Named(adminRow, "Image_65")))
        picture->SetUserLogo(adminUserId, false);
}

bool vqOfficialDocManagerScene::OnChooseClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    ChooseAdmin();
    return true;
}

void vqOfficialDocManagerScene::ChooseAdmin() {
    // One member read at a time, so one member scene is pushed.
    if (readingMembers)
        return;
    members.clear();
    CGroupInfo* zone = GetSessionDataServices().FindZone(instId);
    if (zone && zone->LoadMembersFromCache()) {
        for (const CGroupUserInfo* member : zone->Members())
            members.push_back({member->m_nUserId, member->m_strUserName});
        OpenUserSelect();
        return;
    }
    CVQHttpClient* client = ApiClient();
    vqHttpParams form;
    form.addInt("group_id", instId);
    form.addInt("page_index", 0);
    form.addInt("page_size", 0);
    if (!client || !client->PostForm(kMembersPath, this,
                                     httpresponse_selector(vqOfficialDocManagerScene::OnMembersReply),
                                     nullptr, true, &form))
        return;
    readingMembers = true;
    ShowWaiting();
}

void vqOfficialDocManagerScene::OnMembersReply(int status, vqHttpResponse* response, void*) {
    readingMembers = false;
    HideWaiting();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    members = MembersOf(reply);
    OpenUserSelect();
}

void vqOfficialDocManagerScene::OpenUserSelect() {
    SetGlobalParam(kMembersParam, &members);
    SetGlobalParam(kManagerParam, this);
    vqOfficialDocUserSelectScene* select = vqOfficialDocUserSelectScene::create();
    RemoveGlobalParam(kMembersParam);
    RemoveGlobalParam(kManagerParam);
    if (!select)
        return;
    select->instType = instType;
    select->instId = instId;
    select->adminUserId = adminUserId;
    CCDirector::sharedDirector()->pushScene(SceneHolding(select));
}

bool vqOfficialDocManagerScene::OnChatClicked(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    if (!GetChatServices().OpenChatWithUser(adminUserId))
        ShowNotice("@msg_officialdoc_admin_nochat");
    return true;
}

void vqOfficialDocManagerScene::keyBackClicked() {
    OnBackButton(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqOfficialDocManagerScene::OnBackButton(int id, void*, void*, void*) {
    if (!IsClick(id))
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}
