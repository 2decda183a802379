#pragma once

#include "features/mall/goods/vqMallCartItem.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class CLCBase;
class CLCButton;
class CLCCheckButton;
class CLCText;
class CListView;
class vqHttpResponse;

// The user's goods cart: its lines page by page, their selection and quantities, removal in edit mode
// and the total of the selection per currency. There is no checkout: settling asks for a selection only.
// Cells and requests know a line by its (ProductId, SkuId) key and look it up when they act, so lines that
// move (a page appended, a line removed) never leave a cell pointing at another line or at none.
class vqMallShoppingTrolleyScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Mall/gouwuche.json";
    static constexpr int kPageSize = 6;
    // Most lines one cart keeps, whatever the server sends.
    static constexpr size_t kMaxLines = 1000;
    using Key = std::pair<int, int>;

    CREATE_FUNC(vqMallShoppingTrolleyScene);
    ~vqMallShoppingTrolleyScene() override;
    bool init() override;
    void onEnter() override;

    bool requestCartPage();
    void onCartListReply(int status, vqHttpResponse* response, void* userData);
    bool onQuantityClicked(int id, void* p1, void* p2, void* userData);
    void onQuantityReply(int status, vqHttpResponse* response, void* userData);
    bool onEditClicked(int id, void* p1, void* p2, void* userData);
    bool onDoneClicked(int id, void* p1, void* p2, void* userData);
    bool onSelectAllClicked(int id, void* p1, void* p2, void* userData);
    bool onItemCheckClicked(int id, void* p1, void* p2, void* userData);
    void onSettleTapped();
    void onDeleteTapped();
    void onRemoveReply(int status, vqHttpResponse* response, void* userData);
    bool onListEvent(int event, void* p1, void* p2, void* userData);
    std::string formatCartTotal() const;

    const std::vector<vqMallCartItem>& GetLines() const { return lines; }
    CListView* GetList() const { return listView; }
    bool IsPaging() const { return m_bPaging; }
    bool IsEditing() const { return editMode != 0; }
    // A page, a step or a removal is on its way.
    bool IsLoading() const { return m_bLoading || !pendingSteps.empty() || !pendingRemovals.empty(); }
    std::string GetTotalText() const;
    // The item cell of the line, or null.
    CLCBase* CellOf(const Key& key) const;

private:
    bool bindLayout();
    void addItemCells(const vqMallCartItem& record, int index);
    void updateSelectAllBox();
    void showEmpty();
    void setPaging(bool on);
    void showCount(CLCText* label, const char* key, int count);
    void showQuantity(CLCBase* cell, const vqMallCartItem& line);
    void showTotal();
    vqMallCartItem* lineOf(const Key& key);
    std::vector<CLCBase*> itemCells() const;
    static CLCCheckButton* BoxOf(CLCBase* cell);
    static Key KeyOf(const CLCBase* cell);
    int checkedCount() const;
    void OnBarTouch(cocos2d::CCNode* node, int phase);
    void OnOpenProduct(cocos2d::CCNode* node, int phase);
    bool OnBack(int id, void* p1, void* p2, void* userData);

    int pageCounter = 0;
    std::vector<vqMallCartItem> lines;
    std::set<Key> savedSelection;
    // The lines of each remove request on its way, by the request's number.
    std::map<intptr_t, std::vector<Key>> pendingRemovals;
    // The line and step of each quantity request on its way, by the request's number.
    std::map<intptr_t, std::pair<Key, int>> pendingSteps;
    intptr_t m_nextRequest = 1;
    int editMode = 0;
    bool m_bEntered = false;
    bool m_bPaging = true;
    bool m_bLoading = false;
    CListView* listView = nullptr;
    CLCBase* itemTemplate = nullptr;
    CLCBase* spacerTemplate = nullptr;
    CLCButton* editButton = nullptr;
    CLCButton* doneButton = nullptr;
    CLCBase* normalBar = nullptr;
    CLCBase* editBar = nullptr;
    CLCText* totalLabel = nullptr;
    CLCText* settleLabel = nullptr;
    CLCText* deleteLabel = nullptr;
    CLCCheckButton* selectAllBox = nullptr;
    CLCBase* emptyPanel = nullptr;
    CLCBase* listPanel = nullptr;
};
