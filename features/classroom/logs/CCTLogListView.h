#pragma once

#include "ui/widgets/CListView.h"

#include <set>
#include <string>
#include <vector>

class CCTLogBase;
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
};

// The classroom log records stored by the class-log service as a paged list: one row per record, the
// first page on the first showing, the next at the end of the list, page 1 again at the pull at the top.
class CCTLogListView : public CListView {
public:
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
    bool paging = true;

private:
    // True when the reply had elements: there may be more pages.
    bool ParseLogs(vqJson* reply);
    bool AddLogRow(CCTLogBase* record);
    void ClearRows();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    bool setUp = false;
    bool firstPageAsked = false;
    bool requesting = false;
    int pagesLoaded = 0;
    std::vector<CCTLogBase*> records;
    std::set<int> shownTalentIds;
    CCTLogListParam param;
};
