/*
 * Shows one teacher's timetable page, with the record handed over through a global parameter
 * because create takes no arguments. Open sets the parameter and makes the scene, and init takes
 * the record out, retains it and measures the layout's main area. The timetable is built in that
 * area on the first onEnter, and the talk button later works from the retained record's id.
 */
#include "features/bureaumanage/older/CTeacherMngView.h"

#include "app/public/CSchoolRecords.h"
#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/classtools/public/CScheduleView.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"

#include <new>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

}  // namespace

CCScene* CTeacherMngView::scene() {
    CTeacherMngView* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

void CTeacherMngView::Open(CTeacherInfo* teacher) {
    if (!teacher)
        return;
    // Set before scene(), because create runs init, and init fails without the record.
    SetGlobalParam(kTeacherParam, teacher);
    CCScene* page = scene();
    // Removed here as well, since init can return before it reads the parameter, for instance when
    // the layout does not load, and the pointer would then linger.
    RemoveGlobalParam(kTeacherParam);
    if (page)
        CCDirector::sharedDirector()->pushScene(page);
}

CTeacherMngView::~CTeacherMngView() {
    CC_SAFE_RELEASE(m_pTeacher);
}

bool CTeacherMngView::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    auto* teacher = static_cast<CTeacherInfo*>(GetGlobalParam(kTeacherParam));
    RemoveGlobalParam(kTeacherParam);
    ui::Widget* main = GetWidget(nullptr, "main");
    auto* title = dynamic_cast<ui::Label*>(GetWidget("top", "title"));
    // Nothing is retained before this check, so after a failure the destructor finds a null
    // m_pTeacher and releases nothing.
    if (!teacher || !main || !title || !BindHideNode("top", "setup", &m_setup))
        return false;
    teacher->retain();
    m_pTeacher = teacher;
    // The timetable is added to the page itself, so layout units are scaled first: an x of 10 with
    // a layoutScaleX of 1.5 becomes 15.
    m_mainOrigin = CCPoint(main->getPositionX() * layoutScaleX, main->getPositionY() * layoutScaleY);
    m_mainSize = CCSize(main->getSize().width * layoutScaleX, main->getSize().height * layoutScaleY);
    title->setText(teacher->m_strName);
    m_setup.Hide();
    SetTouchHandler("top", "back", toucheventselector(CTeacherMngView::OnBack));
    SetTouchHandler("bottom", "notice", toucheventselector(CTeacherMngView::OnNoticeClicked));
    SetTouchHandler("bottom", "research", toucheventselector(CTeacherMngView::OnResearchClicked));
    SetTouchHandler("bottom", "talk", toucheventselector(CTeacherMngView::OnTalkClicked));
    return true;
}

void CTeacherMngView::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Returning from a pushed page enters again; without this return a second timetable would be
    // added over the first.
    if (!first)
        return;
    m_pView = CScheduleView::create();
    if (!m_pView)
        return;
    m_pView->setContentSize(m_mainSize);
    m_pView->setPosition(m_mainOrigin);
    addChild(m_pView);
    m_pView->Load(0, m_pTeacher->m_nTeacherId, true, false, true);
}

// The node counts as shown only while it has a parent.
bool CTeacherMngView::IsSetupShown() const {
    return m_setup.GetNode() && m_setup.GetNode()->getParent();
}

// The teacher's notice and survey lists come later: the user is told so meanwhile.
void CTeacherMngView::OnNoticeClicked(CCObject*, int type) {
    if (type == kTouchEnded)
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@classmng_notice", ""));
}

void CTeacherMngView::OnResearchClicked(CCObject*, int type) {
    if (type == kTouchEnded)
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@classmng_research", ""));
}

void CTeacherMngView::OnTalkClicked(CCObject*, int type) {
    if (type == kTouchEnded)
        GetPersonInfoServices().OpenPersonInfo(m_pTeacher->m_nTeacherId);
}

void CTeacherMngView::OnBack(CCObject*, int type) {
    if (type == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}
