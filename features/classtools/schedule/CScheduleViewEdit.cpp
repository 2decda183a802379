// The editing menus of the older timetable grid: what a slot is set to, from the user's school data.

#include "features/classtools/public/CScheduleView.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "features/classtools/public/CScheduleLessonPages.h"
#include "runtime/vqGlobalParams.h"
#include "features/classtools/schedule/CScheduleCell.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Fill of the slot a menu is open for; CloseMenu and both menu handlers undo it by setting the
// cell's own backColor again.
constexpr ccColor3B kSelected = {255, 228, 196};
constexpr ccColor3B kCellGround = {211, 211, 211};
constexpr ccColor3B kItemColour = {3, 157, 149};
constexpr ccColor3B kMenuGround = {15, 132, 126};
constexpr ccColor3B kWhite = {255, 255, 255};

// One row of the second menu: the text shown and the id that Pick writes into the lesson.
struct Choice {
    std::string text;
    int value;
};

// Lists what a slot can be set to: for kSetClass the classes the timetable's teacher takes, for
// kSetTeacher the teachers who take the timetable's class, for other modes the school's courses.
// The list is empty without a school record or a match, and OnLessonMenu then shows a message in
// place of a menu.
std::vector<Choice> ChoicesOf(int mode, int classId, int teacherId) {
    std::vector<Choice> out;
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    if (!school)
        return out;
    if (mode == CScheduleView::kSetClass) {
        if (const CTeacherInfo* teacher = school->FindTeacher(teacherId)) {
            for (const CTeachClassInfo* taught : teacher->m_classes) {
                // The teacher's entry gives only the id; the name comes from the school's own
                // class record, so a class the school does not know gets no row.
                if (const CClassInfo* found = taught ? school->FindClass(taught->m_nZoneId) : nullptr)
                    out.push_back({found->m_strName, found->m_nZoneId});
            }
        }
    } else if (mode == CScheduleView::kSetTeacher) {
        for (const CTeacherInfo* teacher : school->Teachers()) {
            const bool teaches = teacher && std::any_of(teacher->m_classes.begin(), teacher->m_classes.end(),
                                                        [&](const CTeachClassInfo* c) { return c && c->m_nZoneId == classId; });
            // Keeps one row per teacher id, the first found, should the school list the same
            // teacher twice.
            if (teaches && std::none_of(out.begin(), out.end(), [&](const Choice& c) { return c.value == teacher->m_nTeacherId; }))
                out.push_back({teacher->m_strName, teacher->m_nTeacherId});
        }
    } else {
        for (const CCourseInfo* course : school->Courses()) {
            if (course)
                out.push_back({course->m_strName, course->m_nCourseId});
        }
    }
    return out;
}

// The value of the chosen row: the rows were added in the order of their values' list.
int ChosenValue(CLabelSelect* menu, const std::vector<int>& values) {
    // A result of 0 means that nothing was chosen, so a row whose value is 0 could not be told
    // from a dismissed menu.
    const int index = menu ? menu->GetSelectedIndex() : -1;
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

const char* EmptyMessageOf(int mode) {
    return mode == CScheduleView::kSetClass     ? "@schedule_edit_noclass"
           : mode == CScheduleView::kSetTeacher ? "@schedule_edit_noteacher"
                                                : "@schedule_edit_notsubject";
}

}  // namespace

// Both the handler and openMenu are cleared before the menu leaves its parent, so closing it this
// way is not taken for an answer from the user. The view's reference is released last, which keeps
// the menu alive through removeFromParent.
void CScheduleView::CloseMenu() {
    if (selectedCell)
        selectedCell->setColor(selectedCell->backColor);
    selectedCell = nullptr;
    CLabelSelect* menu = openMenu;
    openMenu = nullptr;
    if (!menu)
        return;
    menu->SetHandler(nullptr, nullptr, nullptr);
    menu->removeFromParent();
    menu->release();
}

// Needs selectedCell to be set, since the menu is anchored to it. The view retains the menu only
// once it is showing, so a non-null openMenu stands for one reference, to be released by whoever
// clears it.
bool CScheduleView::ShowMenu(CLabelSelect* menu, SEL_EventHandler handler) {
    menu->labelColor = kWhite;
    menu->SetHandler(this, handler, nullptr);
    selectedCell->setColor(kSelected);
    if (!menu->Show(selectedCell, kMenuGround, 255))
        return false;
    menu->retain();
    openMenu = menu;
    return true;
}

// Opens the first menu on a cell that has a lesson. An earlier menu is closed first, even when the
// new cell is then refused.
bool CScheduleView::OpenMenu(CScheduleCell* cell, const std::vector<std::pair<const char*, int>>& items) {
    CloseMenu();
    if (!cell || !cell->GetLesson())
        return false;
    selectedCell = cell;
    CLabelSelect* menu = CLabelSelect::create();
    menuValues.clear();
    // A value is stored only when its row was added, which keeps row index and menuValues in step:
    // if the second of three rows is refused, index 1 finds the third item's value.
    for (const auto& [text, value] : items) {
        if (menu->AddLabel(text, value))
            menuValues.push_back(value);
    }
    return ShowMenu(menu, event_selector(CScheduleView::OnLessonMenu));
}

