#include "ui/widgets/popups/CSelectColorAndFontSizeBox.h"

#include "engine/core/CCLayerColor.h"
#include "tests/ui/widgets/popups/PopNodeTestSupport.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCSelectColor.h"

#include <gtest/gtest.h>

#include <filesystem>

using cocos2d::ccColor3B;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Reads the box's choice in the handler of 2001, as the edit does.
class StyleAnswers : public popnodetest::PopupAnswers {
public:
    bool OnStyle(int id, void* p1, void* p2, void* userData) {
        if (id == CPopNode::kButtonEvent) {
            auto* box = static_cast<CSelectColorAndFontSizeBox*>(static_cast<cocos2d::CCObject*>(p2));
            size = box->GetSelectedFontSize();
            color = box->GetSelectedColor();
        }
        return OnEvent(id, p1, p2, userData);
    }
    float size = -1;
    ccColor3B color{1, 1, 1};
};

class StyleBox : public popnodetest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        UseTextTables(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel",
            "common_fontsize_huge":"Huge","common_fontsize_large":"Large","common_fontsize_medium":"Medium",
            "common_fontsize_small":"Small","common_fontsize_tiny":"Tiny","lc_selectcolor_title":"Colour",
            "lc_selectfontsize_title":"Size"}})");
        const auto folder = harness.home().root() / "res/ui/teachtool";
        std::filesystem::create_directories(folder);
        for (const char* name : {"select1.png", "select2.png"})
            std::filesystem::copy_file(harness.home().root() / "res/images/btn/round.png", folder / name);
        style = new StyleAnswers();
        style->closeOnAnswer = true;
    }
    void TearDown() override {
        scene->removeAllChildren();
        style->release();
        PopupTest::TearDown();
    }
    CSelectColorAndFontSizeBox* Shown(bool colors, bool sizes, float fontSize,
                                      ccColor3B color = ccColor3B{0, 0, 0}) {
        CSelectColorAndFontSizeBox* box = ShowColorAndFontSizeBox(
            colors, sizes, fontSize, color, style, event_selector(StyleAnswers::OnStyle));
        harness.step();
        return box;
    }
    static CCPoint Centre(cocos2d::CCNode* node) {
        const CCSize size = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }

    StyleAnswers* style = nullptr;
};

TEST_F(StyleBox, PreselectsTheGivenSizeOrElseTheMiddleOne) {
    struct Case {
        float fontSize;
        int selected;
    } cases[] = {{80, 0}, {60, 1}, {45, 2}, {35, 3}, {25, 4}, {40, 2}, {0, 2}, {45.0001f, 2}};
    for (const Case& c : cases) {
        CSelectColorAndFontSizeBox* box = Shown(false, true, c.fontSize);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->sizeChooser, nullptr);
        EXPECT_EQ(box->colorPicker, nullptr);
        EXPECT_EQ(box->sizeChooser->GetSelectedIndex(), c.selected) << c.fontSize;
        EXPECT_FLOAT_EQ(box->GetSelectedFontSize(),
                        static_cast<float>(CSelectColorAndFontSizeBox::kSizeChoices[c.selected].value));
        EXPECT_EQ(box->sizeChooser->GetItem(2)->text, "Medium");
        box->Close();
        harness.advance(0.2f);
    }
}

TEST_F(StyleBox, WithNeitherPartShowsNothing) {
    EXPECT_EQ(Shown(false, false, 45), nullptr);
    EXPECT_EQ(GetCurrentPopNode(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(StyleBox, OkReportsThePickedColourAndSize) {
    CSelectColorAndFontSizeBox* box = Shown(true, true, 45, {33, 33, 33});
    ASSERT_NE(box->colorPicker, nullptr);
    ASSERT_NE(box->sizeChooser, nullptr);
    EXPECT_EQ(box->GetList()->GetCellCount(), 2);
    EXPECT_FLOAT_EQ(box->listWidth, 0.9f * 1080);
    std::vector<int> ids;
    for (CPopNodeButtonInfo* button : box->GetButtons())
        ids.push_back(button->id);
    EXPECT_EQ(ids, (std::vector<int>{1000, 1001}));

    TapAt(Centre(box->colorPicker->GetSwatches()[1]));
    TapAt(Centre(box->sizeChooser->GetItem(0)->node));
    TapAt(ButtonCentre(box, 0));
    ASSERT_EQ(style->Ids(), std::vector<int>{CPopNode::kButtonEvent});
    EXPECT_EQ(style->heard[0].p1, CPopNode::kButtonOk);
    EXPECT_EQ(style->color, (ccColor3B{255, 0, 0}));
    EXPECT_FLOAT_EQ(style->size, 80);
    EXPECT_TRUE(box->IsClosed());
}

TEST_F(StyleBox, WithoutAPartTheGivenValueStands) {
    CSelectColorAndFontSizeBox* colours = Shown(true, false, 52, {1, 2, 3});
    EXPECT_FLOAT_EQ(colours->GetSelectedFontSize(), 52);
    colours->Close();
    CSelectColorAndFontSizeBox* sizes = Shown(false, true, 35, {1, 2, 3});
    EXPECT_EQ(sizes->GetSelectedColor(), (ccColor3B{1, 2, 3}));
}

}  // namespace
