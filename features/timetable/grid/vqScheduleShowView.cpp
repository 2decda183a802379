/*
 * Builds and runs the timetable grid: one row per section, each with a strip of seven day cells,
 * under a header whose day strip scrolls with the rows. Load starts a read, OnTimetableRead sets
 * the row count, then BuildGrid empties the view and Refresh fills it from data->lessons and the
 * section table, in that order. Taps on cells open the lesson screens or toggle a selection. Taps
 * on times, delete and add lead to m_sections, whose answers come back through OnSectionsChanged
 * and OnSectionTimesShown.
 */
#include "features/timetable/grid/vqScheduleShowView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCTouch.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/timetable/picker/vqLessonTimePicker.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqSectionTimeGaps.h"
#include "features/timetable/vqScheduleEditScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/vqCalendarDate.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

// Monday comes first, so index 0 here is a lesson's week 1; the names must match the check boxes
// in the layout.
constexpr const char* kDayHeaders[vqScheduleShowView::kDayCount] = {
    "CheckBox_monday", "CheckBox_tuesday",  "CheckBox_wednesday", "CheckBox_thursday",
    "CheckBox_friday", "CheckBox_saturday", "CheckBox_sunday"};
constexpr int kSubjectChars = 6;
constexpr int kPickerOrder = 100;
constexpr int kFirstHour = 6;
constexpr int kLastHour = 23;
constexpr int kHeaderOrder = 100;
constexpr int kTimeLabelOrder = 100;
// Above the row's background, below its delete button.
constexpr int kDayViewOrder = 5;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kColumnColours[vqScheduleShowView::kDayCount] = {
    {255, 227, 250}, {255, 222, 221}, {222, 227, 255}, {216, 239, 253},
    {204, 248, 221}, {220, 232, 174}, {255, 231, 205}};

template <typename Control>
Control* Child(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

void* SectionTag(int section) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(section));
}

int SectionOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

// Gates the time picker and the colouring of class-mode cells. SetTimes in
// vqScheduleSectionChanges tests the same two values, so a kind added here alone would open a
// picker whose OK is refused.
bool IsClassKind(int kind) {
    return kind == 8 || kind == 32;
}

// Places the node's box in the middle of a parent of that size.
void Centre(CCNode* node, const CCSize& parent) {
    const CCSize size = node->getContentSize();
    // A node that ignores its anchor is placed by its lower left corner, others by the anchor
    // point. For a width of 40 in a parent of 100, x is 30 in the first case and 50 with an anchor
    // of 0.5.
    const CCPoint anchor = node->isIgnoreAnchorPointForPosition() ? CCPointZero : node->getAnchorPoint();
    node->setPosition(CCPoint((parent.width - size.width) / 2 + anchor.x * size.width,
                              (parent.height - size.height) / 2 + anchor.y * size.height));
}

// Both ends are included: 6 to 23 gives 18 entries, "06" to "23", so hour 9 has index 3.
std::vector<std::string> TwoDigits(int from, int to) {
    std::vector<std::string> texts;
    for (int n = from; n <= to; ++n)
        texts.push_back((n < 10 ? "0" : "") + std::to_string(n));
    return texts;
}

// The index of the text in the list; one past the end (shown as the first item) when it is not there.
int IndexOf(const std::vector<std::string>& texts, const std::string& text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    return static_cast<int>(found - texts.begin());
}

void SetFontSize(CLCText* label, float size) {
    if (!label || size <= 0)
        return;
    label->fontSize = size;
    label->SetText(label->text.c_str());
}

}  // namespace

vqScheduleShowView* vqScheduleShowView::create(CLCBase* hostList, CLCBase* screen, CCNode* listView) {
    if (!hostList || !screen || !listView)
        return nullptr;
    auto* view = new vqScheduleShowView(hostList, screen, listView);
    // On failure release() runs the destructor on a half-filled object, so the destructor has to
    // cope with templates that were never taken.
    if (!view->InitWithSize(listView->getContentSize(), CCPointZero, kWhite) || !view->TakeTemplates()) {
        view->release();
        return nullptr;
    }
    view->setOpacity(0);
    view->setTouchEnabled(true);
    view->autorelease();
    return view;
}

