#pragma once

#include "engine/core/CCRetained.h"
#include "features/blogs/self/CBlogCoverFlowUserInfo.h"
#include "runtime/CVQHttpClient.h"
#include "ui/widgets/CListView.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

struct CBlogParam;
class CDraftMngBlog;
class vqHttpResponse;

// The "own" page of the blog app: a carousel of the people the user looks after (himself, his children,
// or the writer a query names), the five statistics of the one in front and the rows of his blog counts,
// each opening the matching filtered list. Every live page is listed in s_liveViews, through which a
// changed blog makes the counters unknown again.
class CBlogSelfView : public CListView {
public:
    static std::vector<CBlogSelfView*> s_liveViews;
    static constexpr const char* kSummaryPath = "/rest/blog/summary.ashx";
    static constexpr const char* kAreaSummaryPath = "/rest/blog/areasummary";
    // What a counter's request asked, freed by its reply.
    struct SummaryAsked {
        CBlogCoverFlowUserInfo* entry;
        int classId;
        std::string url;
    };

    static CBlogSelfView* create();
    ~CBlogSelfView() override;

    virtual bool InitView(cocos2d::CCSize viewSize, const CBlogParam* param);
    void onEnter() override;

    bool AddEntry(int userId, int schoolId, int county, int city, int province, const std::vector<int>& classIds);
    void ResetSummary(CBlogCoverFlowUserInfo* entry, bool request);
    bool RequestSummary(CBlogCoverFlowUserInfo* entry);
    static bool OpenBlogList(const CBlogParam& param);
    bool OpenUserList(bool follows);

    bool OnCoverFlowEvent(int id, void* p1, void* p2, void* userData);
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);
    void OnUserSummary(int status, vqHttpResponse* response, void* userData);
    void OnClassSummary(int status, vqHttpResponse* response, void* userData);
    void OnSchoolSummary(int status, vqHttpResponse* response, void* userData);
    void OnCountySummary(int status, vqHttpResponse* response, void* userData);
    void OnCitySummary(int status, vqHttpResponse* response, void* userData);
    void OnProvinceSummary(int status, vqHttpResponse* response, void* userData);
    // Every open page's counters become unknown, to be asked again at its next entry.
    static void ResetAllSummaries();

    const cocos2d::CCRetainedList<CBlogCoverFlowUserInfo>& GetEntries() const { return entries; }
    CBlogCoverFlowUserInfo* GetCurrentEntry() const { return current_entry; }
    // The entry the carousel starts on; null for its own start.
    CBlogCoverFlowUserInfo* GetStartEntry() const { return start_entry; }
    const vqBlogCounterLabels& GetCounterLabels() const { return labels; }
    cocos2d::CCNode* GetNewButton() const { return newButton.get(); }
    // The opacity a carousel item's name and avatar take at its closeness p (0..1) to the middle.
    static void SetCoverOpacity(cocos2d::CCNode* node, float p);

private:
    CBlogSelfView();
    void BuildEntries(const CBlogParam* param);
    bool BuildPage(const CBlogParam* param);
    void AddCoverFlow();
    void AddNewButton();
    void OnNewButton(cocos2d::CCNode* node, int phase);
    void OnTileTapped(int position);
    void OnRowTapped(CCNode* node);
    void SendSummary(const std::string& url, SEL_HttpResponse handler, CBlogCoverFlowUserInfo* entry,
                     int classId = 0);
    // The entry the reply belongs to when it is good and the entry is still the page's; else null.
    CBlogCoverFlowUserInfo* TakeReply(int status, vqHttpResponse* response, const SummaryAsked& asked,
                                      vqJson** data);
    void ShowIfCurrent(CBlogCoverFlowUserInfo* entry);
    bool IsOwnEntry(const CBlogCoverFlowUserInfo* entry) const;

    cocos2d::CCRetainedList<CBlogCoverFlowUserInfo> entries;
    CBlogCoverFlowUserInfo* current_entry = nullptr;
    CBlogCoverFlowUserInfo* start_entry = nullptr;
    bool initialised = false;
    bool loaded = false;
    vqBlogCounterLabels labels;
    // The counters' requests on their way, by entry and address.
    std::set<std::pair<CBlogCoverFlowUserInfo*, std::string>> pending;
    // The count rows and bands now in the list (the entries keep the rows).
    std::vector<cocos2d::CCNode*> rows;
    cocos2d::CCRetained<CDraftMngBlog> draft_mng;
    cocos2d::CCRetained<cocos2d::CCNode> newButton;
};
