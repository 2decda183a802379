#include "features/schoolmgr/teachers/vqSchoolTeacherDetailScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrAvatars.h"
#include "features/classmgr/public/vqClassMgrPanels.h"
#include "features/classmgr/public/vqClassMgrTeacherClasses.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/helpers/vqSchoolFriends.h"
#include "features/schoolmgr/exit/vqExitShoolMngScene.h"
#include "features/schoolmgr/picker/vqSchoolClassesPicker.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqSchoolTeacherMgrInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "features/schoolmgr/teachers/vqSchoolMgrReplyToken.h"
#include "features/schoolmgr/teachers/vqSchoolMgrSmsGate.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// The sections of the page body, in the layout's order.
constexpr const char* kSectionNames[vqSchoolTeacherDetailScene::kSectionCount] = {
    "Panel_37", "Panel_50_0", "Panel_61", "Panel_50_0_1", "Panel_64", "Panel_68",
    "Panel_72", "Panel_50_0_1_2", "Panel_64_0", "Panel_68_0", "Panel_61_0", "Panel_68_0_0"};
enum Section {
    kHeader = 0,
    kSeparator = 1,
    kActions = 2,
    kRoleSection = 6,
    kClassesSeparator = 7,
    kClassesHeader = 8,
    kClassRow = 9,
    kOwnActions = 10,
    kNoClass = 11,
};
constexpr const char* kRolePlaceholders[] = {"Panel_102_0",        "Panel_101_0_0_1",     "Panel_102_0_0",
                                             "Panel_101_0_0_1_2",  "Panel_102_0_0_1",     "Panel_101_0_0_1_2_3",
                                             "Panel_102_0_0_1_0"};
constexpr int kPopupZOrder = 20;
constexpr int kPopupPriority = -20;
constexpr int kPopupButtonPriority = -201;
constexpr int kRoleListZOrder = 300;
constexpr int kTeacherRole = 3;
constexpr int kResultCodeWrong = 10001;
constexpr int kResultVerificationExpired = 10002;
constexpr int kMaxNameChars = 10;
constexpr int kMaxLoginChars = 20;
constexpr float kEditButtonLift = 4;
constexpr float kCodeToastSeconds = 2;
constexpr const char* kEditPaths[] = {"/platform/edituserinfo/changeuname", "/platform/edituserinfo/setloginname",
                                      "/platform/edituserinfo/resetpassword"};

int OwnUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

