/*
 * Shows the student's timetable as a month grid and a paged agenda, both built from Cell rows
 * whose nodes are cloned from layout templates. Entering signs the student in, then loads the
 * courses, then the classes before and after referenceTime. A page lands in fetchedClasses,
 * insertFetched turns it into rows, and refreshMonthView repaints the grid and fits the agenda
 * around it. A tapped day moves referenceTime and selectedDay together and reloads the agenda,
 * while the month buttons move referenceTime alone. Dates travel as yyyymmdd numbers, so 20240315
 * splits into 2024, 3 and 15, and a plain comparison orders them.
 */
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrPanels.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherClassDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherStartButton.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherTimeTableScene;

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;
constexpr int kTimeParts = 48;
// The seven day buttons of a week row are named in sequence from this number, so column 0 is
// Button_38 and column 6 is Button_44.
constexpr int kFirstDayButton = 38;
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// The templates by kind, in the lists' layouts.
const char* const kTemplateNames[] = {nullptr,        "Panel_82_0", "Panel_82_0_1", "Panel_82_0_1_2",
                                      "Panel_82_0_2", "Panel_25",   "Panel_5"};

int64_t DayStart(int64_t time) {
    int64_t start = 0;
    int64_t end = 0;
    vq_day_range(time, &start, &end);
    return start;
}

int64_t Today() { return DayStart(vq_now()); }

int DateOf(int64_t time) { return vq_date_number(&time); }

// Keeps the year in the result: 20240315 gives 202403, so March of two different years never
// counts as the same month.
int MonthOf(int date) { return date / 100; }

// A missing parent or child is passed over, so a layout without the named control does no harm
// here.
void SetShown(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(shown);
}

std::string TimePart(int64_t time) {
    char text[kVqDateTextSize] = {};
    vq_format_date(text, time, kTimeParts);
    return text;
}

// Carries the number itself in the handler's user data pointer. It is no address: nothing has to
// be freed, and it must be read back through FromValue and not dereferenced.
void* AsValue(int64_t time) { return reinterpret_cast<void*>(static_cast<intptr_t>(time)); }

int64_t FromValue(void* value) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(value)); }

// The Sunday 00:00 that starts the grid of the time's month.
int64_t GridStart(int64_t time) {
    // The week is taken from the first day of the month, not from the time itself. For 15 March
    // 2024 the month starts on Friday the 1st, so the grid starts on Sunday 25 February.
    int64_t monthStart = 0;
    int64_t monthEnd = 0;
    vq_month_range(time, &monthStart, &monthEnd);
    int64_t weekStart = 0;
    int64_t weekEnd = 0;
    vq_week_range(monthStart, &weekStart, &weekEnd);
    return weekStart;
}

// "yyyy mm" of the time.
std::string GridTitle(int64_t time) {
    const int date = DateOf(time);
    std::string title;
    FormatRscString(&title, "%d %02d", date / 10000, date / 100 % 100);
    return title;
}

// Gives black when the row has no such button, so the caller always has a colour to use.
ccColor3B TextColorOf(CLCBase* row, const char* name) {
    auto* button = FindChildAs<CLCButton>(row, name);
    return button ? button->textColor : ccColor3B{0, 0, 0};
}

}  // namespace

Screen::Cell::Cell(CCObject* object) : vqListViewCellNodeData(object) {}

// The cell is returned autoreleased, so it has to be put into a list, or retained, before the pool
// drains. The class may be null; classInfo() then returns null too, which the agenda code uses to
// skip rows without a class.
Screen::Cell* Screen::Cell::create(int kind, int value, CForeignTeacherClassInfo* classInfo) {
    auto* cell = new Cell(classInfo);
    cell->kind = kind;
    cell->value = value;
    cell->autorelease();
    return cell;
}

// referenceTime is a day's start and selectedDay the same day as a date number. The two start out
// together on today, and onDayClicked sets them together again.
Screen::vqForeignTeacherTimeTableScene() : referenceTime(Today()) {
    selectedDay = DateOf(referenceTime);
}

// Slots that takeTemplates never filled, slot 0 among them, are still null and are skipped, so
// this also holds after an init that stopped halfway.
Screen::~vqForeignTeacherTimeTableScene() {
    for (CLCBase* cell : m_templates)
        CC_SAFE_RELEASE(cell);
}

