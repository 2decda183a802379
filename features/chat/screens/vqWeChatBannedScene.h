#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickerDelegate.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class CLCText;

// A manager mutes members of the current group for a chosen time: the chosen members as a strip of
// avatars with the add button behind them, six durations and a confirm that sends one ban command and
// writes the mute ends into the local member records. A member to start with comes as "banneduser".
class vqWeChatBannedScene : public CEasyScene, public vqPickerDelegate, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/WeChat/stick_banned.json";
    static constexpr int kDurations = 6;
    // Seconds of each choice (the command's field says minutes, the peers read seconds); -1 without end.
    static constexpr int kSeconds[kDurations] = {300, 600, 3600, 43200, 86400, -1};

    struct MuteCandidate {
        int userId = 0;
        std::string name;
        bool selected = false;
    };

    CREATE_FUNC(vqWeChatBannedScene);
    // A new scene holding the screen; null when it cannot be made.
    static cocos2d::CCScene* scene();
    ~vqWeChatBannedScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;

    float GetCellWidth(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    const std::vector<MuteCandidate>& candidates() const { return m_candidates; }
    int selectedDuration() const { return m_nDuration; }
    int chosenCount() const;
    CLCBase* addPanel() const { return m_pAddPanel; }
    CLCText* countLabel() const { return m_pCount; }
    CLCListView* strip() const { return m_pStrip; }

private:
    vqWeChatBannedScene() = default;
    void LoadCandidates();
    void RebuildSelection();
    void OnMembersRead();
    bool OnDurationTouched(int id, void* p1, void* p2, void* userData);
    void chooseDuration(int index);
    bool OnConfirm(int id, void* p1, void* p2, void* userData);
    bool OnAddTouched(int id, void* p1, void* p2, void* userData);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    void OnSelectedMemberTouched(cocos2d::CCNode* node, int phase);
    int indexOf(int userId) const;

    CLCListView* m_pStrip = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
    CLCBase* m_pAddPanel = nullptr;  // a child of the screen
    CLCText* m_pCount = nullptr;
    CLCCheckButton* m_pChoices[kDurations] = {};
    int m_nDuration = -1;
    int m_nPreselected = 0;
    std::vector<MuteCandidate> m_candidates;
    std::vector<vqListViewCellNodeData*> m_rows;  // retained
    vqMembersWhenRead m_membersRead;
};