void Hide(CLCBase* control) {
    if (control) {
        control->setVisible(false);
        control->RemoveTouchNode(control);
    }
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void* ValueOf(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int IntOf(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

void Tell(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// The granted minutes of a reply as seconds; -1 for none.
int64_t GrantedSeconds(int64_t minutes) {
    constexpr int64_t kLimit = INT64_MAX / 60;
    return minutes < 0 ? -1 : minutes > kLimit ? INT64_MAX : minutes * 60;
}

}  // namespace

vqSchoolTeacherDetailScene::vqSchoolTeacherDetailScene(vqSchoolMngData* mngData, vqUserInfo* teacher, int mode,
                                                       int schoolZoneId)
    : mngData(mngData), teacher(teacher), schoolZoneId(schoolZoneId), mode(mode) {}

vqSchoolTeacherDetailScene* vqSchoolTeacherDetailScene::create(vqSchoolMngData* mngData, vqUserInfo* teacher,
                                                               int mode, int schoolZoneId) {
    if (!mngData || !teacher)
        return nullptr;
    auto* page = new vqSchoolTeacherDetailScene(mngData, teacher, mode, schoolZoneId);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqSchoolTeacherDetailScene::scene(vqSchoolMngData* mngData, vqUserInfo* teacher, int mode,
                                           int schoolZoneId) {
    vqSchoolTeacherDetailScene* page = create(mngData, teacher, mode, schoolZoneId);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqSchoolTeacherDetailScene::~vqSchoolTeacherDetailScene() {
    for (CLCBase*& section : sections)
        CC_SAFE_RELEASE(section);
    CC_SAFE_RELEASE(roleList);
    CC_SAFE_RELEASE(teacherInfo);
    CC_SAFE_RELEASE(detailRequests);
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

CLCBase* vqSchoolTeacherDetailScene::RoleChoice(int index) const {
    CLCText* label = index >= 0 && index < kRoleCount ? roleChoiceLabels[index] : nullptr;
    return label ? CLCBase::AsControl(label->getParent()) : nullptr;
}

bool vqSchoolTeacherDetailScene::Manages() const {
    return vqSchoolMgrContext::getInstance().GetAccessLevel() < 2;
}

bool vqSchoolTeacherDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    teacherInfo = vqSchoolMgrTeacherInfo::create();
    detailRequests = vqSchoolTeacherMgrInfo::create();
    if (!teacherInfo || !detailRequests)
        return false;
    teacherInfo->retain();
    detailRequests->retain();
    m_replyToken.reset(vqSchoolMgrReplyToken::create());
    if (!TakeSections(root) || !BuildRoleList(root)) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    CLCBase* title = root->FindByName("Image_1");
    SetChildText(title, "Label_6", GetRscString("@SchoolMgr_StaffMgr", ""));
    BindPopSceneOnClick(title ? title->FindByName("Button_3") : nullptr);
    Hide(title ? title->FindByName("Button_36") : nullptr);
    if (CLCBase* background = root->FindByName("Panel_60"))
        background->AddTouchNode(background, this, touchnode_selector(vqSchoolTeacherDetailScene::onBackgroundTapped),
                                 false);
    BindDialogs(root);
    BindSections();
    teacherInfo->zoneId = schoolZoneId != 0 ? schoolZoneId : GetSessionDataServices().GetSchoolZoneId();
    return true;
}

bool vqSchoolTeacherDetailScene::TakeSections(CLCBase* root) {
    listView = FindChildAs<CLCListView>(root, "ListView_60");
    if (!listView)
        return false;
    for (int i = 0; i < kSectionCount; ++i) {
        sections[i] = CLCBase::TakeOut(listView->FindRow(kSectionNames[i]));
        if (!sections[i])
            return false;
    }
    roleRow = sections[kRoleSection]->FindByName("Panel_49");
    roleLabel = FindChildAs<CLCText>(roleRow, "Label_50");
    nameLabel = FindChildAs<CLCText>(sections[kHeader], "Label_44");
    loginLabel = FindChildAs<CLCText>(sections[kHeader], "Label_44_1");
    editNameButton = sections[kHeader]->FindByName("Button_101");
    editLoginButton = sections[kHeader]->FindByName("Button_102");
    editPopup = root->FindByName("tanc_xm");
    passwordPopup = root->FindByName("mima");
    return roleRow && roleLabel && nameLabel && loginLabel && editNameButton && editLoginButton && editPopup &&
           passwordPopup && FindChildAs<CLCEdit>(editPopup, "shuru") &&
           sections[kClassRow]->FindByName("Label_70") && sections[kHeader]->FindByName("Label_44_0");
}

// Six choices cloned from the layout's first, each followed by a separator; the highlight is the first
// template's colour, the normal colour the second's.
bool vqSchoolTeacherDetailScene::BuildRoleList(CLCBase* root) {
    roleList = CLCBase::TakeOut(root->FindByName("sf"));
    auto* choices = roleList ? FindChildAs<CLCListView>(roleList, "ListView_sf") : nullptr;
    CLCBase* row = choices ? CLCBase::TakeOut(choices->FindRow("Panel_102")) : nullptr;
    CLCBase* line = choices ? CLCBase::TakeOut(choices->FindRow("Panel_101_0_0")) : nullptr;
    auto* second = choices ? FindChildAs<CLCText>(choices->FindRow("Panel_102_0"), "Label_80") : nullptr;
    auto* first = row ? FindChildAs<CLCText>(row, "Label_80") : nullptr;
    bool built = first && line;
    if (built) {
        highlightColour = first->textColor;
        normalColour = second ? second->textColor : normalColour;
        for (const char* placeholder : kRolePlaceholders) {
            if (CLCBase* spare = CLCBase::TakeOut(choices->FindRow(placeholder)))
                spare->release();
        }
        for (int t = 0; t < kRoleCount; ++t) {
            CLCBase* choice = CLCBase::Clone(row);
            auto* label = choice ? FindChildAs<CLCText>(choice, "Label_80") : nullptr;
            if (!label) {
                built = false;
                break;
            }
            choice->setTag(t);
            choice->setVisible(true);
            const char* text = GetSchoolRoleText(static_cast<unsigned>(SchoolRoleIndexToFlag(t)), nullptr);
            label->SetText(text ? text : "");
            roleChoiceLabels[t] = label;
            choice->EnsureTouchPriority(kPopupButtonPriority);
            choice->AddTouchNode(choice, this, touchnode_selector(vqSchoolTeacherDetailScene::onRoleChosen), false);
            choices->AddItem(choice, -1);
            if (CLCBase* separator = CLCBase::Clone(line))
                choices->AddItem(separator, -1);
        }
        choices->Relayout(0);
    }
    CC_SAFE_RELEASE(row);
    CC_SAFE_RELEASE(line);
    if (roleList) {
        roleList->setVisible(false);
        roleList->EnsureTouchPriority(kPopupButtonPriority);
    }
    return built && roleList;
}

void vqSchoolTeacherDetailScene::BindDialogs(CLCBase*) {
    for (CLCBase* popup : {editPopup, passwordPopup}) {
        popup->setZOrder(kPopupZOrder);
        popup->EnsureTouchPriority(kPopupPriority);
        vqClassMgrPanels::ShowPanel(popup, false);
        for (const char* name : {"quxiao", "qur", "shuru"}) {
            if (CLCBase* control = popup->FindByName(name))
                control->EnsureTouchPriority(kPopupButtonPriority);
        }
        if (auto* cancel = FindChildAs<CLCButton>(popup, "quxiao"))
            cancel->event.SetHandler(this, event_selector(vqSchoolTeacherDetailScene::onDialogCancel), nullptr);
        if (auto* confirm = FindChildAs<CLCButton>(popup, "qur"))
            confirm->event.SetHandler(this, event_selector(vqSchoolTeacherDetailScene::onDialogConfirm), nullptr);
    }
}

void vqSchoolTeacherDetailScene::BindSections() {
    const bool manages = Manages();
    auto bind = [this](CLCBase* parent, const char* name, SEL_EventHandler handler, int value) {
        auto* button = FindChildAs<CLCButton>(parent, name);
        if (button)
            button->event.SetHandler(this, handler, ValueOf(value));
        return button;
    };
    bind(sections[kHeader], "Button_101", event_selector(vqSchoolTeacherDetailScene::onEditClicked), kEditName);
    bind(sections[kHeader], "Button_102", event_selector(vqSchoolTeacherDetailScene::onEditClicked), kEditLogin);
    editButtonGap = std::max(0.0f, editNameButton->getPositionX() - nameLabel->getPositionX() -
                                        nameLabel->getContentSize().width);
    for (CLCBase* button : {editNameButton, editLoginButton}) {
        button->setPositionY(button->getPositionY() + kEditButtonLift);
        if (!manages)
            Hide(button);
    }
    CLCBase* actions = sections[kActions];
    bind(actions, "Button_55_0", event_selector(vqSchoolTeacherDetailScene::onChatTapped), 0);
    CLCBase* reset = bind(actions, "Button_55", event_selector(vqSchoolTeacherDetailScene::onEditClicked),
                          kResetPassword);
    Hide(actions->FindByName("Button_55_1"));
    CLCBase* remove = bind(actions, "Button_55_2", event_selector(vqSchoolTeacherDetailScene::onRemoveTapped),
                           vqSchoolMngData::kRemoved);
    bind(sections[kOwnActions], "Button_55_1", event_selector(vqSchoolTeacherDetailScene::onLeaveTapped),
         vqSchoolMngData::kLeaves);
    CLCBase* addClasses = bind(sections[kClassesHeader], "Button_75_0",
                               event_selector(vqSchoolTeacherDetailScene::onAddClassesTapped), 0);
    if (!manages) {
        for (CLCBase* control : {reset, remove, addClasses, static_cast<CLCBase*>(loginLabel)})
            Hide(control);
        return;
    }
    listView->event.SetHandler(this, event_selector(vqSchoolTeacherDetailScene::onListEvent), nullptr);
}

// The list reports taps on its rows: the role row opens the role choice, a class row its class.
bool vqSchoolTeacherDetailScene::onListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kOwnerTap && id != CListView::kRowTapped)
        return false;
    auto* row = static_cast<CCNode*>(p1);
    if (row == sections[kRoleSection])
        onRoleRowClicked(row, kTouchNodeTapped);
    else if (row && row->getUserData() == sections[kClassRow])
        onClassTapped(row, kTouchNodeTapped);
    return true;
}

void vqSchoolTeacherDetailScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A removed teacher's page has nothing left to show: back to the list, which reloads.
    if (!first && mngData->done && mngData->kind == vqSchoolMngData::kRemoved) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    ShowRole();
    if (first || pendingRefresh == vqSchoolMngData::kClassesChanged) {
        pendingRefresh = 0;
        RequestClasses();
    }
    RequestCompleteness();
}

// Leaving the stack drops the requests, whose replies hold the page.
void vqSchoolTeacherDetailScene::cleanup() {
    detailRequests->cancelRequests();
    vqApp::CancelRequestsOf(this);
    m_bChangePending = false;
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
    classes.reset(nullptr);
    CEasyScene::cleanup();
}

void vqSchoolTeacherDetailScene::RequestCompleteness() {
    if (teacherInfo->completenessCache.count(teacher->userId)) {
        render();
        return;
    }
    if (!detailRequests->requestExtendInfo(vqSchoolTeacherMgrInfo::kSchoolType, this,
                                           (SEL_CallbackInfo)(&vqSchoolTeacherDetailScene::onCompletenessLoaded),
                                           teacher->userId))
        render();
}

void vqSchoolTeacherDetailScene::onCompletenessLoaded(int, void*) {
    teacherInfo->completenessCache[teacher->userId] = std::max(0, detailRequests->completeness);
    render();
}

void vqSchoolTeacherDetailScene::RequestClasses() {
    vqClassMgrTeacherClasses* request = vqClassMgrTeacherClasses::create(teacher->userId);
    if (!request)
        return;
    classes.reset(request);
    request->Request(m_replyToken.get(), [this](bool) { render(); });
}

void vqSchoolTeacherDetailScene::render() {
    const auto cached = teacherInfo->completenessCache.find(teacher->userId);
    const int percent = cached != teacherInfo->completenessCache.end() ? cached->second : 0;
    std::string text;
    FormatRscString(&text, "@choolMgr_user_comness", percent);
    SetChildText(sections[kHeader], "Label_44_0", text);
    if (auto* bar = dynamic_cast<CLCProgress*>(sections[kHeader]->FindByName("ProgressBar_105")))
        bar->SetPercent(percent == 0 ? 1 : percent);

    listView->RemoveAll();
    for (int index : {kHeader, kSeparator})
        listView->AddItem(sections[index], -1);
    if (teacher->userId == OwnUserId())
        listView->AddItem(sections[kOwnActions], -1);
    else if (Manages() || IsFriend(teacher->userId))
        listView->AddItem(sections[kActions], -1);
    for (int index : {kRoleSection, kClassesSeparator, kClassesHeader})
        listView->AddItem(sections[index], -1);
    const std::vector<vqClassMgrClassEntry> taught = classes ? classes->Classes() : std::vector<vqClassMgrClassEntry>();
    if (taught.empty())
        listView->AddItem(sections[kNoClass], -1);
    for (const vqClassMgrClassEntry& entry : taught) {
        CLCBase* row = CLCBase::Clone(sections[kClassRow]);
        if (!row)
            continue;
        row->setVisible(true);
        row->setTag(entry.classId);
        row->setUserData(sections[kClassRow]);
        SetChildText(row, "Label_70", entry.name);
        listView->AddItem(row, -1);
    }
    for (CLCBase* section : sections)
        section->setVisible(true);
    listView->Relayout(0);
    vqClassMgrAvatars::SetUserAvatar(sections[kHeader], "Image_65_0_1_0", teacher->userId, "Image_65_0_0",
                                     "Image_65_1");
    nameLabel->SetText(teacher->name.c_str());
    loginLabel->SetText(teacher->loginName.c_str());
    PlaceEditButtons();
}

void vqSchoolTeacherDetailScene::PlaceEditButtons() {
    editNameButton->setPositionX(nameLabel->getPositionX() + nameLabel->getContentSize().width + editButtonGap);
    editLoginButton->setPositionX(loginLabel->getPositionX() + loginLabel->getContentSize().width + editButtonGap);
}

void vqSchoolTeacherDetailScene::ShowRole() {
    int index = -1;
    const char* text = GetSchoolRoleText(static_cast<unsigned>(teacher->userRole), &index);
    roleLabel->SetText(text ? text : GetRscString("@SchoolMgr_teacher", ""));
    for (int t = 0; t < kRoleCount; ++t)
        roleChoiceLabels[t]->SetTextColor(t == index ? highlightColour : normalColour);
}

bool vqSchoolTeacherDetailScene::onEditClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_bChangePending)
        return true;
    pendingMode = IntOf(userData);
    if (pendingMode == kResetPassword) {
        SetChildText(passwordPopup, "name", teacher->name);
        pendingPopup = passwordPopup;
    } else {
        const bool name = pendingMode == kEditName;
        SetChildText(editPopup, "txt",
                     GetMsgString(name ? "@schoolMgr_mody_teacher_name" : "@schoolMgr_mody_teacher_login", ""));
        auto* field = FindChildAs<CLCEdit>(editPopup, "shuru");
        field->SetMaxLength(name ? kMaxNameChars : kMaxLoginChars);
        field->SetText((name ? teacher->name : teacher->loginName).c_str());
        pendingPopup = editPopup;
    }
    ensureVerified();
    return true;
}

