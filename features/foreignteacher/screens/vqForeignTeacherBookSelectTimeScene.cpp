/*
 * Shows one day's half-hour slots beneath a strip of days and lets the student pick a free one.
 * Both ways of changing the day end in loadDay, which requests the student's classes, then the
 * course's slots, and then redraws through refreshGrid. The list cells hold only seconds since the
 * day's start, so dayStart alone decides which times they stand for. A row's button carries its
 * state and slot from updateSlotRow to onSlotClicked.
 */
#include "features/foreignteacher/screens/vqForeignTeacherBookSelectTimeScene.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookByTimeScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookSuccessScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherBookSelectTimeScene;

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int kMarkerZ = 100;

// An event's user data is a pointer, so small numbers such as a day index or a step of -1 travel
// inside it; they are converted back and never dereferenced.
void* AsUserData(intptr_t value) { return reinterpret_cast<void*>(value); }
intptr_t FromUserData(void* value) { return reinterpret_cast<intptr_t>(value); }

int64_t DayStartOf(int64_t time) {
    int64_t start = 0;
    int64_t end = 0;
    vq_day_range(time, &start, &end);
    return start;
}

// The date number ends in two month digits and two day digits: 20240315 / 100 is 202403, and % 100
// leaves month 3. refreshGrid takes the day with % 100 alone, giving 15.
int MonthOf(int64_t time) { return vq_date_number(&time) / 100 % 100; }

const char* TagKey(int state) {
    switch (state) {
        case Screen::kOwnClass:
            return "@foreign_teacher_book_tag_1";
        case Screen::kFree:
            return "@foreign_teacher_book_tag_2";
        default:
            return "@foreign_teacher_book_tag_0";
    }
}

}  // namespace

Screen* Screen::create() {
    return Initialised(new Screen());
}

void Screen::Open(vqForeignTeacherBaseScene* opener, CForeignTeacherTeacherInfo* chosen, int gridMode) {
    Screen* grid = create();
    if (grid == nullptr)
        return;
    grid->shareContext(opener);
    if (gridMode == kByTeacher)
        grid->setTeacher(chosen);
    grid->mode = gridMode;
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(grid));
}

Screen::~vqForeignTeacherBookSelectTimeScene() {
    CC_SAFE_RELEASE(m_pTemplate);
    CC_SAFE_RELEASE(m_pMarker);
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !initDays() || !initTimes())
        return false;
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    CLCBase* bar = FindChildAs<CLCBase>(root(), "Panel_18");
    bindClick(bar, "Button_16", event_selector(Screen::onShiftDayClicked), AsUserData(-1));
    bindClick(bar, "Button_15", event_selector(Screen::onShiftDayClicked), AsUserData(1));
    dayStart = DayStartOf(vq_now());
    // Cell ids are seconds after the day's start: row 0 is 25200 (07:00), row 3 is 25200 + 3 *
    // 1800 = 30600 (08:30), row 31 is 81000 (22:30). Changing the day therefore needs no new
    // cells.
    for (int k = 0; k < kRows; ++k)
        m_pTimes->AppendCell(vqListViewCellNodeData::createWithId(kFirstRowSeconds + kRowSeconds * k));
    m_pTimes->listView->Reload();
    refreshGrid();
    return true;
}

// The layout's visible day items become the strip's rows; the one with the marker is the chosen day.
bool Screen::initDays() {
    m_pDays = FindChildAs<CLCListView>(root(), "ListView_19");
    if (m_pDays == nullptr || m_pDays->listView == nullptr)
        return false;
    m_pDays->lrBorderGap = 0;
    m_pDays->tbBorderGap = 0;
    m_pDays->listView->spacing = 0;
    // The items are gathered before the loop below moves them, because taking a child out while
    // walking the children array would shift the ones after it.
    std::vector<CLCBase*> items;
    CCArray* children = m_pDays->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        CLCBase* item = CLCBase::AsControl(static_cast<CCNode*>(children->objectAtIndex(i)));
        if (item != nullptr && item->isVisible())
            items.push_back(item);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        CLCBase* item = items[i];
        // The first marker found fixes the chosen day. The screen retains it because onDayClicked
        // later takes it from its parent and adds it to another.
        if (m_pMarker == nullptr) {
            if (CLCBase* marker = item->FindByName("Image_134_0")) {
                m_pMarker = marker;
                m_pMarker->retain();
                selectedDay = static_cast<int>(i);
            }
        }
        // The extra reference keeps the item alive between leaving its old parent and joining the
        // list.
        item->retain();
        item->removeFromParentAndCleanup(false);
        m_pDays->AddItem(item, -1);
        item->release();
        auto* button = FindChildAs<CLCButton>(item, "Button_28");
        if (button != nullptr)
            button->event.SetHandler(this, event_selector(Screen::onDayClicked), AsUserData(static_cast<intptr_t>(i)));
        // A missing button is stored as null so that the vector's index stays equal to the day's
        // index.
        m_dayButtons.push_back(button);
    }
    m_pDays->listView->Reload();
    return m_pMarker != nullptr;
}

