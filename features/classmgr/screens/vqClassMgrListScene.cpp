#include "features/classmgr/screens/vqClassMgrListScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/records/vqClassRosterCsv.h"
#include "features/classmgr/screens/vqClassMgrAddButtonDrag.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqSchoolManagementServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kCellSpacing = 10;
constexpr int kAddButtonZOrder = 100;
constexpr int kAddButtonPriority = -10;
constexpr const char* kRosterPath = "/platform/class/clsstudentsroster";

void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void SetHeight(CCNode* node, float height) {
    if (node)
        node->setContentSize(CCSize(node->getContentSize().width, height));
}

// The pen of a name or login-name area: placed right of its text and a little higher.
void PlaceBeside(CLCBase* cell, const char* text, const char* area) {
    CLCBase* label = cell->FindByName(text);
    CLCBase* pen = cell->FindByName(area);
    if (!label || !pen)
        return;
    const float y = label->getPositionY() - pen->getContentSize().height * 0.5f;
    pen->setPosition(
        CCPoint(label->getPositionX() + label->getContentSize().width, y + vqClassMgrListScene::kEditLift));
}

}  // namespace

vqClassMgrListScene::vqClassMgrListScene() = default;

vqClassMgrListScene::~vqClassMgrListScene() {
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pVerify);
    CC_SAFE_RELEASE(m_pParentRow);
    CC_SAFE_RELEASE(m_pPupilTemplate);
    CC_SAFE_RELEASE(m_pTeacherTemplate);
    CC_SAFE_RELEASE(m_pClass);
}

vqClassMgrListScene* vqClassMgrListScene::create() {
    auto* screen = new vqClassMgrListScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrListScene::scene(int mode, CClassMgrClassInfo* classInfo) {
    vqClassMgrListScene* screen = classInfo ? create() : nullptr;
    if (!screen)
        return nullptr;
    screen->SetUp(mode, classInfo);
    return CEasyScene::SceneHolding(screen);
}

void vqClassMgrListScene::SetUp(int mode, CClassMgrClassInfo* classInfo) {
    m_nMode = mode == kTeacherMode ? kTeacherMode : kPupilMode;
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
}

bool vqClassMgrListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "list_xs");
    m_pSearch = FindChildAs<CLCEdit>(root->FindByName("so"), "zi");
    auto* add = FindChildAs<CLCButton>(root, "Button_100");
    if (!m_pList || !m_pList->listView || !m_pSearch || !add || !TakeTemplates()) {
        CCLog("class members: %s lacks its widgets", kLayout);
        return false;
    }
    const auto BindClick = &vqClassMgrHelper::BindClick;
    BindClick(root, "Button_back", this, event_selector(vqClassMgrListScene::OnBackClicked), nullptr);
    vqClassMgrHelper::SetChildVisible(root, "jiaren", false);
    add->setZOrder(kAddButtonZOrder);
    add->EnsureTouchPriority(kAddButtonPriority);
    add->event.SetHandler(this, event_selector(vqClassMgrListScene::OnAddClicked), nullptr);
    if (vqClassMgrAddButtonDrag* drag = vqClassMgrAddButtonDrag::create(add, root))
        addChild(drag);
    m_pSearch->event.SetHandler(this, event_selector(vqClassMgrListScene::OnSearchChanged), nullptr);
    BindClick(root->FindByName("so"), "quxiao", this, event_selector(vqClassMgrListScene::OnSearchCleared),
              nullptr);
    CListView* list = m_pList->listView;
    list->SetDelegate(this);
    list->spacing = kCellSpacing;
    BindClick(root, "Button_123", this, event_selector(vqClassMgrListScene::OnExportClicked), nullptr);
    vqClassMgrHelper::SetChildVisible(root, "Button_123", false);
    SetUpDialogs();
    return true;
}