vqScheduleShowView::vqScheduleShowView(CLCBase* hostList, CLCBase* screen, CCNode* listView)
    : data(vqScheduleData::create()),
      sectionTimes(vqSectionTimeGaps::create()),
      m_hostList(hostList),
      m_screen(screen),
      m_listView(listView) {
    data->retain();
    sectionTimes->retain();
    // The section changes need the read for its load number, so the read is made first; both work
    // on the same data and sectionTimes as the grid.
    m_read = vqScheduleTimetableRead::create(data, sectionTimes, vqScheduleCacheFile());
    m_read->retain();
    m_read->SetListener(this);
    m_sections = vqScheduleSectionChanges::create(data, sectionTimes, m_read);
    m_sections->retain();
    m_sections->SetListener(this);
    m_strips = vqScrollStrips::create();
    m_strips->retain();
}

vqScheduleShowView::~vqScheduleShowView() {
    m_strips->Detach();
    m_strips->release();
    // The picker and the header are children of the screen, not of this view, so they are taken
    // down by hand. The picker's handler points at this view and is cleared first.
    if (m_picker) {
        m_picker->ClearHandler();
        m_picker->removeFromParent();
        m_picker->release();
    }
    // The HTTP client keeps both alive until their answers; they must not reach a grid that went.
    m_read->Cancel();
    m_read->SetListener(nullptr);
    m_sections->SetListener(nullptr);
    m_read->release();
    m_sections->release();
    if (header)
        header->removeFromParent();
    CC_SAFE_RELEASE(header);
    // The screen goes with the grid: its touch record of the picture goes with it.
    if (m_guideImage)
        m_guideImage->removeFromParent();
    for (CLCBase* kept : {m_weekTemplate, m_rowTemplate, m_cellTemplate, m_addTemplate, m_cellLabel,
                          m_cellAddImage, m_cellCheckBox, m_guideImage})
        CC_SAFE_RELEASE(kept);
    // Taken by TakeTemplates but stored in data, so it has to be released while data is still
    // held; the null leaves no stale pointer for another holder of data.
    if (data->timePanel)
        data->timePanel->release();
    data->timePanel = nullptr;
    sectionTimes->release();
    data->release();
}

bool vqScheduleShowView::TakeTemplates() {
    m_weekTemplate = CLCBase::TakeTemplate(m_hostList, "Panel_week");
    m_rowTemplate = CLCBase::TakeTemplate(m_hostList, "Panel_courses");
    m_cellTemplate = CLCBase::TakeTemplate(m_hostList, "Button_monday");
    m_addTemplate = CLCBase::TakeTemplate(m_hostList, "Panel_add");
    // The presence of Panel_add in the host layout decides how the grid behaves: with it lessons
    // are edited, without it the cells carry check boxes for choosing empty slots.
    editable = m_addTemplate != nullptr;
    m_cellLabel = CLCBase::TakeTemplate(m_cellTemplate, "Label_91");
    m_cellAddImage = CLCBase::TakeTemplate(m_cellTemplate, "Image_add");
    m_cellCheckBox = CLCBase::TakeTemplate(m_cellTemplate, "CheckBox_66");
    data->timePanel = CLCBase::TakeTemplate(m_screen, "Panel_time");
    CLCBase* monday = m_weekTemplate ? m_weekTemplate->FindByName(kDayHeaders[0]) : nullptr;
    // Without these parts no header, row or cell can be built, and create then returns null.
    if (!monday || !m_rowTemplate || !m_cellTemplate || !m_cellLabel ||
        !m_rowTemplate->FindByName("Button_time"))
        return false;
    m_dayWidth = monday->getContentSize().width;
    // The layout's tuesday label supplies the font size for today's header and the monday label
    // the size for the other days; MakeHeader hands them out by date, whichever weekday today is.
    auto* tuesdayLabel = Child<CLCText>(Child<CLCBase>(m_weekTemplate, kDayHeaders[1]), "Label_58");
    todayFontSize = tuesdayLabel ? tuesdayLabel->fontSize : 0;
    return true;
}

ccColor3B vqScheduleShowView::ColumnColour(int column) {
    // Columns count from 1 here, so column 1 takes the first colour and column 7 the last; a value
    // outside that range gives white.
    return column >= 1 && column <= kDayCount ? kColumnColours[column - 1] : kWhite;
}

