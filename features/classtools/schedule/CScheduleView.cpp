/*
 * Loads a timetable and lays it out as a grid of headings and lesson cells, and reports or edits
 * the lessons that are touched. Load draws the cached copy first if there is one and then asks the
 * server; the reply is stored and drawn in its place. Build clears the old grid, reads the
 * lessons, widens the grid to fit them and lays out the cells. Empty slots receive placeholder
 * lessons, so a touch can be handled alike everywhere, and Counts keeps them out of a save. While
 * a request runs, the view holds one count on the current screen's busy icon.
 */
#include "features/classtools/public/CScheduleView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "features/classtools/schedule/CScheduleCell.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/classtools/schedule/CScheduleRemoteCalls.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CEasyScene.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kHeadingText = {128, 128, 128};
constexpr ccColor3B kHeadingGround = {211, 211, 211};
constexpr ccColor3B kTodayText = {64, 64, 255};
constexpr ccColor3B kLessonText = {32, 32, 32};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
// Lessons can extend the numbered rows up to this one.
constexpr int kLastSection = 8;
constexpr float kToastSeconds = 4;

// Monday 0 ... Sunday 6, of the local "now".
int LocalWeekDay() {
    const std::time_t now = static_cast<std::time_t>(vq_now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_wday starts at Sunday 0, so Sunday gives (0 + 6) % 7 = 6 and Monday 0, matching the day
    // numbers of the lessons.
    return (local.tm_wday + 6) % 7;
}

std::string DigitText(int value) {
    return GetRscString(("@labeltxt_common_digit" + std::to_string(value)).c_str(), std::to_string(value).c_str());
}

}  // namespace

CScheduleView* CScheduleView::create() {
    auto* view = new CScheduleView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    // A press held into a long press is no tap as well.
    view->SetDeliverAfterLongPress(false);
    view->autorelease();
    return view;
}

CScheduleView::~CScheduleView() {
    CloseMenu();
    // A reply must not reach a destroyed view. LowerBusy does nothing if cleanup has already run,
    // as the screen pointer is null by then.
    vqApp::CancelRequestsOf(this);
    LowerBusy();
    for (CScheduleLessonInfo* lesson : lessons)
        lesson->release();
    for (CScheduleCellColor* color : cellColors)
        color->release();
}

// The view leaves its screen: its request is of no use any more and its count goes now.
void CScheduleView::cleanup() {
    vqApp::CancelRequestsOf(this);
    LowerBusy();
    CTouchLayerColor::cleanup();
}

void CScheduleView::onEnter() {
    // Back from the editing screen: the saved timetable from the cache, without a request. An editing grid
    // keeps its unsaved edits.
    if (built && !editMode)
        Load(classId, teacherId, showClassName, showTeacherName, false);
    CTouchLayerColor::onEnter();
}

void CScheduleView::LoadFromParam(const CScheduleParamInfo& param) {
    Load(param.classId, param.teacherId, param.showClassName, param.showTeacherName, true);
}

bool CScheduleView::Load(int classValue, int teacherValue, bool showClass, bool showTeacher, bool refresh) {
    vqApp::CancelRequestsOf(this);
    // The cancelled request's reply never comes: its count goes now.
    LowerBusy();
    classId = classValue;
    teacherId = teacherValue;
    showClassName = showClass;
    showTeacherName = showTeacher;
    // FindCached looks inside this member document, so it is emptied and read again to pick up
    // what the editor has stored since.
    cacheDoc.clear(true);
    vqScheduleCacheFile().Load(&cacheDoc);
    shownFromCache = false;
    if (vqJson* cached = CScheduleRemoteCalls::FindCached(cacheDoc, classId, teacherId)) {
        shownFromCache = true;
        // No message for an empty cached copy, because the server's reply may still bring lessons.
        Build(*cached, false);
        if (!refresh)
            return true;
    }
    if (CScheduleRemoteCalls::RequestTimetable(classId, teacherId, this,
                                               httpresponse_selector(CScheduleView::OnTimetableReply))) {
        // The waiting box is for an empty grid; with a cached copy on show the busy icon alone
        // tells of the request.
        if (!shownFromCache)
            GetDialogServices().ShowWaitingBoxOnRunningScene("", kWhite, kBlack);
        RaiseBusy();
    }
    return true;
}