bool vqClassMgrListScene::TakeTemplates() {
    CLCBase* pupil = m_pList->FindByName("Panel_3_0");
    CLCBase* teacher = m_pList->FindByName("Panel_3_0_0");
    CLCBase* pupilBackground = pupil ? pupil->FindByName("Button_27") : nullptr;
    CLCBase* teacherBackground = teacher ? teacher->FindByName("Button_27") : nullptr;
    CLCBase* parentRow = pupil ? pupil->FindByName("Image_371") : nullptr;
    if (!pupilBackground || !teacherBackground || !parentRow)
        return false;
    vqSchoolManagementServices& tools = GetSchoolManagementServices();
    m_pTeacherTemplate = CLCBase::TakeOut(teacher);
    if (CLCBase* separator = m_pTeacherTemplate->FindByName("Panel_64"))
        separator->removeFromParent();
    tools.SetChildrenZOrder(teacherBackground);
    m_fTeacherHeight = m_pTeacherTemplate->getContentSize().height;

    m_pPupilTemplate = CLCBase::TakeOut(pupil);
    tools.SetChildrenZOrder(pupilBackground);
    m_parentRowPos = parentRow->getPosition();
    m_fParentRowHeight = parentRow->getContentSize().height;
    m_pParentRow = CLCBase::TakeOut(parentRow);
    m_fPupilBaseHeight = m_pPupilTemplate->getContentSize().height - m_fParentRowHeight;
    SetHeight(m_pPupilTemplate, m_fPupilBaseHeight);
    SetHeight(pupilBackground, m_fPupilBaseHeight);
    tools.MoveChildrenDown(pupilBackground, m_fParentRowHeight);
    return true;
}

void vqClassMgrListScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_pClass || (m_pDialog && m_pDialog->isVisible()))
        return;
    auto* root = static_cast<CLCBase*>(rootControl);
    vqClassMgrHelper::SetChildVisible(root, "Button_123", m_nMode == kPupilMode && CanManage());
    vqClassMgrHelper::SetChildTextString(m_pClass->m_strName, root, "wen");
    m_pList->listView->spacing = kCellSpacing;
    ReloadMembers();
}

bool vqClassMgrListScene::CanManage() const {
    return vqClassMgrRights::HasSchoolManagePower() || (m_pClass && m_pClass->CanManage());
}

void vqClassMgrListScene::ReloadMembers() {
    m_pList->listView->RemoveAllCells();
    if (m_nMode == kPupilMode)
        m_pClass->RequestStudentList({this, classmgr_selector(vqClassMgrListScene::OnPupilsLoaded), 0});
    else
        m_pClass->RequestTeacherList({this, classmgr_selector(vqClassMgrListScene::OnTeachersLoaded), 0});
}

void vqClassMgrListScene::OnPupilsLoaded(int status, int) {
    SortRecordsByName(m_pClass->m_pupils);
    if (status != vqClassMgrRecord::kStatusOk) {
        ShowLoadError(status);
        return;
    }
    m_pClass->RequestParentList({this, classmgr_selector(vqClassMgrListScene::OnParentsLoaded), 0});
}

void vqClassMgrListScene::OnParentsLoaded(int status, int) {
    m_parentLogins.clear();
    for (CClassMgrParentInfo* parent : m_pClass->m_parents)
        m_parentLogins[parent->m_nId] = parent->m_strLoginName;
    if (status != vqClassMgrRecord::kStatusOk) {
        ShowLoadError(status);
        return;
    }
    m_strLoadError.clear();
    RebuildList();
}

void vqClassMgrListScene::OnTeachersLoaded(int status, int) {
    SortRecordsByName(m_pClass->m_teachers);
    if (status != vqClassMgrRecord::kStatusOk) {
        ShowLoadError(status);
        return;
    }
    m_strLoadError.clear();
    RebuildList();
}

