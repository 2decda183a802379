/*
 * Lists a school's teachers for one level at a time and fills in their classes as those arrive.
 * init takes the row, class label and badge out of the layout as templates, then asks for the
 * teachers; the reply sorts them, stores a level per user id and builds the rows. The list view
 * calls back for cells by row number, so m_rows, rowOfTeacher and the cells have to be rebuilt
 * together. Making a row asks for that teacher's classes if they are not held, and their reply
 * redraws just that row. setSchool has to come before the page is first entered, since the title
 * is written then.
 */
#include "features/bureaumanage/lists/vqBureauSchoolTeacherLevelMngScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/classmgr/public/vqClassMgrTeacherClasses.h"
#include "features/schoolmgr/public/vqMemberFriendFlow.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqSchoolManagementServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// Together 0x7C0: one of these bits is enough for level 0.
constexpr unsigned kLeadershipBits = 0x40 | 0x80 | 0x100 | 0x200 | 0x400;
constexpr unsigned kMiddleBit = 0x20;
constexpr unsigned kTeacherBit = 0x10;
constexpr int kButtonTag = 1000;
constexpr const char* kBoxes[] = {"CheckBox_24_0", "CheckBox_24", "CheckBox_24_1"};
constexpr int kHiddenLevel = 1;
constexpr const char* kClassTag = "class";
constexpr const char* kBadgeTag = "head-badge";

// A linear walk through the session's friend list, run for each row made; null entries are
// skipped.
bool IsFriend(int userId) {
    for (const CFriendUserInfo* person : GetSessionDataServices().GetFriendList()) {
        if (person && person->m_nUserId == userId)
            return true;
    }
    return false;
}

// False when nobody is logged in or no teacher is given.
bool IsMe(const vqUserInfo* teacher) {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && teacher && user->m_nUserID == teacher->userId;
}

}  // namespace

int vqBureauSchoolTeacherLevelMngScene::LevelOf(unsigned roleBits) {
    // The highest group wins, so the order of the tests matters: 0x90 (0x80 and 0x10) gives 0,
    // 0x30 gives 1, 0x10 gives 2, and 0x01 gives -1, which matches no box.
    if ((roleBits & kLeadershipBits) != 0)
        return 0;
    if ((roleBits & kMiddleBit) != 0)
        return 1;
    return (roleBits & kTeacherBit) != 0 ? 2 : -1;
}

vqBureauSchoolTeacherLevelMngScene::vqBureauSchoolTeacherLevelMngScene(int schoolZoneId)
    : m_nSchool(schoolZoneId), m_pTeachers(vqSchoolMgrTeacherInfo::create()), m_pReplyToken(new CCObject()) {
    // Drops the reference that new gave, leaving the token to its CCRetained member alone.
    m_pReplyToken->release();
    pageAppId = vqBureauManagerScene::kAppId;
}

