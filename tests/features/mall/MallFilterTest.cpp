#include "GoodsMallFixture.h"

#include "features/mall/goods/vqMallScreenScene.h"
#include "features/mall/goods/vqMallSearchResultScene.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <string>

namespace goods_test {
namespace {

std::string Named(int first, int count, const char* nameKey) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(first + i) + R"(,")" + nameKey +
                R"(":"N)" + std::to_string(first + i) + R"("})";
    return R"({"result":0,"data":[)" + list + "]}";
}

class MallFilter : public GoodsMallFixture {
protected:
    void SetUp() override {
        GoodsMallFixture::SetUp();
        mall.on("POST", "/mall/Product/SearchProduct", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        // Category 1 has 3 brands, 2 has 7, 3 none, and 4 answers without "data".
        mall.on("GET", "/mall/Category/GetCategoryByPId", vqtest::jsonReply(Named(1, 4, "CategoryName")));
        mall.on("GET", "/mall/Category/GetCategoryBrand", [](const vqtest::RecordedRequest& request) {
            const std::string category = request.queryValue("categoryId");
            if (category == "1")
                return vqtest::jsonReply(Named(10, 3, "BrandName"));
            if (category == "2")
                return vqtest::jsonReply(Named(20, 7, "BrandName"));
            return vqtest::jsonReply(category == "3" ? R"({"result":0,"data":[]})" : R"({"result":0})");
        });
        cocos2d::CCScene* scene = vqMallSearchResultScene::scene("pen");
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        results = static_cast<vqMallSearchResultScene*>(scene->getUserData());
        asked("/mall/Product/SearchProduct", 1);
    }
    vqMallScreenScene* openFilter() {
        tap("Panel_24");
        harness.steps(2);
        auto* filter = dynamic_cast<vqMallScreenScene*>(CEasyScene::GetCurrentScene());
        if (filter)
            harness.stepUntil([&] {
                return filter->GetBrandButtons().size() == 10 && filter->GetCategories().size() == 3;
            });
        harness.steps(3);
        return filter;
    }
    // Each shown row of the list: its layout's name, and for brand rows the number of brands.
    std::vector<std::string> shownRows(vqMallScreenScene* filter) {
        std::vector<std::string> out;
        for (int i = 0; filter->GetList()->GetNodeAt(i); ++i) {
            auto* row = dynamic_cast<CLCBase*>(filter->GetList()->GetNodeAt(i));
            if (!row || !row->isVisible())
                continue;
            std::string text = row->name == "Panel_95" ? "header " + shown(row, "Label_96") +
                                                             (row->FindByName("Button_97") ? " +" : "")
                               : row->name == "Panel_65" ? "line"
                                                         : "brands";
            if (row->name == "Panel_95_0") {
                int count = 0;
                for (CLCCheckButton* button : filter->GetBrandButtons())
                    count += button->getParent() == row;
                text += " " + std::to_string(count);
            }
            out.push_back(text);
        }
        return out;
    }
    CLCCheckButton* brand(vqMallScreenScene* filter, int id) {
        for (CLCCheckButton* button : filter->GetBrandButtons())
            if (button->layoutOrder == id)
                return button;
        return nullptr;
    }
    vqMallSearchResultScene* results = nullptr;
};

TEST_F(MallFilter, CategoriesShowTheirFirstBrandRowUntilExpanded) {
    vqMallScreenScene* filter = openFilter();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->GetBrandsPerRow(), 3);
    // The brands of each category come in their own replies, in any order.
    const std::vector<std::string> firstRows = {"header N1", "line",      "brands 3", "header N2 +",
                                                "line",      "brands 3", "header N3", "line"};
    EXPECT_TRUE(harness.stepUntil([&] { return shownRows(filter) == firstRows; }))
        << "no expand button for 3 brands; the category without data is gone";
    CLCBase* header = nullptr;
    for (int i = 0; filter->GetList()->GetNodeAt(i); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(filter->GetList()->GetNodeAt(i)); row && shown(row, "Label_96") == "N2")
            header = row;
    ASSERT_TRUE(header);
    click(FindChildAs<CLCButton>(header, "Button_97"));
    EXPECT_EQ(shownRows(filter), (std::vector<std::string>{"header N1", "line", "brands 3", "header N2 +", "line",
                                                           "brands 3", "brands 3", "brands 1", "header N3", "line"}));
    click(FindChildAs<CLCButton>(header, "Button_97"));
    EXPECT_EQ(shownRows(filter).size(), 8u);
}

// One brand at most: a second unchecks the first, the checked one again unchecks it; reset then confirm
// leaves the results' filter as it was.
TEST_F(MallFilter, OneBrandAtMostAndResetKeepsTheResultsFilter) {
    vqMallScreenScene* filter = openFilter();
    ASSERT_TRUE(filter);
    click(brand(filter, 10));
    click(brand(filter, 21));
    EXPECT_FALSE(brand(filter, 10)->checked);
    EXPECT_TRUE(brand(filter, 21)->checked);
    click(brand(filter, 21));
    EXPECT_FALSE(brand(filter, 21)->checked);
    click(brand(filter, 11));
    filter->reset();
    filter->confirm();
    harness.steps(3);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), results);
    EXPECT_EQ(results->GetCategoryId(), 0);
    EXPECT_EQ(mall.requestsTo("/mall/Product/SearchProduct").size(), 1u) << "nothing reloaded";
}

// A confirmed brand narrows the results from page 1 and shows checked when the filter opens again.
TEST_F(MallFilter, AConfirmedBrandFiltersTheResultsAndStaysChecked) {
    vqMallScreenScene* filter = openFilter();
    ASSERT_TRUE(filter);
    click(brand(filter, 22));
    tap("Panel_126_0");
    harness.steps(3);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), results);
    EXPECT_EQ(results->GetCategoryId(), 2);
    EXPECT_EQ(results->GetBrandId(), 22);
    ASSERT_TRUE(asked("/mall/Product/SearchProduct", 2));
    vqJson body;
    ASSERT_TRUE(body.parse(mall.requestsTo("/mall/Product/SearchProduct").back().body.c_str()));
    EXPECT_EQ(body.getInt("CategoryId", 0), 2);
    EXPECT_EQ(body.getInt("BrandId", 0), 22);
    EXPECT_EQ(body.getInt("PageIndex", 0), 1);
    vqMallScreenScene* again = openFilter();
    ASSERT_TRUE(again);
    ASSERT_TRUE(brand(again, 22));
    EXPECT_TRUE(brand(again, 22)->checked);
    EXPECT_FALSE(brand(again, 21)->checked);
}

// A categories reply of 10,000 asks the brands of the first 100 only.
TEST_F(MallFilter, AHugeCategoriesReplyAsksTheBrandsOfAHundred) {
    mall.on("GET", "/mall/Category/GetCategoryByPId", vqtest::jsonReply(Named(1000, 10000, "CategoryName")));
    mall.on("GET", "/mall/Category/GetCategoryBrand", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    tap("Panel_24");
    harness.steps(2);
    auto* filter = dynamic_cast<vqMallScreenScene*>(CEasyScene::GetCurrentScene());
    ASSERT_TRUE(filter);
    ASSERT_TRUE(asked("/mall/Category/GetCategoryBrand", vqMallScreenScene::kMaxCategories));
    harness.steps(20);
    EXPECT_EQ(mall.requestsTo("/mall/Category/GetCategoryBrand").size(), vqMallScreenScene::kMaxCategories);
    EXPECT_EQ(filter->GetCategories().size(), vqMallScreenScene::kMaxCategories);
}

}  // namespace
}  // namespace goods_test
