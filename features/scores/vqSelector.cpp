/*
 * Runs a filter bar of two or three check buttons, for period, exam kinds and optionally subjects,
 * each opening a popup that slides down below the bar. A tap on a button reads the stored choice
 * from the target's filter and builds a list, a grid or a calendar. Taps inside the popup change
 * members and captions only. The filter itself is written when the popup has slid out, or when
 * another button's popup replaces it, and one event then reports the change. In between, the
 * reread flags keep a second tap on the same button from discarding a choice that is not yet
 * stored.
 */
#include "features/scores/vqSelector.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCLayer.h"
#include "features/scores/vqCalendar.h"
#include "features/scores/vqExamFilter.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitingColour = {141, 141, 146};
constexpr ccColor3B kBlack = {0, 0, 0};
// Teal has two meanings: in the period list it marks the chosen row, while in a grid it is the
// text of the unchosen buttons and the chosen ones turn white.
constexpr ccColor3B kTeal = {0, 167, 144};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kPopupGround = {166, 166, 166};
// The touch dispatcher serves lower numbers first. The list inside the popup takes one less, -301,
// so it gets a touch before the slide layer at -300.
constexpr int kPopupPriority = -300;
constexpr int kPopupOrder = 100;
constexpr GLubyte kMaskOpacity = 100;
// Indexed directly by the period kind, so the kinds from kWeek to kSchoolYear must run from 0 in
// this same order.
constexpr const char* kPeriodKeys[] = {"@scorequery_selector_week", "@scorequery_selector_month",
                                       "@scorequery_selector_semester", "@scorequery_selector_year"};

// Carries a small number in the pointer itself through event and node user data. It points at no
// memory, must be read back with FromData, and is a null pointer for 0.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// A null parent gives null, and so does a control of another type, so initWidgets can chain
// lookups and test the results together afterwards.
CLCText* TextIn(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
}

// A null text changes the colour alone, which is how a button or row is marked chosen or unchosen
// without knowing its caption.
void SetLabel(CLCBase* parent, const char* text, const ccColor3B& colour) {
    if (CLCText* label = TextIn(parent, "Label_33")) {
        label->SetTextColor(colour);
        if (text)
            label->SetText(text);
    }
}

// The ids of a filter member that is an int array.
std::vector<int> IdsOf(vqJson* filter, const char* key) {
    // A missing filter, a missing member and a member that is not an array all give an empty
    // result, which the callers take as "all".
    std::vector<int> ids;
    vqJsonNode* node = filter ? filter->findNode(key, false) : nullptr;
    if (node && node->kind == vqJsonNode::kArray)
        node->getIntVector(&ids);
    return ids;
}

bool MeansAll(const std::vector<int>& choice) {
    return choice.empty() || std::find(choice.begin(), choice.end(), 0) != choice.end();
}

// An empty choice and one holding 0 both mean all: opening a grid and closing it changes nothing.
bool SameChoice(const std::vector<int>& stored, const std::vector<int>& chosen) {
    // This test comes before the sizes are compared, because {} and {0} differ in length yet mean
    // the same.
    if (MeansAll(stored) && MeansAll(chosen))
        return true;
    if (stored.size() != chosen.size())
        return false;
    // Order does not matter: stored {2, 3} and chosen {3, 2} are the same choice. Searching one
    // way is enough because the sizes are equal and onGridClick adds an id only when it is absent.
    return std::all_of(chosen.begin(), chosen.end(),
                       [&](int id) { return std::find(stored.begin(), stored.end(), id) != stored.end(); });
}

// Makes dates comparable as plain numbers, since the year outweighs the month and the month the
// day: day 31 of month 12 in year 5 gives 51231, below 60101 for the first day of year 6.
int DayNumber(const vqCalendarDate& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

}  // namespace

// The caller gets an autoreleased object and has to add it to a parent or retain it. On failure
// the release destroys the half-built selector, so the destructor has to cope with members that
// were not set yet.
vqSelector* vqSelector::create(CLCBase* bar, CLCListView* list, bool withSubjects) {
    auto* selector = new vqSelector();
    if (!selector->init() || !selector->initWidgets(bar, list, withSubjects)) {
        selector->release();
        return nullptr;
    }
    selector->autorelease();
    return selector;
}

