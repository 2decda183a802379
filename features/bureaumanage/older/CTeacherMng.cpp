/*
 * Lists the school's teachers in a grid that can be narrowed by course and by search text. init
 * sets up the widgets, and the first onEnter fills the grid, at once or when the school data has
 * arrived. Each cell is also entered in m_pIndex, which searches run on. A change of course or
 * text leads to ApplyFilter, which shows or hides cells and then has SortBy reorder them and lay
 * the grid out.
 */
#include "features/bureaumanage/older/CTeacherMng.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqEncoding.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "features/bureaumanage/older/vqOlderMngCells.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CEasySearchRecord.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <new>

using namespace cocos2d;
using namespace vqOlderMngCells;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kGridZOrder = 100;
constexpr float kLogoLeft = 20;
constexpr float kLabelLeft = 40;
constexpr float kLabelMargin = 20;
constexpr float kSearchFontSize = 50;
constexpr float kSearchSpacing = 10;
constexpr int kSearchFrame = 8;
// The field's text is centred in its height.
constexpr int kSearchStyle = CRichEdit::kInputCentreVertically;
constexpr ccColor3B kDetailColour = {128, 128, 128};
constexpr ccColor3B kPickerGround = {15, 132, 126};

// Null for a node that is not a teacher cell; callers test for that.
CTeacherMngCell* CellOf(CCNode* node) {
    return dynamic_cast<CTeacherMngCell*>(node);
}

// What the teacher leads and teaches: each class led with its mark, then the courses' short names.
std::string DetailOf(const CSchoolInfo& school, const CTeacherInfo& teacher) {
    std::vector<std::string> parts;
    for (const CTeachClassInfo* taught : teacher.m_classes) {
        // Classes the teacher merely teaches are left out here; that work shows only through the
        // course names. A class missing from the school data is dropped as well.
        const CClassInfo* led = taught->m_bMaster ? school.FindClass(taught->m_nZoneId) : nullptr;
        if (led)
            parts.push_back(led->m_strName + GetRscString("@edurole_teacher_master", ""));
    }
    for (std::string& course : CourseShortNames(school, teacher))
        parts.push_back(std::move(course));
    return JoinParts(parts);
}

}  // namespace

CTeacherMngCell::~CTeacherMngCell() {
    CC_SAFE_RELEASE(m_pTeacher);
}

bool CTeacherMngCell::Setup(CTeacherInfo* teacher, const CCSize& size) {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    if (!teacher || !school || !initWithColor(kRowGround, size.width, size.height))
        return false;
    // Retained before the old one is released: if the same teacher is set again, the release
    // cannot destroy the object.
    teacher->retain();
    CC_SAFE_RELEASE(m_pTeacher);
    m_pTeacher = teacher;
    // Used for sorting and as the text in the search index. ApplyFilter converts the typed text in
    // the same way, and the two must stay in one encoding to match.
    m_strSortKey = vq_utf8_to_ansi(teacher->m_strName.c_str());
    AddLogo(this, teacher->m_nTeacherId, false, kLogoLeft);
    m_pName = MakeLabel(teacher->m_strName + ":");
    if (!m_pName)
        return false;
    PlaceLabel(this, m_pName, kLogoLeft);
    const float s = Scale();
    // Needs the name already placed, since the detail starts where the name ends. At scale 1, a
    // name at x = 100 that is 120 wide gives 100 + 120 + 20 = 240.
    const float x = m_pName->getPositionX() + m_pName->getContentSize().width + kLabelMargin * s;
    // In a row 600 wide, that leaves 600 - 240 - 20 = 340. A very long name could push this below
    // zero, so it is floored.
    const CCSize box(std::max(0.0f, size.width - x - kLabelMargin * s),
                     std::max(0.0f, size.height - 2 * kLabelMargin * s));
    m_pDetail = MakeLabel(DetailOf(*school, *teacher), box);
    if (!m_pDetail)
        return false;
    m_pDetail->setColor(kDetailColour);
    m_pDetail->setAnchorPoint(CCPoint(0, 0));
    m_pDetail->setPosition(CCPoint(x, kLabelMargin * s));
    addChild(m_pDetail);
    setUserData(this);
    return true;
}

