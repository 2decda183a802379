/*
 * Runs a detail page made of one list, with the rows supplied by the derived class and the
 * comments below them. initPage has to succeed first, as it creates the list and the bottom bar
 * that the rest relies on. Entering the page builds it when needed, and the list's paging events
 * then fetch further comments.
 */
#include "features/training/detail/CTrainingRecordPage.h"

#include "engine/core/CCArray.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

namespace {

// Drawing order of the list within the scene.
constexpr int kListZOrder = 100;
constexpr int kPageGroup = 2;

}  // namespace

CTrainingRecordPage::CTrainingRecordPage(CTrainingInfo* institution) {
    m_institution.reset(institution);
}

CTrainingRecordPage::~CTrainingRecordPage() {
    // Cuts the helper's links to the list and the records before the page's members go.
    m_helper->Detach();
}

bool CTrainingRecordPage::initPage(const char* title, CTrainingLessonInfo* lesson, CTrainingTeacherInfo* teacher) {
    if (!CCommonScene::init())
        return false;
    m_scale = GetScreenStateServices().GetDesignScale();
    m_font = 35 * m_scale;
    setColor(ccWHITE);
    UseNewTitleBar(ccWHITE, GetRscString(title), false, ccc3(33, 33, 33));
    m_list = CListView::create();
    if (!m_list || !m_list->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    m_list->setPosition(mainPosition);
    // A page of comments re-arms the paging: the next one follows as on the institution's page.
    m_list->SetHandler(this, event_selector(CTrainingRecordPage::onListEvent), nullptr);
    addChild(m_list, kListZOrder);
    m_pageLesson = lesson;
    m_pageTeacher = teacher;
    m_helper->SetRecords(m_institution.get(), lesson, teacher);
    return m_helper->BuildBottomBar(this, m_list);
}

void CTrainingRecordPage::onEnter() {
    CCommonScene::onEnter();
    // Coming back from another scene with the record unchanged keeps the rows and the scroll
    // position.
    if (!m_entered || recordCounter() != m_seen)
        BuildPage();
    m_entered = true;
}

void CTrainingRecordPage::BuildPage() {
    ++m_builds;
    m_seen = recordCounter();
    m_list->RemoveAllCells();
    // Follows the clearing of the list, because the section's cells went with it. It must forget
    // its comments and ignore replies for the old build.
    m_helper->GetComments()->Reset(m_list, m_institution.get(), m_pageLesson, m_pageTeacher);
    CCArray* rows = CCArray::create();
    addRows(rows);
    const float width = m_list->getViewSize().width;
    for (unsigned i = 0; i < rows->count(); ++i) {
        // The cast is unchecked, so addRows may add nothing but CLCBase objects.
        auto* row = static_cast<CLCBase*>(rows->objectAtIndex(i));
        // Group 2 sorts ahead of the comments' group 200, which keeps the page's rows on top
        // whenever the cells are sorted.
        row->SetLayoutOrder(kPageGroup, static_cast<int>(i), 0);
        row->SetLayoutWidth(width);
        row->Build();
        m_list->AddNode(row);
    }
    m_list->SortCells(CompareControlOrder);
    m_list->Reload();
    m_list->ScrollToBeginning(false);
    // Asked for last, so the comments join below rows that are already laid out.
    m_helper->GetComments()->LoadComments(false);
}

bool CTrainingRecordPage::onListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    m_helper->GetComments()->LoadComments(false);
    return true;
}