int vqScheduleShowView::TodayColumn() {
    vqCalendarDate today;
    today.SetToday();
    // Shifts the weekday so that Monday comes first: 1 gives (1 + 6) % 7 = 0, and 0 gives 6. The
    // result counts from 0, unlike a lesson's week, which counts from 1.
    return (vq_weekday_of(today.year, today.month, today.day) + 6) % kDayCount;
}

// The arguments are kept because onEnter repeats the load with them. This method builds no rows
// itself; that happens when OnTimetableRead is called.
void vqScheduleShowView::Load(int newClassId, int newUserId, int targetUserId, bool flagA, bool flagB, bool) {
    m_flagA = flagA;
    m_flagB = flagB;
    m_targetUserId = targetUserId;
    classId = newClassId;
    userId = newUserId;
    maxSection = vqScheduleTimetableRead::kLeastSections;
    dayCount = kDayCount;
    m_read->Load(mode, classId, userId, targetUserId);
}

void vqScheduleShowView::onEnter() {
    CLCLayout::onEnter();
    if (data->reloadOnReturn) {
        // Cleared before loading, so that one request for a reload gives one load and not one at
        // every return.
        data->reloadOnReturn = false;
        Load(classId, userId, m_targetUserId, m_flagA, m_flagB, true);
    }
}

void vqScheduleShowView::OnTimetableRead(int sections, bool guide) {
    // A count outside the limits is pulled to the nearer one; 25, for instance, becomes
    // kMostSections, 20.
    maxSection = std::clamp(sections, vqScheduleTimetableRead::kLeastSections,
                            vqScheduleSectionChanges::kMostSections);
    dayCount = kDayCount;
    BuildGrid(false, true);
    Refresh();
    if (guide)
        ShowGuide();
}

void vqScheduleShowView::OnReferenceCandidates() {
    GetDialogServices().ShowMessageBoxFor(
        GetRscString("@schedule_master_need_reference", ""),
        {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(vqScheduleShowView::OnReferenceAnswer));
}

void vqScheduleShowView::OnReferenceAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // Set before the push so that onEnter loads the timetable again when the user comes back from
    // the reference screen.
    data->reloadOnReturn = true;
    vqScheduleEditScreens::Push(data->CreateReferenceScene());
}

void vqScheduleShowView::OnSectionsChanged(int sections) {
    maxSection = sections;
    BuildGrid(false, false);
    Refresh();
}

void vqScheduleShowView::OnSectionTimesShown(int section) {
    // Skips a section that has no row. m_rows counts from 0, so section 3 is m_rows[2].
    if (section < 1 || section > static_cast<int>(m_rows.size()))
        return;
    if (auto* label = Child<CLCText>(m_rows[static_cast<size_t>(section - 1)], "Label_87")) {
        const char* start = sectionTimes->GetStartTime(section);
        label->SetText(start ? start : "");
    }
}

bool vqScheduleShowView::OnTimesPicked(int section, const std::string& start, const std::string& end) {
    return m_sections->SetTimes(section, start, end);
}

bool vqScheduleShowView::OnTimesCleared(int section) {
    return m_sections->ClearTimes(section);
}

void vqScheduleShowView::SetGuideImage(CLCBase* image) {
    // Setting the same picture again must not reach the release below, which could free it before
    // it is taken.
    if (image == m_guideImage)
        return;
    CC_SAFE_RELEASE(m_guideImage);
    m_guideImage = CLCBase::TakeOut(image);
}

void vqScheduleShowView::ShowGuide() {
    if (!m_guideImage || m_guideImage->getParent())
        return;
    m_guideImage->setVisible(true);
    m_screen->addChild(m_guideImage, kHeaderOrder);
    m_screen->AddTouchNode(m_guideImage, this, touchnode_selector(vqScheduleShowView::OnGuideTouch), false);
}

void vqScheduleShowView::HideGuide() {
    if (!m_guideImage)
        return;
    m_screen->RemoveTouchNode(m_guideImage);
    m_guideImage->removeFromParent();
}

void vqScheduleShowView::OnGuideTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        HideGuide();
}

// Goes through the lessons in turn, and the first match wins; null means the slot has no record
// yet. MakeRow adds a record for such a slot, so after Refresh the empty slots are found too.
vqScheduleLessonInfo* vqScheduleShowView::FindLesson(int week, int section) const {
    CCObject* item = nullptr;
    CCARRAY_FOREACH(data->lessons, item) {
        auto* lesson = static_cast<vqScheduleLessonInfo*>(item);
        if (lesson->week == week && lesson->section == section)
            return lesson;
    }
    return nullptr;
}