bool CScheduleView::IsInside(CCNode* node) {
    // Starts at the parent, so a view that is not attached anywhere is inside nothing.
    for (CCNode* up = getParent(); up; up = up->getParent()) {
        if (up == node)
            return true;
    }
    return false;
}

void CScheduleView::RaiseBusy() {
    CEasyScene* screen = CEasyScene::GetCurrentScene();
    if (!screen)
        return;
    // A screen that holds the view outlives it; another one is held until its count is lowered.
    busyScreenHeld = !IsInside(screen);
    if (busyScreenHeld)
        screen->retain();
    busyScreen = screen;
    ++screen->busyCount;
    screen->UpdateTitleBusyIcon();
}

void CScheduleView::LowerBusy() {
    CEasyScene* screen = busyScreen;
    // Cleared first, which makes a second call harmless: Load, the reply, cleanup and the
    // destructor can each call this without lowering the count twice.
    busyScreen = nullptr;
    if (!screen)
        return;
    screen->busyCount = std::max(0, screen->busyCount - 1);
    // A screen being taken down cleans its children one by one: its spinner goes with them, and taking it
    // out now would free a child under that walk.
    if (screen->isRunning())
        screen->UpdateTitleBusyIcon();
    // Comes last because this may free the screen.
    if (busyScreenHeld)
        screen->release();
}

void CScheduleView::OnTimetableReply(int status, vqHttpResponse* response, void*) {
    LowerBusy();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, !shownFromCache);
    if (!reply) {
        // A failed refresh does not count as a failed load when a server copy has been drawn
        // before; the editor uses this to choose its notice.
        loadFailed = !serverCopyDrawn;
        return;
    }
    serverCopyDrawn = true;
    loadFailed = false;
    GetDialogServices().HideWaitingBox();
    // Stored before the missing array is filled in below, so a reply without "v" is cached without
    // it and FindCached treats it as no copy.
    CScheduleRemoteCalls::StoreReply(classId, teacherId, *reply);
    // A reply without lessons is drawn as an empty timetable.
    if (!reply->getArray("v"))
        reply->setEmptyArray("v");
    Build(*reply, true);
}

void CScheduleView::ClearGrid() {
    // A menu open on a cell of the old grid would act on a cell and a lesson that are gone.
    CloseMenu();
    // The touch entries refer to the cells, so they go before the cells do.
    RemoveAllTouchNodes();
    removeAllChildren();
    cells.clear();
    // Each cell retains its own lesson; this gives up the view's reference, including those to
    // placeholders from LessonAt.
    for (CScheduleLessonInfo* lesson : lessons)
        lesson->release();
    lessons.clear();
}

void CScheduleView::TakeLessons(vqJson& timetable) {
    std::vector<vqJsonNode*>* items = timetable.getArray("v");
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        auto* lesson = new CScheduleLessonInfo();
        // The new object starts with one reference, which passes to the list or is released here
        // when the entry cannot be read.
        if (!item || !lesson->ParseJson(*item)) {
            lesson->release();
            continue;
        }
        lessons.push_back(lesson);
        // The grid only grows: with five days set, a lesson on day 5 (Saturday) makes six columns.
        // This applies to a fixed layout too.
        dayCount = std::max(dayCount, lesson->day + 1);
        if (lesson->section == CScheduleLessonInfo::kMorningSection)
            hasMorningRow = true;
        else if (lesson->section == CScheduleLessonInfo::kEveningSection)
            hasEveningRow = true;
        else if (lesson->section > sectionCount)
            sectionCount = std::min(lesson->section, kLastSection);
    }
}

