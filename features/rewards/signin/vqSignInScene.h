/*
 * Declares a screen whose list has two views: for a selected pupil it shows his tasks, his signs
 * or his class's sign log, and for a selected class the ranking. selectTab and selectPeriod choose
 * the content, drawing what is already held and sending a request otherwise. The list requests
 * pack a Ticket into the callback's user data, and the reply handlers compare it with m_nLoad and
 * the selection before they draw. Rows are clones of m_rowTemplates, and m_nRowsShown remembers
 * where the next page of the log or ranking continues. A claimed task reward is tracked apart,
 * through a numbered Receipt.
 */
#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/rewards/ranking/vqRankEntry.h"
#include "features/rewards/signin/vqSignRecords.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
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
class vqSignInPupilChooser;

// The daily sign-in of app 1057: a pupil, or a parent for each child, signs once a day; the counters, the
// sign-in tasks, the pupil's own signs, the class's sign log and, with a class selected, its ranking.
class vqSignInScene : public CEasyScene {
public:
    static constexpr int kAppId = 1057;
    static constexpr const char* kLayout = "ui/RedFlower/sign.json";
    // Serves both as the page size asked of the server for the class log and as the number of rows
    // added to the list at a time.
    static constexpr int kPageSize = 20;
    // Pupils' classes where the user's edu role has one of these bits.
    static constexpr int kPupilRoles = 7;
    static constexpr int kFirstSignHour = 6;
    static constexpr int kMaxPupilsAtOnce = 3;
    // Starts at 1: the ranking arrays are indexed with period - 1, and a ticket's detail of 0 can
    // mean that no period was involved.
    enum Period { kDay = 1, kWeek = 2, kMonth = 3 };
    // These values are not indexes into m_tabChecks, whose order is records, tasks, class log.
    enum Tab { kNoTab = -1, kClassView = 0, kTasks = 1, kRecords = 2, kClassLog = 3 };

    CREATE_FUNC(vqSignInScene);
    vqSignInScene();
    ~vqSignInScene() override;
    // The pupil screen for pupils, parents and users without a class; else the teacher's statistics.
    static cocos2d::CCScene* scene(bool studentView);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void selectEntry(int index);
    void selectTab(int tab);
    void selectPeriod(int period);
    void signIn();
    void signForPupil(int pupilId, int64_t time);
    void signForPupils(const std::vector<int>& pupils);
    void requestSignSummary();
    void showSignSummary();

    const std::vector<int>& pupils() const { return m_pupils; }
    const std::vector<int>& classes() const { return m_classes; }
    int selectedPupil() const { return m_nSelectedPupil; }
    int selectedClass() const { return m_nSelectedClass; }
    int tab() const { return m_nTab; }
    int period() const { return m_nPeriod; }
    const vqSignSummary& summary() const { return m_summary; }
    const std::vector<vqSignTask>& tasks() const { return m_tasks; }
    const std::vector<vqSignRecord>& records() const { return m_records; }
    const std::vector<vqSignRecord>& classLog() const { return m_classLog; }
    const std::vector<vqRankEntry>& ranking(int period) const;
    CListView* list() const { return m_pList; }
    vqPersonSelector* selector() const { return m_pSelector; }
    vqSignInPupilChooser* chooser() const { return m_pChooser; }
    int pendingSigns() const { return m_nPendingSigns; }
    // The class of the selected pupil, 0 when unknown.
    int getPupilClassId() const;

    void OnSummaryReply(int status, vqHttpResponse* response, void* userData);
    void OnSignReply(int status, vqHttpResponse* response, void* userData);
    void onTasksReply(int status, vqHttpResponse* response, void* userData);
    // Unlike the list replies, this one finds in its ticket a receipt number, not a pupil or
    // class.
    void onTaskRewardReply(int status, vqHttpResponse* response, void* userData);
    void onRecordsReply(int status, vqHttpResponse* response, void* userData);
    void onClassLogReply(int status, vqHttpResponse* response, void* userData);
    void OnRankingReply(int status, vqHttpResponse* response, void* userData);
    void OnRosterReply(int status, vqHttpResponse* response, void* userData);
    void OnGlobalEvent(int id, void* p1, void* p2, void* userData);

private:
    // What a reply was asked for: the screen's load, the pupil or class, the period or page.
    struct Ticket {
        // The value of m_nLoad when the request was made.
        int load = 0;
        // A pupil id for tasks and records, a class id for the log, ranking and roster, a receipt
        // number for a task reward.
        int owner = 0;
        // The period, 1 to 3, for ranking and roster requests; 0 for tasks, records and the class
        // log.
        int detail = 0;
    };
    // A reward request still waiting for its reply. The task id is a string and cannot travel in
    // the packed ticket, so it waits here under a number.
    struct Receipt {
        std::string taskId;
        int pupil = 0;
    };