CCScene* CTeacherMng::scene() {
    CTeacherMng* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CTeacherMng::~CTeacherMng() {
    CC_SAFE_RELEASE(m_pIndex);
}

bool CTeacherMng::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::Widget* main = GetWidget(nullptr, "main");
    // The course widget is required because the picker is later shown against it.
    if (!main || !GetWidget("menu", "course"))
        return false;
    // The cast cuts the frame to whole units: at a vertical scale of 1.3, 8 becomes 10.4 and then
    // 10.
    m_pSearch = CreateRichEditFromWidget(GetWidget("menu", "key"), kSearchStyle, {0, 0, 0}, {166, 166, 166},
                                         static_cast<int>(kSearchFrame * layoutScaleY), true, {255, 255, 255});
    if (!m_pSearch)
        return false;
    m_pSearch->SetFontSize(kSearchFontSize * layoutScaleX);
    m_pSearch->fixedSpacing = true;
    m_pSearch->charSpacing = kSearchSpacing * layoutScaleX;
    m_pSearch->lineSpacing = kSearchSpacing;
    m_pSearch->SetHandler(this, event_selector(CTeacherMng::OnSearchEvent), nullptr);
    m_pIndex = CCArray::create();
    // create returns an autoreleased array, so without this it would be gone soon after init. The
    // destructor gives the reference back.
    m_pIndex->retain();
    UpdateCourseLabel();
    const CCSize size = main->getSize();
    const CCPoint at = main->getPosition();
    const CCSize view(size.width * layoutScaleX, size.height * layoutScaleY);
    m_cellSize = CCSize(view.width, kRowHeight * Scale());
    m_pGrid = CGridView::create();
    if (!m_pGrid || !m_pGrid->Init(view, CGridView::kDirectionVertical, m_cellSize, 0, RowGap()))
        return false;
    m_pGrid->setPosition(CCPoint(at.x * layoutScaleX, at.y * layoutScaleY));
    addChild(m_pGrid, kGridZOrder);
    SetTouchHandler("top", "back", toucheventselector(CTeacherMng::OnBack));
    SetTouchHandler("menu", "course", toucheventselector(CTeacherMng::OnCourseClicked));
    return true;
}

void CTeacherMng::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Only the first entry fills the grid; doing so again on the way back from a teacher's page
    // would add the teachers twice.
    if (first)
        BuildGrid();
}

bool CTeacherMng::BuildGrid() {
    CSchoolInfo* school = vqOlderSchoolData::Prepare();
    if (!school)
        return false;
    // The page is shown with an empty grid meanwhile, and OnSchoolDataLoaded goes on from here.
    if (!school->IsReady())
        return m_schoolData.Wait(this, static_cast<SEL_vqCallBack>(&CTeacherMng::OnSchoolDataLoaded));
    BuildGridFrom(school);
    return true;
}

void CTeacherMng::BuildGridFrom(CSchoolInfo* school) {
    for (CTeacherInfo* teacher : school->Teachers()) {
        CTeacherMngCell* cell = CTeacherMngCell::create();
        // A cell is indexed only after the grid has accepted it, so a search cannot turn up one
        // that is not in the grid.
        if (cell && cell->Setup(teacher, m_cellSize) && m_pGrid->AddCell(cell, -1))
            AddSearchRecord(m_pIndex, cell->GetSortKey().c_str(), cell);
    }
    m_pGrid->SetHandler(this, event_selector(CTeacherMng::OnGridEvent), nullptr);
    SortBy(CompareByName);
    m_pGrid->ScrollToTop();
}

void CTeacherMng::OnSchoolDataLoaded(int result, int) {
    // A null school means the data did not come. There is nothing to list then, so the page closes
    // itself.
    if (CSchoolInfo* school = m_schoolData.Finish(result)) {
        BuildGridFrom(school);
        return;
    }
    // The search field may be active at this moment and is detached before its scene goes away.
    CRichEdit::DetachActiveEdit();
    CCDirector::sharedDirector()->popScene();
}

void CTeacherMng::SortBy(int (*compare)(CCNode*, CCNode*)) {
    // sortArray takes a plain comparison function, so the wanted order is passed to
    // CompareGridCells through a shared setting. It is cleared right after the sort so that it
    // does not linger for another grid. Layout comes last, because sorting only reorders the array
    // and does not move the nodes.
    SetGridNodeComparison(compare);
    m_pGrid->GetCells()->sortArray(CompareGridCells);
    SetGridNodeComparison(nullptr);
    m_pGrid->Layout();
}

int CTeacherMng::CompareByName(CCNode* a, CCNode* b) {
    const CTeacherMngCell* first = CellOf(a);
    const CTeacherMngCell* second = CellOf(b);
    if (!first || !second)
        return 0;
    return CompareSortKeys(first->GetSortKey(), second->GetSortKey());
}

int CTeacherMng::CompareBySearchRank(CCNode* a, CCNode* b) {
    const CTeacherMngCell* first = CellOf(a);
    const CTeacherMngCell* second = CellOf(b);
    if (!first || !second)
        return 0;
    // Lower ranks come first, which puts the search's first hit at the top.
    return first->searchRank < second->searchRank ? -1 : (first->searchRank > second->searchRank ? 1 : 0);
}

bool CTeacherMng::OnGridEvent(int eventId, void* node, void*, void*) {
    if (eventId != CGridView::kEventCellTapped)
        return false;
    CTeacherMngCell* cell = CellOf(static_cast<CCNode*>(node));
    // The user's own row takes the tap but opens nothing.
    if (!cell || cell->GetTeacher()->m_nTeacherId == GetSessionUserServices().GetUserId())
        return true;
    CTeacherMngView::Open(cell->GetTeacher());
    return true;
}