Screen* Screen::create() { return Initialised(new Screen()); }

CCScene* Screen::scene() { return CEasyScene::SceneHolding(create()); }

CLCBase* Screen::panel(const char* name) const { return root()->FindByName(name); }

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pGrid = FindChildAs<CLCListView>(root(), "ListView_34");
    m_pAgenda = FindChildAs<CLCListView>(root(), "ListView_11");
    // Later methods use Panel_18, Panel_82, both lists and the templates without testing them for
    // null, so init has to fail here if one is lacking.
    if (!panel("Panel_18") || !panel("Panel_82") || !takeTemplates()) {
        CCLog("foreign-teacher lessons: %s lacks its lists", kLayout);
        return false;
    }
    bindClick(panel("Image_1"), "Button_3", event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    initTabBar(panel("Panel_14_0"), kTabNames, kTimeTableTab);
    panel("Panel_18")->setVisible(false);
    CLCBase* header = panel("Panel_82");
    auto* arrow = FindChildAs<CLCCheckButton>(header, "CheckBox_85");
    if (arrow != nullptr) {
        arrow->checked = false;
        arrow->UpdateState();
    }
    // Shares the handler of the grid's day buttons, so this button moves the grid and the agenda
    // just as a tapped day does.
    bindClick(header, "Button_28", event_selector(Screen::onDayClicked), AsValue(Today()));
    // With no gaps or spacing the grid is exactly as high as its rows together, which is how
    // refreshMonthView works out its height.
    for (CLCListView* list : {m_pGrid, m_pAgenda}) {
        list->lrBorderGap = 0;
        list->tbBorderGap = 0;
        list->listView->spacing = 0;
        list->listView->SetDelegate(this);
    }
    // The grid's eight rows are made once and stay. A change of month refills their controls and
    // neither adds nor removes a row. Six weeks are enough for any month: at most 6 leading days
    // and 31 of its own make 37 of the 42 places.
    m_pGrid->AppendCell(Cell::create(kTitleRow, 0, nullptr));
    m_pGrid->AppendCell(Cell::create(kWeekdayRow, 0, nullptr));
    for (int week = 0; week < kWeekRows; ++week)
        m_pGrid->AppendCell(Cell::create(kWeekRow, week, nullptr));
    m_pGrid->listView->Reload();
    m_pAgenda->event.SetHandler(this, event_selector(Screen::onClassListEvent), nullptr);
    // Side by side the grid always shows; stacked it opens and closes under the month header.
    m_sideBySide = m_pAgenda->getPositionX() >= m_pGrid->getPositionX() + m_pGrid->getContentSize().width;
    // The test above compares the layout's positions: a grid at x 0 that is 400 wide and an agenda
    // at x 400 count as side by side, an agenda at x 0 as stacked. Stacked, the grid starts
    // closed, which matches the arrow left unchecked above.
    vqClassMgrPanels::ShowPanel(m_pGrid, m_sideBySide);
    if (!m_sideBySide) {
        bindClick(header, "Button_27", event_selector(Screen::onGridToggleClicked));
        if (arrow != nullptr)
            arrow->event.SetHandler(this, event_selector(Screen::onGridToggleClicked), nullptr);
    }
    return true;
}

// Walks the kinds in enum order, so CellKind and kTemplateNames must stay in step, and the grid's
// kinds must come before the agenda's: those up to kWeekRow are looked up in the grid, the rest in
// the agenda. Templates taken before a failure stay in m_templates for the destructor to release.
bool Screen::takeTemplates() {
    if (m_pGrid == nullptr || m_pAgenda == nullptr || !m_pGrid->listView || !m_pAgenda->listView)
        return false;
    for (int kind = kTitleRow; kind < kKindCount; ++kind) {
        CLCListView* list = kind <= kWeekRow ? m_pGrid : m_pAgenda;
        m_templates[kind] = CLCBase::TakeTemplate(list, kTemplateNames[kind]);
        if (m_templates[kind] == nullptr)
            return false;
    }
    return true;
}

