#include "features/login/signin/vqSelectAccount.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "app/public/vqOrientedLayout.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginInfo.h"
#include "runtime/vqReplyChecks.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <strings.h>

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr char kLayout[] = "ui/NewHomeScene/home_switch.json";
constexpr char kUserInfoPath[] = "/rest/userinfo/full/";
constexpr int kSavedSlots = 5;
// The saved account of slot 0, the one signed in last.
constexpr int kLastAccount = 1;
constexpr float kPressScale = 0.98f;
constexpr const char* kCellParams[] = {"_userImage_Widget_UserID", "_UserNickName_Widget_UserID"};

bool SameName(const std::string& a, const std::string& b) {
    return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

vqSelectAccount::~vqSelectAccount() {
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(cellTemplate);
}

vqSelectAccount* vqSelectAccount::create() {
    auto* screen = new vqSelectAccount();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The sheet's shade dims the home page, which stays drawn under it.
CCScene* vqSelectAccount::scene() {
    CCScene* scene = vqWrapLayer(create());
    if (scene)
        scene->setTransparent(true);
    return scene;
}

bool vqSelectAccount::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str()))
        return false;
    if (CLCBase* close = CLCBase::AsControl(FindControl("Button_2")))
        close->event.SetHandler(this, event_selector(vqSelectAccount::OnClose), nullptr);
    if (CLCBase* signOut = CLCBase::AsControl(FindControl("Button_4")))
        signOut->event.SetHandler(this, event_selector(vqSelectAccount::OnSignOut), nullptr);
    scrollView = CLCBase::AsControl(FindControl("scrollview_icon"));
    if (!scrollView)
        return true;
    if (CLCBase* mark = scrollView->FindByName("Image_98"))
        mark->removeFromParent();
    viewSize = scrollView->getContentSize();
    cellTemplate = scrollView->FindByName("Panel_66");
    if (!cellTemplate)
        return false;
    cellTemplate->retain();
    cellTemplate->removeFromParent();
    return true;
}

void vqSelectAccount::onEnter() {
    CEasyScene::onEnter();
    BuildEntries();
}

void vqSelectAccount::BuildEntries() {
    entries.clear();
    const std::vector<CFriendUserInfo*> friends = GetSessionDataServices().GetFriendList();
    for (int relation : {kRelationLinked, kRelationChild}) {
        for (CFriendUserInfo* friendInfo : friends) {
            if (friendInfo && friendInfo->m_nRelMode == relation)
                AddEntry(relation == kRelationLinked ? kKindRelation : kKindChild, friendInfo->m_nUserId,
                         friendInfo->m_strUserName, "");
        }
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const std::string signedIn = user ? user->m_strLoginName : "";
    for (int slot = 0; slot < kSavedSlots; ++slot) {
        const std::string loginName = vqApp::GetSavedUserName(slot);
        if (loginName.empty() || SameName(loginName, signedIn))
            continue;
        AddEntry(slot + 1, vqApp::GetSavedUserId(slot), vqApp::GetSavedNickName(slot), loginName);
    }
    LayoutCells();
}

bool vqSelectAccount::AddEntry(int kind, int userId, const std::string& name, const std::string& loginName) {
    if (entries.size() >= kMaxEntries)
        return false;
    for (Entry& entry : entries) {
        if (userId == 0 || entry.userId != userId)
            continue;
        if (entry.name.empty())
            entry.name = name;
        if (entry.loginName.empty())
            entry.loginName = loginName;
        entry.kind = std::max(entry.kind, kind);
        return false;
    }
    for (const Entry& entry : entries) {
        if (SameName(entry.loginName, loginName))
            return false;
    }
    entries.push_back({kind, userId, name, loginName});
    return true;
}

void vqSelectAccount::LayoutCells() {
    if (!scrollView || !cellTemplate)
        return;
    for (CLCBase* cell : cells) {
        scrollView->RemoveTouchNode(cell);
        cell->removeFromParent();
    }
    cells.clear();
    if (entries.empty()) {
        scrollView->setContentSize(CCSize(viewSize.width, 0));
        scrollView->setVisible(false);
        return;
    }
    const CCSize cell = cellTemplate->getContentSize();
    const int columns =
        std::max(kMinColumns, cell.width > 0 ? static_cast<int>(viewSize.width / cell.width) : kMinColumns);
    const bool twoRows = entries.size() > static_cast<size_t>(columns);
    scrollView->setVisible(true);
    scrollView->setContentSize(CCSize(viewSize.width, twoRows ? 2 * viewSize.height : viewSize.height));
    const CCPoint origin = cellTemplate->getPosition();
    for (size_t i = 0; i < entries.size(); ++i) {
        CLCBase* made = MakeCell(entries[i]);
        if (!made)
            continue;
        const int column = static_cast<int>(i) % columns;
        const bool firstRow = static_cast<int>(i) < columns;
        made->setPosition(
            ccp(origin.x + column * cell.width, origin.y + (twoRows && firstRow ? cell.height : 0)));
        scrollView->addChild(made);
        scrollView->AddTouchNodeWithScale(made, this, touchnode_selector(vqSelectAccount::OnCellTouch), 1.0f,
                                          kPressScale);
        cells.push_back(made);
    }
}

// The cloned avatar and name bind to the entry's user through the named parameters they read.
CLCBase* vqSelectAccount::MakeCell(const Entry& entry) {
    for (const char* param : kCellParams)
        SetGlobalParam(param, GlobalParamInt(entry.userId));
    CLCBase* made = CLCBase::Clone(cellTemplate);
    for (const char* param : kCellParams)
        RemoveGlobalParam(param);
    if (!made)
        return nullptr;
    if (auto* name = dynamic_cast<CLCText*>(made->FindByName("_UserNickName"))) {
        if (entry.userId == 0 && !entry.name.empty())
            name->SetText(entry.name.c_str());
    }
    for (const char* mark : {"Image_98", "Image_99"}) {
        if (CLCBase* node = made->FindByName(mark))
            node->removeFromParent();
    }
    return made;
}

void vqSelectAccount::OnCellTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == node && i < entries.size()) {
            Choose(entries[i]);
            return;
        }
    }
}

