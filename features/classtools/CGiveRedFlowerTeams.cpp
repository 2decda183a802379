// Team mode of the red-flower screen: the class's teams as tabs, each picking its members.

#include "features/classtools/CGiveRedFlower.h"

#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include "engine/core/CCSprite.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kArrowColour = {33, 33, 33};

}  // namespace

// The list is read into a local first, so a failed read returns false and leaves teams and
// selectedTeam as they were. An index that no longer fits goes back to the first team: index 4
// with 3 teams left becomes 0.
bool CGiveRedFlower::ReadTeams() {
    std::vector<vqClassGroupEntry> loaded;
    if (!GetClassManagementServices().GetClassGroups(ClassId(), &loaded))
        return false;
    teams = std::move(loaded);
    if (selectedTeam >= teams.size())
        selectedTeam = 0;
    return true;
}

// Switching off needs no data; switching on goes ahead only with at least one team. If the teams
// can't be read yet, the call ends in WaitForTeams, and OnTeamsLoaded calls this method again with
// teamMode still false, so that the second call tries to switch on once more.
void CGiveRedFlower::ToggleTeamMode() {
    if (teamMode) {
        teamMode = false;
        RebuildAll();
        return;
    }
    if (!ReadTeams()) {
        WaitForTeams();
        return;
    }
    if (teams.empty()) {
        TellNoTeam();
        return;
    }
    teamMode = true;
    RebuildAll();
}

void CGiveRedFlower::RebuildAll() {
    ReadPupils(false);
    BuildFooter();
    BuildGrid();
}

void CGiveRedFlower::TellNoTeam() {
    GetDialogServices().ShowMessageBoxFor(
        "@team_noteam", {{"@rf_edit_teams", kEditTeams}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(CGiveRedFlower::OnNoTeamAnswer));
}

void CGiveRedFlower::OnNoTeamAnswer(int, int buttonId, void*, void*) {
    if (buttonId == kEditTeams && GetClassManagementServices().OpenGroupManagement(ClassId()))
        teamsEdited = true;
}

// The teams may never come (their request could not be sent): the wait ends at the request's time-out.
void CGiveRedFlower::WaitForTeams() {
    // A second call during the wait must not add the listener, the timer and the waiting box
    // again.
    if (waitingForTeams)
        return;
    waitingForTeams = true;
    CGlobalEvent::AddListener(vqEvents::kClassGroupsLoaded, 0, this,
                              globalevent_selector(CGiveRedFlower::OnTeamsLoaded), nullptr);
    scheduleOnce(schedule_selector(CGiveRedFlower::OnTeamsTimedOut), kTeamWaitSeconds);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", kWhite, kBlack);
}

// Undoes each step of WaitForTeams. Both ends of the wait, loaded data and time-out, come through
// here before they do anything else.
void CGiveRedFlower::StopWaitingForTeams() {
    waitingForTeams = false;
    CGlobalEvent::RemoveListener(vqEvents::kClassGroupsLoaded, this,
                                 globalevent_selector(CGiveRedFlower::OnTeamsLoaded));
    unschedule(schedule_selector(CGiveRedFlower::OnTeamsTimedOut));
    GetDialogServices().HideWaitingBox();
}

void CGiveRedFlower::OnTeamsLoaded(int, void*, void* p2, void*) {
    // The class id travels as a number in the pointer argument. An id of 0 is accepted for this
    // class too, while the id of another class leaves the wait running.
    const int loadedClass = static_cast<int>(reinterpret_cast<intptr_t>(p2));
    if (!waitingForTeams || (loadedClass != 0 && loadedClass != ClassId()))
        return;
    // This has to precede ToggleTeamMode: if the teams still can't be read, WaitForTeams would
    // return at once while waitingForTeams is set.
    StopWaitingForTeams();
    ToggleTeamMode();
}

void CGiveRedFlower::OnTeamsTimedOut(float) {
    if (!waitingForTeams)
        return;
    StopWaitingForTeams();
    teamMode = false;
    TellNoTeam();
}

// The result is empty outside team mode and without a valid team, so an empty list alone doesn't
// prove that a team has no members.
std::vector<int> CGiveRedFlower::TeamMemberIds() const {
    if (!teamMode || selectedTeam >= teams.size())
        return {};
    return teams[selectedTeam].memberIds;
}

// The tabs are returned with the reference taken by retain, which the caller has to release. Each
// item gets its team's index in teams as its id.
CLCSwitchs* CGiveRedFlower::MakeTeamTabs() {
    CLCSwitchs* tabs = CLCSwitchs::create();
    tabs->retain();
    tabs->fontSize = static_cast<float>(StdFontSize(30));
    tabs->InitSwitchs(true, mainSize.width);
    tabs->SetTextColor(kWhite);
    tabs->SetSelectedFrame(CCRect(13, 13, 112, 47));
    tabs->SetNormalFrame(CCRect(13, 13, 112, 47));
    for (size_t i = 0; i < teams.size(); ++i)
        tabs->AddItem(teams[i].name.c_str(), i == selectedTeam, static_cast<int>(i));
    if (CCSprite* arrow = CCSprite::create("images/ico/arrow.png")) {
        arrow->setColor(kArrowColour);
        arrow->setScale(0.7f * GetScreenStateServices().GetDesignScales().y);
        tabs->SetBackgroundSprite(arrow, false, false);
    }
    tabs->Build();
    tabs->event.SetHandler(this, event_selector(CGiveRedFlower::OnTeamTabsEvent), nullptr);
    return tabs;
}

bool CGiveRedFlower::OnTeamTabsEvent(int id, void*, void*, void*) {
    if (!teamTabs)
        return false;
    if (id == CLCBase::kEventNotify) {
        if (GetClassManagementServices().OpenGroupManagement(ClassId()))
            teamsEdited = true;
        return true;
    }
    if (id != CLCSwitchs::kEventChanged)
        return false;
    const int index = teamTabs->GetSelectedIndex();
    // Only a change to another valid team starts a rebuild; choosing the current team again counts
    // as handled but does nothing.
    if (index >= 0 && static_cast<size_t>(index) < teams.size() && static_cast<size_t>(index) != selectedTeam) {
        selectedTeam = static_cast<size_t>(index);
        // The tabs are still reporting their tap: the grid is made anew on the next frame.
        unschedule(schedule_selector(CGiveRedFlower::RebuildTeamLater));
        scheduleOnce(schedule_selector(CGiveRedFlower::RebuildTeamLater), 0);
    }
    return true;
}

void CGiveRedFlower::RebuildTeamLater(float) {
    ReadPupils(false);
    BuildGrid();
}