// A change the platform guards goes on at once while the verification holds, else after a code.
void vqSchoolTeacherDetailScene::ensureVerified() {
    if (!vqSchoolMgrContext::getInstance().needsVerification()) {
        ShowPending();
        return;
    }
    OpenGate();
}

void vqSchoolTeacherDetailScene::OpenGate() {
    if (smsPopup)
        smsPopup->Close();
    const char* warning = pendingPopup == passwordPopup  ? "@class_mgr_rest_pwd_warning"
                          : !pendingPopup               ? "@class_mgr_mody_role_warning"
                          : pendingMode == kEditName    ? "@class_mgr_mody_name_warning"
                          : pendingMode == kEditLogin   ? "@class_mgr_mody_login_warning"
                                                        : "@class_mgr_mody_role_warning";
    vqSchoolMgrSmsGate* gate = vqSchoolMgrSmsGate::create(warning, [this] { ShowPending(); });
    smsPopup.reset(gate);
    if (gate)
        addChild(gate, vqSchoolMgrSmsGate::kZOrder);
}

void vqSchoolTeacherDetailScene::ShowPending() {
    if (pendingPopup) {
        // Modal while shown only: a hidden dialog would still take the taps meant for the page.
        pendingPopup->SetKeepUnhandled(true);
        vqClassMgrPanels::ShowPanel(pendingPopup, true);
        if (pendingPopup == editPopup)
            FindChildAs<CLCEdit>(editPopup, "shuru")->Focus();
        return;
    }
    if (!roleList->getParent())
        addChild(roleList, kRoleListZOrder);
    const CCPoint world = sections[kHeader]->getParent()
                              ? roleRow->getParent()->convertToWorldSpace(roleRow->getPosition())
                              : roleRow->getPosition();
    const CCPoint local = convertToNodeSpace(world);
    roleList->setPosition(local.x, local.y - roleList->getContentSize().height);
    roleList->setVisible(true);
}