// Runs again each time the screen comes back to the front, so the sign-in, the courses and the
// agenda are then loaded afresh. A student handed over by another screen is kept; otherwise a
// blank one with id -1 is made, and the creating reference is released once the holder has it.
void Screen::onEnter() {
    CEasyScene::onEnter();
    if (!student) {
        CForeignTeacherStudentInfo* made = CForeignTeacherStudentInfo::Create();
        student.reset(made);
        made->release();
        student->id = -1;
    }
    student->Login(this, (SEL_CallbackInfo)(&Screen::onSignedIn), nullptr);
}

// The one-second timer stops while the screen is away. It starts again through showNextClassPanel
// once a page of classes has arrived.
void Screen::onExit() {
    CEasyScene::onExit();
    unschedule(schedule_selector(Screen::updateNextClass));
}

// Rewinds the course paging and empties the agenda before anything is asked for. Without a
// signed-in student no classes will be requested, so the row for an empty agenda is put in at
// once; otherwise that decision waits for the replies.
void Screen::onSignedIn(int, void*) {
    student->courses_next_page = 1;
    student->courses_page_count = 1;
    // Replies still out for the agenda shown so far are dropped from here on.
    student->StartClassesLoad();
    m_pAgenda->RemoveAll();
    if (student->IsSignedIn())
        student->RequestCourses(this, (SEL_CallbackInfo)(&Screen::onCoursesLoaded), nullptr);
    refreshMonthView();
    if (!student->IsSignedIn())
        updateEmptyState();
}

// Goes on to the classes whatever the status, so a failed course request does not keep the agenda
// from loading.
void Screen::onCoursesLoaded(int, void*) {
    if (referenceTime != Today()) {
        // The student's coming classes, for the next-class panel and the grid's colours.
        student->RequestClasses(true, Today(), nullptr, nullptr, nullptr);
    }
    reloadClasses();
}

// Sends two requests. The one for earlier classes passes no list, which onEarlierClassesLoaded
// takes as the sign to set up the backward paging and insert nothing; the one for later classes
// fills the first rows. StartClassesLoad has to come first, as it parts these requests from those
// of the previous agenda.
void Screen::reloadClasses() {
    student->StartClassesLoad();
    fetchedClasses.clear();
    student->RequestClasses(false, referenceTime, this, (SEL_CallbackInfo)(&Screen::onEarlierClassesLoaded), nullptr);
    requestClasses(true);
}

// Both directions collect into the same fetchedClasses, which insertFetched empties after use, and
// its address comes back to the answer as the non-null fetched argument.
void Screen::requestClasses(bool later) {
    const SEL_CallbackInfo answer =
        later ? (SEL_CallbackInfo)(&Screen::onLaterClassesLoaded) : (SEL_CallbackInfo)(&Screen::onEarlierClassesLoaded);
    student->RequestClasses(later, referenceTime, this, answer, &fetchedClasses);
}

bool Screen::onClassListEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case CListView::kShowPrev:
            requestClasses(false);
            return true;
        case CListView::kShowNext:
            requestClasses(true);
            return true;
        case CListView::kRowTapped: {
            auto* row = static_cast<CCNode*>(p1);
            // The class was attached to the row by fillClassRow. Month headers and the no-class
            // row carry none, so a tap on them ends here and still counts as handled.
            auto* touched = row ? dynamic_cast<CForeignTeacherClassInfo*>(row->getUserObject()) : nullptr;
            if (touched != nullptr)
                OpenClassDetail(this, touched);
            return true;
        }
        default:
            return false;
    }
}

// A failed reply leaves the rows as they are.
void Screen::onEarlierClassesLoaded(int status, void* fetched) {
    if (status != 200)
        return;
    if (fetched == nullptr) {
        // Earlier pages are read backwards from the last, which holds the classes just before the time.
        student->earlier_next_page = student->earlier_page_count;
        refreshMonthView();
        updateShowPrev();
        return;
    }
    showNextClassPanel();
    insertFetched(true);
    // The new rows go in above the ones being read, so the list is laid out again with its
    // position kept; a plain reload could move the view.
    m_pAgenda->listView->ReloadKeepPosition();
    refreshMonthView();
    updateEmptyState();
    updateShowPrev();
}