void vqScheduleShowView::CollectSelectedSlots(std::vector<std::pair<int, int>>& slots) const {
    slots.clear();
    CCObject* item = nullptr;
    CCARRAY_FOREACH(data->lessons, item) {
        auto* lesson = static_cast<vqScheduleLessonInfo*>(item);
        if (lesson->selected)
            slots.emplace_back(lesson->week, lesson->section);
    }
}

void vqScheduleShowView::RemoveSectionLessons(int section) {
    vqScheduleSectionChanges::RemoveSectionLessons(data->lessons, section);
}

void vqScheduleShowView::LoadFromArray(CCArray* lessons) {
    // Empties data->lessons first, so the array passed in must be a different one.
    BuildGrid(true, false);
    CCObject* item = nullptr;
    CCARRAY_FOREACH(lessons, item) {
        auto* source = dynamic_cast<vqScheduleLessonInfo*>(item);
        if (!source)
            continue;
        vqScheduleLessonInfo* copy = source->copy();
        data->lessons->addObject(copy);
        maxSection = std::max(maxSection, copy->section);
        // The first lesson met in a section without a start supplies its times; once a start is in
        // the table, later lessons leave it as it is.
        if (!sectionTimes->GetStartTime(copy->section))
            sectionTimes->SetTimes(copy->section, copy->startTime, copy->endTime);
    }
    maxSection = std::clamp(maxSection, vqScheduleTimetableRead::kLeastSections,
                            vqScheduleSectionChanges::kMostSections);
    dayCount = kDayCount;
    Refresh();
}

void vqScheduleShowView::BuildGrid(bool clearLessons, bool) {
    // The "+" belongs to a cell that goes now.
    m_shownAddImage = nullptr;
    // The strips forget their rows before removeAllChildren takes them away, and the touch nodes
    // are cleared because they refer to the add picture that goes with its row.
    m_strips->ClearRows();
    removeAllChildren();
    RemoveAllTouchNodes();
    if (clearLessons)
        data->lessons->removeAllObjects();
    m_rows.clear();
    m_addRow = nullptr;
    // The header is a child of the screen, so it outlives a rebuild and is not made again.
    if (!header)
        MakeHeader();
}

void vqScheduleShowView::MakeHeader() {
    header = CLCBase::Clone(m_weekTemplate);
    if (!header)
        return;
    header->retain();
    header->setVisible(true);
    const int today = TodayColumn();
    CLCBase* monday = m_weekTemplate->FindByName(kDayHeaders[0]);
    auto* mondayLabel = Child<CLCText>(monday, "Label_58");
    const float plainSize = mondayLabel ? mondayLabel->fontSize : 0;
    // The day headers side by side on a strip that moves with the rows' day columns.
    CCScrollView* days = vqScrollStrips::MakeStrip(CCSize(DayViewWidth(), monday->getContentSize().height),
                                                   kDayCount * m_dayWidth);
    days->setPosition(monday->getPosition());
    header->addChild(days, kDayViewOrder, kDayViewTag);
    for (int column = 0; column < kDayCount; ++column) {
        auto* day = Child<CLCCheckButton>(header, kDayHeaders[column]);
        if (!day)
            continue;
        // Held across the move, because removeFromParent may drop the last reference.
        day->retain();
        day->removeFromParent();
        // The strip itself sits at monday's position, so the day is placed relative to it: the
        // third day goes to 2 * m_dayWidth.
        day->setPosition(CCPoint(column * m_dayWidth, day->getPositionY() - monday->getPositionY()));
        days->getContainer()->addChild(day);
        day->release();
        day->SetChecked(column == today);
        SetFontSize(Child<CLCText>(day, "Label_58"), column == today ? todayFontSize : plainSize);
    }
    m_strips->SetHeader(days);
    const float height = header->getContentSize().height;
    CCNode* hostParent = m_hostList->getParent();
    CCNode* place = hostParent ? hostParent->getChildByTag(kHeaderPlaceTag) : nullptr;
    const CCPoint host = m_hostList->getPosition();
    // In an editable grid the header hangs from the node tagged kHeaderPlaceTag beside the host
    // list, when there is one; otherwise its top is level with the list's upper edge.
    const float top =
        editable && place ? place->getPositionY() : host.y + m_hostList->getContentSize().height;
    header->setPosition(CCPoint(host.x, top - height));
    m_screen->addChild(header, kHeaderOrder);
}

