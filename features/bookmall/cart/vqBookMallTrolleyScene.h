#pragma once

#include "features/bookmall/records/vqBookMallCartItem.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CListView;
class vqBookMallTabHost;
class vqHttpResponse;
class vqJson;

// The user's book cart: the books on the mall server, selected for the total, stepped within stock and
// purchase limits, and checked against the stock and the default address before the settlement.
class vqBookMallTrolleyScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/gwc.json";
    static constexpr int kAppId = 1165;
    static constexpr int kPageSize = 50;

    CREATE_FUNC(vqBookMallTrolleyScene);
    // The cart pushed on its own, from a book's page.
    static cocos2d::CCScene* scene();
    // The cart as tab 2 of the tab set.
    static cocos2d::CCScene* sceneForTab(vqBookMallTabHost* host);
    ~vqBookMallTrolleyScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqBookMallCartItem>& items() const { return m_items; }
    CListView* list() const { return m_pList; }

    void OnCartListReply(int status, vqHttpResponse* response, void* userData);
    void OnQuantityReply(int status, vqHttpResponse* response, void* userData);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);
    bool isEditing() const { return m_bEditing; }
    void OnDefaultAddressReply(int status, vqHttpResponse* response, void* userData);

private:
    enum Mode { kLoad = 0, kStockCheck = 1 };
    bool bindLayout();
    void placeBars();
    void requestCartList(int mode);
    void showItems();
    void addCartCell(const vqBookMallCartItem& item);
    CLCBase* cellOf(int productId) const;
    vqBookMallCartItem* itemOf(int productId);
    void showSelection(bool countAlways = false);
    void checkStock(vqJson* reply);
    void openSettlement();
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnItemCheck(int id, void* p1, void* p2, void* userData);
    bool OnStepper(int id, void* p1, void* p2, void* userData);
    bool OnGoShopping(int id, void* p1, void* p2, void* userData);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    void OnBarTouch(cocos2d::CCNode* node, int phase);
    void OnCellTouch(cocos2d::CCNode* node, int phase);
    void OnNoAddressAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnShortStockAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnAddressAdded(int, int, int, int);
    // Edit mode: books checked for removal, removed together after a confirmation.
    bool bindEditMode();
    void enterEdit();
    void leaveEdit();
    void toggleForRemoval(int productId);
    void showRemovalSelection();
    void OnEditTouch(cocos2d::CCNode* node, int phase);
    void OnDeleteAnswer(int eventId, int buttonId, void* box, void* sender);

    vqBookMallTabHost* m_pHost = nullptr;
    bool m_bEntered = false;
    // A default-address or stock-check request is on its way: settling and stepping wait for it.
    bool m_bSettling = false;
    // The address editor opened by settling saved an address.
    bool m_bBackFromAddress = false;
    std::vector<vqBookMallCartItem> m_items;
    std::vector<int> m_freshStock;
    CListView* m_pList = nullptr;
    CLCBase* m_pCell = nullptr;
    CLCBase* m_pEmpty = nullptr;
    CLCBase* m_pBar = nullptr;
    CLCCheckButton* m_pSelectAll = nullptr;
    bool m_bEditing = false;
    // Out of the page while not editing (its hidden boxes would still take touches).
    CLCBase* m_pEditBar = nullptr;
    // The books selected for the total when edit mode began, and those checked for removal.
    std::vector<int> m_savedSelection;
    std::vector<int> m_forRemoval;
    // The books of the removal on its way.
    std::vector<int> m_pendingRemoval;
};