void Screen::onLaterClassesLoaded(int status, void* fetched) {
    if (status != 200 || fetched == nullptr)
        return;
    showNextClassPanel();
    // Has to be read before insertFetched adds rows. An empty agenda means this is the first page
    // after a reload, and that page alone decides where the list scrolls to; later pages leave the
    // reader's place alone.
    const bool wasEmpty = m_pAgenda->GetCellCount() == 0;
    insertFetched(false);
    if (wasEmpty)
        m_pAgenda->listView->Reload();
    else
        m_pAgenda->listView->ReloadKeepPosition();
    refreshMonthView();
    updateEmptyState();
    if (wasEmpty)
        scrollToTarget();
    // Later pages are counted upwards: with 3 pages and page 3 still to read there is more to
    // show, and once the next page would be 4 there is not.
    m_pAgenda->listView->EnableShowNext(student->later_page_count >= student->later_next_page);
    updateShowPrev();
}

// Runs from the end to the start, so removing a cell does not shift the ones still to be looked
// at.
void Screen::dropNoClassCell() {
    for (int i = m_pAgenda->GetCellCount() - 1; i >= 0; --i) {
        auto* cell = dynamic_cast<Cell*>(m_pAgenda->GetCellAt(i));
        if (cell != nullptr && cell->kind == kNoClass)
            m_pAgenda->RemoveCell(cell);
    }
}

// Looks at class rows alone, since a month header holds the class that follows it and would match
// that class's id as well.
bool Screen::listed(int64_t classId) {
    for (int i = 0; i < m_pAgenda->GetCellCount(); ++i) {
        auto* cell = dynamic_cast<Cell*>(m_pAgenda->GetCellAt(i));
        CForeignTeacherClassInfo* shown = cell && cell->kind == kClassRow ? cell->classInfo() : nullptr;
        if (shown != nullptr && shown->id == classId)
            return true;
    }
    return false;
}

// A class row's value is its date on the first row of a day and 0 on the others, which later tells
// fillClassRow to hide the date. After a last row of 20240330, classes on 20240330 and 20240402
// give a row with 0, then an April header, then a row with 20240402. A class already listed is
// skipped and leaves the previous date unchanged.
void Screen::insertFetched(bool atTop) {
    dropNoClassCell();
    int index = atTop ? 0 : m_pAgenda->GetCellCount();
    // Zero matches no real month, so the first class put in at the top, or into an empty agenda,
    // gets a header.
    int previous = 0;
    if (!atTop && index > 0) {
        auto* last = dynamic_cast<Cell*>(m_pAgenda->GetCellAt(index - 1));
        previous = last && last->classInfo() ? DateOf(last->classInfo()->start_time) : 0;
    }
    for (CForeignTeacherClassInfo* item : fetchedClasses) {
        if (listed(item->id))
            continue;
        const int date = DateOf(item->start_time);
        if (MonthOf(date) != MonthOf(previous))
            m_pAgenda->listView->InsertCell(index++, Cell::create(kMonthHeader, date, item), -1);
        m_pAgenda->listView->InsertCell(index++, Cell::create(kClassRow, date == previous ? 0 : date, item), -1);
        previous = date;
    }
    // An earlier page ending in the month of the first header leaves one header for that month.
    auto* next = atTop ? dynamic_cast<Cell*>(m_pAgenda->GetCellAt(index)) : nullptr;
    // The index now points at the first old row. If the page ended on 20240405 and the old rows
    // began with an April header and a class on 20240405, that header goes and the class's value
    // becomes 0, as its day has been opened by the new row above. With index 0 nothing was
    // inserted and the old header has to stay.
    if (index > 0 && next != nullptr && next->kind == kMonthHeader && MonthOf(next->value) == MonthOf(previous)) {
        m_pAgenda->RemoveCell(next);
        if (auto* first = dynamic_cast<Cell*>(m_pAgenda->GetCellAt(index)); first && first->value == previous)
            first->value = 0;
    }
    fetchedClasses.clear();
}