// Adds rows to m_rows without clearing it, so BuildGrid has to run first or the rows would be
// doubled.
void vqScheduleShowView::Refresh() {
    for (int section = 1; section <= maxSection; ++section) {
        if (CLCBase* row = MakeRow(section))
            m_rows.push_back(row);
    }
    if (editable) {
        m_addRow = CLCBase::Clone(m_addTemplate);
        if (CCNode* image = m_addRow ? m_addRow->FindByName("Image_226") : nullptr) {
            image->setVisible(true);
            AddTouchNode(image, this, touchnode_selector(vqScheduleShowView::OnAddSectionTouch), true);
        }
    }
    // The y axis points up, so the full height is needed before the first row can be placed. Two
    // rows of 80 and an add row of 60 give 220, with the rows at 140 and 60 and the add row at 0.
    float height = 0;
    for (CLCBase* row : m_rows)
        height += row->getContentSize().height;
    if (m_addRow)
        height += m_addRow->getContentSize().height;
    setContentSize(CCSize(getContentSize().width, height));
    float y = height;
    for (CLCBase* row : m_rows) {
        y -= row->getContentSize().height;
        row->setPosition(CCPoint(0, y));
        addChild(row);
    }
    if (m_addRow) {
        m_addRow->setVisible(true);
        m_addRow->setPosition(CCPointZero);
        addChild(m_addRow);
    }
    if (auto* list = dynamic_cast<CListView*>(m_listView))
        list->Relayout(0);
}

