#pragma once

#include "features/mall/goods/vqMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqHttpResponse;

// The products matching a keyword, page by page, under three sort tabs (all, sales, price) whose second
// tap turns the order round; narrowed to a category and a brand through applyFilter. Every load (the first,
// a tab, a filter) has a number: a page of an earlier load is dropped and counts for nothing.
class vqMallSearchResultScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Mall/sousuolishi.json";
    static constexpr int kPageSize = 6;
    static constexpr size_t kMaxProducts = 5000;

    CREATE_FUNC(vqMallSearchResultScene);
    ~vqMallSearchResultScene() override;
    static cocos2d::CCScene* scene(const std::string& keyword);
    bool init() override;
    void onEnter() override;

    bool requestPage();
    void onPageReply(int status, vqHttpResponse* response, void* userData);
    // The filter's choice: both ids kept for every later page, and the results loaded again from page 1.
    void applyFilter(int categoryId, int brandId);
    void onSortTapped(CLCBase* tab);
    bool onListEvent(int event, void* p1, void* p2, void* userData);

    const std::vector<vqMallProductInfo>& GetProducts() const { return products; }
    CListView* GetList() const { return listView; }
    bool IsPaging() const { return m_bPaging; }
    int GetPagesLoaded() const { return pagesLoaded; }
    int GetCategoryId() const { return categoryId; }
    int GetBrandId() const { return brandId; }

    std::string keyword;

private:
    bool bindLayout();
    void reload();
    void addRow(const vqMallProductInfo& product, int n);
    void showArrow(CLCBase* tab, int state);
    void setPaging(bool on);
    void OnTouch(cocos2d::CCNode* node, int phase);
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    bool OnBack(int id, void* p1, void* p2, void* userData);

    int categoryId = 0;
    int brandId = 0;
    int supplierId = 0;
    int orderField = 0;
    int orderFlag = 1;
    int pagesLoaded = 0;
    std::vector<vqMallProductInfo> products;
    cocos2d::ccColor3B selectedColour{255, 77, 46};
    cocos2d::ccColor3B normalColour{51, 51, 51};
    CListView* listView = nullptr;
    CLCBase* separatorTemplate = nullptr;
    CLCBase* rowTemplate = nullptr;
    CLCBase* currentTab = nullptr;
    // The load the pages on their way belong to, and whether one is on its way.
    intptr_t m_load = 1;
    bool m_bLoading = false;
    bool m_bPaging = true;
    bool m_bEntered = false;
};
