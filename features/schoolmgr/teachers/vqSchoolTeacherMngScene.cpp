#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrTeacherClasses.h"
#include "features/schoolmgr/helpers/vqSchoolFriends.h"
#include "features/schoolmgr/adding/vqAddTeacherMngScene.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "features/schoolmgr/teachers/vqSchoolMgrReplyToken.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherDetailScene.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherRoster.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

namespace {

constexpr int kMenuZOrder = 100;
constexpr int kRowChildZOrder = 10;
constexpr int kAddTouchPriority = -201;
constexpr int kReadOnlyMode = 1;
constexpr const char* kClassLabel = "Label_27_0_0";
constexpr const char* kNoClass = "Label_27_0_0_0";
constexpr const char* kHeadBadge = "Image_26";
constexpr const char* kNameLabel = "Label_96_0_0";

char LetterOf(vqUserInfo* teacher) {
    teacher->computeSortKeys();
    return teacher->nameInitials.empty() ? '{' : teacher->nameInitials[0];
}

int OwnUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

CLCBase* TakeOutNamed(CLCBase* parent, const char* name) {
    return parent ? CLCBase::TakeOut(parent->FindByName(name)) : nullptr;
}

// Clones of the class labels and badges a row shows are removed before the row is laid out again.
void RemoveClassLabels(CLCBase* button) {
    for (const char* name : {kClassLabel, kHeadBadge}) {
        while (CLCBase* old = button->FindByName(name))
            old->removeFromParent();
    }
}

}  // namespace

vqSchoolTeacherMngScene::vqSchoolTeacherMngScene(int mode, int schoolZoneId)
    : schoolZoneId(schoolZoneId), mode(mode) {}