CLCBase* vqScheduleShowView::MakeRow(int section) {
    CLCBase* row = CLCBase::Clone(m_rowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (CLCBase* base = row->FindByName("Panel_di"))
        row->setContentSize(CCSize(row->getContentSize().width, base->getContentSize().height));
    auto* time = Child<CLCButton>(row, "Button_time");
    if (auto* number = Child<CLCText>(time, "Label_86"))
        number->SetText(std::to_string(section).c_str());
    sectionTimes->EnsureSection(section);
    if (auto* start = Child<CLCText>(time, "Label_87")) {
        start->setZOrder(kTimeLabelOrder);
        const char* text = sectionTimes->GetStartTime(section);
        start->SetText(text ? text : "");
        start->setTag(section);
        start->setVisible(mode != vqScheduleTimetableRead::kTeacherMode);
    }
    if (time)
        time->event.SetHandler(this, event_selector(vqScheduleShowView::OnTimeClicked), SectionTag(section));
    PlaceDeleteButton(row, section);
    CLCBase* monday = m_weekTemplate->FindByName(kDayHeaders[0]);
    CCScrollView* days = vqScrollStrips::MakeStrip(CCSize(DayViewWidth(), row->getContentSize().height),
                                                   kDayCount * m_dayWidth);
    days->setPosition(CCPoint(monday->getPositionX(), 0));
    row->addChild(days, kDayViewOrder, kDayViewTag);
    for (int column = 1; column <= kDayCount; ++column) {
        vqScheduleLessonInfo* lesson = FindLesson(column, section);
        // An empty slot gets a record of its own. Adding it to data->lessons keeps it alive for
        // the cell, whose click handler holds only a bare pointer, and lets the next rebuild find
        // it instead of making another.
        if (!lesson) {
            lesson = vqScheduleLessonInfo::create();
            lesson->week = column;
            lesson->section = section;
            data->lessons->addObject(lesson);
        }
        if (CLCButton* cell = MakeCell(lesson, column)) {
            // The template's x is measured in the row while the strip starts at monday's x, so the
            // difference is added. With a day width of 90, template x 62 and monday x 60, column 3
            // lands at 180 + 2 = 182.
            cell->setPosition(
                CCPoint((column - 1) * m_dayWidth + m_cellTemplate->getPositionX() - monday->getPositionX(),
                        (row->getContentSize().height - cell->getContentSize().height) / 2));
            days->getContainer()->addChild(cell);
        }
    }
    // A row built while the columns are scrolled starts where the header is.
    days->setContentOffset(CCPoint(m_strips->Offset(), 0), false);
    m_strips->AddRow(days);
    return row;
}

void vqScheduleShowView::PlaceDeleteButton(CLCBase* row, int section) {
    auto* off = Child<CLCButton>(row, "Button_off");
    if (!off)
        return;
    // Only the last section can be deleted, and only beyond kLeastSections. Other rows hide the
    // button, except that a grid without editing leaves it as the template has it for rows up to
    // kLeastSections.
    const bool above = section > vqScheduleTimetableRead::kLeastSections;
    if (section == maxSection && above) {
        for (int column = 1; column <= kDayCount; ++column) {
            // One read-only lesson is enough to hide the button for the whole section. MakeRow
            // calls this before it gives empty slots their records, so a column may have no lesson
            // here.
            const vqScheduleLessonInfo* lesson = FindLesson(column, section);
            if (lesson && lesson->readOnly)
                off->setVisible(false);
        }
        off->event.SetHandler(this, event_selector(vqScheduleShowView::OnDeleteClicked), SectionTag(section));
    } else if (above || editable) {
        off->setVisible(false);
    }
}

CLCButton* vqScheduleShowView::MakeCell(vqScheduleLessonInfo* lesson, int column) {
    CLCButton* cell = CLCButton::create();
    const ccColor3B colour = ColumnColour(column);
    CLCColorButtonStyle style;
    style.text = "";
    style.size = m_cellTemplate->getContentSize();
    // The day colour fills a cell with a lesson when a class timetable is of a class kind or the
    // lesson is read-only; other cells are white and take the colour only while pressed.
    const bool coloured =
        (mode == vqScheduleTimetableRead::kClassMode && IsClassKind(data->kind)) || lesson->readOnly;
    style.fillColor = lesson->exists && coloured ? colour : kWhite;
    cell->pressedFillColor = colour;
    cell->pressedFillSet = true;
    auto* labelTemplate = dynamic_cast<CLCText*>(m_cellLabel);
    cell->InitColorButton(style, labelTemplate ? labelTemplate->fontSize : 0);
    cell->setAnchorPoint(CCPointZero);
    cell->Build();
    const CCSize size = cell->getContentSize();
    if (lesson->exists) {
        if (auto* label = dynamic_cast<CLCText*>(CLCBase::Clone(m_cellLabel))) {
            std::string text =
                mode == vqScheduleTimetableRead::kTeacherMode ? lesson->GetClassNamesText() : lesson->subject;
            vq_utf8_truncate(text.data(), kSubjectChars);
            // The cut is made in the buffer itself and leaves the string's size unchanged, so
            // resize drops the bytes from the new terminator on.
            text.resize(std::strlen(text.c_str()));
            label->setVisible(true);
            label->SetText(text.c_str());
            Centre(label, size);
            cell->addChild(label);
        }
    } else if (editable) {
        if (CLCBase* plus = CLCBase::Clone(m_cellAddImage)) {
            plus->setTag(kAddImageTag);
            // Hidden until OnCellClicked shows it on the first tap; that method finds it again by
            // its tag.
            plus->setVisible(false);
            Centre(plus, size);
            cell->addChild(plus);
        }
    }
    if (!editable) {
        if (auto* box = dynamic_cast<CLCCheckButton*>(CLCBase::Clone(m_cellCheckBox))) {
            box->setTag(kCheckBoxTag);
            box->SetChecked(lesson->selected);
            box->setVisible(!lesson->exists);
            // The box only shows the state: with its own touch off, the tap is left to the cell,
            // and OnCellClicked toggles lesson->selected.
            box->setTouchEnabled(false);
            Centre(box, size);
            cell->addChild(box);
        }
    }
    cell->event.SetHandler(this, event_selector(vqScheduleShowView::OnCellClicked), lesson);
    return cell;
}

float vqScheduleShowView::DayViewWidth() const {
    // The room right of the section column; the columns scroll only when they are wider.
    CLCBase* monday = m_weekTemplate->FindByName(kDayHeaders[0]);
    return m_weekTemplate->getContentSize().width - monday->getPositionX();
}

bool vqScheduleShowView::InHostList(const CCPoint& point) const {
    const CCPoint corner = m_hostList->convertToWorldSpace(CCPointZero);
    const CCSize size = m_hostList->getContentSize();
    return CCRect(corner.x, corner.y, size.width, size.height).containsPoint(point);
}

bool vqScheduleShowView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // The touch is offered to the base class and to the strips, and is claimed if either wants it,
    // so a drag inside the host list reaches the strips even where the base class declines it. The
    // two flags remember who gets the later events.
    m_baseTouch = CLCLayout::ccTouchBegan(touch, event);
    m_strips->Begin(touch->getLocation());
    m_dragTouch = InHostList(touch->getLocation());
    return m_baseTouch || m_dragTouch;
}