vqSelector::~vqSelector() {
    // The popup and its mask may hang on a parent other than this node, so they would outlive the
    // selector. Removing them also clears the slide callback that points here. A choice not yet
    // committed is dropped.
    removePopup();
    for (CCObject* held : {static_cast<CCObject*>(m_pListRowTemplate), static_cast<CCObject*>(m_pGridRowTemplate),
                           static_cast<CCObject*>(m_pMask)}) {
        if (held)
            held->release();
    }
}

// Works on a clone of the bar, and on clones of two rows of the list as templates, so the controls
// passed in are not changed. Any control that is not found ends in false, which makes create
// return null.
bool vqSelector::initWidgets(CLCBase* bar, CLCListView* list, bool withSubjects) {
    if (!bar || !list)
        return false;
    m_pBar = CLCBase::Clone(bar);
    if (!m_pBar)
        return false;
    m_pBar->setVisible(true);
    m_pBar->setAnchorPoint(CCPoint(0, 0));
    m_pBar->setPosition(CCPoint(0, 0));
    addChild(m_pBar);
    setContentSize(m_pBar->getContentSize());
    m_bWithSubjects = withSubjects;
    m_pPeriodButton = dynamic_cast<CLCCheckButton*>(m_pBar->FindByName("CheckBox_23"));
    m_pExamTypeButton = dynamic_cast<CLCCheckButton*>(m_pBar->FindByName("CheckBox_23_0"));
    m_pSubjectButton = withSubjects ? dynamic_cast<CLCCheckButton*>(m_pBar->FindByName("CheckBox_23_0_1")) : nullptr;
    if (!m_pPeriodButton || !m_pExamTypeButton || (withSubjects && !m_pSubjectButton))
        return false;
    m_pPeriodCaption = TextIn(m_pPeriodButton, "Label_14");
    m_pRangePanel = m_pPeriodButton->FindByName("Panel_55");
    m_pBeginText = TextIn(m_pRangePanel, "Label_14_0_1_2");
    m_pEndText = TextIn(m_pRangePanel, "Label_14_0_1_2_3");
    m_pExamTypeCaption = TextIn(m_pExamTypeButton, "Label_14");
    m_pSubjectCaption = withSubjects ? TextIn(m_pSubjectButton, "Label_14") : nullptr;
    // The controls must be checked before applyPeriod runs at the end, because it uses the period
    // texts and the range panel without testing them.
    if (!m_pPeriodCaption || !m_pRangePanel || !m_pBeginText || !m_pEndText || !m_pExamTypeCaption ||
        (withSubjects && !m_pSubjectCaption))
        return false;
    int index = 0;
    for (CLCCheckButton* button : {m_pPeriodButton, m_pExamTypeButton, m_pSubjectButton}) {
        // Counting before the null test keeps the numbers fixed: period 1, exam kinds 2, subjects
        // 3, which OnButtonEvent switches on.
        ++index;
        if (!button)
            continue;
        button->manualCheck = true;
        button->SetChecked(false);
        button->event.SetHandler(this, event_selector(vqSelector::OnButtonEvent), AsData(index));
    }
    for (CLCText* caption : {m_pExamTypeCaption, m_pSubjectCaption}) {
        if (caption) {
            caption->SetOverflowEllipsis(true, "..");
            caption->SetTextColor(kWaitingColour);
        }
    }
    m_pRangePanel->setVisible(false);
    m_pBeginText->SetText("");
    m_pEndText->SetText("");
    CLCBase* gridRow = list->FindRow("Panel_30_1");
    CLCBase* listRow = list->FindRow("Panel_30_0");
    // CheckBox_1 is required because fillGrid counts the boxes of a row from it and steps through
    // the items by that count. With a count of 0 its loop would not advance.
    if (!gridRow || !listRow || !gridRow->FindByName("CheckBox_1"))
        return false;
    m_pGridRowTemplate = CLCBase::Clone(gridRow);
    m_pListRowTemplate = CLCBase::Clone(listRow);
    if (!m_pGridRowTemplate || !m_pListRowTemplate)
        return false;
    // The templates are not added to any parent, so this reference is what keeps them until the
    // destructor releases it. The mask below needs one too, because it leaves its parent each time
    // a popup goes.
    m_pGridRowTemplate->retain();
    m_pListRowTemplate->retain();
    m_listSize = list->getContentSize();
    m_pMask = CCLayerColor::create(ccc4(0, 0, 0, kMaskOpacity), m_listSize.width, m_listSize.height);
    m_pMask->retain();
    applyPeriod(m_nPeriodKind);
    return true;
}

