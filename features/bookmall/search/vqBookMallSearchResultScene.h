#pragma once

#include "features/bookmall/common/vqBookMallBookListLayout.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CListView;
class vqHttpResponse;
class vqJsonNode;
class vqBookMallFloatingCart;

// The books found for a keyword (all books for none), page by page under their sort tabs, each put into the
// cart from its row, with a floating cart button that shows the cart's count.
class vqBookMallSearchResultScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/gwc.json";
    static constexpr int kPageSize = 6;
    // Most books one result list keeps, whatever the server sends.
    static constexpr size_t kMaxBooks = 5000;
    enum Sort { kByDefault = 1, kByNew = 2, kBySales = 3, kByPrice = 4 };

    CREATE_FUNC(vqBookMallSearchResultScene);
    ~vqBookMallSearchResultScene() override;
    // The results for the keyword, null when the screen cannot be made.
    static cocos2d::CCScene* scene(const std::string& keyword);
    // The path of one page of results.
    static std::string PagePath(const std::string& keyword, int sort, int priceOrder, int page);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::string& keyword() const { return m_keyword; }
    int sortMode() const { return m_nSort; }
    int priceOrder() const { return m_nPriceOrder; }
    int pagesLoaded() const { return m_nPages; }
    bool paging() const { return m_bPaging; }
    const std::vector<vqBookMallProductInfo>& products() const { return m_products; }
    CListView* list() const { return m_pList; }
    CLCBase* cartButton() const;
    // The tabs that take part in switching, in the bar's order.
    const std::vector<CLCBase*>& sortTabs() const { return m_tabs; }
    void requestPage();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void placeList();
    void setUpTabs();
    void showTab(CLCBase* tab, bool selected);
    void makeCartButton();
    void chooseTab(CLCBase* tab);
    void reload();
    void setPaging(bool on);
    void readPage(std::vector<vqJsonNode*>* data);
    void addBookRow(const vqBookMallProductInfo& book);
    void showEmptyRow();
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnNewSearch(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnTabTouch(cocos2d::CCNode* node, int phase);
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    void OnAddTouch(cocos2d::CCNode* node, int phase);

    std::string m_keyword;
    int m_nPages = 0;
    int m_nPriceOrder = 1;
    int m_nSort = kByDefault;
    // Every load (the first and each change of sort) has its number; replies of an earlier one are dropped.
    int m_nLoad = 0;
    bool m_bPaging = true;
    bool m_bEntered = false;
    std::vector<vqBookMallProductInfo> m_products;
    std::vector<CLCBase*> m_tabs;
    cocos2d::ccColor3B m_selectedColor{0, 0, 0};
    cocos2d::ccColor3B m_normalColor{0, 0, 0};
    CLCBase* m_pSortBar = nullptr;
    CListView* m_pList = nullptr;
    vqBookMallBookListLayout m_layout;
    vqBookMallFloatingCart* m_pCart = nullptr;
    CLCCheckButton* m_pPriceBox = nullptr;
    float m_fPriceGap = 0;
};