void vqSelectAccount::Choose(const Entry& entry) {
    SetGlobalParam("exchange_user", GlobalParamInt(entry.kind));
    if (entry.kind > 0) {
        SignOutToLogin();
        return;
    }
    if (!entry.loginName.empty()) {
        SwitchToLoginName(entry.loginName);
        return;
    }
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    const std::string path = kUserInfoPath + std::to_string(entry.userId);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    if (!client || !client->Request(path.c_str(), this,
                                    httpresponse_selector(vqSelectAccount::OnUserInfoReply), nullptr)) {
        GetDialogServices().HideWaitingBox();
        SwitchToLoginName("");
    }
}

// Whatever the lookup answers, the switch goes on; only a single matching user fills in the name.
void vqSelectAccount::OnUserInfoReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 ? CheckHttpResult(status, response, 0, nullptr, nullptr) : nullptr;
    std::vector<vqJsonNode*>* users = reply ? reply->getArray("uig") : nullptr;
    std::string phone;
    if (users && users->size() == 1 && users->front() && users->front()->kind == vqJsonNode::kObject)
        phone = users->front()->getObject()->getString("phoneno", "");
    SwitchToLoginName(phone);
}

void vqSelectAccount::SwitchToLoginName(const std::string& loginName) {
    switchLoginName = loginName;
    scheduleOnce(schedule_selector(vqSelectAccount::SwitchOnNextFrame), 0);
}

void vqSelectAccount::SwitchOnNextFrame(float) {
    if (!switchLoginName.empty()) {
        delete static_cast<vqLoginInfo*>(GetGlobalParam("Login_Info"));
        SetGlobalParam("Login_Info", new vqLoginInfo{switchLoginName, ""});
    }
    SignOutToLogin();
}

// Signing out here is the way to another account: the login screen comes back with this account, whose
// remembered password stays for the switch back, unless the user asked for the data to go at sign-out.
bool vqSelectAccount::OnSignOut(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqJson* settings = vqApp::GetUserSettings();
    if (!settings || settings->getInt("ClearAfterUnlogin", 0) == 0)
        SetGlobalParam("exchange_user", GlobalParamInt(kLastAccount));
    SignOutToLogin();
    return true;
}

void vqSelectAccount::SignOutToLogin() {
    vqApp::SignOutToLoginScreen();
}

bool vqSelectAccount::OnClose(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqPopLayer(this);
    return true;
}

void vqSelectAccount::OnBackClicked(CCObject*, int) {
    vqPopLayer(this);
}