// Takes the choices over from the new target's filter and marks all three for rereading. A filter
// without a period counts as the current semester, the same default that commitFilter compares
// with.
void vqSelector::setTarget(vqScoreQueryTarget* target) {
    m_pTarget = target;
    vqJson* filter = target ? target->filter : nullptr;
    m_chosenSubjects = IdsOf(filter, "subject");
    m_chosenExamTypes = IdsOf(filter, "examtype");
    m_nPeriodKind = filter ? filter->getInt("date", vqExamFilter::kSemester) : vqExamFilter::kSemester;
    m_bRereadDate = m_bRereadSubjects = m_bRereadExamTypes = true;
    applyPeriod(m_nPeriodKind);
    // This value stays only for a null target, where refreshCaptions returns at once. Otherwise
    // refreshCaptions works it out again more strictly, asking for the exam kinds and, if the bar
    // has subjects, for those as well.
    m_bWaiting = !target || (!target->subjectList && !target->examTypeList);
    refreshCaptions();
}

void vqSelector::refreshCaptions() {
    if (!m_pTarget)
        return;
    // The buttons ignore taps while this is true, so this method has to run again once the lists
    // have reached the target.
    m_bWaiting = !m_pTarget->examTypeList || (m_bWithSubjects && !m_pTarget->subjectList);
    const ccColor3B colour = m_bWaiting ? kWaitingColour : kBlack;
    if (m_pSubjectCaption) {
        // The text is empty while the list is not there yet, and the caption then falls back to
        // the wording for "all".
        std::string text = describeChoice(m_chosenSubjects, kSubjects);
        m_pSubjectCaption->SetTextColor(colour);
        m_pSubjectCaption->SetText(text.empty() ? GetRscString("@scorequery_exam_subject_all", "") : text.c_str());
    }
    std::string kinds = describeChoice(m_chosenExamTypes, kExamKinds);
    m_pExamTypeCaption->SetTextColor(colour);
    m_pExamTypeCaption->SetText(kinds.empty() ? GetRscString("@scorequery_exam_type_all", "") : kinds.c_str());
    applyPeriod(m_nPeriodKind);
}

// Joins the labels in the order of the list, not in the order of choosing: with 3 "A" before 5 "B"
// in the list, the choice {5, 3} gives "A,B". Ids that the list does not hold are skipped, and if
// none is left the text for "all" is returned.
std::string vqSelector::describeChoice(const std::vector<int>& choice, int kind) const {
    vqJson* list = !m_pTarget ? nullptr : kind == kSubjects ? m_pTarget->subjectList : m_pTarget->examTypeList;
    if (!list)
        return "";
    const char* all = GetRscString(kind == kSubjects ? "@scorequery_exam_subject_all" : "@scorequery_exam_type_all", "");
    if (choice.empty() || std::find(choice.begin(), choice.end(), 0) != choice.end())
        return all;
    std::string text;
    // The lambda is called on the spot and its vector lives as long as the loop. The records in it
    // are borrowed from the list and must not be freed here.
    for (vqJson* record : [&] {
             std::vector<vqJson*> records;
             if (std::vector<vqJsonNode*>* nodes = list->getArray("records"))
                 for (vqJsonNode* node : *nodes)
                     if (node->kind == vqJsonNode::kObject)
                         records.push_back(node->value.object);
             return records;
         }()) {
        if (std::find(choice.begin(), choice.end(), record->getInt("id", 0)) == choice.end())
            continue;
        if (!text.empty())
            text += ",";
        text += record->getString("label", "");
    }
    return text.empty() ? all : text;
}

