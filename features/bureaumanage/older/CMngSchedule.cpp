/*
 * Shows one timetable, of a class or of a teacher, and leads to its editor. init copies the ids
 * and display flags out of a global parameter and sets the title. The first onEnter creates the
 * view and loads it with those values, and the setup button hands the same ids to CScheduleEdit.
 */
#include "features/bureaumanage/older/CMngSchedule.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/older/vqOlderMngCells.h"
#include "features/classtools/public/CScheduleEdit.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/classtools/public/CScheduleView.h"
#include "runtime/vqGlobalParams.h"

#include <new>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

}  // namespace

bool CMngSchedule::init() {
    // Comes before the base init so that the base already finds the button in the list.
    buttonOrder.push_back(kSetup);
    if (!CCommonScene::init())
        return false;
    auto* param = static_cast<CScheduleParamInfo*>(GetGlobalParam(CScheduleParamInfo::kParamName));
    RemoveGlobalParam(CScheduleParamInfo::kParamName);
    if (!param)
        return false;
    m_nClassId = param->classId;
    m_nTeacherId = param->teacherId;
    m_bShowClassName = param->showClassName;
    m_bShowTeacherName = param->showTeacherName;
    const bool ofClass = m_nClassId != 0;
    // The class wins when both ids are set: class 12 with teacher 5 gets the title of class 12.
    const int id = ofClass ? m_nClassId : m_nTeacherId;
    SetTitle(vqOlderMngCells::DisplayName(id, ofClass).c_str());
    return true;
}

void CMngSchedule::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    // A return from the editor enters the scene again; the view made the first time is kept and
    // not loaded again here.
    if (!first)
        return;
    m_pView = CScheduleView::create();
    if (!m_pView)
        return;
    m_pView->setContentSize(mainSize);
    m_pView->setPosition(mainPosition);
    addChild(m_pView);
    m_pView->Load(m_nClassId, m_nTeacherId, m_bShowClassName, m_bShowTeacherName, true);
}

void CMngSchedule::OnSetupButton(CCObject* sender, int event) {
    OnSetupClicked(sender, event);
}

void CMngSchedule::OnSetupClicked(CCObject*, int event) {
    // The touch type is filtered here, so OnSetupButton can forward each event as it comes.
    if (event != kTouchEnded)
        return;
    CScheduleParamInfo param;
    param.classId = m_nClassId;
    param.teacherId = m_nTeacherId;
    param.showClassName = false;
    // The editor always names the teachers, whatever this page shows.
    param.showTeacherName = true;
    if (CCScene* editor = CScheduleEdit::SceneFor(param))
        CCDirector::sharedDirector()->pushScene(editor);
}
