#pragma once

#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/settlement/vqBookMallSettlementPrice.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqHttpResponse;

// The ids of a shared "list" link's "bookid": cut at every "_", each piece's leading number (0 for none), no
// piece after a final "_", at most kMaxSharedBooks.
std::vector<int> vqBookMallSplitBookIds(const std::string& text);

// A list of books: the landing page of a shared list, each book with its price and a way to its detail and
// a bar into the mall; or the goods list of a settlement, each book with its copies.
class vqBookMallShareBuyScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/fxg.json";
    static constexpr int kAppId = 1165;
    static constexpr size_t kMaxSharedBooks = 50;

    CREATE_FUNC(vqBookMallShareBuyScene);
    // The landing of a shared list of book ids; null for none.
    static cocos2d::CCScene* sceneForLanding(const std::vector<int>& bookIds);
    // The books of a settlement with its pairs, which stay the settlement's below this page.
    static cocos2d::CCScene* sceneForGoodsList(const std::vector<vqBookMallProductInfo>& books,
                                               const std::vector<vqBookMallOrderPair>* items);
    ~vqBookMallShareBuyScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqBookMallProductInfo>& books() const { return m_books; }
    CListView* list() const { return m_pList; }
    // The copies of the book in the settlement; 0 when it is not there.
    int countOf(int productId) const;

    void onProductReply(int status, vqHttpResponse* response, void* userData);

private:
    void showList();
    void requestProducts();
    void addProductRow(const vqBookMallProductInfo& book);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnOpenBook(int id, void* p1, void* p2, void* userData);
    void OnTouch(cocos2d::CCNode* node, int phase);

    bool m_bGoodsList = false;
    bool m_bEntered = false;
    std::vector<vqBookMallProductInfo> m_books;
    const std::vector<vqBookMallOrderPair>* m_pItems = nullptr;
    CListView* m_pList = nullptr;
    CLCBase* m_pRow = nullptr;
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pGap = nullptr;
    CLCBase* m_pBar = nullptr;
};