    bool bindControls();
    void wireButtons();
    void fillEntries();
    void buildUserList();
    void clearLists();
    void clearTasks();
    void reloadPupil();
    void showPupilView();
    void showClassView();
    void sizeList(float height, float width);
    void setPeriodChecks();
    // The owner must stay in the low 32 bits, because onTaskRewardReply reads it from there
    // without isCurrent.
    static void* Pack(const Ticket& ticket);
    bool send(const std::string& url, SEL_HttpResponse callback, const Ticket& ticket);
    // Must fill the ticket even when it returns false: OnRosterReply still needs the class id of
    // an outdated request.
    bool isCurrent(void* userData, Ticket* ticket);
    void openCalendar();
    void showToast(const char* key);

    void requestTasks();
    void showTasks();
    CLCBase* makeTaskRow(const vqSignTask& task);
    bool onTaskButtonClicked(int id, void* p1, void* p2, void* userData);
    void receiveTaskReward(const std::string& taskId);
    int getRewardClassId() const;
    void requestRecords();
    void showRecords();
    void requestClassLog();
    void showClassLogPage(bool fromStart);
    void requestRanking();
    void loadRoster(int classId, int period);
    void mergeRoster(int classId, int period);
    void showRankingPage(bool fromStart);
    void showEmptyState(bool emptyShowsPlaceholder);
    // Points into m_rosters, so the result must not be kept across an insertion there.
    const vqClassMemberCache* roster(int classId) const;

    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnTabButton(int id, void* p1, void* p2, void* userData);
    bool OnPeriodButton(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    std::vector<int> m_pupils;
    std::vector<int> m_classes;
    int m_nSelectedPupil = 0;
    int m_nSelectedClass = 0;
    int m_nSelectedIndex = -1;
    int m_nPeriod = kDay;
    int m_nTab = kTasks;
    int m_nPageIndex = 1;
    int64_t m_nPageCount = 1;
    int m_nPendingSigns = 0;
    // Raised by every selection and reload; a reply asked under an earlier one is dropped.
    int m_nLoad = 0;
    bool m_bEntered = false;
    // One log page may be out at a time: replies are appended as they come and carry no page
    // number.
    bool m_bLogPageOut = false;
    vqSignSummary m_summary;
    std::vector<vqSignTask> m_tasks;
    std::vector<vqSignRecord> m_records;
    std::vector<vqSignRecord> m_classLog;
    // Position in m_classLog or in the shown ranking of the first entry not yet turned into a row.
    size_t m_nRowsShown = 0;
    std::array<std::vector<vqRankEntry>, 3> m_rankings;
    // True once a ranking went through mergeRoster, with or without a roster; the server's bare
    // list leaves it false.
    std::array<bool, 3> m_rankingLoaded{};
    std::vector<vqClassMemberCache> m_rosters;
    vqMembersWhenRead m_rosterRead;
    std::map<int, Receipt> m_receipts;
    int m_nNextReceipt = 1;

    vqPersonSelector* m_pSelector = nullptr;      // retained
    vqSignInPupilChooser* m_pChooser = nullptr;   // retained
    std::array<CLCBase*, 4> m_rowTemplates{};      // retained: ranking, record, task, class log
    CListView* m_pList = nullptr;
    CLCBase* m_pListControl = nullptr;
    CLCButton* m_pUser = nullptr;
    CLCBase* m_pUserDrop = nullptr;
    CLCBase* m_pCalendar = nullptr;
    CLCButton* m_pSign = nullptr;
    CLCButton* m_pFill = nullptr;
    CLCBase* m_pBadge = nullptr;
    CLCBase* m_pSignAll = nullptr;
    CLCBase* m_pPupilPanel = nullptr;
    CLCBase* m_pRecord = nullptr;
    CLCBase* m_pHead = nullptr;
    CLCBase* m_pNoFlower = nullptr;
    CLCBase* m_pPeriodBar = nullptr;
    CLCBase* m_pTabBar = nullptr;
    std::array<CLCCheckButton*, 3> m_periodChecks{};
    std::array<CLCCheckButton*, 3> m_tabChecks{};
    cocos2d::CCPoint m_periodBarPos;
    cocos2d::CCPoint m_listPos;
    cocos2d::CCSize m_listSize;
    // Made from the landscape design: the class view's list then starts at the window's corner.
    bool m_bLandscape = false;
};
