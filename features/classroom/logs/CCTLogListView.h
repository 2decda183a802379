#pragma once

#include "engine/core/CCGeometry.h"
#include "ui/widgets/CListView.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class CCTLogBase;
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// What the log list asks the class-log service for; 0 or empty filters are left out.
struct CCTLogListParam {
    int talentId = 0;
    int userId = 0;
    int schoolId = 0;
    std::vector<int> classIds;
    int province = 0;
    int city = 0;
    int county = 0;
    int type = 0;
    // Kind bits wanted (CCTLogBase::Tag).
    int tag = 0;
    // Above 0: every record gets a comment bar under its row, through which its author deletes it.
    int comments = 0;
    // The embedding screen's outer list holding this one and the container laid out again after a size
    // change; both or neither. Not held: the embedding screen outlives the list.
    CLCListView* hostList = nullptr;
    CLCListView* hostContainer = nullptr;
    // The size the host list gets back before it measures itself again.
    cocos2d::CCSize viewSize;
};

// The classroom log records stored by the class-log service as a paged list: one row per record, the
// first page on the first showing, the next at the end of the list, page 1 again at the pull at the top.
// Rows carry their record's talent id as their tag.
class CCTLogListView : public CListView {
public:
    static constexpr int kCommentApp = 1171;
    static constexpr int kPageSize = 20;
    // A reply contributes at most this many elements.
    static constexpr size_t kMaxPageElements = 100;

    CREATE_FUNC(CCTLogListView);
    ~CCTLogListView() override;

    virtual bool Init(const cocos2d::CCSize& viewSize, const CCTLogListParam& param);
    virtual const char* GetUrl() const { return "/classtools/rest/blog/gettalent.ashx"; }
    virtual void RequestPage(bool refresh);
    virtual void OnPageReply(int status, vqHttpResponse* response, void* refresh);
    void onEnter() override;

    bool IsRequesting() const { return requesting; }
    int PagesLoaded() const { return pagesLoaded; }
    const std::vector<CCTLogBase*>& GetRecords() const { return records; }
    // The last page that arrived had elements.
    bool HasMorePages() const { return morePages; }
    bool OnCommentEvent(int id, void* p1, void* p2, void* talentId);
    void OnDeleteConfirm(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    bool paging = true;
    // Without a host list, a delete the service took still takes the record's rows off, and
    // onRowsChanged follows: for a list that is as high as its rows inside another screen's list.
    bool dropDeletedRows = false;
    // The scene's title spinner turns while a page is asked for.
    bool busyIcon = true;
    // Called after each page that arrived and was shown, and, without a host list, after a comment bar
    // changed its size or deleted rows were taken off.
    std::function<void()> onRowsChanged;

private:
    // True when the reply had elements: there may be more pages.
    bool ParseLogs(vqJson* reply);
    bool AddLogRow(CCTLogBase* record);
    CLCBase* CreateCommentBar(CCTLogBase* record);
    void ClearRows();
    void EndRequest();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool HasHost() const { return param.hostList && param.hostContainer; }
    // The host list measures itself again and the container follows.
    void RefitHost();
    void RemoveRecord(int talentId);
    std::vector<cocos2d::CCNode*> RowNodes() const;
    static void DetachIfCommentBar(cocos2d::CCNode* row);

    bool setUp = false;
    bool firstPageAsked = false;
    bool requesting = false;
    bool waiting = false;
    bool counted = false;
    int pagesLoaded = 0;
    bool morePages = true;
    int deletingId = 0;
    std::vector<CCTLogBase*> records;
    std::set<int> shownTalentIds;
    CCTLogListParam param;
};
