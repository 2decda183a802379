/*
 * Edits a teacher in two parts, the block in m_base and the introduction handled by the base
 * class, and brings them together in Save, which commits neither until both have passed.
 */
#include "features/training/editors/CTrainingEditTeacher.h"

#include "engine/core/CCScene.h"
#include "features/training/editors/CTrainingTeacherBaseInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "ui/widgets/CListView.h"

#include <string>

CTrainingEditTeacher::CTrainingEditTeacher(CTrainingTeacherInfo* teacher, int* changed)
    : CTrainingSubEditor("@tr_et_title"), m_changed(changed) {
    m_teacher.reset(teacher);
}

CTrainingEditTeacher* CTrainingEditTeacher::create(CTrainingTeacherInfo* teacher, int* changed) {
    if (!teacher)
        return nullptr;
    auto* screen = new CTrainingEditTeacher(teacher, changed);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

cocos2d::CCScene* CTrainingEditTeacher::scene(CTrainingTeacherInfo* teacher, int* changed) {
    CTrainingEditTeacher* screen = create(teacher, changed);
    return screen ? SceneHolding(screen) : nullptr;
}

void CTrainingEditTeacher::BuildControls() {
    m_base = CTrainingTeacherBaseInfo::create(m_teacher.get());
    m_base->SetLayoutWidth(GetListView()->getViewSize().width);
    m_base->Build();
    AddRow(m_base);
    AddCaption("@tr_et_intro");
    StartContent(m_teacher->intro);
    SortAndShow();
}

bool CTrainingEditTeacher::Save() {
    // m_base is null until BuildControls has run; OK is then refused just like invalid input.
    if (!m_base || !m_base->Save()) {
        Refuse("@mooc_invalidteacherinfo");
        return false;
    }
    std::string intro;
    if (!ReadContent(&intro))
        return false;
    // Commit comes after ReadContent, because an introduction that cannot be read must not leave
    // the base part committed on its own.
    m_base->Commit();
    m_teacher->intro = intro;
    if (m_changed)
        *m_changed = 1;
    Close();
    return true;
}
