#pragma once

#include "features/mall/goods/vqMallGoodsScreen.h"
#include "features/mall/goods/vqMallProductInfo.h"

#include <set>
#include <vector>

class CLCCheckButton;
class vqHttpResponse;

// All products of one goods channel, or all phone-recharge products, page by page, as a two-column grid
// or a one-column list the user switches between. The caller sets channelId and rechargeMode before it
// pushes the screen.
class vqMallChannelScene : public vqMallGoodsScreen {
public:
    static constexpr int kPageSize = 6;
    // Most products one channel keeps, whatever the server sends.
    static constexpr size_t kMaxProducts = 5000;

    CREATE_FUNC(vqMallChannelScene);
    bool init() override;
    void onEnter() override;

    bool requestRechargeProducts(int pageIndex);
    bool requestChannelProducts(int startId);
    void onRechargeProductsReply(int status, vqHttpResponse* response, void* userData);
    void onChannelProductsReply(int status, vqHttpResponse* response, void* userData);
    bool onViewModeToggled(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int event, void* p1, void* p2, void* userData);

    bool IsPaging() const { return m_bPaging; }
    const std::vector<vqMallProductInfo>& GetProducts() const { return products; }
    const std::vector<vqMallRechargeProductInfo>& GetRechargeProducts() const { return rechargeProducts; }

    bool rechargeMode = false;
    int channelId = 0;
    // 1 two-column grid, 0 one-column list.
    int gridMode = 1;

private:
    void addHeaderOnce(const std::string& title);
    void addRechargeProductCell(const vqMallRechargeProductInfo& product, int n);
    void addProductCell(const vqMallProductInfo& product, int n);
    void addCell(const vqMallCellView& view, int mode, int productId, int n);
    void setPaging(bool on);
    void requestNext();
    void rebuildCells();

    std::vector<vqMallProductInfo> products;
    std::vector<vqMallRechargeProductInfo> rechargeProducts;
    // Ids of the goods products held: a product sent again is not shown twice.
    std::set<int> m_heldIds;
    int nextStartId = 0;
    int lastPageIndex = 0;
    CLCBase* m_pHeader = nullptr;
    CLCCheckButton* m_pGridToggle = nullptr;
    CLCCheckButton* m_pListToggle = nullptr;
    bool m_bEntered = false;
    bool m_bPaging = true;
    // A page is on its way: a second "ShowNext" meanwhile asks for nothing.
    bool m_bLoading = false;
};