// Works out the dates of a period kind and shows them or the kind's name on the bar. It changes
// m_begin and m_end but not the filter, which commitFilter writes later from these members.
void vqSelector::applyPeriod(int kind) {
    vqCalendarDate today;
    today.SetToday();
    vqCalendarDate begin;
    vqCalendarDate end;
    switch (kind) {
        case vqExamFilter::kWeek:
            today.GetPeriod(&begin, &end, vqCalendarDate::kWeek);
            break;
        case vqExamFilter::kMonth:
            today.GetPeriod(&begin, &end, vqCalendarDate::kMonth);
            break;
        case vqExamFilter::kSchoolYear:
            today.GetPeriod(&begin, &end, vqCalendarDate::kSchoolYear);
            break;
        case vqExamFilter::kCustom:
            if (m_pTarget && m_pTarget->filter) {
                begin.FromString(m_pTarget->filter->getString("begin", ""));
                end.FromString(m_pTarget->filter->getString("end", ""));
            }
            break;
        default: {
            std::string first;
            std::string last;
            vqExamFilter::CurrentSemester(&first, &last);
            begin.FromString(first.c_str());
            end.FromString(last.c_str());
            break;
        }
    }
    const ccColor3B colour = m_bWaiting ? kWaitingColour : kBlack;
    bool taken = false;
    // An end that is not set leaves the earlier member and its text alone, so a custom period
    // without stored dates does not wipe the last known range.
    if (begin.IsSet()) {
        m_begin = begin;
        m_pBeginText->SetText(begin.ToString().c_str());
        taken = true;
    }
    if (end.IsSet()) {
        m_end = end;
        m_pEndText->SetText(end.ToString().c_str());
        taken = true;
    }
    m_pBeginText->SetTextColor(colour);
    m_pEndText->SetTextColor(colour);
    // The two dates are shown only for a custom period with at least one end. A custom period with
    // neither gets the caption for all dates, as it has no entry in kPeriodKeys.
    const bool range = kind == vqExamFilter::kCustom && taken;
    m_pRangePanel->setVisible(range);
    m_pPeriodCaption->setVisible(!range);
    m_pPeriodCaption->SetTextColor(colour);
    if (!range)
        m_pPeriodCaption->SetText(GetRscString(
            kind >= vqExamFilter::kWeek && kind <= vqExamFilter::kSchoolYear ? kPeriodKeys[kind]
                                                                            : "@scorequery_exam_date_all",
            ""));
}

bool vqSelector::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (FromData(userData)) {
        case 1:
            onPeriodClicked();
            break;
        case 2:
            onExamTypeClicked();
            break;
        default:
            onSubjectClicked();
            break;
    }
    return true;
}

void vqSelector::onPeriodClicked() {
    if (!m_pTarget || m_bWaiting)
        return;
    if (m_bRereadDate && m_pTarget->filter)
        m_nPeriodKind = m_pTarget->filter->getInt("date", m_nPeriodKind);
    std::vector<std::pair<int, std::string>> items;
    for (int kind = vqExamFilter::kWeek; kind <= vqExamFilter::kSchoolYear; ++kind)
        items.emplace_back(kind, GetRscString(kPeriodKeys[kind], ""));
    items.emplace_back(vqExamFilter::kCustom, GetRscString("@scorequery_selector_custom", ""));
    openPopup(items, kPeriodList);
}

// An empty result tells the caller to open no popup. Otherwise an entry with id 0 for "all" comes
// first, and records with an id of 0 or less are dropped so that 0 stays unique: records 4, 0, 7
// give 0, 4, 7.
std::vector<std::pair<int, std::string>> vqSelector::listItems(vqJson* list, const char* allKey) const {
    std::vector<std::pair<int, std::string>> items;
    std::vector<vqJsonNode*>* records = list ? list->getArray("records") : nullptr;
    if (!records || records->empty())
        return items;
    items.emplace_back(0, GetRscString(allKey, ""));
    for (vqJsonNode* node : *records) {
        if (node->kind != vqJsonNode::kObject || node->value.object->getInt("id", 0) <= 0)
            continue;
        items.emplace_back(node->value.object->getInt("id", 0), node->value.object->getString("label", ""));
    }
    return items;
}

void vqSelector::onExamTypeClicked() {
    if (!m_pTarget || m_bWaiting)
        return;
    std::vector<std::pair<int, std::string>> items = listItems(m_pTarget->examTypeList, "@scorequery_all");
    if (items.empty())
        return;
    // The flag is false while this grid is open. The tap that closes it also comes through here,
    // and rereading the filter then would throw away what was just chosen. An empty choice becomes
    // {0} so that the button for "all" shows as checked.
    if (m_bRereadExamTypes) {
        m_chosenExamTypes = IdsOf(m_pTarget->filter, "examtype");
        if (m_chosenExamTypes.empty())
            m_chosenExamTypes = {0};
    }
    openPopup(items, kExamKinds);
}

