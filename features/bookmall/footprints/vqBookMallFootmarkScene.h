#pragma once

#include "features/bookmall/common/vqBookMallBookListLayout.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <vector>

class CLCBase;
class CListView;
class vqBookMallFloatingCart;
class vqHttpResponse;

// The books the user looked at, newest first, under a header row per day, each put into the cart from its row.
class vqBookMallFootmarkScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/gwc.json";
    static constexpr int kPageSize = 6;
    static constexpr size_t kMaxBooks = 5000;
    static constexpr float kEmptyRowScale = 4.0f;

    CREATE_FUNC(vqBookMallFootmarkScene);
    ~vqBookMallFootmarkScene() override;
    // The order key of a day's header: the end of the footprint's day in UTC, in its low 32 bits.
    static int DayKey(int64_t time);
    // Newest first; within one key a header (second key 0) before the books, books by id.
    static int CompareRows(cocos2d::CCNode** a, cocos2d::CCNode** b);

    bool init() override;
    void onEnter() override;

    const std::vector<vqBookMallProductInfo>& products() const { return m_products; }
    int pagesLoaded() const { return m_nPages; }
    bool paging() const { return m_bPaging; }
    CListView* list() const { return m_pList; }
    CLCBase* cartButton() const;
    void requestPage();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void addBookRow(const vqBookMallProductInfo& book, int64_t seen);
    void addDayHeader(int64_t seen);
    void showEmptyRow();
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    void OnAddTouch(cocos2d::CCNode* node, int phase);

    bool m_bEntered = false;
    bool m_bPaging = true;
    int m_nPages = 0;
    std::vector<vqBookMallProductInfo> m_products;
    CListView* m_pList = nullptr;
    vqBookMallBookListLayout m_layout;
    vqBookMallFloatingCart* m_pCart = nullptr;
    float m_fPriceGap = 0;
};
