#pragma once

#include "app/public/vqAppDispatch.h"
#include "features/classtools/CGBKNameID.h"
#include "runtime/vqClassManagementServices.h"
#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCSprite;
}  // namespace cocos2d
class CLCClickList;
class CLCEdit;
class CLCListView;
class CLCMultiNodeButton;
class CLCSwitchs;
class CBottomListView;
class CTouchLayerColor;
class CRedFlowerGift;

// Where a teacher gives red flowers to pupils of the current class, or takes them away: the pupils as a
// grid of flower cells to pick, the count and the reason, and the give, select-all and back buttons. The
// class is the class tools' current one ("classtool_classid") unless the opener hands its own receivers.
class CGiveRedFlower : public CCommonScene {
public:
    static constexpr int kPresetSubId = 1171;
    static constexpr float kToastSeconds = 4;
    // How often the count field is read for a change of sign.
    static constexpr float kCountTimerSeconds = 1.0f;
    // The counts the count field's arrow offers.
    static constexpr int kOfferedCounts[] = {1, 2, 3, -1, -2, -3};
    enum BarNode { kNoTeam = 0, kBack = 1, kGive = 2, kSelectAll = 3, kTeam = 4 };
    static constexpr int kSheetPriority = -203;
    // How long team mode waits for the class's teams: the request's own time-out.
    static constexpr float kTeamWaitSeconds = 30;
    // The first button of the no-team box opens the team editor.
    static constexpr int kEditTeams = 1000;


    CREATE_FUNC(CGiveRedFlower);
    ~CGiveRedFlower() override;
    // A new scene holding a new screen for the current class; null while nobody is signed in.
    static cocos2d::CCScene* scene();
    // A new scene for these receivers of the class; null without receivers.
    static cocos2d::CCScene* SceneWithParam(int classId, const std::vector<int>& receiverIds, const char* reason);
    // The same scene, pushed; false (nothing pushed) without receivers.
    static bool OpenGiveRedFlowerWithParam(int classId, const std::vector<int>& receiverIds, const char* reason);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void TogglePupil(size_t index);
    // Selects every pupil, or clears them when all were selected by the button before.
    void SelectAll();
    // The checks in order (count, reason, pupils), then the gift; false when nothing was sent.
    bool Give();
    bool OnPupilTouched(int id, void* p1, void* p2, void* userData);
    bool OnActionBar(int id, void* p1, void* p2, void* userData);
    void OnMembersRead(int result, int userData);
    bool OnReasonPicked(int id, void* p1, void* p2, void* userData);
    // Team mode on or off; turning it on needs the class's teams, waited for while they load.
    void ToggleTeamMode();
    void OnTeamsLoaded(int id, void* p1, void* p2, void* userData);
    bool OnTeamTabsEvent(int id, void* p1, void* p2, void* userData);
    void OnNoTeamAnswer(int id, int buttonId, void* p1, void* p2);
    bool IsTeamMode() const { return teamMode; }
    bool IsWaitingForTeams() const { return waitingForTeams; }
    CLCSwitchs* GetTeamTabs() const { return teamTabs; }
    // The sheet of every reason of the count's sign, from the reason field's arrow, with the reason manager's
    // button.
    void OpenReasonSheet();
    CBottomListView* GetReasonSheet() const { return reasonSheet; }
    CLCClickList* GetSheetReasons() const { return sheetReasons; }
    bool OnReasonFieldEvent(int id, void* p1, void* p2, void* userData);
    bool OnSheetReasonPicked(int id, void* p1, void* p2, void* userData);
    bool OnSheetEvent(int id, void* p1, void* p2, void* userData);
    // Brings the first pupil of that initial into view and pulses the cell; false when no cell shows it.
    bool JumpToLetter(char letter);
    // The key hook: every key-up without Ctrl is taken, a letter jumps.
    bool OnKeyEvent(int message, void* p1, void* p2, void* userData);
    void OnLetterTouched(cocos2d::CCNode* cell, int phase);
    // The count field's arrow (event 1010) opens the list of counts.
    bool OnCountFieldEvent(int id, void* p1, void* p2, void* userData);
    bool OnCountPicked(int id, void* p1, void* p2, void* userData);
    // Sets the count and its field; the footer follows a change of sign.
    void SetCount(int value);
    // The count the quick reasons and the manager follow: its sign changes once the field's does.
    int GetCount() const { return count; }
    // The reason manager for the list of the count's sign; its save rebuilds the quick reasons.
    void OpenReasonManager();