bool Screen::initTimes() {
    m_pTimes = FindChildAs<CLCListView>(root(), "ListView_11");
    m_pTemplate = m_pTimes ? CLCBase::TakeTemplate(m_pTimes, "Panel_18_1") : nullptr;
    if (m_pTimes == nullptr || m_pTimes->listView == nullptr || m_pTemplate == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its time list", kLayout);
        return false;
    }
    m_pTimes->lrBorderGap = 0;
    m_pTimes->tbBorderGap = 0;
    m_pTimes->listView->spacing = 0;
    m_pTimes->listView->SetDelegate(this);
    // The inactive button serves only as a colour sample: its text colour is read before it is
    // removed, and the row clones then carry just Button_37. If either button is missing, the
    // default colour from the header stays.
    if (auto* inactive = FindChildAs<CLCButton>(m_pTemplate, "Button_37_0")) {
        m_inactive = inactive->textColor;
        inactive->removeFromParentAndCleanup(true);
    }
    if (auto* active = FindChildAs<CLCButton>(m_pTemplate, "Button_37"))
        m_active = active->textColor;
    return true;
}

void Screen::onEnter() {
    CEasyScene::onEnter();
    std::string title;
    FormatRscString(&title, mode == kByTeacher ? "@foreign_teacher_book_by_teacher" : "@foreign_teacher_book_by_time");
    SetChildText(FindChildAs<CLCBase>(root(), "Image_1"), "Label_6", title);
    m_pTimes->listView->Reload();
    loadDay();
}

void Screen::loadDay() {
    // Without a student there are no classes to fetch, so the chain goes directly on to the slot
    // request.
    if (!student) {
        onClassesLoaded(200, nullptr);
        return;
    }
    student->classes.clear();
    student->StartClassesLoad();
    student->RequestClasses(true, dayStart, this, (SEL_CallbackInfo)(&Screen::onClassesLoaded), nullptr);
}

void Screen::onClassesLoaded(int, void*) {
    slots.clear();
    if (!course) {
        refreshGrid();
        return;
    }
    // The slots arrive in the list passed here, which was emptied above so that none of the
    // previous day's remain. Teacher id 0 is sent when no teacher is set.
    course->RequestTimeSlots(dayStart, teacher ? teacher->id : 0, this, (SEL_CallbackInfo)(&Screen::onSlotsLoaded),
                             &slots);
}

void Screen::onSlotsLoaded(int, void*) {
    refreshGrid();
}

// The order of the checks matters: an own class shows even when its time has passed, and a past
// slot is never free. A listed slot counts as free only with schedule 0 and exactly this time.
// freeSlot is written only for kFree, so a caller must start it as null.
int Screen::slotState(int64_t time, CForeignTeacherTimeInfo** freeSlot) const {
    if (student && student->FindClassNear(time) != nullptr)
        return kOwnClass;
    if (time < vq_now())
        return kOther;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]->schedule == 0 && slots[i]->date_time_slot == time) {
            if (freeSlot != nullptr)
                *freeSlot = slots[i];
            return kFree;
        }
    }
    return kOther;
}

void Screen::refreshGrid() {
    for (size_t i = 0; i < m_dayButtons.size(); ++i) {
        // With selectedDay 2, item 0 shows dayStart minus 172800 seconds, two days earlier, and
        // item 3 shows the day after dayStart.
        const int64_t day = dayStart + (static_cast<int64_t>(i) - selectedDay) * kDaySeconds;
        if (m_dayButtons[i] != nullptr)
            m_dayButtons[i]->SetText(std::to_string(vq_date_number(&day) % 100).c_str());
    }
    std::string month;
    FormatRscString(&month, "@foreign_teacher_month", MonthOf(dayStart));
    SetChildText(FindChildAs<CLCBase>(root(), "Panel_18"), "Label_38", month);
    CListView* list = m_pTimes->listView;
    list->ScrollToBeginning(false);
    vqListViewCellNodeData* firstFree = nullptr;
    for (int k = 0; k < m_pTimes->GetCellCount(); ++k) {
        vqListViewCellNodeData* data = m_pTimes->GetCellAt(k);
        // A row without a node is skipped here, as CreateCellNode fills it when the list builds
        // it; its time still counts in the search for the first free slot.
        if (CLCBase* row = CLCBase::AsControl(m_pTimes->GetItemAt(k)))
            updateSlotRow(data, row);
        if (firstFree == nullptr && slotState(dayStart + data->GetId(), nullptr) == kFree)
            firstFree = data;
    }
    if (firstFree != nullptr) {
        list->EnsureCellVisible(firstFree);
        list->ReloadKeepPosition();
    }
}

