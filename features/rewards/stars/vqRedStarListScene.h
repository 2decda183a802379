#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/rewards/ranking/vqRankEntry.h"
#include "features/rewards/stars/vqStarRewardRecord.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCButton;
class CLCCheckButton;
class CListView;
class vqHttpResponse;
class vqPersonSelector;

// The red stars pupils earn by signing in: a person's star rewards with their total ("Detailed") and a
// class's star ranking ("Ranking"), under the same person selector as the red flowers.
class vqRedStarListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/RedFlower/stars.json";
    static constexpr int kPageSize = 20;
    static constexpr int kRankRowsPerBatch = 12;
    static constexpr size_t kMaxRecords = 1000;
    // Classes where the user's edu role has one of these bits are offered.
    static constexpr int kTeacherRoles = 0x30;
    static constexpr int kStarsPerReward = 1;
    enum Mode { kNoMode = 0, kDetailed = 1, kRanking = 2 };

    CREATE_FUNC(vqRedStarListScene);
    vqRedStarListScene();
    static cocos2d::CCScene* scene();
    ~vqRedStarListScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void selectEntry(int index);
    void switchMode(int mode);
    const std::vector<int>& persons() const { return m_persons; }
    const std::vector<int>& classes() const { return m_classes; }
    int selectedPerson() const { return m_nSelectedPerson; }
    int selectedClass() const { return m_nSelectedClass; }
    int mode() const { return m_nMode; }
    const std::vector<vqStarRewardRecord>& records() const { return m_records; }
    // The selected person's total, 0 until his reply arrives.
    int64_t totalStars() const { return m_nTotalOf == m_nSelectedPerson ? m_nTotalStars : 0; }
    const std::vector<vqRankEntry>& rankEntries() const { return m_rankEntries; }
    CListView* list() const { return m_pList; }
    vqPersonSelector* selector() const { return m_pSelector; }
    // How many star pictures a reward row draws for count stars.
    int StarsShown(int count) const;

    bool requestRewards();
    void OnRewardsReply(int status, vqHttpResponse* response, void* userData);
    void OnRankReply(int status, vqHttpResponse* response, void* userData);

private:
    static void* Tag(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
    static int FromTag(void* value) { return static_cast<int>(reinterpret_cast<intptr_t>(value)); }

    bool bindControls();
    void fillEntries();
    void buildSelector();
    void showNumber();
    void showWaiting();
    void endWaiting();
    void showRecordRows();
    CLCBase* makeRecordRow(const vqStarRewardRecord& record) const;
    CLCBase* makeRankRow(const vqRankEntry& entry, int index) const;
    void requestRanking();
    void mergeAndShow(int classId);
    const vqClassMemberCache* cachedMembers(int classId) const;
    void showRankRows();
    void showEmptyState();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnModeButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    std::vector<int> m_persons;
    std::vector<int> m_classes;
    int m_nSelectedIndex = -1;
    int m_nSelectedPerson = 0;
    int m_nSelectedClass = 0;
    int m_nMode = kNoMode;
    int m_nPageIndex = 1;
    int m_nPageCount = 0;
    // Raised by every selection; a reply asked under another one is dropped.
    int m_nSelection = 0;
    bool m_bPageOut = false;
    int m_nWaiting = 0;
    bool m_bEntered = false;
    std::vector<vqStarRewardRecord> m_records;
    size_t m_nRecordRowsShown = 0;
    int64_t m_nTotalStars = 0;
    int m_nTotalOf = 0;
    std::vector<vqRankEntry> m_rankEntries;
    bool m_bRankMerged = false;
    size_t m_nRankRowsShown = 0;
    // Each class's pupils, read once for the screen's life.
    std::vector<vqClassMemberCache> m_memberCache;
    vqMembersWhenRead m_rankRead;
    int m_nMaxStars = 3;

    vqPersonSelector* m_pSelector = nullptr;  // retained
    CLCBase* m_pRecordTemplate = nullptr;     // retained
    CLCBase* m_pRankTemplate = nullptr;       // retained
    CListView* m_pList = nullptr;
    CLCBase* m_pListControl = nullptr;
    CLCButton* m_pUser = nullptr;
    CLCBase* m_pUserDrop = nullptr;
    CLCBase* m_pScreening = nullptr;
    CLCCheckButton* m_pDetailed = nullptr;
    CLCCheckButton* m_pRanking = nullptr;
    CLCBase* m_pNoFlower = nullptr;
    CLCBase* m_pNumber = nullptr;
    CLCBase* m_pRecord = nullptr;
    cocos2d::CCSize m_listSize;
    float m_fScreeningHeight = 0;
};