vqBureauSchoolTeacherLevelMngScene* vqBureauSchoolTeacherLevelMngScene::create(int schoolZoneId) {
    auto* page = new vqBureauSchoolTeacherLevelMngScene(schoolZoneId);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqBureauSchoolTeacherLevelMngScene::scene(int schoolZoneId) {
    vqBureauSchoolTeacherLevelMngScene* page = create(schoolZoneId);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

// The list view calls its delegate through a plain pointer, so it is unhooked while this part of
// the page still exists. m_pList is null if init failed before finding it.
vqBureauSchoolTeacherLevelMngScene::~vqBureauSchoolTeacherLevelMngScene() {
    if (m_pList && m_pList->listView)
        m_pList->listView->SetDelegate(nullptr);
}

void vqBureauSchoolTeacherLevelMngScene::setSchool(vqSchoolInfo* school) {
    m_pSchool.reset(school);
}

// The templates must be held before the delegate is set, because GetCellHeight and CreateCellNode
// use m_pRowTemplate unchecked. The request goes last, as its reply rebuilds the list.
bool vqBureauSchoolTeacherLevelMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (!m_pTeachers || !TakeTemplates(root)) {
        CCLog("bureau management: %s lacks its widgets", kLayout);
        return false;
    }
    BindLevelBoxes(root);
    // An accepted request leaves the page open.
    m_pFriendFlow.reset(vqMemberFriendFlow::create(this, nullptr));
    // Neither lookup is checked here: TakeTemplates has already failed if Image_1 or its Button_3
    // is absent.
    BindPopSceneOnClick(root->FindByName("Image_1")->FindByName("Button_3"));
    m_pList->listView->SetDelegate(this);
    // A school of id 0 is none: nothing is asked and the list stays empty.
    m_pTeachers->zoneId = m_nSchool;
    if (m_nSchool != 0)
        m_pTeachers->requestTeacherList(this, (SEL_CallbackInfo)(&vqBureauSchoolTeacherLevelMngScene::onTeacherList));
    return true;
}

// Measures the sample row while its parts are still in place, then strips it, so that clones of
// the row start without class labels or badge. Returns false as soon as a needed widget is
// missing, which makes init fail.
bool vqBureauSchoolTeacherLevelMngScene::TakeTemplates(CLCBase* root) {
    CLCBase* bar = root->FindByName("Image_1");
    m_pTitle = bar ? FindChildAs<CLCText>(bar, "Label_6") : nullptr;
    m_pList = FindChildAs<CLCListView>(root, "ListView_11");
    if (!m_pTitle || !bar->FindByName("Button_3") || !m_pList || !m_pList->listView)
        return false;
    HoldTakenOut(m_pRowTemplate, CLCBase::TakeOut(m_pList->FindRow("Panel_3")));
    CLCBase* button = m_pRowTemplate ? m_pRowTemplate->FindByName("Button_27") : nullptr;
    CLCBase* measured = button ? button->FindByName("Label_27_0_0") : nullptr;
    CLCBase* badge = button ? button->FindByName("Image_30") : nullptr;
    CLCBase* name = button ? button->FindByName("Label_96_0_0") : nullptr;
    if (!measured || !badge || !name || !button->FindByName("Label_27_0_1"))
        return false;
    // The layout shows the gap as the distance between two sample widgets: a label at x 300 and a
    // badge at 290 give 10. Both must be read before either is removed.
    m_fClassGap = measured->getPositionX() - badge->getPositionX();
    // The width of the name label serves as the room for all class labels of a row.
    m_fWidthLimit = name->getContentSize().width;
    measured->removeFromParent();
    HoldTakenOut(m_pBadgeTemplate, CLCBase::TakeOut(badge));
    HoldTakenOut(m_pClassTemplate, CLCBase::TakeOut(button->FindByName("Label_27_0")));
    if (!m_pClassTemplate || !m_pBadgeTemplate)
        return false;
    const CCPoint label = m_pClassTemplate->getPosition();
    const CCSize size = m_pClassTemplate->getContentSize();
    // Measured from the label's right edge and top, so it can be applied to labels of other
    // widths. A badge overlapping the label is moved to its edge: label x 100, width 60 and badge
    // x 150 give -10, kept as 0.
    m_badgeOffset = ccp(std::max(0.0f, m_pBadgeTemplate->getPositionX() - label.x - size.width),
                        m_pBadgeTemplate->getPositionY() - label.y - size.height);
    // Puts the button's own children at the z-order that ShowClasses and AddHeadBadge use for what
    // they add.
    if (CCArray* children = button->getChildren()) {
        for (CCObject* child : *children)
            static_cast<CCNode*>(child)->setZOrder(1);
    }
    m_pTitle->SetText("");
    return true;
}

// The boxes do not flip themselves: exactly the box of the level shown is ticked.
void vqBureauSchoolTeacherLevelMngScene::BindLevelBoxes(CLCBase* root) {
    // A missing box is left as null and skipped, here and in chooseLevel; it does not make init
    // fail.
    for (int level = 0; level < kLevels; ++level) {
        auto* box = FindChildAs<CLCCheckButton>(root, kBoxes[level]);
        m_boxes[static_cast<size_t>(level)] = box;
        if (!box)
            continue;
        box->manualCheck = true;
        box->SetChecked(level == m_nLevel || level == kHiddenLevel);
        // The level travels as the handler's user data, a number cast to a pointer, and onLevelBox
        // casts it back.
        box->event.SetHandler(this, event_selector(vqBureauSchoolTeacherLevelMngScene::onLevelBox),
                              reinterpret_cast<void*>(static_cast<intptr_t>(level)));
    }
    if (CLCCheckButton* hidden = m_boxes[kHiddenLevel])
        hidden->setVisible(false);
}

void vqBureauSchoolTeacherLevelMngScene::onEnter() {
    // The school is set after create, so init cannot write its name yet.
    if (IsFirstEnter() && m_pSchool)
        m_pTitle->SetText(m_pSchool->name.c_str());
    CEasyScene::onEnter();
}

// Stops the teacher request and detaches the friend flow, both of which were given this page to
// call back. m_pTeachers is not null here, since init fails without it.
void vqBureauSchoolTeacherLevelMngScene::cleanup() {
    m_pTeachers->cancelRequests();
    if (m_pFriendFlow)
        m_pFriendFlow->Detach();
    CEasyScene::cleanup();
}

// The status is ignored; whether teachers were loaded decides. Sorting comes first because
// RebuildRows keeps the order of teachers().
void vqBureauSchoolTeacherLevelMngScene::onTeacherList(int, void*) {
    if (!m_pTeachers->teachersLoaded())
        return;
    m_pTeachers->sortTeachers();
    m_pTeachers->levelOfTeacher.clear();
    for (vqUserInfo* teacher : m_pTeachers->teachers())
        m_pTeachers->levelOfTeacher[teacher->userId] = LevelOf(static_cast<unsigned>(teacher->userRole));
    RebuildRows();
}

bool vqBureauSchoolTeacherLevelMngScene::onLevelBox(int event, void*, void*, void* userData) {
    if (event == vqEvents::kClicked)
        chooseLevel(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqBureauSchoolTeacherLevelMngScene::chooseLevel(int level) {
    // Choosing the level already shown returns before the boxes are touched, so its tick stays and
    // the list is not rebuilt.
    if (level < 0 || level >= kLevels || level == m_nLevel)
        return;
    m_nLevel = level;
    for (int box = 0; box < kLevels; ++box) {
        if (CLCCheckButton* check = m_boxes[static_cast<size_t>(box)])
            check->SetChecked(box == m_nLevel);
    }
    RebuildRows();
}

// Cells go before m_rows is cleared: their nodes carry plain teacher pointers that m_rows keeps
// alive, and their ids are indexes into it. With levels 0, 2, 0, 2 and level 2 chosen, the second
// and fourth teachers become rows 0 and 1.
void vqBureauSchoolTeacherLevelMngScene::RebuildRows() {
    m_pTeachers->rowOfTeacher.clear();
    CListView* list = m_pList->listView;
    list->RemoveAllCells();
    m_rows.clear();
    for (vqUserInfo* teacher : m_pTeachers->teachers()) {
        if (m_pTeachers->levelOfTeacher[teacher->userId] != m_nLevel)
            continue;
        m_pTeachers->rowOfTeacher[teacher->userId] = static_cast<int>(m_rows.size());
        m_rows.emplace_back(teacher);
    }
    for (size_t i = 0; i < m_rows.size(); ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();
}

float vqBureauSchoolTeacherLevelMngScene::GetCellHeight(vqListViewCellNodeData*) {
    // All rows are clones of one template, so the height does not depend on the data.
    return m_pRowTemplate->getContentSize().height;
}

CCNode* vqBureauSchoolTeacherLevelMngScene::CreateCellNode(vqListViewCellNodeData* data) {
    // Missing data counts as -1, so it fails the same range check as an id beyond the current
    // rows.
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return nullptr;
    vqUserInfo* teacher = m_rows[static_cast<size_t>(index)].get();
    CLCBase* row = CLCBase::Clone(m_pRowTemplate.get());
    CLCBase* button = row ? row->FindByName("Button_27") : nullptr;
    if (!button)
        return row;
    row->setVisible(true);
    row->setUserData(teacher);
    button->setTag(kButtonTag);
    GetSchoolManagementServices().SetListMenuButtonBackground(button, true);
    ShowClasses(button, teacher);
    ConfigureMemberRowActions(button, teacher, this, event_selector(vqBureauSchoolTeacherLevelMngScene::onChatTapped),
                              teacher->userId, touchnode_selector(vqBureauSchoolTeacherLevelMngScene::onAddFriendTouched),
                              IsMe(teacher), IsFriend(teacher->userId));
    SetUserLogoWithTap(button, "Image_65", teacher->userId);
    SetChildText(button, "Label_96_0_0", teacher->name);
    return row;
}

int vqBureauSchoolTeacherLevelMngScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

// Classes follow each other while their widths and gaps fit the row; the first that would not is dropped
// with all after it, never shown in part.
void vqBureauSchoolTeacherLevelMngScene::ShowClasses(CLCBase* button, vqUserInfo* teacher) {
    // The button may already show classes when onClassesLoaded calls this, so earlier labels and
    // badges are removed by the names given to them below.
    for (const char* tag : {kClassTag, kBadgeTag}) {
        while (CLCBase* shown = button->FindByName(tag))
            shown->removeFromParent();
    }
    const auto loaded = m_classes.find(teacher->userId);
    // False both while no answer is held and when the answer has no classes. Either way
    // Label_27_0_1 is shown; RequestClasses sorts out whether there is still something to ask.
    const bool has = loaded != m_classes.end() && !loaded->second->Classes().empty();
    button->FindByName("Label_27_0_1")->setVisible(!has);
    if (!has) {
        RequestClasses(teacher);
        return;
    }
    float x = m_pClassTemplate->getPositionX();
    int used = 0;
    for (const auto& entry : loaded->second->Classes()) {
        auto* label = dynamic_cast<CLCText*>(CLCBase::Clone(m_pClassTemplate.get()));
        if (!label)
            return;
        // Cleared before the text is set, so that the width read next is that of the text.
        label->fixedSize = false;
        label->SetText(entry.name.c_str());
        const float width = label->getContentSize().width;
        // Each label is charged its gap, even the last. With a limit of 200 and a gap of 10,
        // widths 90 and 95 add up to 100, then 205, so the second is dropped. The sum is cut to a
        // whole number at each step.
        used = static_cast<int>(used + width + m_fClassGap);
        if (used > m_fWidthLimit)
            return;
        label->name = kClassTag;
        label->setPositionX(x);
        label->setVisible(true);
        button->addChild(label, 1);
        // An id of 0 means no head teacher, so it must not match a teacher.
        if (entry.headTeacherId != 0 && entry.headTeacherId == teacher->userId)
            AddHeadBadge(button, label);
        x += width + m_fClassGap;
    }
}

void vqBureauSchoolTeacherLevelMngScene::AddHeadBadge(CLCBase* button, CLCBase* label) {
    CLCBase* badge = CLCBase::Clone(m_pBadgeTemplate.get());
    if (!badge)
        return;
    // A label sized to its text is as high as the layout's only in the layout: the height is the template's.
    badge->name = kBadgeTag;
    // A label at (100, 20) of width 70, a template height of 24 and an offset of (4, -6) put the
    // badge at (174, 38).
    badge->setPosition(ccp(label->getPositionX() + label->getContentSize().width + m_badgeOffset.x,
                           label->getPositionY() + m_pClassTemplate->getContentSize().height + m_badgeOffset.y));
    badge->setVisible(true);
    button->addChild(badge, 1);
}

// Asked once per teacher from when it is sent: a row made again while the request runs asks nothing more.
void vqBureauSchoolTeacherLevelMngScene::RequestClasses(vqUserInfo* teacher) {
    const int id = teacher->userId;
    if (m_pTeachers->classesRequested.count(id) != 0)
        return;
    vqClassMgrTeacherClasses* request = vqClassMgrTeacherClasses::create(id);
    if (!request)
        return;
    // Marked and stored before sending, so a reply that came during the call would find its
    // classes. The mark stays whatever the reply says; only a request that could not be created is
    // tried again with the next row.
    m_pTeachers->classesRequested[id] = 1;
    m_classes[id].reset(request);
    request->Request(m_pReplyToken.get(), [this, id](bool) { onClassesLoaded(id); });
}

// The row of a teacher listed now; a teacher another filter took off the rows has none.
void vqBureauSchoolTeacherLevelMngScene::onClassesLoaded(int teacherId) {
    const auto row = m_pTeachers->rowOfTeacher.find(teacherId);
    if (row == m_pTeachers->rowOfTeacher.end() || row->second >= static_cast<int>(m_rows.size()))
        return;
    // Without a node there is nothing to redraw: CreateCellNode calls ShowClasses itself and finds
    // the stored classes then.
    CCNode* node = m_pList->listView->GetNodeAt(row->second);
    CLCBase* button = node ? CLCBase::AsControl(node)->FindByName("Button_27") : nullptr;
    if (button)
        ShowClasses(button, m_rows[static_cast<size_t>(row->second)].get());
}

bool vqBureauSchoolTeacherLevelMngScene::onChatTapped(int event, void*, void*, void* userData) {
    if (event == vqEvents::kClicked && userData)
        GetChatServices().OpenChatWithUser(static_cast<vqUserInfo*>(userData)->userId);
    return true;
}

void vqBureauSchoolTeacherLevelMngScene::onAddFriendTouched(CCNode* node, int phase) {
    // Other touch phases give no teacher and do nothing. A tap asks through the friend flow, or
    // opens the person page if the flow could not be created.
    auto* teacher = node && phase == kTouchNodeTapped ? static_cast<vqUserInfo*>(node->getUserData()) : nullptr;
    if (teacher && m_pFriendFlow)
        m_pFriendFlow->Ask(teacher->userId);
    else if (teacher)
        GetPersonInfoServices().OpenPersonInfo(teacher->userId);
}
