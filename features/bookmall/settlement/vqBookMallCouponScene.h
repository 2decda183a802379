#pragma once

#include "features/bookmall/records/vqBookMallCouponInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;

// A coupon's value on its card: "@bookmall_discount_float_ex"/"_int_ex" of a discount in tenths, the whole
// amount of a cash coupon; empty for another type.
std::string vqBookMallCouponCardValue(const vqBookMallCouponInfo& coupon);

// The settlement's coupon choice over it: the usable coupons, one of which the user picks, and on a second
// tab the unusable ones with their reasons. The pick is written into the settlement's chosen id.
class vqBookMallCouponScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall2/yhtan.json";
    static constexpr int kUsable = 0;
    static constexpr int kUnusable = 1;

    // The lists and the chosen id stay the settlement's, which lies below while this scene is up.
    static cocos2d::CCScene* scene(const std::vector<vqBookMallCouponInfo>& usable,
                                   const std::vector<vqBookMallCouponInfo>& unusable, int* chosenId);
    ~vqBookMallCouponScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int shownTab() const { return m_nShownTab; }
    CListView* list() const { return m_pList; }
    void showUsable();
    void showUnusable();

private:
    vqBookMallCouponScene(const std::vector<vqBookMallCouponInfo>& usable,
                          const std::vector<vqBookMallCouponInfo>& unusable, int* chosenId);
    void markTab(int tab);
    CLCBase* addCell(const vqBookMallCouponInfo& coupon);
    bool OnClose(int id, void* p1, void* p2, void* userData);
    bool OnTab(int id, void* p1, void* p2, void* userData);
    bool onCouponPicked(int id, void* p1, void* p2, void* userData);

    const std::vector<vqBookMallCouponInfo>& m_usable;
    const std::vector<vqBookMallCouponInfo>& m_unusable;
    int* m_pChosenId;
    int m_nShownTab = -1;
    bool m_bEntered = false;
    CListView* m_pList = nullptr;
    CLCBase* m_pDiscountCell = nullptr;
    CLCBase* m_pCashCell = nullptr;
};