// Needs at least one cell, because the last resort is the cell at count minus one;
// updateEmptyState runs first and sees to that. For today the target is the last class already
// begun, or the first coming one when none has begun.
void Screen::scrollToTarget() {
    const int64_t now = vq_now();
    const bool onToday = selectedDay == DateOf(Today());
    Cell* remembered = nullptr;
    Cell* target = nullptr;
    for (int i = 0; i < m_pAgenda->GetCellCount() && target == nullptr; ++i) {
        auto* cell = dynamic_cast<Cell*>(m_pAgenda->GetCellAt(i));
        CForeignTeacherClassInfo* item = cell && cell->kind == kClassRow ? cell->classInfo() : nullptr;
        if (item == nullptr)
            continue;
        if (!onToday) {
            // Rows with value 0 can't match, so the target is the first row of a day. With
            // 20240310 selected and rows 20240308, 0 and 20240312, the list goes to 20240312.
            if (cell->value >= selectedDay)
                target = cell;
        } else if (item->start_time < now) {
            remembered = cell;
        } else {
            target = remembered ? remembered : cell;
        }
    }
    if (target == nullptr)
        target = remembered ? remembered : dynamic_cast<Cell*>(m_pAgenda->GetCellAt(m_pAgenda->GetCellCount() - 1));
    if (target != nullptr) {
        m_pAgenda->ScrollToCell(target);
        m_pAgenda->listView->Reload();
    }
}

// The no-class row counts as a cell itself, so calling this again does not add a second one.
// insertFetched takes it out before it places real classes.
void Screen::updateEmptyState() {
    if (m_pAgenda->GetCellCount() > 0) {
        panel("Panel_82")->setVisible(true);
        m_pAgenda->setVisible(true);
        return;
    }
    m_pAgenda->AppendCell(Cell::create(kNoClass, 0, nullptr));
    m_pAgenda->listView->Reload();
}

// Earlier pages are counted down, so a next page of 0 means there is nothing further back. A page
// count of -1 also leaves the control on.
void Screen::updateShowPrev() {
    m_pAgenda->listView->EnableShowPrev(student->earlier_next_page > 0 || student->earlier_page_count == -1);
}

// Updates the panel at once, as the timer's first tick comes a second later. Both callers run
// refreshMonthView afterwards, which gives the agenda the room that the panel takes or frees.
void Screen::showNextClassPanel() {
    CForeignTeacherClassInfo* next = student->FindNextClass();
    if (next == nullptr) {
        panel("Panel_18")->setVisible(false);
        secondsToNextClass = 0;
        return;
    }
    panel("Panel_18")->setVisible(true);
    updateNextClass(0);
    schedule(schedule_selector(Screen::updateNextClass), 1.0f);
}

void Screen::updateNextClass(float) {
    const int64_t now = vq_now();
    CForeignTeacherClassInfo* next = student ? student->FindNextClass() : nullptr;
    secondsToNextClass = next ? next->start_time - now : 0;
    CLCBase* nextPanel = panel("Panel_18");
    // The panel's height sets the agenda's lower edge, so the layout is redone when the panel
    // appears or goes, and not on every tick.
    if (nextPanel->isVisible() != (next != nullptr)) {
        nextPanel->setVisible(next != nullptr);
        refreshMonthView();
    }
    if (next == nullptr)
        return;
    ShowForeignTeacherStartButton(FindChildAs<CLCButton>(nextPanel, "Button_20_0"), next, now);
    // The next class can change from one tick to the next, so the material button is bound again
    // to the lesson of the class now shown.
    CForeignTeacherLessonInfo* lesson = next->GetLesson();
    if (auto* material = FindChildAs<CLCButton>(nextPanel, "Button_81"))
        material->event.SetHandler(lesson, event_selector(CForeignTeacherLessonInfo::OnViewMaterialEvent), lesson);
}

// Emptying the agenda also makes the coming page count as the first one, so onLaterClassesLoaded
// scrolls to the chosen day.
bool Screen::onDayClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    referenceTime = FromValue(userData);
    selectedDay = DateOf(referenceTime);
    m_pAgenda->RemoveAll();
    m_pAgenda->SetContentOffset(CCPoint(0, 0), false);
    reloadClasses();
    refreshMonthView();
    return true;
}

// Changes the month shown in the grid and leaves selectedDay and the agenda's rows as they are.
bool Screen::onMonthButtonClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int64_t step = FromValue(userData);
    int64_t monthStart = 0;
    int64_t monthEnd = 0;
    vq_month_range(referenceTime, &monthStart, &monthEnd);
    // One day past the end lies in the next month whether or not the end itself still belongs to
    // this one, and one day before the start is the previous month's last day.
    if (step > 0)
        referenceTime = monthEnd + kDay;
    else if (step < 0)
        referenceTime = monthStart - kDay;
    else
        referenceTime = Today();
    refreshMonthView();
    return true;
}