void vqSchoolTeacherDetailScene::ClosePending() {
    if (pendingPopup) {
        pendingPopup->SetKeepUnhandled(false);
        vqClassMgrPanels::ShowPanel(pendingPopup, false);
    }
    pendingPopup = nullptr;
}

bool vqSchoolTeacherDetailScene::onDialogCancel(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && !m_bChangePending)
        ClosePending();
    return true;
}

bool vqSchoolTeacherDetailScene::onDialogConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_bChangePending || !pendingPopup)
        return true;
    if (pendingMode == kResetPassword) {
        m_strSent.clear();
        SendEdit();
        return true;
    }
    const char* typed = FindChildAs<CLCEdit>(editPopup, "shuru")->GetText();
    const std::string text = Trimmed(typed ? typed : "");
    if (text.empty()) {
        Tell("@class_mgr_input_username");
        return true;
    }
    if (pendingMode == kEditName && !AcceptName(text))
        return true;
    m_strSent = text;
    SendEdit();
    return true;
}

bool vqSchoolTeacherDetailScene::AcceptName(const std::string& text) {
    std::string messageKey;
    if (CheckNickname(text.c_str(), &messageKey))
        return true;
    Tell(messageKey.empty() ? "@msg_invalidnickname" : messageKey.c_str());
    return false;
}