bool CScheduleView::Build(vqJson& timetable, bool showEmptyMessage) {
    ClearGrid();
    // A fixed layout keeps the counts its owner has set; otherwise a timetable with many rows
    // would leave them behind for the next one.
    if (!fixedLayout) {
        dayCount = kDefaultDays;
        sectionCount = kDefaultSections;
        hasMorningRow = hasEveningRow = false;
    }
    std::vector<vqJsonNode*>* items = timetable.getArray("v");
    // Counted before parsing and layout, because LayOut fills the lesson list with placeholders
    // and its size would no longer tell an empty timetable.
    const size_t given = items ? items->size() : 0;
    TakeLessons(timetable);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Pupils and parents get no touch handling on the cells.
    touchable = !user || (user->m_nUserRole != 1 && user->m_nUserRole != 2);
    today = LocalWeekDay();
    LayOut();
    if (!editMode && given == 0 && showEmptyMessage)
        GetDialogServices().ShowAutoClearToast(GetMsgString("@error_emptyclassschedule", ""), 2, kToastSeconds,
                                               kWhite, kBlack);
    built = true;
    return true;
}

void CScheduleView::LayOut() {
    const float s = GetScreenStateServices().GetDesignScale();
    const CCSize size = getContentSize();
    margin = 40 * s;
    gap = std::trunc(4 * s);
    const float wideGap = 2 * gap;
    const int rows = sectionCount + (hasMorningRow ? 1 : 0) + (hasEveningRow ? 1 : 0);
    const int wideGaps = 2 + (hasMorningRow ? 1 : 0) + (hasEveningRow ? 1 : 0);
    // The width is shared by the day columns and the heading column. For example, at scale 1 a
    // width of 1000 with five days gives (1000 - (20 + 80)) / 6 = 150. A height of 916 with seven
    // rows gives (916 - (28 + 80 + 8)) / 8 = 100, where the last 8 covers the two gaps that are
    // twice as wide.
    cellSize = CCSize((size.width - (dayCount * gap + 2 * margin)) / (dayCount + 1),
                      (size.height - (rows * gap + 2 * margin + wideGaps * gap)) / (rows + 1));
    // y is the lower edge of a row and counts from the bottom, so the grid is laid out from the
    // top by lowering it.
    float y = size.height - margin - cellSize.height;
    float x = margin;
    AddHeading("", x, y);
    for (int day = 1; day <= dayCount; ++day)
        AddHeading(DigitText(day).c_str(), x += cellSize.width + gap, y);
    y -= wideGap + cellSize.height;
    if (hasMorningRow)
        AddRow(CScheduleLessonInfo::kMorningSection, "早", &y, wideGap);
    // The wider gap after the fourth row splits the day in two, and the one after the last row
    // sets off the evening row.
    for (int section = 1; section <= sectionCount; ++section)
        AddRow(section, DigitText(section).c_str(), &y, section == 4 || section == sectionCount ? wideGap : gap);
    if (hasEveningRow)
        AddRow(CScheduleLessonInfo::kEveningSection, "晚", &y, gap);
}

CScheduleCell* CScheduleView::AddHeading(const char* text, float x, float y) {
    CScheduleCell* cell = CScheduleCell::create(cellSize);
    cell->setAnchorPoint(CCPointZero);
    cell->setPosition(CCPoint(x, y));
    cell->text = text;
    cell->textColor = kHeadingText;
    cell->backColor = kHeadingGround;
    cell->Refresh();
    addChild(cell);
    return cell;
}

void CScheduleView::AddRow(int section, const char* heading, float* y, float gapAfter) {
    float x = margin;
    AddHeading(heading, x, *y);
    for (int day = 0; day < dayCount; ++day) {
        x += cellSize.width + gap;
        CScheduleCell* cell = CScheduleCell::create(cellSize);
        cell->setAnchorPoint(CCPointZero);
        cell->setPosition(CCPoint(x, *y));
        cell->SetLesson(LessonAt(day, section));
        cell->textColor = day == today ? kTodayText : kLessonText;
        // Colours kept by SetCellColor are applied again here, so marked cells stay marked when
        // the grid is rebuilt.
        cell->backColor = GetCellColor(day, section);
        cell->showClassName = showClassName;
        cell->showTeacherName = showTeacherName;
        // UpdateText composes the text from the lesson and the two name flags, and Refresh draws
        // it, so both flags have to be set before.
        cell->UpdateText();
        cell->Refresh();
        addChild(cell);
        if (touchable)
            AddTouchNode(cell, this, touchnode_selector(CScheduleView::OnCellTouch), false);
        cells.push_back(cell);
    }
    *y -= gapAfter + cellSize.height;
}