void vqScheduleShowView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_baseTouch)
        CLCLayout::ccTouchMoved(touch, event);
    if (m_dragTouch)
        m_strips->Move(touch->getLocation(), InHostList(touch->getLocation()));
}

void vqScheduleShowView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (m_baseTouch)
        CLCLayout::ccTouchEnded(touch, event);
    if (m_dragTouch)
        m_strips->End(InHostList(touch->getLocation()));
    m_baseTouch = m_dragTouch = false;
}

void vqScheduleShowView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_baseTouch)
        CLCLayout::ccTouchCancelled(touch, event);
    if (m_dragTouch)
        m_strips->Cancel();
    m_baseTouch = m_dragTouch = false;
}

CLCButton* vqScheduleShowView::CellAt(int week, int section) const {
    if (section < 1 || section > static_cast<int>(m_rows.size()) || week < 1 || week > kDayCount)
        return nullptr;
    auto* days =
        dynamic_cast<CCScrollView*>(m_rows[static_cast<size_t>(section - 1)]->getChildByTag(kDayViewTag));
    CCArray* cells = days ? days->getContainer()->getChildren() : nullptr;
    if (!cells || cells->count() < static_cast<unsigned>(week))
        return nullptr;
    // Relies on MakeRow adding one cell per day, in order and with equal z order, so week 3 is
    // child 2.
    return dynamic_cast<CLCButton*>(cells->objectAtIndex(static_cast<unsigned>(week - 1)));
}

// m_shownAddImage is a bare pointer to the one "+" on show. Hiding it before another is shown
// keeps it to one at a time.
void vqScheduleShowView::ClearShownAddImage() {
    if (m_shownAddImage)
        m_shownAddImage->setVisible(false);
    m_shownAddImage = nullptr;
}

bool vqScheduleShowView::OnCellClicked(int id, void* p1, void*, void* userData) {
    auto* lesson = static_cast<vqScheduleLessonInfo*>(userData);
    auto* cell = static_cast<CLCButton*>(p1);
    if (id != vqEvents::kClicked || !lesson || !cell)
        return false;
    const bool classMode = mode == vqScheduleTimetableRead::kClassMode;
    if (!editable) {
        if (!lesson->exists) {
            lesson->selected = !lesson->selected;
            if (auto* box = dynamic_cast<CLCCheckButton*>(cell->getChildByTag(kCheckBoxTag)))
                box->SetChecked(lesson->selected);
        }
        return true;
    }
    if (lesson->exists) {
        OpenLesson(lesson, classMode ? vqScheduleData::kChangeLesson : vqScheduleData::kChangeTeacherLesson);
        return true;
    }
    CCNode* plus = cell->getChildByTag(kAddImageTag);
    if (plus && plus->isVisible()) {
        // The "+" covers the middle of its cell: the second tap is the tap on it.
        ClearShownAddImage();
        lesson->selected = true;
        OpenLesson(lesson, classMode ? vqScheduleData::kAddLesson : vqScheduleData::kAddTeacherLesson);
    } else if (plus) {
        ClearShownAddImage();
        plus->setVisible(true);
        m_shownAddImage = static_cast<CLCBase*>(plus);
    }
    return true;
}

void vqScheduleShowView::OpenLesson(vqScheduleLessonInfo* lesson, int operation) {
    data->operation = operation;
    // The lesson takes the times of its section from the section table just before it is shown,
    // replacing whatever times it carried.
    const char* start = sectionTimes->GetStartTime(lesson->section);
    const char* end = sectionTimes->GetEndTime(lesson->section);
    lesson->SetStartTime(start);
    lesson->SetEndTime(end);
    // Starts from false, so coming back loads again only if something sets the flag in the
    // meantime.
    data->reloadOnReturn = false;
    vqScheduleEditScreens::Push(vqScheduleEditScreens::CreateLessonScene(data, lesson));
}