void vqSelector::onSubjectClicked() {
    if (!m_pTarget || m_bWaiting || !m_bWithSubjects)
        return;
    std::vector<std::pair<int, std::string>> items = listItems(m_pTarget->subjectList, "@scorequery_limitless");
    if (items.empty())
        return;
    if (m_bRereadSubjects)
        m_chosenSubjects = IdsOf(m_pTarget->filter, "subject");
    openPopup(items, kSubjects);
}

void vqSelector::setButtonsUnchecked() {
    for (CLCCheckButton* button : {m_pPeriodButton, m_pExamTypeButton, m_pSubjectButton})
        if (button)
            button->SetChecked(false);
}

// Acts as a toggle: the button whose popup is open closes it, and the calendar counts as the
// period button's popup. Any other button replaces the popup without a slide, so its choices are
// committed here instead of in onSlideEvent.
void vqSelector::openPopup(const std::vector<std::pair<int, std::string>>& items, int kind) {
    if (!enabled)
        return;
    if (m_pPopup) {
        if (m_nPopupKind == kind || (m_nPopupKind == kCustomDates && kind == kPeriodList)) {
            closePopup();
            return;
        }
        removePopup();
        commitFilter();
    }
    event.Fire(kPopupToggled, AsData(1), this);
    setButtonsUnchecked();
    m_gridButtons.clear();
    m_pCheckedSubject = nullptr;
    CCNode* content = nullptr;
    CCSize size = m_listSize;
    if (kind == kCustomDates) {
        m_pPeriodButton->SetChecked(true);
        if (delegate)
            delegate->getPopupSize(&size);
        m_pCalendar = vqCalendar::create(size);
        if (!m_pCalendar) {
            // Balances the 1 fired above, so that listeners do not go on believing that a popup is
            // open.
            event.Fire(kPopupToggled, AsData(0), this);
            return;
        }
        m_pCalendar->event.SetHandler(this, event_selector(vqSelector::onCalendarEvent), nullptr);
        content = m_pCalendar;
        size = m_pCalendar->getContentSize();
    } else {
        size = fillList(items, kind);
        content = m_pPopupList;
    }
    placePopup(content, size, kind);
}

CCSize vqSelector::fillList(const std::vector<std::pair<int, std::string>>& items, int kind) {
    m_pPopupList = CListView::create();
    m_pPopupList->InitWithViewSize(m_listSize, CListView::kDirectionVertical, 0);
    m_pPopupList->swallowTouches = true;
    m_pPopupList->setTouchPriority(kPopupPriority - 1);
    m_pPopupList->SetHandler(this, event_selector(vqSelector::onPopupItem), nullptr);
    if (kind == kPeriodList) {
        m_pPeriodButton->SetChecked(true);
        for (const auto& [id, text] : items) {
            CLCBase* row = CLCBase::Clone(m_pListRowTemplate);
            if (!row)
                continue;
            row->setVisible(true);
            row->setUserData(AsData(id));
            SetLabel(row, text.c_str(), id == m_nPeriodKind ? kTeal : kBlack);
            m_pPopupList->AddNode(row);
        }
    } else {
        const bool subjects = kind == kSubjects;
        (subjects ? m_pSubjectButton : m_pExamTypeButton)->SetChecked(true);
        (subjects ? m_bRereadSubjects : m_bRereadExamTypes) = false;
        fillGrid(items, subjects ? m_chosenSubjects : m_chosenExamTypes, subjects);
    }
    // The first layout is needed to learn the height of the rows; the view then shrinks to it and
    // is laid out again. With a list height of 400, rows of 260 give a popup of 260, while rows of
    // 900 give 400 and scroll.
    m_pPopupList->Relayout(0);
    const float contentHeight = m_pPopupList->getContainer()->getContentSize().height;
    const CCSize size(m_listSize.width, std::min(contentHeight, m_listSize.height));
    m_pPopupList->setViewSize(size);
    m_pPopupList->Relayout(0);
    m_pPopupList->ScrollToBeginning(false);

    return size;
}