// refreshMonthView has to come after ShowPanel: it sizes the grid only when shown, and placeAgenda
// takes the grid's height off the agenda's room by the same test.
bool Screen::onGridToggleClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    auto* arrow = FindChildAs<CLCCheckButton>(panel("Panel_82"), "CheckBox_85");
    if (arrow == nullptr)
        return true;
    arrow->checked = !arrow->checked;
    arrow->UpdateState();
    m_pGrid->listView->Reload();
    // The hidden grid's day buttons would still take taps at their places.
    vqClassMgrPanels::ShowPanel(m_pGrid, arrow->checked);
    refreshMonthView();
    return true;
}

// Without a course the list of courses replaces this screen, so going back does not return here. A
// single course leads straight to its booking; with several, the student's own courses are pushed
// on top and this screen stays below them.
bool Screen::onEmptyCellButtonClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (student->courses.empty()) {
        CCScene* scene = vqForeignTeacherCourseListScene::scene();
        if (vqForeignTeacherBaseScene* list = ScreenOf(scene)) {
            list->shareContext(this);
            CCDirector::sharedDirector()->replaceScene(scene);
        }
        return true;
    }
    if (student->courses.size() == 1) {
        OpenForeignTeacherBooking(this, student->courses[0]);
        return true;
    }
    CCScene* scene = vqForeignTeacherMyCourseScene::scene();
    if (vqForeignTeacherBaseScene* mine = ScreenOf(scene)) {
        mine->shareContext(this);
        CCDirector::sharedDirector()->pushScene(scene);
    }
    return true;
}

bool Screen::gridShown() const { return m_pGrid->isVisible(); }

// The agenda fills the space between the header, or the open grid beneath it, and the next-class
// panel. With the header at 900, a grid of 400 and a visible panel of 120 at 0, it runs from 120
// to 500 and is 380 high. Side by side the grid takes nothing off the height.
void Screen::placeAgenda() {
    CLCBase* nextPanel = panel("Panel_18");
    CLCBase* top = m_sideBySide ? panel("Image_1") : panel("Panel_82");
    float topY = top->getPositionY();
    if (gridShown() && !m_sideBySide)
        topY -= m_pGrid->getContentSize().height;
    const float bottom = nextPanel->getPositionY() + (nextPanel->isVisible() ? nextPanel->getContentSize().height : 0);
    const CCSize size = m_pAgenda->GetViewSize();
    m_pAgenda->setPositionY(bottom);
    if (size.height != topY - bottom) {
        m_pAgenda->SetViewSize(CCSize(size.width, topY - bottom));
        // The rows are laid out again for the new height, else they may sit out of view.
        m_pAgenda->listView->Reload();
    }
}

// Brings all that depends on referenceTime up to date, along with the layout. The grid gets its
// size before placeAgenda runs, because that subtracts the grid's height.
void Screen::refreshMonthView() {
    CLCBase* header = panel("Panel_82");
    const int year = DateOf(referenceTime) / 10000;
    const int month = DateOf(referenceTime) / 100 % 100;
    std::string title;
    if (year == DateOf(vq_now()) / 10000)
        FormatRscString(&title, "@foreign_teacher_class_month", month);
    else
        FormatRscString(&title, "@foreign_teacher_class_month_with_year", year, month);
    SetChildText(header, "Label_84", title);
    if (gridShown()) {
        // With templates of 60, 40 and 50 this makes 60 + 40 + 6 * 50 = 400.
        const float height = m_templates[kTitleRow]->getContentSize().height +
                             m_templates[kWeekdayRow]->getContentSize().height +
                             kWeekRows * m_templates[kWeekRow]->getContentSize().height;
        m_pGrid->SetViewSize(CCSize(m_pGrid->GetViewSize().width, height));
        if (!m_sideBySide)
            m_pGrid->setPositionY(header->getPositionY() - height);
    }
    placeAgenda();
    for (int i = 0; i < m_pGrid->GetCellCount(); ++i) {
        auto* cell = dynamic_cast<Cell*>(m_pGrid->GetCellAt(i));
        auto* row = cell ? CLCBase::AsControl(m_pGrid->GetItemAt(i)) : nullptr;
        // A row without a node is passed over; CreateCellNode fills it from the same referenceTime
        // when the list builds it.
        if (row != nullptr && cell->kind == kWeekRow)
            fillWeekRow(row, cell->value);
        else if (row != nullptr && cell->kind == kTitleRow)
            SetChildText(row, "Label_84", GridTitle(referenceTime));
    }
}