// A failed list is not shown as an empty class, which would invite adding its members a second time.
void vqClassMgrListScene::ShowLoadError(int) {
    m_pList->listView->RemoveAllCells();
    m_pList->listView->Reload();
    m_strLoadError = GetMsgString("@class_mgr_members_load_failed", "");
    GetDialogServices().ShowMsgBox(m_strLoadError.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
}

void vqClassMgrListScene::RebuildList() {
    CListView* list = m_pList->listView;
    list->RemoveAllCells();
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    m_rows.clear();
    const size_t count = m_nMode == kPupilMode ? m_pClass->m_pupils.size() : m_pClass->m_teachers.size();
    for (size_t i = 0; i < count; ++i) {
        CClassMgrUserInfo* member = m_nMode == kPupilMode
                                        ? static_cast<CClassMgrUserInfo*>(m_pClass->m_pupils[i])
                                        : m_pClass->m_teachers[i];
        std::string search = m_strSearch;
        if (!search.empty() && !member->MatchesSearch(search))
            continue;
        vqListViewCellNodeData* row = vqListViewCellNodeData::createWithId(static_cast<int64_t>(i));
        if (row && list->AddCell(row)) {
            row->retain();
            m_rows.push_back(row);
        }
    }
    list->Reload();
    list->ScrollToBeginning(false);
}

std::vector<int> vqClassMgrListScene::ShownMemberIds() const {
    std::vector<int> ids;
    for (vqListViewCellNodeData* row : m_rows) {
        const auto index = static_cast<size_t>(row->GetId());
        if (m_nMode == kPupilMode && index < m_pClass->m_pupils.size())
            ids.push_back(m_pClass->m_pupils[index]->m_nId);
        else if (m_nMode == kTeacherMode && index < m_pClass->m_teachers.size())
            ids.push_back(m_pClass->m_teachers[index]->m_nId);
    }
    return ids;
}

float vqClassMgrListScene::GetCellHeight(vqListViewCellNodeData* data) {
    const auto index = static_cast<size_t>(data->GetId());
    if (m_nMode == kTeacherMode || index >= m_pClass->m_pupils.size())
        return m_fTeacherHeight;
    const size_t parents = m_pClass->m_pupils[index]->m_parentIds.size();
    if (parents == 0)
        return m_fTeacherHeight;
    return (kRowGap + m_fParentRowHeight) * static_cast<float>(parents) + m_fPupilBaseHeight;
}

int vqClassMgrListScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->GetId() == b->GetId() ? 0 : (a->GetId() < b->GetId() ? -1 : 1);
}

CCNode* vqClassMgrListScene::CreateCellNode(vqListViewCellNodeData* data) {
    const auto index = static_cast<size_t>(data->GetId());
    CLCBase* cell = nullptr;
    if (m_nMode == kPupilMode && index < m_pClass->m_pupils.size())
        cell = MakePupilCell(m_pClass->m_pupils[index]);
    else if (m_nMode == kTeacherMode && index < m_pClass->m_teachers.size())
        cell = MakeTeacherCell(m_pClass->m_teachers[index]);
    if (cell) {
        cell->setVisible(true);
        SetHeight(cell, GetCellHeight(data));
    }
    return cell;
}

std::string vqClassMgrListScene::NameOf(int userId) const {
    for (CClassMgrParentInfo* parent : m_pClass->m_parents) {
        if (parent->m_nId == userId && !parent->m_strName.empty())
            return parent->m_strName;
    }
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(userId, false, true, &stale);
    if (name.empty() || stale)
        GetNameServices().FetchIdInfo(userId, false, nullptr, nullptr, nullptr);
    return name.empty() ? std::to_string(userId) : name;
}

