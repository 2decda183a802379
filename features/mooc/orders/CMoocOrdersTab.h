#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"

#include <cstdint>
#include <functional>

class CListView;
class CMoocOrderInfo;
class vqHttpResponse;

// The orders tab of a course's detail: who bought the course, ten orders a page, with the number of orders
// and their sum above them. The page shown and its state survive switching tabs; changed() asks the detail
// to build its rows again after every reply.
class CMoocOrdersTab : public cocos2d::CCObject {
public:
    enum State { kNotLoaded = 0, kLoading = 1, kLoaded = 2, kFailed = 3 };
    static constexpr int kPageSize = 10;

    CMoocOrdersTab(int courseId, std::function<void()> changed);
    ~CMoocOrdersTab() override;

    // Loads the page pageIndex; nothing while a load runs.
    bool RequestOrders();
    void OnOrdersReply(int status, vqHttpResponse* response, void* userData);
    // Appends the tab's rows; a tab not loaded yet shows its state row and starts the load.
    void BuildOrders(CListView* list);
    bool OnPageEvent(int id, void* p1, void* p2, void* userData);
    bool OnOrderEvent(int id, void* p1, void* p2, void* userData);

    // Pages of ten for a reply's total; a negative total has none.
    static int PageCount(int64_t total);

    int ordersState = kNotLoaded;
    int ordersTotal = 0;
    float ordersSum = 0;
    cocos2d::CCRetainedList<CMoocOrderInfo> orders;
    int pageSize = kPageSize;
    int pageIndex = 0;

private:
    void AddPageBar(CListView* list);

    int m_courseId = 0;
    std::function<void()> m_changed;
};