// Data that is no Cell gets kind 0, which has no template, and so ends with -1 like a kind out of
// range.
float Screen::GetCellHeight(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    const int kind = cell ? cell->kind : 0;
    return kind >= kTitleRow && kind < kKindCount ? m_templates[kind]->getContentSize().height : -1;
}

// Copies the template of the cell's kind and leaves the template itself untouched, since its size
// and colours are read again later. The weekday row needs no filling and falls to the default
// case.
CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr || cell->kind < kTitleRow || cell->kind >= kKindCount)
        return nullptr;
    CLCBase* row = CLCBase::Clone(m_templates[cell->kind]);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    switch (cell->kind) {
        case kTitleRow:
            bindClick(row, "Button_31", event_selector(Screen::onMonthButtonClicked), AsValue(-1));
            bindClick(row, "Button_31_0", event_selector(Screen::onMonthButtonClicked), AsValue(1));
            break;
        case kWeekRow:
            fillWeekRow(row, cell->value);
            break;
        case kMonthHeader: {
            // A header's value is the full date of its first class, so 20240402 gives month 4 and
            // the name at index 3, April.
            const int month = cell->value / 100 % 100;
            std::string title;
            FormatRscString(&title, "@foreign_teacher_class_month_title", month,
                            month >= 1 && month <= 12 ? kMonthNames[month - 1] : "");
            SetChildText(row, "Label_84", title);
            break;
        }
        case kClassRow:
            fillClassRow(row, cell);
            break;
        case kNoClass:
            fillNoClassCell(row);
            break;
        default:
            break;
    }
    if (cell->kind == kTitleRow)
        SetChildText(row, "Label_84", GridTitle(referenceTime));
    return row;
}

// Also runs on rows already on screen. The colours are therefore read from the untouched template:
// the row's own buttons have been recoloured by an earlier fill and no longer hold the layout's
// three colours.
void Screen::fillWeekRow(CLCBase* row, int weekIndex) {
    CLCBase* palette = m_templates[kWeekRow];
    const ccColor3B normal = TextColorOf(palette, "Button_38");
    const ccColor3B booked = TextColorOf(palette, "Button_39");
    const ccColor3B outside = TextColorOf(palette, "Button_40");
    const int64_t first = GridStart(referenceTime) + weekIndex * kWeek;
    const int today = DateOf(vq_now());
    const int shownMonth = MonthOf(DateOf(referenceTime));
    CLCBase* todayMark = row->FindByName("Image_22");
    CLCBase* selectedMark = row->FindByName("Image_22_0");
    // A row has one mark of each sort, and an earlier fill may have left them at days no longer
    // shown, so both are hidden first.
    for (CLCBase* mark : {todayMark, selectedMark}) {
        if (mark != nullptr)
            mark->setVisible(false);
    }
    for (int column = 0; column < 7; ++column) {
        // Noon of the day keeps the day right across a change of the clocks.
        const int64_t day = DayStart(first + column * kDay + kDay / 2);
        const int date = DateOf(day);
        const std::string name = "Button_" + std::to_string(kFirstDayButton + column);
        auto* button = FindChildAs<CLCButton>(row, name.c_str());
        if (button == nullptr)
            continue;
        button->SetText(std::to_string(date % 100).c_str());
        // The order of the tests sets which colour wins: today is normal even with a class, and a
        // booked day of a neighbouring month shows as booked, not as outside.
        ccColor3B color = outside;
        if (date == today)
            color = normal;
        else if (student && student->FindClassOnDay(day))
            color = booked;
        else if (MonthOf(date) == shownMonth)
            color = normal;
        button->SetTextColor(color);
        button->event.SetHandler(this, event_selector(Screen::onDayClicked), AsValue(day));
        // Today's mark wins when today is also the selected day, so a day never carries both.
        CLCBase* mark = date == today ? todayMark : (date == selectedDay ? selectedMark : nullptr);
        if (mark != nullptr) {
            mark->setVisible(true);
            mark->setPositionX(button->getPositionX() +
                               (button->getContentSize().width - mark->getContentSize().width) * 0.5f);
        }
    }
}