// A non-zero classId marks a class timetable, where the class is fixed and the teacher can be set;
// in a teacher's timetable it is the other way round.
bool CScheduleView::OpenEditMenu(CScheduleCell* cell) {
    return OpenMenu(cell, {classId != 0 ? std::make_pair("@schedule_edit_setteacher", static_cast<int>(kSetTeacher))
                                        : std::make_pair("@schedule_edit_setclass", static_cast<int>(kSetClass)),
                           {"@schedule_edit_setsubject", kSetSubject},
                           {"@schedule_edit_clear", kClear}});
}

bool CScheduleView::OpenViewMenu(CScheduleCell* cell) {
    return OpenMenu(cell, {{"@schedule_search_replaceteacher", kReplace}, {"@schedule_search_exchangeteacher", kExchange}});
}

// The page is handed the lesson as a named value while it is made; without a page the user is told.
void CScheduleView::OpenLessonPage(CScheduleLessonInfo* lesson, int value) {
    const CScheduleLessonPages::Factory factory =
        value == kReplace ? CScheduleLessonPages::ReplacePage() : CScheduleLessonPages::ExchangePage();
    // Set before the factory runs because the page looks for the lesson while it is built; if no
    // page results, the entry is removed so that the lesson's pointer does not linger there.
    SetGlobalParam(CScheduleLessonPages::kLessonParam, lesson);
    CCScene* page = factory ? factory() : nullptr;
    if (!page) {
        RemoveGlobalParam(CScheduleLessonPages::kLessonParam);
        vqAppEntryFactories::TellNotInThisVersion(
            GetRscString(value == kReplace ? "@schedule_search_replaceteacher" : "@schedule_search_exchangeteacher", ""));
        return;
    }
    CCDirector::sharedDirector()->pushScene(page);
}

// Answers the first menu. Replace and exchange open a page, clear changes the lesson at once, and
// the other values lead to a second menu answered by OnLessonValuePicked. A call from a menu that
// is no longer the open one is ignored.
bool CScheduleView::OnLessonMenu(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CLabelSelect*>(p1);
    if (menu != openMenu)
        return true;
    const int value = id == CNodeSelect::kChosen ? ChosenValue(menu, menuValues) : 0;
    // selectedCell is cleared on the paths that end here, but stays set when a second menu
    // follows, because ShowMenu colours that cell again and anchors the menu to it.
    CScheduleCell* cell = selectedCell;
    // The pop-up closes itself; only the view's hold on it goes.
    openMenu->release();
    openMenu = nullptr;
    if (cell)
        cell->setColor(cell->backColor);
    if (!cell || value == 0) {
        selectedCell = nullptr;
        return true;
    }
    if (CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord())
        school->Download(false);
    CScheduleLessonInfo* lesson = cell->GetLesson();
    if (value == kReplace || value == kExchange) {
        selectedCell = nullptr;
        OpenLessonPage(lesson, value);
        return true;
    }
    // Empties the slot but keeps the timetable's own side. In the timetable of class 12, a lesson
    // with class 12, teacher 40 and course 3 becomes class 12, teacher 0, course 0.
    if (value == kClear) {
        (classId != 0 ? lesson->teacherId : lesson->classId) = 0;
        lesson->courseId = 0;
        lesson->SetCourseName("");
        cell->UpdateText();
        cell->Refresh();
        selectedCell = nullptr;
        return true;
    }
    // Remembered for Pick, since the second menu yields only an id and the mode tells whether it
    // is a class, a teacher or a course.
    pickMode = value;
    const std::vector<Choice> choices = ChoicesOf(value, classId, teacherId);
    if (choices.empty()) {
        selectedCell = nullptr;
        ShowTouchClearMsg(EmptyMessageOf(value), kWhite, kItemColour, nullptr, nullptr);
        return true;
    }
    CLabelSelect* picks = CLabelSelect::create();
    for (const Choice& choice : choices)
        picks->AddLabel(choice.text.c_str(), choice.value);
    pickValues.clear();
    for (const Choice& choice : choices)
        pickValues.push_back(choice.value);
    ShowMenu(picks, event_selector(CScheduleView::OnLessonValuePicked));
    return true;
}

bool CScheduleView::OnLessonValuePicked(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CLabelSelect*>(p1);
    if (menu != openMenu)
        return true;
    // The index is read before the release below, which may drop the last reference to the menu.
    const int index = menu->GetSelectedIndex();
    CScheduleCell* cell = selectedCell;
    openMenu->release();
    openMenu = nullptr;
    selectedCell = nullptr;
    if (cell)
        cell->setColor(cell->backColor);
    // A pick whose cell went with a rebuild does nothing.
    if (id != CNodeSelect::kChosen || !cell || index < 0 || index >= static_cast<int>(pickValues.size()))
        return true;
    Pick(cell, pickValues[static_cast<size_t>(index)]);
    return true;
}

// Stores the picked id in the field that pickMode names, then redraws the cell. A course also
// needs its name, so it is looked up again by id; if the school no longer has it, the lesson stays
// as it was.
void CScheduleView::Pick(CScheduleCell* cell, int value) {
    CScheduleLessonInfo* lesson = cell->GetLesson();
    if (!lesson)
        return;
    if (pickMode == kSetClass) {
        lesson->classId = value;
    } else if (pickMode == kSetTeacher) {
        lesson->teacherId = value;
    } else {
        CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
        const CCourseInfo* course = school ? school->FindCourse(value) : nullptr;
        if (!course)
            return;
        lesson->courseId = value;
        lesson->SetCourseName(course->m_strName.c_str());
    }
    cell->UpdateText();
    cell->Refresh();
}
