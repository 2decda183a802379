// The home's filter bar: the grade, subject and state headers, their drop-down and the empty-list hint.
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveHomeScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Grade, subject, course state and meeting state.
constexpr const char* kHeaders[] = {"CheckBox_nianji", "CheckBox_kemu", "CheckBox_lemu", "CheckBox_lemu_2"};
// Indexed by Filter, so it has three entries for four headers; the meeting state header borrows
// the kState entry.
constexpr const char* kNoLimit[] = {"@livevideo_filter_nolimit_grade", "@livevideo_filter_nolimit_subject",
                                    "@livevideo_filter_nolimit_state"};
constexpr int kMeetingStateHeader = 3;

void SetHeaderText(CLCBase* header, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(header, "Label")) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

// The key -1 stands for no limit, so {-1} and an empty selection set none, while {-1, 5} does.
bool SetsLimit(const std::vector<int32_t>& selection) {
    for (int32_t key : selection)
        if (key != -1)
            return true;
    return false;
}

}  // namespace

// The index is a position in kHeaders, not a Filter: the two agree for 0 to 2, and 3 is the state
// header of meetings.
CLCBase* vqLiveHomeScene::header(int index) {
    return CLCBase::AsControl(FindControl(kHeaders[index]));
}

void vqLiveHomeScene::setUpFilterBar() {
    // The drop-down is a screen of its own over the home (vqLiveFilterScene).
    if (CCNode* dropDown = FindControl("Panel__state"))
        dropDown->removeFromParent();
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<CLCCheckButton*>(header(i));
        if (!button)
            continue;
        // The checks are set by the code here: a header is checked when tapped and cleared by
        // onFilterClosed.
        button->manualCheck = true;
        button->event.SetHandler(this, event_selector(vqLiveHomeScene::onFilterHeaderClicked),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    showHeaders();
}

void vqLiveHomeScene::resetFilters() {
    for (auto& selection : m_selections)
        selection = {-1};
}

// Courses show headers 0 to 2, meetings only header 3. Captions return to no limit whatever is
// selected, so resetFilters belongs before this call and showPresetState after it.
void vqLiveHomeScene::showHeaders() {
    const bool courses = showsCourses();
    for (int i = 0; i < 4; ++i) {
        CLCBase* control = header(i);
        if (!control)
            continue;
        control->setVisible(i == kMeetingStateHeader ? !courses : courses);
        if (auto* button = dynamic_cast<CLCCheckButton*>(control))
            button->SetChecked(false);
        SetHeaderText(control, GetRscString(kNoLimit[i == kMeetingStateHeader ? kState : i]));
    }
}

// A state chosen on the patrol statistics: its option's text once the filter keys are known.
void vqLiveHomeScene::showPresetState() {
    if (m_nPresetState < 0)
        return;
    m_selections[kState] = {m_nPresetState};
    // Filter groups count from 1 and Filter from 0, so the state filter, 2, is group 3.
    auto group = m_pHub->filterTexts.find(kState + 1);
    std::string text = GetRscString(kNoLimit[kState]);
    if (group != m_pHub->filterTexts.end()) {
        auto option = group->second.find(m_nPresetState);
        if (option != group->second.end())
            text = option->second;
    }
    // Both state headers get the text, so it is right whichever of them the tab shows.
    SetHeaderText(header(kMeetingStateHeader), text);
    SetHeaderText(header(kState), text);
}

bool vqLiveHomeScene::onFilterHeaderClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int tapped = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The one header of meetings has index 3, which is no Filter, so a tap there is turned into
    // kState.
    const int filter = showsCourses() ? tapped : kState;
    auto group = m_pHub->filterTexts.find(filter + 1);
    std::vector<vqLiveFilterChoice::Option> options;
    if (group != m_pHub->filterTexts.end())
        options.assign(group->second.begin(), group->second.end());
    // Checks the tapped header and clears the other three.
    for (int i = 0; i < 4; ++i)
        if (auto* button = dynamic_cast<CLCCheckButton*>(header(i)))
            button->SetChecked(i == (showsCourses() ? tapped : kMeetingStateHeader));
    // With no options or no drop-down there will be no closing call, so the header is unchecked
    // here.
    if (options.empty() ||
        !vqLiveFilterScene::show(this, filter,
                                 vqLiveFilterChoice(options, filter == kGrade, m_selections[filter])))
        onFilterClosed();
    return true;
}

// Stores the choice, captions the visible header and loads the list again. An empty text falls
// back to the filter's no-limit caption.
void vqLiveHomeScene::onFilterChosen(int filter, const std::vector<int32_t>& keys, const std::string& text) {
    if (filter < 0 || filter >= kFilters)
        return;
    m_selections[filter] = keys;
    SetHeaderText(header(showsCourses() ? filter : kMeetingStateHeader),
                  text.empty() ? std::string(GetRscString(kNoLimit[filter])) : text);
    reloadList();
}

void vqLiveHomeScene::onFilterClosed() {
    for (int i = 0; i < 4; ++i)
        if (auto* button = dynamic_cast<CLCCheckButton*>(header(i)))
            button->SetChecked(false);
}

// Picks the widgets and words shown for an empty list. It depends on tab and selections, so
// reloadList runs it on each load.
void vqLiveHomeScene::updateEmptyHint() {
    CLCBase* empty = CLCBase::AsControl(m_pList->emptyNode());
    if (!empty)
        return;
    const bool courses = showsCourses();
    for (const char* name : {"course", "Label_course"})
        if (CLCBase* widget = empty->FindByName(name))
            widget->setVisible(courses);
    for (const char* name : {"conference", "Label_conference"})
        if (CLCBase* widget = empty->FindByName(name))
            widget->setVisible(!courses);
    const char* own = courses ? "@livevideo_home_nocourse" : "@livevideo_home_nomeeting";
    bool filtered = false;
    for (const auto& selection : m_selections)
        filtered = filtered || SetsLimit(selection);
    // Drafts ignore the filters, so their tab keeps the plain hint. Elsewhere a single limiting
    // filter, including a preset state, is enough for the no-match text.
    const char* key = !onDraftTab() && filtered ? "@livevideo_home_nofilter" : own;
    if (auto* label = FindChildAs<CLCText>(empty, courses ? "Label_course" : "Label_conference"))
        label->SetText(GetRscString(key));
}

}  // namespace vqLiveVideoV2
