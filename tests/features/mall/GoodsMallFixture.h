/*
 * Builds JSON replies for a goods mall and its recharge page, and a test fixture that serves them
 * to a signed-in pupil's screens. The string builders nest, small pieces inside larger ones, so a
 * test composes a reply from ids and counts. The fixture points the app's mall setting at its own
 * fake server, pushes a screen, steps frames until requests have arrived and then reads list rows
 * back from the widget tree. Rows come back as plain values, so a test can compare a whole list at
 * once.
 */
#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/goods/vqMallChannelScene.h"
#include "features/mall/goods/vqMallHomeScene.h"
#include "features/mall/vqMallRegistration.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace goods_test {

inline constexpr const char* kTexts = R"({"RscStrings":{"common_yuan":" yuan","currency_vexcoin_name":" coins",
  "currency_goldcoin_name":" gold","mall_phrecharge_channel":"Recharge","mall_sales":"Sold",
  "mall_commodity_detail":"Detail","mall_my_orders":"Orders","mall_select_sku_quantity":"Chosen: %s%d",
  "mall_select_buy_info":"Pick one","qz_msg_kucun":"Stock %d","order_goto_input_address":"Settle",
  "btntxt_delete":"Delete"},
  "MsgStrings":{"msg_feature_not_in_version":"%s: not here","msg_mall_success_add_shoppingtrolley":"Added",
  "msg_mall_cant_get_settlement":"No settlement","msg_mall_select_sku":"Choose a kind",
  "msg_mall_cant_get_commodity":"Unreadable","msg_mall_select_commodity":"Select something",
  "msg_mall_select_del_commodity":"Select to delete"}})";

// A goods product of the given id with one SKU per (stock, money in cents).
inline std::string Product(int id, const std::vector<std::pair<int, int>>& skus = {{5, 1000}}) {
    // SKU ids are id * 10 + i: Product(7) with two SKUs gives 70 and 71. An eleventh SKU would get
    // 80, the first id of product 8.
    std::string list;
    for (size_t i = 0; i < skus.size(); ++i)
        list += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(id * 10 + static_cast<int>(i)) +
                R"(,"SkuName":"S)" + std::to_string(i) + R"(","Stock":)" + std::to_string(skus[i].first) +
                R"(,"MarketPrice":2000,"Sales":3,"PayCurrencys":[{"CurrencyType":1,"PayMoney":)" +
                std::to_string(skus[i].second) + R"(,"State":1}]})";
    return R"({"Id":)" + std::to_string(id) + R"(,"ProductName":"Product )" + std::to_string(id) +
           R"(","ProductSkus":[)" + list + "]}";
}

// Products(3, 2) is a bare array of products 3 and 4 with the default SKU each; a count of 0 gives
// "[]".
inline std::string Products(int first, int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + Product(first + i);
    return "[" + list + "]";
}

// Stock and price sit on the product itself here, with no SKU list as in Product.
inline std::string Recharge(int id, int stock = 10) {
    return R"({"Id":)" + std::to_string(id) + R"(,"ProductName":"Credit )" + std::to_string(id) +
           R"(","Stock":)" + std::to_string(stock) +
           R"(,"MarketPrice":1000,"OutwardSales":4,"PayCurrencys":[{"CurrencyType":1,"PayMoney":990}]})";
}

// The total is independent of the ids, so a page can announce more than it carries:
// RechargePage(30, {1, 2}) says 30 and holds two.
inline std::string RechargePage(int total, const std::vector<int>& ids) {
    std::string list;
    for (size_t i = 0; i < ids.size(); ++i)
        list += (i ? "," : "") + Recharge(ids[i]);
    return R"({"result":0,"data":{"Total":)" + std::to_string(total) + R"(,"data":[)" + list + "]}}";
}

// One list row as the test reads it: its layout's name and its cells' product ids (tags).
struct Row {
    std::string name;
    std::vector<int> ids;
    bool operator==(const Row&) const = default;
};
// gtest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
inline void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name << "{";
    for (int id : row.ids)
        *out << id << " ";
    *out << "}";
}

// A signed-in pupil, the platform at one fake and the goods-mall server at another.
class GoodsMallFixture : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The mall's address must be in the settings at launch. A failed launch leaves SetUp here,
        // before anything uses the app.
        ASSERT_NO_FATAL_FAILURE(launch(app, api, R"({"setting":{"MallServer":")" + mall.baseUrl() + "\"}}"));
        signIn(app, vqtest::SessionUser::pupil(2002));
        installTextTables(kTexts);
        runScene();
    }
    template <typename Screen>
    Screen* push(Screen* screen) {
        // Null is handed back for the test to assert on, with nothing pushed.
        if (!screen)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        harness.steps(2);
        return screen;
    }
    // Steps until the path has been asked count times and the replies are in.
    bool asked(const std::string& path, size_t count) {
        // The count is the total recorded for the path, so waiting for a second request means
        // passing 2.
        const bool sent = harness.stepUntil([&] { return mall.requestsTo(path).size() >= count; });
        // A request is recorded before the screen has handled its reply, hence the extra frames.
        harness.steps(4);
        return sent;
    }
    static std::vector<Row> rows(CListView* list) {
        std::vector<Row> out;
        // The first null node ends the list; a null list gives no rows.
        for (int i = 0; list && list->GetNodeAt(i); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetNodeAt(i));
            if (!row)
                continue;
            Row read{row->name, {}};
            collectIds(row, &read.ids);
            out.push_back(read);
        }
        return out;
    }
    static void collectIds(cocos2d::CCNode* node, std::vector<int>* ids) {
        auto* control = dynamic_cast<CLCBase*>(node);
        if (control && (control->name == "Panel_18" || control->name == "Panel_260") && control->getTag() > 0)
            ids->push_back(control->getTag());
        // Nothing below a Panel_260 is read, while the search goes on below a Panel_18.
        if (control && control->name == "Panel_260")
            return;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            collectIds(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), ids);
    }
    std::string shown(CLCBase* parent, const char* name) {
        auto* text = FindChildAs<CLCText>(parent, name);
        // "(none)" tells a missing label from an empty one.
        return text ? text->GetDisplayText() : "(none)";
    }

    // Members are destroyed in reverse order, so both fakes outlive the app.
    vqtest::FakeHttpServer api;
    vqtest::FakeHttpServer mall;
    vqtest::TestAppBase app;
    vqMallRegistration registration;
};

}  // namespace goods_test