// The value sent is the trimmed text that passed the checks; the page keeps exactly that value.
void vqSchoolTeacherDetailScene::SendEdit() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    params.addUInt("user_id", static_cast<unsigned>(teacher->userId));
    params.addInt("user_role", kTeacherRole);
    if (pendingMode == kEditName)
        params.add("uname", m_strSent.c_str());
    else if (pendingMode == kEditLogin)
        params.add("login_name", m_strSent.c_str());
    if (!client->PostForm(kEditPaths[pendingMode], this, httpresponse_selector(vqSchoolTeacherDetailScene::onEditReply),
                          ValueOf(pendingMode), true, &params))
        return;
    m_bChangePending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
}

void vqSchoolTeacherDetailScene::onEditReply(int status, vqHttpResponse* response, void*) {
    m_bChangePending = false;
    if (m_nWaiting > 0) {
        --m_nWaiting;
        vqClassMgrWaiting::Hide();
    }
    vqJson* reply = ParseHttpReply(status, response, 0, 0, 0, false);
    if (!reply) {
        CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
        return;
    }
    const int result = NormalizeReplyResult(reply);
    if (result == kResultVerificationExpired) {
        vqSchoolMgrContext::getInstance().ClearVerification();
        OpenGate();
        return;
    }
    if (result == kResultCodeWrong) {
        TellCodeRefused();
        return;
    }
    if (result != 0) {
        CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
        return;
    }
    const int64_t granted = GrantedSeconds(reply->getInt64("data", -1));
    if (granted >= 0)
        vqSchoolMgrContext::getInstance().GrantVerification(granted);
    ApplyEdit();
    ClosePending();
}

