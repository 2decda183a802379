/*
 * Lists the student's bought courses and leads on to their details, to booking or to the
 * catalogue. Each show logs in, and a successful login empties the course data and the list
 * together before asking for the first page. Each reply appends the courses that have no cell yet,
 * so the cell count doubles as the position in the student's courses. Until a course arrives, the
 * panel with the buy button stands in place of the list.
 */
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseDetailScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherMyCourseScene;

namespace {

// Time is a by-value copy, so its address can be passed on; the returned string copies the local
// buffer before that goes out of scope.
std::string DateOf(int64_t time) {
    char text[kVqDateTextSize];
    vq_format_date_time(text, &time, false);
    return text;
}

}  // namespace

Screen::~vqForeignTeacherMyCourseScene() {
    CC_SAFE_RELEASE(m_pTemplate);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

CCScene* Screen::scene() {
    return CEasyScene::SceneHolding(create());
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_11");
    m_pTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_8") : nullptr;
    CLCBase* empty = root()->FindByName("Panel_5");
    // The callbacks below use the list, the template and "Panel_5" unchecked, so init refuses a
    // layout that lacks one.
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pTemplate == nullptr || empty == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its course list", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    m_pList->tbBorderGap = 10;
    m_pList->lrBorderGap = 0;
    m_pList->listView->spacing = 20;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(Screen::onListEvent), nullptr);
    empty->setVisible(true);
    bindClick(empty, "Button_8", event_selector(Screen::onBuyCourseClicked));
    m_pList->setVisible(false);
    return true;
}

void Screen::onEnter() {
    CEasyScene::onEnter();
    // A student handed over by the opening screen is kept; only a screen without one makes its
    // own, with -1 as its id.
    if (!student) {
        CForeignTeacherStudentInfo* made = CForeignTeacherStudentInfo::Create();
        made->id = -1;
        student.reset(made);
        made->release();
    }
    student->Login(this, (SEL_CallbackInfo)(&Screen::onLoggedIn), nullptr);
}

void Screen::onLoggedIn(int, void*) {
    // The status argument is ignored: the student's own state decides whether the login worked. If
    // it did not, the list is left as it was.
    if (!student->IsSignedIn())
        return;
    // Courses, page number and cells must be reset together. Cells left behind would make
    // onCoursesLoaded skip that many courses of the fresh first page.
    student->courses.clear();
    student->courses_next_page = 1;
    m_pList->RemoveAll();
    student->RequestCourses(this, (SEL_CallbackInfo)(&Screen::onCoursesLoaded), nullptr);
}

bool Screen::onListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        if (student && student->IsSignedIn())
            student->RequestCourses(this, (SEL_CallbackInfo)(&Screen::onCoursesLoaded), nullptr);
        return true;
    }
    auto* row = id == CListView::kRowTapped ? static_cast<CCNode*>(p1) : nullptr;
    if (auto* course = row ? dynamic_cast<CForeignTeacherCourseInfo*>(row->getUserObject()) : nullptr) {
        vqForeignTeacherMyCourseDetailScene::Open(this, course);
        return true;
    }
    return false;
}

void Screen::onCoursesLoaded(int, void*) {
    CListView* list = m_pList->listView;
    const size_t shown = static_cast<size_t>(list->GetCellCount());
    // With 10 cells shown and 20 courses loaded, this appends positions 10 to 19. A reply without
    // new courses appends nothing.
    for (size_t i = shown; i < student->courses.size(); ++i)
        m_pList->AppendCell(vqListViewCellNodeData::createWithObject(student->courses[i]));
    // The first page is laid out afresh; later pages keep the scroll position, so the student
    // stays where the next page was asked for.
    if (shown == 0)
        list->Reload();
    else
        list->ReloadKeepPosition();
    // The next page is offered while its number is within the count: page 3 of 3 still is, 4 of 3
    // is not.
    list->EnableShowNext(student->courses_next_page <= student->courses_page_count);
    if (list->GetCellCount() > 0) {
        root()->FindByName("Panel_5")->setVisible(false);
        m_pList->setVisible(true);
    }
}