// Hangs the popup by its top edge: with origin.y 500 and a height of 180 it covers 320 to 500.
// Without a delegate the origin is the selector's own position and the parent is its own parent.
void vqSelector::placePopup(CCNode* content, const CCSize& size, int kind) {
    CCPoint origin(0, getPositionY());
    CCSize area = CCSize(m_listSize.width, getPositionY());
    if (delegate) {
        delegate->getPopupOrigin(&origin);
        delegate->getPopupSize(&area);
    }
    CCNode* parent = delegate ? delegate->getPopupParent() : getParent();
    if (!parent)
        parent = this;
    m_pPopup = LCSlideLayer::create();
    m_pPopup->EnsureTouchPriority(kPopupPriority);
    m_pPopup->InitWithRect({CCPoint(origin.x, origin.y - size.height), size});
    m_pPopup->setColor(kPopupGround);
    m_pPopup->SetSlideNode(content, &size);
    m_pPopup->direction = LCSlideLayer::kFromTop;
    m_pPopup->fixedTime = true;
    m_pPopup->fixedDuration = kPopupSlideSeconds;
    m_pPopup->callbackTarget = this;
    m_pPopup->callback = slide_selector(vqSelector::onSlideEvent);
    // The mask reaches from the bottom of the parent up to the popup's top edge, one order below
    // the popup, so it dims what lies under the bar but not the popup.
    m_pMask->setContentSize(CCSize(area.width, origin.y));
    m_pMask->setPosition(CCPoint(origin.x, 0));
    parent->addChild(m_pMask, kPopupOrder - 1);
    parent->addChild(m_pPopup, kPopupOrder);
    m_pPopup->SlideIn();
    m_nPopupKind = kind;
}