CLCBase* vqClassMgrListScene::MakePupilCell(CClassMgrStudentInfo* pupil) {
    CLCBase* cell = CLCBase::Clone(m_pPupilTemplate);
    CLCBase* background = cell ? cell->FindByName("Button_27") : nullptr;
    if (!background)
        return nullptr;
    const auto BindClick = &vqClassMgrHelper::BindClick;
    const size_t parents = pupil->m_parentIds.size();
    const float height =
        parents == 0 ? m_fTeacherHeight
                     : (kRowGap + m_fParentRowHeight) * static_cast<float>(parents) + m_fPupilBaseHeight;
    if (parents == 0) {
        if (CLCBase* separator = cell->FindByName("Panel_64"))
            separator->removeFromParent();
    }
    // The cell keeps its upper part at the top: what lies below the parents' rows grows with them.
    GetSchoolManagementServices().MoveChildrenDown(background, m_fPupilBaseHeight - height);
    SetHeight(background, height);
    AddParentRows(background, pupil);
    GetSchoolManagementServices().SetListMenuButtonBackground(background, true);
    vqClassMgrHelper::SetChildTextString(pupil->m_strName, cell, "_UserNickName");
    vqClassMgrHelper::SetChildTextString(pupil->m_strLoginName, cell, "zhangh");
    PlaceBeside(cell, "_UserNickName", "Panel_122");
    PlaceBeside(cell, "zhangh", "Panel_122_0");
    vqClassMgrHelper::SetUserAvatar(cell, "_userImage", pupil->m_nId, "baiquan", "heiy");
    CLCBase* operations = cell->FindByName("chaoz");
    BindClick(operations, "xingming", this, event_selector(vqClassMgrListScene::OnChatClicked),
              AsUserData(pupil->m_nId));
    const bool manage = CanManage();
    for (const char* name : {"mima", "bangd", "tichu"})
        vqClassMgrHelper::SetChildVisible(operations, name, manage);
    vqClassMgrHelper::SetChildVisible(cell, "Panel_122", manage);
    vqClassMgrHelper::SetChildVisible(cell, "Panel_122_0", manage);
    if (!manage)
        return cell;
    BindClick(cell->FindByName("Panel_122"), "Button_266", this,
              event_selector(vqClassMgrListScene::OnNameButtonClicked),
              AsUserData(pupil->m_nId * 8 + kRenamePupil));
    BindClick(cell->FindByName("Panel_122_0"), "Button_266", this,
              event_selector(vqClassMgrListScene::OnNameButtonClicked),
              AsUserData(pupil->m_nId * 8 + kLoginPupil));
    BindClick(operations, "mima", this, event_selector(vqClassMgrListScene::OnPasswordClicked),
              AsUserData(pupil->m_nId));
    BindClick(operations, "bangd", this, event_selector(vqClassMgrListScene::OnBindClicked),
              AsUserData(pupil->m_nId));
    BindClick(operations, "tichu", this, event_selector(vqClassMgrListScene::OnRemoveClicked),
              AsUserData(pupil->m_nId));
    return cell;
}

void vqClassMgrListScene::AddParentRows(CLCBase* background, CClassMgrStudentInfo* pupil) {
    for (size_t i = 0; i < pupil->m_parentIds.size(); ++i) {
        const int parentId = pupil->m_parentIds[i];
        CLCBase* row = CLCBase::Clone(m_pParentRow);
        if (!row)
            continue;
        row->setVisible(true);
        row->setPosition(CCPoint(m_parentRowPos.x,
                                 (kRowGap + m_fParentRowHeight) * static_cast<float>(i) + m_parentRowPos.y));
        background->addChild(row, 10);
        // Nothing here dials the parent.
        vqClassMgrHelper::SetChildVisible(row, "Button_372", false);
        if (auto* more = FindChildAs<CLCButton>(row, "Button_276")) {
            more->setTag(pupil->m_nId);
            more->event.SetHandler(this, event_selector(vqClassMgrListScene::OnParentMoreClicked),
                                   AsUserData(parentId));
        }
        vqClassMgrHelper::SetChildTextString(NameOf(parentId), row, "_UserNickName_0");
        const auto login = m_parentLogins.find(parentId);
        vqClassMgrHelper::SetChildTextString(login == m_parentLogins.end() ? "" : login->second, row,
                                             "zhangh_0");
    }
}

