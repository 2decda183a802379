#pragma once

#include "features/moments/records/vqMomentsPost.h"
#include "features/moments/screens/vqMomentsPopup.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// The notices of likes and comments on the viewer's posts, newest first. New-only mode shows as many as the
// feed counted, then a row that switches to the history; the history shows them all, a page at a time. A
// row opens its post's detail; the whole list can be cleared on the server.
class vqMomentsMessage : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Moments/new_information_list.json";
    static constexpr const char* kClearLayout = "ui/Moments/empty.json";
    enum Mode { kNewOnly = 0, kHistory = 1 };
    // The first page of the new-only mode asks for at most this many entries.
    static constexpr int kMostFirstPage = 150;

    static vqMomentsMessage* create();
    // newCount 0 opens the history.
    static cocos2d::CCScene* scene(int newCount);
    ~vqMomentsMessage() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void SetMode(int mode, int newCount) {
        m_nMode = mode;
        m_nNewCount = newCount;
    }
    // False while a page is on its way or none could be sent.
    bool loadPage(int page, int pageSize, bool quiet);
    void showHistory();
    void openClear();
    void clear();
    void openPost(int postId);
    void onPageReply(int status, vqHttpResponse* response, void* userData);
    void onPostReply(int status, vqHttpResponse* response, void* userData);
    void onCleared(int status, vqHttpResponse* response, void* userData);

    CLCListView* GetList() const { return m_pList; }
    int GetMode() const { return m_nMode; }
    int GetShownCount() const { return m_nShown; }
    int GetItemCount() const;
    int GetPage() const { return m_nPage; }
    bool IsLoading() const { return m_bLoading; }
    CLCBase* GetHistoryRow() const { return m_pHistoryRow; }
    CLCBase* GetClearPopup() const { return m_clearPopup.Get(); }

private:
    vqMomentsMessage();
    bool bindWidgets();
    void display(bool pageAdded);
    void removeRows();
    bool addRow(vqJson* item);
    void showMore(bool on);
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);
    bool onRowEvent(int id, void* sender, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    int m_nMode = kNewOnly;
    int m_nNewCount = 0;
    int m_nPage = 0;
    int m_nFirstPageSize = 0;
    int m_nShown = 0;
    bool m_bNoMore = false;
    bool m_bLoading = false;
    bool m_bEntered = false;
    int m_nAsking = 0;  // the post a row tap asked for; 0 when none is on its way
    std::unique_ptr<vqJson> m_notices;
    std::vector<int> m_deleted;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;      // retained, detached
    CLCBase* m_pHistoryTemplate = nullptr;  // retained, detached
    CLCBase* m_pHistoryRow = nullptr;       // while shown
    vqMomentsPopup m_clearPopup;
};