    const std::vector<CGBKNameID>& GetPupils() const { return pupils; }
    CLCEdit* GetCountField() const { return countEdit; }
    CLCEdit* GetReasonField() const { return reasonEdit; }
    CLCClickList* GetQuickReasons() const { return reasonList; }
    CLCMultiNodeButton* GetActionBar() const { return actionBar; }
    CLCListView* GetListView() const { return listView; }
    // The letter index above the count field, or null when the pupils are too few.
    CTouchLayerColor* GetLetterIndex() const { return letterBar; }
    bool HasLetterIndex() const { return letterIndex; }
    // The cell of the pupil of that number in the grid, or null.
    cocos2d::CCNode* GetPupilCell(size_t index) const;
    // The grid's row of that number, or null.
    CLCMultiNodeButton* GetPupilRow(size_t row) const { return row < rows.size() ? rows[row] : nullptr; }
    int ClassId() const;

private:
    bool MayGive() const;
    // False while the members are not there (asked for when mayRead).
    bool ReadPupils(bool mayRead);
    void BuildGrid();
    void RebuildGrid(float dt);
    void SelectAllLater(float dt);
    void RebuildFooterLater(float dt);
    void OnCountTimer(float dt);
    static std::string CountText(int value);
    CTouchLayerColor* MakeLetterIndex();
    // The teams of the class; false while they load (waiting for them then).
    bool ReadTeams();
    void WaitForTeams();
    void StopWaitingForTeams();
    void OnTeamsTimedOut(float dt);
    void TellNoTeam();
    CLCSwitchs* MakeTeamTabs();
    // The members of the chosen team; empty outside team mode.
    std::vector<int> TeamMemberIds() const;
    void RebuildAll();
    void CloseReasonSheet();
    void CloseSheetLater(float dt);
    void OpenManagerLater(float dt);
    CLCClickList* MakeReasonList(const std::vector<std::string>& reasons);
    static cocos2d::CCSprite* MakeSideArrow(float scale);
    void RebuildTeamLater(float dt);
    void ToggleTeamLater(float dt);
    CLCClickList* MakeQuickReasons();
    void BuildFooter();
    static cocos2d::CCNode* MakePupilCell(const CGBKNameID& pupil, float width, float fontSize, float scale);
    CLCEdit* MakeField(const char* caption, int maxChars, const std::string& text);
    void OnGiven(bool given);

    int classId = 0;  // 0: the class tools' current class at each use
    int subId = 0;
    std::vector<int> receiverIds;
    std::string lastReason;
    std::vector<CGBKNameID> pupils;
    int count = 1;
    bool letterIndex = false;
    bool teamMode = false;
    bool waitingForTeams = false;
    bool teamsEdited = false;
    size_t selectedTeam = 0;
    std::vector<vqClassGroupEntry> teams;
    CLCSwitchs* teamTabs = nullptr;  // retained
    CBottomListView* reasonSheet = nullptr;  // retained while shown
    CLCClickList* sheetReasons = nullptr;    // in the sheet
    int columns = 1;
    CTouchLayerColor* letterBar = nullptr;  // retained
    bool selectAllNext = true;
    bool built = false;
    CLCListView* listView = nullptr;
    cocos2d::CCNode* page = nullptr;  // the white page under the list, a child
    std::vector<CLCMultiNodeButton*> rows;
    CLCEdit* countEdit = nullptr;   // retained
    CLCEdit* reasonEdit = nullptr;  // retained
    CLCClickList* reasonList = nullptr;  // retained
    int reasonsChanged = 0;  // set by the reason manager's save
    int managerCount = 0;    // the count the manager was opened for
    CLCMultiNodeButton* actionBar = nullptr;  // retained
    CRedFlowerGift* gift = nullptr;            // retained
};
