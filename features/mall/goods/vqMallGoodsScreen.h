#pragma once

#include "features/mall/goods/vqMallProductInfo.h"
#include "features/mall/goods/vqMallScreen.h"

#include <string>

class CLCBase;
class CListView;

// What a product's cell shows, for goods and phone-recharge products alike.
struct vqMallCellView {
    int stock = 0;
    std::string picUrl;
    std::string name;
    std::string price;
    // Empty with hasMarketPrice false: no market price and no strike-through.
    std::string marketPrice;
    bool hasMarketPrice = false;
    int sales = 0;

    static vqMallCellView Of(const vqMallProductInfo& product);
    static vqMallCellView Of(const vqMallRechargeProductInfo& product);
};

// The mall home and a channel share one layout: the top bar, the product list and its row templates, and
// the product cells, whose tap opens the product's detail unless it is sold out.
class vqMallGoodsScreen : public vqMallScreen {
public:
    static constexpr const char* kLayout = "ui/Mall/shangcheng.json";
    // Detail modes: goods or phone recharge.
    static constexpr int kGoodsMode = 0;
    static constexpr int kRechargeMode = 1;
    static constexpr int kHeaderOrder = -1;

    ~vqMallGoodsScreen() override;
    bool init() override;

    CListView* GetList() const { return m_pList; }

protected:
    // A clone of the header with the title between its two ornaments, appended at that order.
    CLCBase* addHeader(const std::string& title, int order, int subOrder);
    // A new grid row at that order, remembered as the current row; its left cell.
    CLCBase* addGridRow(int order, int subOrder);
    // A cell placed right of the current row's left one; null without a current row.
    CLCBase* addRightCell();
    CLCBase* addListRow(int order, int subOrder);
    void addSeparator(int order, int subOrder);
    // Fills a grid cell or a list row; a cell in stock opens the product in that mode when tapped.
    void fillGridCell(CLCBase* cell, const vqMallCellView& view, int mode, int productId);
    void fillListRow(CLCBase* row, const vqMallCellView& view, int mode, int productId);
    // Sorts the rows by their order keys and lays the list out from the top.
    void sortAndShowFromTop();
    CLCBase* gridCellTemplate() const;
    CLCBase* m_pCurrentRow = nullptr;
    CLCBase* m_pHeaderTemplate = nullptr;

private:
    bool bindLayout();
    void whenTapped(CLCBase* cell, int mode, int productId);
    void OnGoodsCellTouch(cocos2d::CCNode* node, int phase);
    void OnRechargeCellTouch(cocos2d::CCNode* node, int phase);

    CListView* m_pList = nullptr;
    CLCBase* m_pGridRowTemplate = nullptr;
    CLCBase* m_pListRowTemplate = nullptr;
    CLCBase* m_pSeparatorTemplate = nullptr;
};

// Opens a product's detail in that mode, or tells the user it is not there.
void OpenMallProduct(int mode, int productId);
