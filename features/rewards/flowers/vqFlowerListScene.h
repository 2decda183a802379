#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/rewards/gift/vqGiftRecord.h"
#include "features/rewards/pickers/vqSelectUserItem.h"
#include "features/rewards/present/vqPresentFlowerScene.h"
#include "features/rewards/ranking/vqRankEntry.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCButton;
class CLCCheckButton;
class CListView;
class vqFlowerRows;
class vqHttpResponse;
class vqJson;
class vqPersonSelector;

// The red flowers (app 1060): a selector of persons (the pupil, or the user's children) and classes under
// the title, a person's flower records in "Detailed" and a class's ranking by week, month, term or overall
// in "Ranking". A class's teacher clears its flowers, opens the class tool that gives them, or picks pupils
// of the class in the user picker and gives them flowers on the giving screen.
class vqFlowerListScene : public CEasyScene, public vqSelectUserOpener, public vqPresentFlowerOpener {
public:
    static constexpr const char* kLayout = "ui/RedFlower/flower.json";
    static constexpr int kAppId = 1060;
    static constexpr int kPageSize = 4;
    static constexpr int kRankRowsPerBatch = 12;
    // More than this many records of a person are not kept.
    static constexpr size_t kMaxRecords = 1000;
    enum Mode { kNoMode = 0, kDetailed = 1, kRanking = 2 };

    CREATE_FUNC(vqFlowerListScene);
    vqFlowerListScene();
    static cocos2d::CCScene* scene();
    ~vqFlowerListScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void SetSelectorTitle(const char* text);
    void selectEntry(int index);
    void switchMode(int mode);
    void choosePeriod(int period);
    // What the screen offers the user at the moment.
    const std::vector<int>& persons() const { return m_persons; }
    const std::vector<int>& classes() const { return m_classes; }
    int selectedIndex() const { return m_nSelectedIndex; }
    int selectedPerson() const { return m_nSelectedPerson; }
    int selectedClass() const { return m_nSelectedClass; }
    int mode() const { return m_nMode; }
    int period() const { return m_nPeriod; }
    int giftCount() const { return m_nGiftCount; }
    const std::vector<vqGiftRecord>& records() const { return m_records; }
    const std::vector<vqRankEntry>& rankEntries() const { return m_rankEntries; }
    CListView* list() const { return m_pList; }
    vqPersonSelector* selector() const { return m_pSelector; }
    bool sendAllowed() const { return m_bSendAllowed; }
    bool changed() const { return m_bChanged; }

    void OnCountReply(int status, vqHttpResponse* response, void* userData);
    void OnRecordsReply(int status, vqHttpResponse* response, void* userData);
    void OnRankReply(int status, vqHttpResponse* response, void* userData);
    void OnMembersReply(int status, vqHttpResponse* response, void* userData);
    void OnClearReply(int status, vqHttpResponse* response, void* userData);
    void OnClearAnswer(int eventId, int buttonId, void* box, void* sender);

    // The picker over the selected class's pupils, and the giving screen it leads to.
    int GetPickerSourceKind() override { return kPlainPick; }
    std::unique_ptr<vqSelectUserParam> CreatePickerParam(int kind) override;
    std::unique_ptr<vqPresentFlowerParam> CreatePresentParam() override;
    void openPicker();
    void OnPickerConfirmed(vqSelectUserScene* picker);
    const std::vector<int>& pickerSelected() const { return m_pickerSelected; }

private:
    // A request's or a row's number as its user data, and back.
    static void* Tag(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
    static int FromTag(void* value) { return static_cast<int>(reinterpret_cast<intptr_t>(value)); }

    bool bindControls();
    void fillEntries(int curClassId);
    void chooseFirstEntry();
    void buildSelector();
    void layoutList();
    void showNumber();
    void clearHeld();
    void raiseSelection();
    void showWaiting();
    void endWaiting();
    void requestCount();
    void requestRecords();
    void showRecordRows();
    void showRanking();
    void requestRanking();
    void ensureMembers(int classId);
    void cacheMembers(int classId, const std::vector<int>& pupils);
    void mergeAndShow(int classId);
    void showRankRows();
    void showEmptyState();
    void openRecordsOf(int pupil);
    void fillCandidates();
    void returnWithChanges();
    int rankClassId() const;
    int badgePerson() const;
    const vqClassMemberCache* cachedMembers(int classId) const;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnModeButton(int id, void* p1, void* p2, void* userData);
    bool OnPeriodButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    int m_nCurClassId = 0;
    std::vector<int> m_persons;
    std::vector<int> m_classes;
    int m_nSelectedIndex = -1;
    int m_nSelectedPerson = 0;
    int m_nSelectedClass = 0;
    int m_nGiftCount = 0;
    int m_nMode = kNoMode;
    int m_nPeriod = 1;
    int m_nPageIndex = 1;
    int m_nPageCount = 0;
    bool m_bMorePages = false;
    // Raised by every selection, period change and reload; a reply asked under another one is dropped.
    int m_nSelection = 0;
    // One page request at a time: the list asks for the next page again while one is on its way.
    bool m_bPageOut = false;
    // Requests of this screen that showed the waiting box and are still on their way.
    int m_nWaiting = 0;
    std::vector<vqGiftRecord> m_records;
    size_t m_nRecordRowsShown = 0;
    std::vector<vqRankEntry> m_rankEntries;
    bool m_bRankMerged = false;
    size_t m_nRankRowsShown = 0;
    std::vector<vqClassMemberCache> m_memberCache;
    vqMembersWhenRead m_rankRead;
    std::vector<std::unique_ptr<vqMembersWhenRead>> m_headTeacherReads;
    bool m_bChanged = false;
    // The choice the picker and the giving screen share, over the candidates of one class.
    std::vector<int> m_pickerSelected;
    std::vector<vqSelectUserItem> m_pickerCandidates;
    int m_nCandidatesClass = 0;
    bool m_bSendAllowed = false;
    bool m_bFirstChoiceMade = false;
    bool m_bEntered = false;

    std::unique_ptr<vqFlowerRows> m_rows;
    vqPersonSelector* m_pSelector = nullptr;  // retained
    CListView* m_pList = nullptr;
    CLCBase* m_pListControl = nullptr;
    CLCButton* m_pUser = nullptr;
    CLCBase* m_pUserDrop = nullptr;
    CLCBase* m_pClear = nullptr;
    CLCBase* m_pGive = nullptr;
    CLCBase* m_pScreening = nullptr;
    CLCCheckButton* m_pDetailed = nullptr;
    CLCCheckButton* m_pRanking = nullptr;
    CLCBase* m_pPeriodBar = nullptr;
    CLCCheckButton* m_periodButtons[4] = {};
    CLCBase* m_pNoFlower = nullptr;
    CLCBase* m_pNumber = nullptr;
    CLCBase* m_pSend = nullptr;
    float m_fBarsTop = 0;
    float m_fListBottom = 0;
};