void Screen::fillClassRow(CLCBase* row, Cell* cell) {
    CForeignTeacherClassInfo* item = cell->classInfo();
    if (item == nullptr)
        return;
    // onClassListEvent reads the class back from here when the row is tapped.
    row->setUserObject(item);
    const bool firstOfDay = cell->value != 0;
    SetShown(row, "Label_24", firstOfDay);
    SetShown(row, "Label_24_0", firstOfDay);
    if (firstOfDay) {
        SetChildText(row, "Label_24", std::to_string(cell->value % 100));
        SetChildText(row, "Label_24_0",
                     vq_weekday_name(vq_weekday_of(cell->value / 10000, cell->value / 100 % 100, cell->value % 100)));
    }
    CForeignTeacherCourseInfo* classCourse = item->GetCourse();
    SetChildText(row, "Label_23", classCourse ? classCourse->name : "");
    SetChildText(row, "Label_23_0_2_4", TimePart(item->start_time) + "-" + TimePart(item->end_time));
    if (item->teacher) {
        ShowForeignTeacherPicture(item->teacher.get(), FindChildAs<CLCImage>(row, "_userImage"));
        SetChildText(row, "_UserNickName", item->teacher->nickname);
    }
    // The next class shows its own label in place of the attendance text. Ids are compared, so a
    // second object for the same class matches too.
    const CForeignTeacherClassInfo* next = student->FindNextClass();
    const bool isNext = next != nullptr && next->id == item->id;
    SetShown(row, "Label_23_0_2_4_5", !isNext);
    SetShown(row, "Label_23_0_2_4_5_6", isNext);
    std::string state;
    FormatRscString(&state, ("@foreign_teacher_class_status_" + std::to_string(item->attendance)).c_str());
    SetChildText(row, "Label_23_0_2_4_5", state);
    // Rows whose lesson isn't known ask for the course's lessons. The answer goes through
    // showLesson and not through this method, so a lesson that stays unknown does not set off
    // another request.
    if (!showLesson(row, item) && classCourse != nullptr)
        classCourse->RequestLessons(this, (SEL_CallbackInfo)(&Screen::onLessonsLoaded), nullptr, false);
}

// A lesson with id 0 counts as not known: the name is left blank and the caller is told to ask for
// the lessons.
bool Screen::showLesson(CLCBase* row, CForeignTeacherClassInfo* item) {
    CForeignTeacherLessonInfo* lesson = item->GetLesson();
    const bool hasLesson = lesson != nullptr && lesson->id != 0;
    SetChildText(row, "Label_23_2", hasLesson ? lesson->name : "");
    if (auto* material = FindChildAs<CLCButton>(row, "Button_29"))
        material->event.SetHandler(lesson, event_selector(CForeignTeacherLessonInfo::OnViewMaterialEvent), lesson);
    return hasLesson;
}

// The reply does not say which rows it concerns, so the class rows that have a node are all tried
// again.
void Screen::onLessonsLoaded(int, void*) {
    for (int i = 0; i < m_pAgenda->GetCellCount(); ++i) {
        auto* cell = dynamic_cast<Cell*>(m_pAgenda->GetCellAt(i));
        auto* row = cell && cell->kind == kClassRow ? CLCBase::AsControl(m_pAgenda->GetItemAt(i)) : nullptr;
        if (row != nullptr && cell->classInfo() != nullptr)
            showLesson(row, cell->classInfo());
    }
}

// Chooses the text by the same test as onEmptyCellButtonClicked, so the button's label and its
// action agree. Before there is a student it counts as having no course.
void Screen::fillNoClassCell(CLCBase* row) {
    const bool noCourse = !student || student->courses.empty();
    std::string text;
    FormatRscString(&text, noCourse ? "@foreign_teacher_no_course_buy" : "@foreign_teacher_no_course_book");
    SetChildText(row, "Label_7", text);
    std::string action;
    FormatRscString(&action,
                    noCourse ? "@foreign_teacher_no_course_buy_button" : "@foreign_teacher_no_course_book_button");
    if (auto* button = FindChildAs<CLCButton>(row, "Button_8")) {
        button->SetText(action.c_str());
        button->event.SetHandler(this, event_selector(Screen::onEmptyCellButtonClicked), nullptr);
    }
}
