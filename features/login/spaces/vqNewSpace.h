#pragma once

#include "app/public/vqSpaceCodeDialog.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CGroupInfo;
class CLCBase;
class CLCEdit;
class CLCListView;
class vqHttpResponse;
class vqSpaceCodeDialog;

// Creating a profession space: its name, its members (chosen one by one or as whole groups, whose members
// join without the user), confirmed by an SMS code; the success page replaces the screen.
class vqNewSpace : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ProfessionSpace/chuangjian.json";
    static constexpr int kAppId = 1118;
    static constexpr size_t kLongestName = 48;
    static constexpr float kPollSeconds = 0.1f;
    // How long a group's members are waited for: the HTTP client's time-out.
    static constexpr float kMembersWaitSeconds = 30;

    CREATE_FUNC(vqNewSpace);
    ~vqNewSpace() override;
    bool init() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The toast key that refuses a space, or null for one worth sending: a name of 1 to 48 bytes and at
    // least one member.
    static const char* RefusalOf(const std::string& name, size_t memberCount);
    // "quer": checks, then asks for the SMS code or, with one, sends the space.
    void Create();
    // "jiaren": the range selector with the members chosen so far.
    void AddMembers();
    // The selector's answer: its users become the members, then its groups are expanded into theirs.
    void OnGroupsChosen(const std::vector<int>& groups, const std::vector<int>& users);
    void RemoveMember(int userId);

    const std::vector<int>& GetMembers() const { return m_members; }
    int GetCellsPerRow() const { return m_nCellsPerRow; }
    // The SMS dialog while it is shown, else null.
    vqSpaceCodeDialog* GetCodeDialog() const;
    // The grid's rows, one copy of "kuan" each.
    CLCListView* GetGrid() const { return m_pGrid; }

private:
    vqNewSpace() = default;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void ShowCodeDialog();
    void OnCodeEntered(const std::string& code);
    void Send(const std::string& name);
    void OnBuildReply(int status, vqHttpResponse* response, void* userData);
    void OnZoneListRead(int result, int userData);
    void ExpandNextGroup();
    void AddMembersOf(CGroupInfo* zone);
    void PollMembers(float dt);
    void OnMembersRead(int result, int userData);
    void StopWaiting(bool skipped);
    void BuildGrid();
    void OnMemberTouched(cocos2d::CCNode* node, int phase);

    CLCEdit* m_pName = nullptr;         // "shuru"
    CLCListView* m_pGrid = nullptr;     // "list"
    CLCBase* m_pRowTemplate = nullptr;  // "kuan", retained
    float m_fCellWidth = 0;
    int m_nCellsPerRow = 1;
    std::vector<int> m_members;
    std::vector<int> m_groups;
    // The member pictures of the grid and whom each shows.
    std::vector<std::pair<cocos2d::CCNode*, int>> m_memberCells;
    int m_nWaitingZone = 0;
    float m_fWaited = 0;
    bool m_bMembersFailed = false;
    vqCodeDialogHolder m_dialog;
    std::string m_strCode;
    std::string m_strName;
    int m_nZoneId = 0;
};