bool vqScheduleShowView::OnTimeClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    ClearShownAddImage();
    // When these conditions do not hold the tap still counts as handled, but only hides a "+" that
    // was showing.
    if (editable && mode == vqScheduleTimetableRead::kClassMode && IsClassKind(data->kind))
        OpenTimePicker(SectionOf(userData));
    return true;
}

void vqScheduleShowView::OpenTimePicker(int section) {
    if (section < 1 || section > static_cast<int>(m_rows.size()))
        return;
    static const std::vector<std::string> hours = TwoDigits(kFirstHour, kLastHour);
    static const std::vector<std::string> minutes = TwoDigits(0, 59);
    CLCBase* time = m_rows[static_cast<size_t>(section - 1)]->FindByName("Button_time");
    auto* number = Child<CLCText>(time, "Label_86");
    std::string start = sectionTimes->GetStartTime(section) ? sectionTimes->GetStartTime(section) : "";
    std::string end = sectionTimes->GetEndTime(section) ? sectionTimes->GetEndTime(section) : "";
    // A section without a start is offered the end of the one before it, for both ends. If section
    // 2 ends at 09:40, section 3 opens with hour index 3 (hours begin at 06) and minute index 40,
    // twice. Section 1 has nothing before it, so its texts stay empty and match no index.
    if (start.empty()) {
        const char* before = section > 1 ? sectionTimes->GetEndTime(section - 1) : nullptr;
        start = end = before ? before : "";
    }
    vqTimeRangeValue value;
    const std::string parts[2] = {start, end};
    for (int i = 0; i < 2; ++i) {
        const size_t colon = parts[i].find(':');
        const std::string hour = colon == std::string::npos ? "" : parts[i].substr(0, colon);
        const std::string minute = colon == std::string::npos ? "" : parts[i].substr(colon + 1);
        value.indices[static_cast<size_t>(2 * i)] = IndexOf(hours, hour);
        value.indices[static_cast<size_t>(2 * i + 1)] = IndexOf(minutes, minute);
    }
    value.texts[0] = number ? number->text : std::to_string(section);
    // The picker's event does not bring the section back, so OnTimePicked reads it from here.
    m_pickerSection = section;
    // Made at the first opening and afterwards only reset and shown again, since OnTimePicked
    // hides the picker without removing it.
    if (!m_picker) {
        m_picker = vqLessonTimePicker::create(data->timePanel, hours, minutes, value);
        if (!m_picker)
            return;
        m_picker->retain();
        m_picker->SetHandler(this, event_selector(vqScheduleShowView::OnTimePicked), nullptr);
        m_screen->addChild(m_picker, kPickerOrder);
    } else {
        m_picker->Reset(value);
    }
    m_picker->setVisible(true);
}

bool vqScheduleShowView::OnTimePicked(int id, void* p1, void*, void*) {
    bool done = false;
    if (id == vqLessonTimePicker::kEventOk && p1) {
        // In the OK event the texts are start hour, start minute, end hour and end minute: "08",
        // "00", "08", "45" become 08:00 and 08:45.
        const auto& value = *static_cast<const vqTimeRangeValue*>(p1);
        done = OnTimesPicked(m_pickerSection, value.texts[0] + ":" + value.texts[1],
                             value.texts[2] + ":" + value.texts[3]);
    } else if (id == vqLessonTimePicker::kEventCancel) {
        // The picker's cancel event serves as its clear button, so it sends a change and does not
        // merely close the picker.
        done = OnTimesCleared(m_pickerSection);
    }
    // When nothing was sent the picker stays open, so the user can choose again after the message.
    if (done && m_picker)
        m_picker->setVisible(false);
    return true;
}

bool vqScheduleShowView::OnDeleteClicked(int id, void*, void*, void* userData) {
    // The number in the user data dates from when the row was built; a tap goes through only if
    // that is still the last section.
    if (id != vqEvents::kClicked || SectionOf(userData) != maxSection)
        return false;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // The signed-in user's id counts only when targetUserId is 0. The row stays until the
    // platform's answer arrives through OnSectionsChanged.
    m_sections->DeleteSection(maxSection, data->targetUserId, user ? user->m_nUserID : 0);
    return true;
}

void vqScheduleShowView::OnAddSectionTouch(CCNode*, int phase) {
    // maxSection is not raised here; OnSectionsChanged sets it once the platform has accepted the
    // new section.
    if (phase == kTouchNodeTapped)
        m_sections->AddSection(maxSection);
}