// A code the platform no longer takes: told for two seconds, then a new one is asked for.
void vqSchoolTeacherDetailScene::TellCodeRefused() {
    GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_invalidconfirmcode", ""), 0, kCodeToastSeconds,
                                           ccWHITE, ccBLACK);
    vqSchoolMgrContext::getInstance().ClearVerification();
    OpenGate();
}

void vqSchoolTeacherDetailScene::ApplyEdit() {
    if (pendingMode == kResetPassword) {
        GetDialogServices().ShowMsgBox("@schoolMgr_password_reset", nullptr, kMsgBoxOk | kMsgBoxSuccessIcon,
                                       nullptr, nullptr);
        return;
    }
    mngData->changeFlags |= vqSchoolMngData::kNameChanged;
    if (pendingMode == kEditName) {
        teacher->name = m_strSent;
        teacher->nameLocal.clear();
        teacher->nameInitials.clear();
        GetUserDatabaseServices().SetUserName(teacher->userId, m_strSent);
    } else {
        teacher->loginName = m_strSent;
    }
    nameLabel->SetText(teacher->name.c_str());
    loginLabel->SetText(teacher->loginName.c_str());
    PlaceEditButtons();
}

void vqSchoolTeacherDetailScene::onRoleRowClicked(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    if (roleList->isVisible()) {
        roleList->setVisible(false);
        return;
    }
    if (m_bChangePending)
        return;
    pendingPopup = nullptr;
    ensureVerified();
}