CScheduleLessonInfo* CScheduleView::LessonAt(int day, int section) {
    // The first lesson found for a slot is the one its cell shows.
    for (CScheduleLessonInfo* lesson : lessons) {
        if (lesson->day == day && lesson->section == section)
            return lesson;
    }
    // The placeholder carries the timetable's own ids and the slot, so an edit has just the rest
    // to fill in. It joins the list, which owns its reference.
    auto* empty = new CScheduleLessonInfo();
    empty->classId = classId;
    empty->teacherId = teacherId;
    empty->day = day;
    empty->section = section;
    lessons.push_back(empty);
    return empty;
}

CScheduleCell* CScheduleView::FindCell(int day, int section) const {
    for (CScheduleCell* cell : cells) {
        if (cell->GetLesson() && cell->GetLesson()->day == day && cell->GetLesson()->section == section)
            return cell;
    }
    return nullptr;
}

void CScheduleView::SetCellColor(int day, int section, ccColor3B color) {
    if (CScheduleCell* cell = FindCell(day, section)) {
        cell->backColor = color;
        // Changes the cell on screen at once, while backColor serves a later Refresh.
        cell->setColor(color);
    }
    for (CScheduleCellColor* kept : cellColors) {
        if (kept->day == day && kept->section == section) {
            kept->color = color;
            return;
        }
    }
    // Kept even when no cell is on show for the slot; the destructor releases it.
    auto* kept = new CScheduleCellColor();
    kept->day = day;
    kept->section = section;
    kept->color = color;
    cellColors.push_back(kept);
}

ccColor3B CScheduleView::GetCellColor(int day, int section) const {
    for (const CScheduleCellColor* kept : cellColors) {
        if (kept->day == day && kept->section == section)
            return kept->color;
    }
    return kHeadingGround;
}

bool CScheduleView::Counts(const CScheduleLessonInfo& lesson) const {
    // Without a course, a lesson needs the side the timetable does not fix. In class 12's
    // timetable a placeholder has class 12, teacher 0 and course 0, so it does not count; once a
    // teacher is set, it does.
    return lesson.courseId != 0 || ((classId == 0 || lesson.teacherId != 0) && (teacherId == 0 || lesson.classId != 0));
}

int CScheduleView::CountLessons() const {
    return static_cast<int>(std::count_if(lessons.begin(), lessons.end(),
                                          [this](const CScheduleLessonInfo* lesson) { return Counts(*lesson); }));
}

bool CScheduleView::SaveLessons(vqJson& out, bool withName) const {
    bool appended = false;
    for (CScheduleLessonInfo* lesson : lessons) {
        if (!Counts(*lesson))
            continue;
        auto* item = new vqJson();
        if (!lesson->SaveJson(*item, withName)) {
            delete item;
            continue;
        }
        // The append stands left of the || so that it runs for every lesson; the other way round,
        // the first success would skip the rest.
        appended = out.appendObjectToArray(CScheduleRemoteCalls::kLessons, item, true) || appended;
    }
    return appended;
}

void CScheduleView::OnCellTouch(CCNode* node, int phase) {
    auto* cell = dynamic_cast<CScheduleCell*>(node);
    CScheduleLessonInfo* lesson = cell ? cell->GetLesson() : nullptr;
    if (!lesson)
        return;
    if (editMode) {
        // The phase is tested first because editAllowed may schedule a notice, which should follow
        // a tap and not other touch phases. Empty slots open the menu as well, which is how
        // lessons are added.
        if (phase == kTouchNodeTapped && (!editAllowed || editAllowed()))
            OpenEditMenu(cell);
        return;
    }
    // Outside edit mode, a slot without both a teacher and a course has nothing to report, which
    // covers the placeholders.
    if (lesson->teacherId == 0 || lesson->courseId == 0)
        return;
    if (phase == kTouchNodeTapped)
        Fire(kEventLessonTapped, lesson, nullptr);
    else if (phase == kTouchNodeLongPress && longPressMenu)
        OpenViewMenu(cell);
}