void CTeacherMng::OnCourseClicked(CCObject*, int type) {
    if (type != kTouchEnded)
        return;
    CRichEdit::DetachActiveEdit();
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    CLabelSelect* picker = CLabelSelect::create();
    // This row must be added first: OnCourseSelected takes index 0 to mean no course filter.
    if (!picker || !picker->AddLabel("@labeltxt_teachermng_all", kAllCourses))
        return;
    // Rebuilt at each opening to run parallel to the rows after the first, so that row i belongs
    // to entry i - 1.
    m_pickedCourses.clear();
    // Without school data the loop runs over an empty vector and the picker offers the first row
    // alone.
    for (const CCourseInfo* course : school ? school->Courses() : std::vector<CCourseInfo*>()) {
        // A course without a name makes no row: the rows after it keep their own courses.
        if (picker->AddLabel(course->m_strName.c_str(), course->m_nCourseId))
            m_pickedCourses.push_back(course->m_nCourseId);
    }
    picker->SetHandlerRetained(this, event_selector(CTeacherMng::OnCourseSelected), nullptr);
    picker->Show(GetWidget("menu", "course"), kPickerGround, 255);
}

bool CTeacherMng::OnCourseSelected(int eventId, void* item, void*, void*) {
    auto* picker = static_cast<CLabelSelect*>(item);
    if (eventId != CNodeSelect::kChosen || !picker)
        return false;
    const int index = picker->GetSelectedIndex();
    if (index == 0)
        m_nCourse = kAllCourses;
    else if (index > 0 && index <= static_cast<int>(m_pickedCourses.size()))
        m_nCourse = m_pickedCourses[index - 1];
    UpdateCourseLabel();
    ApplyFilter();
    return true;
}

void CTeacherMng::UpdateCourseLabel() {
    auto* label = dynamic_cast<ui::Label*>(GetWidget("menu", "course"));
    if (!label)
        return;
    if (m_nCourse == kAllCourses) {
        label->setText(GetRscString("@labeltxt_teachermng_all", ""));
        return;
    }
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    const CCourseInfo* course = school ? school->FindCourse(m_nCourse) : nullptr;
    // A chosen course that the school data no longer holds leaves the label blank, while the
    // filter still uses its id.
    label->setText(course ? course->m_strName : std::string());
}

bool CTeacherMng::OnSearchEvent(int eventId, void*, void*, void*) {
    if (eventId == CRichEditBase::kEventChanged) {
        ApplyFilter();
        return true;
    }
    // A detached field is reported as handled but does not filter again, as each change already
    // did.
    return eventId == CRichEdit::kEventDetached;
}

bool CTeacherMng::PassesCourse(const CTeacherMngCell* cell) const {
    if (m_nCourse == kAllCourses)
        return true;
    const std::vector<int>& courses = cell->GetTeacher()->m_courses;
    return std::find(courses.begin(), courses.end(), m_nCourse) != courses.end();
}

void CTeacherMng::ApplyFilter() {
    // The placeholder is a hint and not input, so while it shows the search text counts as empty.
    const std::string text = m_pSearch->IsPlaceHolderShown() ? std::string() : m_pSearch->GetPlainText();
    const bool searching = !text.empty();
    std::unique_ptr<std::vector<void*>> found;
    if (searching)
        found = SearchRecords(m_pIndex, vq_utf8_to_ansi(text.c_str()).c_str());
    for (unsigned i = 0; i < m_pGrid->GetCells()->count(); ++i) {
        // The loop index serves both CellAt and ShowCell, so the array must keep its order until
        // the loop is over. That is why the sort comes last.
        CTeacherMngCell* cell = CellOf(m_pGrid->CellAt(static_cast<int>(i))->m_pNode);
        if (!cell)
            continue;
        bool shown = PassesCourse(cell);
        if (searching) {
            // Without a result list the iterator is only a filler; the test of found on the next
            // line keeps it from being compared.
            const auto at = found ? std::find(found->begin(), found->end(), cell) : std::vector<void*>::iterator();
            shown = shown && found && at != found->end();
            // The rank is the place in the result list. With hits B, D, A and a course that rules
            // out D, B gets 0 and A gets 2; the gap does no harm, since only the order counts.
            // Hidden cells get 0.
            cell->searchRank = shown ? static_cast<int>(at - found->begin()) : 0;
        }
        m_pGrid->ShowCell(static_cast<int>(i), shown);
    }
    // With the search text emptied, the name order returns; the ranks left in the cells are then
    // not read.
    SortBy(searching ? CompareBySearchRank : CompareByName);
}

void CTeacherMng::OnBack(CCObject*, int type) {
    if (type != kTouchEnded)
        return;
    CRichEdit::DetachActiveEdit();
    CCDirector::sharedDirector()->popScene();
}
