/*
 * Lists the student's level assessments as rows cloned from one template and loads further pages
 * when the list asks for them. init prepares the layout with the list hidden and the empty panel
 * shown; onEnter then uses the records the student already holds or requests them. Both ways lead
 * to onAssessmentsLoaded, which adds the cells not listed yet and swaps the panel for the list. A
 * row carries its assessment as user object, which is how a tap reaches the base screen's
 * onAssessmentTouched.
 */
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentListScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherAssessmentListScene;

namespace {

const char* const kBadges[6] = {"Image_31", "Image_32", "Image_33", "Image_34", "Image_35", "Image_36"};

}  // namespace

// Levels go three to a badge: 4 gives (4 - 1) / 3 = 1, 9 gives 2 and 15 gives 4. The two clamps
// hold the result within 0 to 5 for levels such as -5 or 19, where the division alone would give
// -2 or 6.
int ForeignTeacherLevelBadge(int level) {
    if (level <= 3)
        return 0;
    if (level >= 16)
        return 5;
    return (level - 1) / 3;
}

void ShowForeignTeacherLevelBadge(CLCBase* parent, const char* const names[6], int level) {
    const int shown = ForeignTeacherLevelBadge(level);
    // The other badges are hidden explicitly, so the visibility set in the layout does not matter;
    // a name that is not found is skipped.
    for (int i = 0; i < 6 && parent != nullptr; ++i) {
        if (CLCBase* badge = parent->FindByName(names[i]))
            badge->setVisible(i == shown);
    }
}

Screen::~vqForeignTeacherAssessmentListScene() {
    CC_SAFE_RELEASE(m_pTemplate);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_11");
    // The rows are cloned from this panel. The destructor releases it, also when a check below
    // makes init fail.
    m_pTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_8") : nullptr;
    CLCBase* empty = root()->FindByName("Panel_5");
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pTemplate == nullptr || empty == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its assessment list", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(Screen::onListEvent), nullptr);
    m_pList->setVisible(false);
    empty->setVisible(true);
    if (CLCBase* button = empty->FindByName("Button_8"))
        button->setVisible(false);
    return true;
}

void Screen::onEnter() {
    // The student arrives through shareContext, after create has returned, so loading has to wait
    // until here instead of running in init.
    if (IsFirstEnter() && student && student->IsSignedIn()) {
        if (!student->assessments.empty())
            onAssessmentsLoaded(200, nullptr);
        else
            student->RequestAssessments(this, (SEL_CallbackInfo)(&Screen::onAssessmentsLoaded));
    }
    CEasyScene::onEnter();
}

bool Screen::onListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        if (student && student->IsSignedIn())
            student->RequestAssessments(this, (SEL_CallbackInfo)(&Screen::onAssessmentsLoaded));
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    onAssessmentTouched(static_cast<CCNode*>(p1), kTouchNodeTapped);
    return true;
}

void Screen::onAssessmentsLoaded(int, void*) {
    CListView* list = m_pList->listView;
    // One record makes one cell, so the cell count is also the index of the first record not
    // listed yet: with 10 cells and 20 records, 10 to 19 are appended.
    const size_t shown = static_cast<size_t>(list->GetCellCount());
    for (size_t i = shown; i < student->assessments.size(); ++i)
        m_pList->AppendCell(vqListViewCellNodeData::createWithObject(student->assessments[i]));
    if (shown != 0)
        list->ReloadKeepPosition();
    else
        list->Reload();
    // With 3 pages, a next page of 3 still lets the list ask for more; a next page of 4 ends it.
    list->EnableShowNext(student->assessments_page_count >= student->assessments_next_page);
    if (list->GetCellCount() > 0) {
        root()->FindByName("Panel_5")->setVisible(false);
        m_pList->setVisible(true);
    }
}

float Screen::GetCellHeight(vqListViewCellNodeData*) {
    return m_pTemplate->getContentSize().height;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    auto* assessment = dynamic_cast<CForeignTeacherAssessmentInfo*>(data->GetObject());
    CLCBase* row = assessment ? CLCBase::Clone(m_pTemplate) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    if (assessment->teacher)
        SetChildText(row, "_UserNickName", assessment->teacher->nickname);
    char date[kVqDateTextSize];
    vq_format_date(date, assessment->create_time, 1079);
    SetChildText(row, "Label_23_0_2", date);
    SetChildText(row, "Label_35", std::to_string(assessment->total.level));
    ShowForeignTeacherLevelBadge(row, kBadges, assessment->total.level);
    // onAssessmentTouched casts this object back to the assessment; without it a tap on the row
    // would do nothing.
    row->setUserObject(assessment);
    return row;
}