CLCBase* vqClassMgrListScene::MakeTeacherCell(CClassMgrTeacherInfo* teacher) {
    SetGlobalParam("_UserNickName_Widget_UserID", GlobalParamInt(teacher->m_nId));
    CLCBase* cell = CLCBase::Clone(m_pTeacherTemplate);
    RemoveGlobalParam("_UserNickName_Widget_UserID");
    CLCBase* background = cell ? cell->FindByName("Button_27") : nullptr;
    if (!background)
        return nullptr;
    const auto BindClick = &vqClassMgrHelper::BindClick;
    GetSchoolManagementServices().SetListMenuButtonBackground(background, true);
    vqClassMgrHelper::SetUserAvatar(cell, "_userImage", teacher->m_nId, "baiquan", "heiy");
    BindClick(cell, "xingming", this, event_selector(vqClassMgrListScene::OnChatClicked),
              AsUserData(teacher->m_nId));
    // Nothing here dials the teacher.
    vqClassMgrHelper::SetChildVisible(cell, "bangd", false);
    ShowManagerState(cell, (teacher->m_nRole & CClassMgrUserInfo::kManagerRoleBit) != 0);
    BindClick(cell, "mima", this, event_selector(vqClassMgrListScene::OnToggleManagerClicked),
              AsUserData(teacher->m_nId));
    BindClick(cell, "tichu", this, event_selector(vqClassMgrListScene::OnRemoveClicked),
              AsUserData(teacher->m_nId));
    const bool manage = m_pClass->CanManage();
    vqClassMgrHelper::SetChildVisible(cell, "mima", manage);
    vqClassMgrHelper::SetChildVisible(cell, "tichu", manage && teacher->m_nId != m_pClass->m_nHeadTeacherId);
    vqClassMgrHelper::SetChildTextString(teacher->m_strLoginName, cell, "zhangh_0");
    vqClassMgrHelper::SetChildTextString(teacher->m_strName, cell, "_UserNickName");
    PlaceBeside(cell, "_UserNickName", "Panel_123");
    PlaceBeside(cell, "zhangh_0", "Panel_123_0");
    const bool school = vqClassMgrRights::HasSchoolManagePower();
    vqClassMgrHelper::SetChildVisible(cell, "Panel_123", school);
    vqClassMgrHelper::SetChildVisible(cell, "Panel_123_0", school);
    BindClick(cell->FindByName("Panel_123"), "Button_266", this,
              event_selector(vqClassMgrListScene::OnNameButtonClicked),
              AsUserData(teacher->m_nId * 8 + kRenameTeacher));
    BindClick(cell->FindByName("Panel_123_0"), "Button_266", this,
              event_selector(vqClassMgrListScene::OnNameButtonClicked),
              AsUserData(teacher->m_nId * 8 + kLoginTeacher));
    return cell;
}

void vqClassMgrListScene::ShowManagerState(CLCBase* cell, bool manager) {
    vqClassMgrHelper::SetChildVisible(cell, "zhangh", manager);
    if (auto* toggle = FindChildAs<CLCButton>(cell, "mima")) {
        toggle->SetText(GetRscString(manager ? "@class_mgr_cancel_manager" : "@class_mgr_set_manager", ""));
        toggle->SetTextColor(manager ? ccc3(68, 68, 68) : ccc3(0, 167, 141));
    }
}

void vqClassMgrListScene::keyBackClicked() {
    OnBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqClassMgrListScene::OnBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqClassMgrListScene::OnAddClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (!m_pClass->CanManage()) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox("@class_mgr_add_no_provilege", nullptr, kMsgBoxOk, nullptr, nullptr);
        return true;
    }
    vqAppEntryFactories::PushOrTell(GetClassMgrScreens().CreateAddMembersScene(m_nMode, m_pClass),
                                    GetRscString("@class_mgr_title", ""));
    return true;
}

bool vqClassMgrListScene::OnSearchChanged(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    const char* text = m_pSearch->GetText();
    m_strSearch = text ? text : "";
    RebuildList();
    return true;
}

bool vqClassMgrListScene::OnSearchCleared(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    m_strSearch.clear();
    m_pSearch->SetText("");
    RebuildList();
    return true;
}

bool vqClassMgrListScene::OnExportClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.addUInt("class_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    if (client &&
        client->PostForm(kRosterPath, this, httpresponse_selector(vqClassMgrListScene::OnRosterReply),
                         nullptr, true, &params))
        vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return true;
}

// A failed roster is reported, and no file is offered as if it had worked.
void vqClassMgrListScene::OnRosterReply(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqRosterEntry> entries;
    if (!reply)
        return;
    if (!vqClassRosterCsv::ParseReply(reply, &entries)) {
        GetDialogServices().ShowMsgBox("@error_unknown", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    const std::vector<std::string> captions = {GetMsgString("@class_mgr_caption_student_name", ""),
                                               GetMsgString("@class_mgr_caption_login", ""),
                                               GetMsgString("@class_mgr_caption_parent_phone", "")};
    SaveRoster(vqClassRosterCsv::Build(captions, entries));
}

void vqClassMgrListScene::SaveRoster(const std::string& text) {
    std::string error;
    std::string path;
    const int saved =
        GetPlatformInterface().SaveDocumentAs(vqClassRosterCsv::FileName(m_pClass->m_strName), text.data(),
                                              static_cast<int>(text.size()), &error, &path);
    if (saved < 0)
        GetDialogServices().ShowMsgBox(error.empty() ? "@error_unknown" : error.c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}