vqSchoolTeacherMngScene* vqSchoolTeacherMngScene::create(int mode, int schoolZoneId) {
    auto* page = new vqSchoolTeacherMngScene(mode, schoolZoneId);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqSchoolTeacherMngScene::scene(int mode, int schoolZoneId) {
    vqSchoolTeacherMngScene* page = create(mode, schoolZoneId);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqSchoolTeacherMngScene::~vqSchoolTeacherMngScene() {
    if (listView && listView->listView)
        listView->listView->SetDelegate(nullptr);
    for (CLCBase* kept : {rowTemplate, letterTemplate, spareTemplate, classLabelTemplate, headBadgeTemplate,
                          meBadgeTemplate})
        CC_SAFE_RELEASE(kept);
    CC_SAFE_RELEASE(teacherInfo);
    CC_SAFE_RELEASE(mngData);
    CC_SAFE_RELEASE(roster);
}

bool vqSchoolTeacherMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    teacherInfo = vqSchoolMgrTeacherInfo::create();
    mngData = vqSchoolMngData::create();
    roster = vqSchoolTeacherRoster::create();
    m_replyToken.reset(vqSchoolMgrReplyToken::create());
    if (!teacherInfo || !mngData || !roster)
        return false;
    if (!TakeTemplates(root)) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    teacherInfo->retain();
    mngData->retain();
    roster->retain();
    SetChildText(static_cast<CLCBase*>(root->FindByName("Image_1")), "Label_6",
                 GetRscString("@SchoolMgr_StaffMgr", ""));
    BindButtons(root);
    if (menuPanel) {
        menuPanel->setZOrder(kMenuZOrder);
        menuPanel->setVisible(false);
    }
    listView->listView->SetDelegate(this);
    teacherInfo->zoneId = schoolZoneId != 0 ? schoolZoneId : GetSessionDataServices().GetSchoolZoneId();
    return true;
}

bool vqSchoolTeacherMngScene::TakeTemplates(CLCBase* root) {
    listView = FindChildAs<CLCListView>(root, "ListView_11");
    searchField = FindChildAs<CLCEdit>(root, "TextField_30");
    exportButton = FindChildAs<CLCButton>(root, "Button_36");
    menuPanel = root->FindByName("Image_45");
    letterTemplate = TakeOutNamed(root, "Panel_18_1");
    spareTemplate = TakeOutNamed(root, "Panel_30");
    rowTemplate = listView ? CLCBase::TakeOut(listView->FindRow("Panel_3")) : nullptr;
    CLCBase* button = rowTemplate ? rowTemplate->FindByName("Button_27") : nullptr;
    if (!listView || !listView->listView || !searchField || !exportButton || !letterTemplate ||
        !letterTemplate->FindByName("Label_21") || !button || !button->FindByName(kNameLabel) ||
        !button->FindByName("Label_27_0") || !button->FindByName(kClassLabel) || !button->FindByName(kNoClass) ||
        !button->FindByName(kHeadBadge) || !button->FindByName("Image_26_0"))
        return false;
    if (CCArray* children = button->getChildren()) {
        for (CCObject* child : *children)
            static_cast<CCNode*>(child)->setZOrder(kRowChildZOrder);
    }
    MeasureTemplate();
    if (CLCBase* spacer = button->FindByName("Label_27_0"))
        spacer->removeFromParent();
    classLabelTemplate = TakeOutNamed(button, kClassLabel);
    headBadgeTemplate = TakeOutNamed(button, kHeadBadge);
    meBadgeTemplate = TakeOutNamed(button, "Image_26_0");
    return classLabelTemplate && headBadgeTemplate && meBadgeTemplate;
}

// The gaps between a row's parts, as the row template shows them.
void vqSchoolTeacherMngScene::MeasureTemplate() {
    CLCBase* button = rowTemplate->FindByName("Button_27");
    CLCBase* name = button->FindByName(kNameLabel);
    CLCBase* badge = button->FindByName(kHeadBadge);
    CLCBase* me = button->FindByName("Image_26_0");
    classRowWidth = name->getContentSize().width;
    classGap = static_cast<float>(static_cast<int>(button->FindByName("Label_27_0")->getPositionX() -
                                                    badge->getPositionX() - 0.5f * badge->getContentSize().width));
    if (classGap < 0)
        classGap = 0;
    meBadgeOffsetX = 0.5f * (me->getPositionX() - name->getPositionX() - name->getContentSize().width);
}

void vqSchoolTeacherMngScene::BindButtons(CLCBase* root) {
    CLCBase* title = root->FindByName("Image_1");
    BindPopSceneOnClick(title ? title->FindByName("Button_3") : nullptr);
    exportButton->setVisible(false);
    exportButton->event.SetHandler(this, event_selector(vqSchoolTeacherMngScene::onExportTapped), nullptr);
    searchField->event.SetHandler(this, event_selector(vqSchoolTeacherMngScene::onSearchChanged), nullptr);
    if (auto* search = FindChildAs<CLCButton>(root, "Button_29"))
        search->event.SetHandler(this, event_selector(vqSchoolTeacherMngScene::onSearchTapped), nullptr);
    auto* add = FindChildAs<CLCButton>(root, "Button_32");
    if (!add)
        return;
    const bool manages = mode != kReadOnlyMode && vqSchoolMgrContext::getInstance().GetAccessLevel() < 2;
    add->setVisible(manages);
    exportButton->setVisible(manages);
    if (!manages)
        return;
    add->EnsureTouchPriority(kAddTouchPriority);
    add->event.SetHandler(this, event_selector(vqSchoolTeacherMngScene::onAddTapped), nullptr);
}

void vqSchoolTeacherMngScene::onEnter() {
    const bool first = IsFirstEnter();
    if (first)
        RequestTeachers();
    else
        ReturnFromPage();
    CEasyScene::onEnter();
}

void vqSchoolTeacherMngScene::cleanup() {
    teacherInfo->cancelRequests();
    roster->Cancel();
    m_classRequests.clear();
    CEasyScene::cleanup();
}

void vqSchoolTeacherMngScene::RequestTeachers() {
    teacherInfo->requestTeacherList(this, (SEL_CallbackInfo)(&vqSchoolTeacherMngScene::onTeachersLoaded));
}

// What the page opened from a row changed decides how much of the list is read again.
void vqSchoolTeacherMngScene::ReturnFromPage() {
    if (mngData->done || (mngData->changeFlags & vqSchoolMngData::kNameChanged)) {
        if (changeNotice)
            *changeNotice = true;
        mngData->done = false;
        mngData->refreshPending = false;
        mngData->changeFlags = 0;
        currentTeacher = nullptr;
        m_classes.clear();
        RequestTeachers();
        return;
    }
    if (!mngData->refreshPending)
        return;
    mngData->refreshPending = false;
    if (!currentTeacher)
        return;
    if (mngData->changeFlags & vqSchoolMngData::kRoleChanged)
        RefreshRowOf(currentTeacher->userId);
    if (mngData->changeFlags & (vqSchoolMngData::kClassesChanged | vqSchoolMngData::kClassVisited))
        RequestClasses(currentTeacher);
    mngData->changeFlags = 0;
}

void vqSchoolTeacherMngScene::onTeachersLoaded(int, void*) {
    if (teacherInfo->teachersLoaded())
        teacherInfo->sortTeachers();
    rebuildList();
}

void vqSchoolTeacherMngScene::rebuildList() {
    teacherInfo->clearLookups();
    CListView* list = listView->listView;
    list->RemoveAllCells();
    m_rows.clear();
    char header = 0;
    for (vqUserInfo* teacher : teacherInfo->teachers()) {
        if (!searchText.empty() && !teacher->matches(searchText))
            continue;
        const char letter = LetterOf(teacher);
        if (letter != header) {
            header = letter;
            m_rows.push_back({kLetterRow, letter, nullptr});
        }
        teacherInfo->rowOfTeacher[teacher->userId] = static_cast<int>(m_rows.size());
        m_rows.push_back({kTeacherRow, letter, teacher});
    }
    for (size_t i = 0; i < m_rows.size(); ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();
    list->ScrollToBeginning(false);
}

vqUserInfo* vqSchoolTeacherMngScene::TeacherOfRow(vqListViewCellNodeData* data) const {
    const int64_t index = data ? data->GetId() : -1;
    return index >= 0 && index < static_cast<int64_t>(m_rows.size()) ? m_rows[static_cast<size_t>(index)].teacher
                                                                       : nullptr;
}

float vqSchoolTeacherMngScene::GetCellHeight(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return 10;
    const CLCBase* shape = m_rows[static_cast<size_t>(index)].type == kTeacherRow ? rowTemplate : letterTemplate;
    return shape->getContentSize().height;
}

CCNode* vqSchoolTeacherMngScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return nullptr;
    const Row& row = m_rows[static_cast<size_t>(index)];
    return row.type == kTeacherRow ? createTeacherRow(row.teacher) : createLetterRow(row.letter);
}

int vqSchoolTeacherMngScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

CLCBase* vqSchoolTeacherMngScene::createLetterRow(char letter) {
    CLCBase* row = CLCBase::Clone(letterTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    SetChildText(row, "Label_21", std::string(1, letter));
    return row;
}

CLCBase* vqSchoolTeacherMngScene::createTeacherRow(vqUserInfo* teacher) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    CLCBase* button = row ? row->FindByName("Button_27") : nullptr;
    if (!button)
        return row;
    row->setVisible(true);
    button->setTag(kRowButtonTag);
    if (mode != kReadOnlyMode)
        button->event.SetHandler(this, event_selector(vqSchoolTeacherMngScene::onRowTapped), teacher);
    const bool isMe = teacher->userId == OwnUserId();
    ConfigureMemberRowActions(button, teacher, this, event_selector(vqSchoolTeacherMngScene::onChatTapped), 0,
                              touchnode_selector(vqSchoolTeacherMngScene::onAddFriendClicked), isMe,
                              IsFriend(teacher->userId));
    ShowClasses(button, teacher);
    SetUserLogoWithTap(button, "Image_65", teacher->userId);
    row->setUserData(teacher);
    SetChildText(button, kNameLabel, teacher->name);
    if (const char* role = GetSchoolRoleText(static_cast<unsigned>(teacher->userRole), nullptr))
        SetChildText(button, "Label_96_0", role);
    if (isMe) {
        CLCBase* name = button->FindByName(kNameLabel);
        if (CLCBase* badge = CLCBase::Clone(meBadgeTemplate)) {
            badge->setPositionX(name->getPositionX() + name->getContentSize().width + meBadgeOffsetX);
            button->addChild(badge, kRowChildZOrder);
        }
    }
    return row;
}

// The class labels left to right from the template's place; a label that would pass the name's width is
// left out with all after it, so no label shows in part.
void vqSchoolTeacherMngScene::ShowClasses(CLCBase* button, vqUserInfo* teacher) {
    RemoveClassLabels(button);
    const auto found = m_classes.find(teacher->userId);
    const bool none = found == m_classes.end() || found->second.empty();
    if (CLCBase* noClass = button->FindByName(kNoClass))
        noClass->setVisible(none);
    if (none) {
        if (teacherInfo->classesRequested.count(teacher->userId) == 0)
            RequestClasses(teacher);
        return;
    }
    float x = classLabelTemplate->getPositionX();
    float used = 0;
    for (const vqClassMgrClassEntry& entry : found->second) {
        const float width = classLabelTemplate->getContentSize().width;
        used += width + classGap;
        if (used > classRowWidth)
            break;
        CLCBase* label = CLCBase::Clone(classLabelTemplate);
        if (!label)
            break;
        if (auto* text = dynamic_cast<CLCText*>(label)) {
            text->SetOverflowEllipsis(true, "..");
            text->SetText(entry.name.c_str());
        }
        label->setPositionX(x);
        label->setVisible(true);
        button->addChild(label, kRowChildZOrder);
        x += width + classGap;
    }
}

void vqSchoolTeacherMngScene::RequestClasses(vqUserInfo* teacher) {
    const int teacherId = teacher->userId;
    teacherInfo->classesRequested[teacherId] = 1;
    vqClassMgrTeacherClasses* request = vqClassMgrTeacherClasses::create(teacherId);
    if (!request)
        return;
    m_classRequests[teacherId].reset(request);
    request->Request(m_replyToken.get(), [this, teacherId](bool) { onTeacherClassesLoaded(teacherId); });
}

// A reply names its teacher: it fills the row of that teacher in the rows shown now, whichever rebuild asked.
void vqSchoolTeacherMngScene::onTeacherClassesLoaded(int teacherId) {
    const auto request = m_classRequests.find(teacherId);
    if (request == m_classRequests.end())
        return;
    m_classes[teacherId] = request->second->Classes();
    RefreshRowOf(teacherId);
}

void vqSchoolTeacherMngScene::RefreshRowOf(int teacherId) {
    const auto row = teacherInfo->rowOfTeacher.find(teacherId);
    if (row == teacherInfo->rowOfTeacher.end())
        return;
    vqListViewCellNodeData* data = listView->GetCellAt(row->second);
    CCNode* cell = data && data->GetCellInfo() ? data->GetCellInfo()->GetNode() : nullptr;
    if (cell)
        refreshTeacherRow(data, cell);
}

float vqSchoolTeacherMngScene::refreshTeacherRow(vqListViewCellNodeData* data, CCNode* cell) {
    vqUserInfo* teacher = TeacherOfRow(data);
    CLCBase* row = CLCBase::AsControl(cell);
    CLCBase* button = row ? row->FindByName("Button_27") : nullptr;
    if (teacher && button) {
        if (const char* role = GetSchoolRoleText(static_cast<unsigned>(teacher->userRole), nullptr))
            SetChildText(button, "Label_96_0", role);
        ShowClasses(button, teacher);
    }
    return GetCellHeight(data);
}

bool vqSchoolTeacherMngScene::onSearchChanged(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    const char* text = searchField->GetText();
    searchText = text ? text : "";
    rebuildList();
    return true;
}

bool vqSchoolTeacherMngScene::onSearchTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const char* text = searchField->GetText();
    searchText = text ? text : "";
    rebuildList();
    return true;
}

