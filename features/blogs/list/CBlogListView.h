#pragma once

#include "engine/core/CCRetained.h"
#include "features/blogs/list/vqBlogNewButton.h"
#include "features/blogs/records/CBlogParam.h"
#include "ui/widgets/CListView.h"

#include <functional>
#include <vector>

class CBlogInfo;
class CDraftMng;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// One page of blogs matching one query, twenty at a time, newest pages appended as the user scrolls,
// feed adverts mixed in, and the comment counts and writer labels of each page asked for apart. Every
// live page is listed in s_liveViews, through which a change of a blog reaches all its copies.
class CBlogListView : public CListView {
public:
    static constexpr int kPageSize = 20;
    static constexpr const char* kListPath = "/rest/blog/gettalent.ashx";
    static constexpr const char* kLabelsPath = "/Users/Labels?appId=1093";
    static constexpr int kNewButtonPriority = vqBlogNewButton::kPriority;
    // A reply adds at most this many items; a longer "data" array is cut.
    static constexpr int kMaxItemsPerReply = 200;

    static std::vector<CBlogListView*> s_liveViews;
    // The random source of the advert positions; the program seeds the C library's once.
    static std::function<int()> s_random;

    static CBlogListView* create();
    ~CBlogListView() override;

    bool InitView(cocos2d::CCSize viewSize, int kind, bool newButton);
    void RequestPage(bool first);
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnCountsReply(int status, vqHttpResponse* response, void* userData);
    void OnLabelsReply(int status, vqHttpResponse* response, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool RemoveAllCells() override;
    void onEnter() override;

    // The service path the page's query goes to.
    virtual const char* GetListUrl() const { return kListPath; }
    CBlogInfo* FindItem(int talentId) const;
    const std::vector<CBlogInfo*>& GetItems() const { return items; }
    cocos2d::CCNode* GetNewButton() const { return newButton.get(); }
    CDraftMng* GetDraftMng() const { return draftMng.get(); }
    bool IsLoading() const { return loading; }
    bool HasMore() const { return has_more; }
    // The next entry reloads page 1.
    void MarkNotLoaded() { loaded = false; }
    // Whether an advert stands before the blog that has `count` blogs before it.
    static bool IsAdDue(int count, int start, int interval);

    CBlogParam query;
    // Told after every page reply that was taken (a host that embeds the list fits it to its rows).
    std::function<void()> onPageLoaded;
    int kind = 0;
    int cell_style = 1;
    bool busy_icon = true;
    bool paging = true;

protected:
    cocos2d::CCRetained<CDraftMng> draftMng;
    // A list of another kind of blog keeps its own registry: the blogs' changes never reach it.
    explicit CBlogListView(bool inBlogRegistry);
    // The hooks where a list of another kind of blog differs: its cells, its query and request fields
    // (the result is the sort the page is asked in), its comment app, and the blogs' adverts and writer
    // labels.
    virtual CBlogInfo* MakeCell() const;
    virtual const CBlogParam& ListQuery() const { return query; }
    virtual int AddQueryFields(vqHttpParams* form) const;
    virtual int CommentAppId() const;
    virtual bool ShowsWriterExtras() const { return true; }

private:
    CBlogListView() : CBlogListView(true) {}
    bool AddItems(vqJson* reply);
    void AddItem(vqJson* element, std::vector<int>* ids, std::vector<int>* writers);
    void MaybeInsertAd();
    void InsertAdCell(int position);
    void RequestCountsAndLabels(const std::vector<int>& ids, const std::vector<int>& writers);
    void TakeOutRemoved();
    void AddNewButton();
    bool IsOnNewButton(const cocos2d::CCPoint& world) const;
    void OnNewButton(cocos2d::CCNode* node, int phase);
    void ChangeBusyCount(int delta);

    std::vector<CBlogInfo*> items;  // retained
    bool in_blog_registry = true;
    int page_index = 0;
    int next_order = 0;
    int sort = 1;
    bool initialised = false;
    bool loaded = false;
    bool loading = false;
    bool has_more = false;
    // The page showed the waiting box for its request.
    bool waiting = false;
    // Tells a superseded page reply from the current one.
    int load_number = 0;
    int ad_start = 0;
    int ad_interval = 0;
    bool ads_on = false;
    cocos2d::CCRetained<cocos2d::CCNode> newButton;
};