void vqSelector::fillGrid(const std::vector<std::pair<int, std::string>>& items, const std::vector<int>& choice,
                          bool subjects) {
    int perRow = 0;
    char name[32];
    // The boxes per row are counted on the template up to the first missing number. With 3 per
    // row, 7 items make three rows, and the last one hides two of its boxes.
    for (int i = 1; i <= kMaxGridButtons; ++i) {
        std::snprintf(name, sizeof name, "CheckBox_%d", i);
        if (!m_pGridRowTemplate->FindByName(name))
            break;
        perRow = i;
    }
    for (size_t first = 0; first < items.size(); first += static_cast<size_t>(perRow)) {
        CLCBase* row = CLCBase::Clone(m_pGridRowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        for (int i = 1; i <= perRow; ++i) {
            std::snprintf(name, sizeof name, "CheckBox_%d", i);
            auto* button = dynamic_cast<CLCCheckButton*>(row->FindByName(name));
            if (!button)
                continue;
            const size_t item = first + static_cast<size_t>(i - 1);
            if (item >= items.size()) {
                button->setVisible(false);
                continue;
            }
            const int id = items[item].first;
            const bool chosen = std::find(choice.begin(), choice.end(), id) != choice.end();
            button->manualCheck = true;
            button->setUserData(AsData(id));
            button->SetChecked(chosen);
            if (CLCText* label = TextIn(button, "Label_33"))
                label->SetOverflowEllipsis(true, "..");
            SetLabel(button, items[item].second.c_str(), chosen ? kWhite : kTeal);
            // Only the subject grid keeps a single checked button, which onGridClick has to clear
            // before it checks another.
            if (chosen && subjects)
                m_pCheckedSubject = button;
            // These are bare pointers into rows of the popup list, so they are valid only while
            // the popup exists; removePopup clears them.
            m_gridButtons.push_back(button);
        }
        m_pPopupList->AddNode(row);
    }
}

// p1 is the tapped row and p2 the tap position. A period row needs only the row, while a grid row
// also needs the position to find the button.
bool vqSelector::onPopupItem(int id, void* p1, void* p2, void*) {
    if (id != CListView::kRowTapped || !p1)
        return false;
    auto* row = static_cast<CCNode*>(p1);
    if (m_nPopupKind == kPeriodList) {
        onPeriodRow(row);
        return true;
    }
    if (!p2)
        return true;
    // A grid row holds several buttons: the tap belongs to the one under it.
    const CCPoint location = *static_cast<CCPoint*>(p2);
    for (CLCCheckButton* button : m_gridButtons) {
        // A button belongs to the row as its child or its grandchild, since a template may wrap
        // the boxes in one more panel.
        if (button->getParent() != row && (!button->getParent() || button->getParent()->getParent() != row))
            continue;
        // boundingBox is in the coordinates of the button's parent, so the tap has to be converted
        // into that same space.
        const CCPoint local = button->getParent()->convertToNodeSpace(location);
        if (button->isVisible() && button->boundingBox().containsPoint(local)) {
            onGridClick(button);
            break;
        }
    }
    return true;
}

void vqSelector::onPeriodRow(CCNode* row) {
    if (!m_pPopupList)
        return;
    for (int i = 0; i < m_pPopupList->GetCellCount(); ++i)
        if (auto* other = CLCBase::AsControl(m_pPopupList->GetNodeAt(i)))
            SetLabel(other, nullptr, kBlack);
    m_nPeriodKind = FromData(row->getUserData());
    if (auto* chosen = CLCBase::AsControl(row))
        SetLabel(chosen, nullptr, kTeal);
    if (m_nPeriodKind == vqExamFilter::kCustom) {
        // The calendar takes the list's place; an inverted range brings these back.
        m_savedBegin = m_begin.ToString();
        m_savedEnd = m_end.ToString();
        // The list has to go before openPopup runs. With a popup still open, openPopup would
        // commit the custom period at once, before any date was picked.
        removePopup();
        openPopup({}, kCustomDates);
        return;
    }
    applyPeriod(m_nPeriodKind);
    closePopup();
}

// Each date picked goes straight to the member and the bar, and the filter waits until the popup
// is gone. Confirming only closes the popup.
bool vqSelector::onCalendarEvent(int id, void* p1, void*, void*) {
    if (id == vqCalendar::kConfirmed) {
        closePopup();
        return true;
    }
    if ((id != vqCalendar::kBeginChanged && id != vqCalendar::kEndChanged) || !p1)
        return false;
    const vqCalendarDate& date = *static_cast<vqCalendarDate*>(p1);
    const bool begin = id == vqCalendar::kBeginChanged;
    (begin ? m_begin : m_end) = date;
    (begin ? m_pBeginText : m_pEndText)->SetText(date.IsSet() ? date.ToString().c_str() : "");
    // One end is enough to show the range here, though commitFilter stores the dates only when
    // both are set.
    const bool range = m_begin.IsSet() || m_end.IsSet();
    m_pRangePanel->setVisible(range);
    m_pPeriodCaption->setVisible(!range);
    if (!range)
        m_pPeriodCaption->SetText(GetRscString("@scorequery_exam_date_all", ""));
    return true;
}

// Subjects are a single choice that closes the popup at once, and tapping the chosen one again
// clears it, which means all. Exam kinds are a multiple choice and leave the popup open.
void vqSelector::onGridClick(CLCCheckButton* button) {
    const int id = FromData(button->getUserData());
    if (m_nPopupKind == kSubjects) {
        const bool chosen = std::find(m_chosenSubjects.begin(), m_chosenSubjects.end(), id) != m_chosenSubjects.end();
        if (m_pCheckedSubject) {
            m_pCheckedSubject->SetChecked(false);
            SetLabel(m_pCheckedSubject, nullptr, kTeal);
        }
        m_pCheckedSubject = nullptr;
        if (chosen && id != 0) {
            m_chosenSubjects.clear();
        } else {
            m_chosenSubjects = {id};
            button->SetChecked(true);
            SetLabel(button, nullptr, kWhite);
            m_pCheckedSubject = button;
        }
        refreshCaptions();
        closePopup();
        return;
    }
    // From {0}, tapping 4 gives {0, 4} and then {4}; tapping 7 gives {4, 7}; tapping both again
    // empties the choice, which turns back into {0}. Tapping 0 drops all other ids, and 0 itself
    // cannot be switched off.
    std::vector<int>& choice = m_chosenExamTypes;
    const auto found = std::find(choice.begin(), choice.end(), id);
    if (found == choice.end()) {
        choice.push_back(id);
        button->SetChecked(true);
        SetLabel(button, nullptr, kWhite);
    } else if (id != 0) {
        choice.erase(found);
        button->SetChecked(false);
        SetLabel(button, nullptr, kTeal);
    }
    if (id != 0) {
        choice.erase(std::remove(choice.begin(), choice.end(), 0), choice.end());
        for (CLCCheckButton* other : m_gridButtons)
            if (FromData(other->getUserData()) == 0) {
                other->SetChecked(false);
                SetLabel(other, nullptr, kTeal);
            }
    }
    if (choice.empty() || id == 0) {
        choice = {0};
        for (CLCCheckButton* other : m_gridButtons) {
            const bool all = FromData(other->getUserData()) == 0;
            other->SetChecked(all);
            SetLabel(other, nullptr, all ? kWhite : kTeal);
        }
    }
    refreshCaptions();
}

// Only starts the slide. The popup stays in place until onSlideEvent hears that it is out, and the
// sliding test keeps a second tap from starting another slide.
void vqSelector::closePopup() {
    if (m_pPopup && !m_pPopup->IsSliding()) {
        m_pMask->removeFromParent();
        m_pPopup->SlideOut();
    }
    setButtonsUnchecked();
}

void vqSelector::onSlideEvent(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (slidOut) {
        event.Fire(kPopupToggled, AsData(0), this);
        CCLog("Pop Menu Closed: %d", m_nPopupKind);
        // The popup goes before the commit, so handlers of kFilterChanged find no popup open. The
        // log line has to come earlier still, because the removal resets the kind.
        removePopup();
        commitFilter();
    } else if (outsideTouch) {
        // A touch outside does not cancel: it closes the popup like any other way, and the choices
        // are committed after the slide.
        closePopup();
    }
}

// Drops the popup at once, with no event and no commit, which are left to the caller. The callback
// target is cleared first so that the layer cannot call back during its removal. It may be called
// with nothing open.
void vqSelector::removePopup() {
    if (m_pMask)
        m_pMask->removeFromParent();
    if (m_pPopup) {
        m_pPopup->callbackTarget = nullptr;
        m_pPopup->removeFromParent();
    }
    m_pPopup = nullptr;
    m_pPopupList = nullptr;
    m_pCalendar = nullptr;
    m_gridButtons.clear();
    m_pCheckedSubject = nullptr;
    m_nPopupKind = kNone;
}

// Writes only what differs from the filter and fires kFilterChanged at most once, however many
// members changed.
void vqSelector::commitFilter() {
    vqJson* filter = m_pTarget ? m_pTarget->filter : nullptr;
    if (!filter)
        return;
    bool changed = false;
    if (!SameChoice(IdsOf(filter, "examtype"), m_chosenExamTypes)) {
        filter->remove("examtype", true);
        filter->addIntVector("examtype", &m_chosenExamTypes);
        changed = true;
    }
    m_bRereadExamTypes = true;
    if (!SameChoice(IdsOf(filter, "subject"), m_chosenSubjects)) {
        filter->remove("subject", true);
        filter->addIntVector("subject", &m_chosenSubjects);
        changed = true;
    }
    m_bRereadSubjects = true;
    m_bRereadDate = true;
    const int stored = filter->getInt("date", vqExamFilter::kSemester);
    // A custom period is handled even when the kind is unchanged, because its dates may be new.
    // While it is chosen, each closing of a popup therefore reports a change.
    if (stored != m_nPeriodKind || m_nPeriodKind == vqExamFilter::kCustom) {
        if (!m_begin.IsSet() || !m_end.IsSet()) {
            // A range without both ends keeps the dates there were.
            filter->setInt("date", m_nPeriodKind);
        } else if (DayNumber(m_begin) > DayNumber(m_end)) {
            // The begin lies after the end, so the filter keeps its values and the bar goes back
            // to the stored kind. Equal days do not get here and count as a range of one day.
            m_begin.FromString(m_savedBegin.c_str());
            m_end.FromString(m_savedEnd.c_str());
            m_nPeriodKind = stored;
            applyPeriod(stored);
        } else {
            // The dates are stored for the fixed kinds too, as applyPeriod worked them out, so the
            // filter holds a begin and an end beside the kind.
            filter->setInt("date", m_nPeriodKind);
            filter->setStdString("begin", m_begin.ToString());
            filter->setStdString("end", m_end.ToString());
        }
        changed = true;
    }
    if (changed)
        event.Fire(kFilterChanged, nullptr, this);
}