bool vqSchoolTeacherMngScene::onExportTapped(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        roster->Export(teacherInfo->zoneId);
    return true;
}

bool vqSchoolTeacherMngScene::onAddTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    vqAddTeacherMngScene* choice = vqAddTeacherMngScene::create();
    if (!choice)
        return true;
    choice->pageData = mngData;
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(choice));
    return true;
}

bool vqSchoolTeacherMngScene::onRowTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    currentTeacher = static_cast<vqUserInfo*>(userData);
    if (CCScene* page = vqSchoolTeacherDetailScene::scene(mngData, currentTeacher, mode, schoolZoneId))
        CCDirector::sharedDirector()->pushScene(page);
    return true;
}

bool vqSchoolTeacherMngScene::onChatTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (userData)
        currentTeacher = static_cast<vqUserInfo*>(userData);
    if (currentTeacher)
        GetChatServices().OpenChatWithUser(currentTeacher->userId);
    return true;
}

// The person page asks for the friendship, or accepts the teacher's own request, with its pop-up.
void vqSchoolTeacherMngScene::onAddFriendClicked(CCNode* node, int phase) {
    auto* teacher = node && phase == kTouchNodeTapped ? static_cast<vqUserInfo*>(node->getUserData()) : nullptr;
    if (!teacher)
        return;
    currentTeacher = teacher;
    GetPersonInfoServices().OpenPersonInfo(teacher->userId);
}