// A tap beside an open role list closes it; the tap that opened it does not.
void vqSchoolTeacherDetailScene::onBackgroundTapped(CCNode*, int phase) {
    if (phase == kTouchNodeBegan)
        m_bRoleListOpenAtTouch = roleList->isVisible();
    else if (phase == kTouchNodeTapped && m_bRoleListOpenAtTouch)
        roleList->setVisible(false);
}

void vqSchoolTeacherDetailScene::onRoleChosen(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node || !roleList->isVisible())
        return;
    roleList->setVisible(false);
    if (m_bChangePending)
        return;
    const int bit = SchoolRoleIndexToFlag(node->getTag());
    if (bit == 0 || !detailRequests->setRole(vqSchoolTeacherMgrInfo::kSchoolType, teacher->userId, bit, this,
                                             (SEL_CallbackInfo)(&vqSchoolTeacherDetailScene::onRoleReply),
                                             ValueOf(bit)))
        return;
    m_bChangePending = true;
}

void vqSchoolTeacherDetailScene::onRoleReply(int status, void* userData) {
    m_bChangePending = false;
    if (status != 200) {
        GetDialogServices().ShowMsgBox("@choolMgr_changeteacheruser_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                       nullptr, nullptr);
        return;
    }
    pendingPopup = nullptr;
    if (detailRequests->roleResult == kResultVerificationExpired) {
        vqSchoolMgrContext::getInstance().ClearVerification();
        OpenGate();
        return;
    }
    if (detailRequests->roleResult == kResultCodeWrong) {
        TellCodeRefused();
        return;
    }
    if (detailRequests->roleResult != 0)
        return;
    const int64_t granted = GrantedSeconds(detailRequests->roleData);
    if (granted >= 0)
        vqSchoolMgrContext::getInstance().GrantVerification(granted);
    teacher->userRole = IntOf(userData);
    mngData->refreshPending = true;
    mngData->changeFlags |= vqSchoolMngData::kRoleChanged;
    ShowRole();
}

bool vqSchoolTeacherDetailScene::onChatTapped(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        GetChatServices().OpenChatWithUser(teacher->userId);
    return true;
}

bool vqSchoolTeacherDetailScene::onRemoveTapped(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        OpenExitPage(vqSchoolMngData::kRemoved);
    return true;
}

bool vqSchoolTeacherDetailScene::onLeaveTapped(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        OpenExitPage(vqSchoolMngData::kLeaves);
    return true;
}

void vqSchoolTeacherDetailScene::OpenExitPage(int kind) {
    mngData->kind = kind;
    mngData->target = teacher;
    mngData->done = false;
    if (CCScene* page = vqExitShoolMngScene::scene(mngData))
        CCDirector::sharedDirector()->pushScene(page);
}

// The grades and classes of the school, to add the teacher to; the teacher's classes are read again on
// return. The picker screen holds its source, which may outlive this page.
bool vqSchoolTeacherDetailScene::onAddClassesTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    CCScene* scene = vqPickerScene::scene();
    auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
    vqSchoolClassesPicker* source = picker ? vqSchoolClassesPicker::create(0, teacher->userId) : nullptr;
    if (!source || !source->load())
        return true;
    pendingRefresh = vqSchoolMngData::kClassesChanged;
    mngData->refreshPending = true;
    mngData->changeFlags |= vqSchoolMngData::kClassesChanged;
    picker->setUserObject(source);
    picker->SetDelegate(source);
    picker->HideSearchBar();
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// Class management's class page has no face for other features yet.

void vqSchoolTeacherDetailScene::onClassTapped(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@schoolMgr_teacher_classes", ""));
}