void Screen::updateSlotRow(vqListViewCellNodeData* data, CLCBase* row) {
    const int64_t time = dayStart + data->GetId();
    char clock[kVqDateTextSize];
    vq_format_date(clock, time, 0x430);
    SetChildText(row, "Label_381", clock);
    CForeignTeacherTimeInfo* freeSlot = nullptr;
    const int state = slotState(time, &freeSlot);
    if (CLCBase* own = row->FindByName("Panel_34"))
        own->setVisible(state == kOwnClass);
    if (CLCBase* free = row->FindByName("Panel_34_0"))
        free->setVisible(state == kFree);
    auto* button = FindChildAs<CLCButton>(row, "Button_37");
    if (button == nullptr)
        return;
    button->SetTextColor(state == kOther ? m_inactive : m_active);
    // The user object holds the free slot, null for other rows, and the tag holds the state.
    // onSlotClicked reads both back, so they must be set together.
    button->setUserObject(freeSlot);
    button->event.SetHandler(this, event_selector(Screen::onSlotClicked), data);
    button->setTag(state);
    if (data == m_pSelected)
        showTag(button, state);
    else
        button->SetText("");
}

void Screen::showTag(CLCButton* button, int state) {
    std::string text;
    FormatRscString(&text, TagKey(state));
    button->SetText(text.c_str());
}

// Gives null when nothing is selected or the row has no node, so callers can pass m_pSelected
// without checking it first.
CLCButton* Screen::slotButtonOf(vqListViewCellNodeData* data) const {
    const int index = data ? m_pTimes->listView->GetCellDataIndex(data) : -1;
    auto* row = index >= 0 ? CLCBase::AsControl(m_pTimes->GetItemAt(index)) : nullptr;
    return row ? FindChildAs<CLCButton>(row, "Button_37") : nullptr;
}

bool Screen::onSlotClicked(int id, void* p1, void*, void* rowData) {
    auto* button = static_cast<CLCButton*>(p1);
    auto* data = static_cast<vqListViewCellNodeData*>(rowData);
    if (id != vqEvents::kClicked || button == nullptr || data == nullptr)
        return false;
    auto* slot = dynamic_cast<CForeignTeacherTimeInfo*>(button->getUserObject());
    // Only a row that is already selected goes on to booking. The first tap falls through to the
    // selection below and shows the tag; tapping a selected row that is not free just shows its
    // tag again.
    if (data == m_pSelected && button->getTag() == kFree && slot != nullptr) {
        if (mode == kByTeacher) {
            if (teacher)
                slot->teacher_id = teacher->id;
            course->ConfirmBooking(this, (SEL_CallbackInfo)(&Screen::onBooked), student.get(), slot);
        } else {
            vqForeignTeacherBookByTimeScene::Open(this, slot);
        }
        return true;
    }
    if (m_pSelected != data) {
        if (CLCButton* previous = slotButtonOf(m_pSelected))
            previous->SetText("");
    }
    m_pSelected = data;
    showTag(button, button->getTag());
    return true;
}

void Screen::onBooked(int status, void* slot) {
    if (status == 200)
        vqForeignTeacherBookSuccessScene::Open(this, static_cast<CForeignTeacherTimeInfo*>(slot));
}

bool Screen::onDayClicked(int id, void* p1, void*, void* index) {
    const int day = static_cast<int>(FromUserData(index));
    if (id != vqEvents::kClicked || day == selectedDay || day < 0 || day >= static_cast<int>(m_dayButtons.size()))
        return false;
    // The move is relative to the old selectedDay, so this must run before selectedDay changes:
    // going from item 1 to item 4 adds 3 * 86400 = 259200 seconds.
    dayStart += static_cast<int64_t>(day - selectedDay) * kDaySeconds;
    CLCButton* before = m_dayButtons[static_cast<size_t>(selectedDay)];
    auto* clicked = static_cast<CLCButton*>(p1);
    if (before != nullptr && clicked != nullptr) {
        // Swapping the two text colours moves the highlight to the clicked day, so the layout's
        // own colours are used.
        const ccColor3B beforeColor = before->textColor;
        before->SetTextColor(clicked->textColor);
        clicked->SetTextColor(beforeColor);
    }
    if (clicked != nullptr && clicked->getParent() != nullptr) {
        m_pMarker->removeFromParentAndCleanup(false);
        clicked->getParent()->addChild(m_pMarker, kMarkerZ);
    }
    selectedDay = day;
    clearSelection();
    loadDay();
    return true;
}

bool Screen::onShiftDayClicked(int id, void*, void*, void* step) {
    if (id != vqEvents::kClicked)
        return false;
    // selectedDay is left alone, so the marker keeps its place and the labels of the whole strip
    // move by one day.
    dayStart += static_cast<int64_t>(FromUserData(step)) * kDaySeconds;
    clearSelection();
    loadDay();
    return true;
}

void Screen::clearSelection() {
    if (CLCButton* previous = slotButtonOf(m_pSelected))
        previous->SetText("");
    m_pSelected = nullptr;
}

float Screen::GetCellHeight(vqListViewCellNodeData*) {
    return m_pTemplate->getContentSize().height;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    CLCBase* row = CLCBase::Clone(m_pTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    updateSlotRow(data, row);
    return row;
}