float Screen::GetCellHeight(vqListViewCellNodeData*) {
    return m_pTemplate->getContentSize().height;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    // Data that holds no course gives no row, and neither does a failed clone.
    auto* course = dynamic_cast<CForeignTeacherCourseInfo*>(data->GetObject());
    CLCBase* row = course ? CLCBase::Clone(m_pTemplate) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    std::string text;
    SetChildText(row, "Label_23", course->name);
    SetChildText(row, "Label_23_0", FormatRscString(&text, "@foreign_teacher_lesson_times", course->total_lesson));
    SetChildText(row, "Label_23_0_1", FormatRscString(&text, "@foreign_teacher_time_per", course->duration));
    // Without an expiry the date is an empty string, but the surrounding text is still set.
    const std::string expiry = course->expires_end > 0 ? DateOf(course->expires_end) : "";
    SetChildText(row, "Label_23_0_2", FormatRscString(&text, "@foreign_teacher_expires_date", expiry.c_str()));
    // With 20 lessons, 3 reserved and 5 used, 12 are left to book. At 0 or below the label is
    // hidden, and the booking button follows the same limit.
    const int notBooked = course->total_lesson - course->reserved_lesson - course->used_lesson;
    if (CLCBase* left = row->FindByName("Label_23_1")) {
        left->setVisible(notBooked >= 1);
        SetChildText(row, "Label_23_1", FormatRscString(&text, "@foreign_teacher_not_book", notBooked));
    }
    // The bars take whole percents and the casts cut off the fraction: 1 used of 3 gives 33.3 and
    // shows 33. Booked includes used, so that bar is never shorter while reserved is not negative.
    const float used = course->used_lesson * 100.0f / course->total_lesson;
    const float booked = (course->reserved_lesson + course->used_lesson) * 100.0f / course->total_lesson;
    if (auto* bar = FindChildAs<CLCProgress>(row, "ProgressBar_46"))
        bar->SetPercent(static_cast<int>(used));
    if (auto* bar = FindChildAs<CLCProgress>(row, "ProgressBar_47"))
        bar->SetPercent(static_cast<int>(booked));
    if (auto* book = FindChildAs<CLCButton>(row, "Button_51")) {
        book->setVisible(course->reserved_lesson + course->used_lesson < course->total_lesson);
        // The course travels as the handler's user data, so onBookClicked knows which row's button
        // was pressed.
        book->event.SetHandler(this, event_selector(Screen::onBookClicked), course);
    }
    // Lets onListEvent find the course from a tapped row; cocos2d nodes retain their user object,
    // so the course lives at least as long as the row.
    row->setUserObject(course);
    return row;
}

bool Screen::onBookClicked(int id, void*, void*, void* course) {
    if (id != vqEvents::kClicked || course == nullptr)
        return false;
    OpenForeignTeacherBooking(this, static_cast<CForeignTeacherCourseInfo*>(course));
    return true;
}

bool Screen::onBuyCourseClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCScene* list = vqForeignTeacherCourseListScene::scene();
    vqForeignTeacherBaseScene* screen = ScreenOf(list);
    // Checked before the scene stack is touched, so the student stays on this screen if the
    // catalogue cannot be made.
    if (screen == nullptr)
        return true;
    screen->shareContext(this);
    CCDirector* director = CCDirector::sharedDirector();
    const int count = director->getSceneStackCount();
    // The screen below goes too only when it is one of the app's: the client's home stays.
    CCScene* below = count >= 2 ? director->getSceneStackLevelScene(count - 2) : nullptr;
    // With a stack of client home, lessons home and this screen, the pop removes this one and the
    // replacement takes the place of the lessons home, leaving client home and catalogue.
    // Otherwise only this screen is replaced.
    if (ScreenOf(below) != nullptr)
        director->popScene();
    director->replaceScene(list);
    return true;
}
