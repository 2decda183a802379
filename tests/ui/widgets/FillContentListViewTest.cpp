#include "ui/widgets/FillContentListView.h"

#include "base/vqJson.h"
#include "testing/EngineHarness.h"
#include "testing/FakeScreenState.h"
#include "testing/ScopedService.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FillContentList : public ::testing::Test {
protected:
    void SetUp() override {
        screenState.fontScale = 0.5f;
        list = CLCListView::create();
        ASSERT_TRUE(list->InitList(1, 0, "list", cocos2d::CCPointZero, cocos2d::CCSize(600, 800)));
        list->retain();
    }
    void TearDown() override { list->release(); }
    int fill(const char* content, int tag) {
        vqJson json;
        EXPECT_TRUE(json.parse(content));
        return FillContentListView(list, &json, 600, tag);
    }
    CLCBase* row(int index) { return CLCBase::AsControl(list->GetItemAt(index)); }

    vqtest::EngineHarness harness;
    vqtest::FakeScreenState screenState;
    vqtest::ScopedService<vqScreenStateServices> registered{screenState};
    CLCListView* list = nullptr;
};

// Outside content is shown for reading: an edit turns grey text nobody can type into, a headline and the
// notes take the window's standard size, and each part keeps its place in the order it came.
TEST_F(FillContentList, ShowsEachPartForReadingWithItsNoteAfterIt) {
    EXPECT_EQ(4, fill(R"({"list":[{"type":10,"text":"We walked.","note":"photo by Mia"},"not a part",
                       {"type":6,"text":"Day two"},{"type":10,"text":"Then we ate."}]})",
                      100));
    ASSERT_EQ(4, list->GetCellCount());
    auto* edit = dynamic_cast<CLCEdit*>(row(0));
    ASSERT_NE(nullptr, edit);
    EXPECT_FALSE(edit->editable);
    EXPECT_FALSE(edit->inputEnabled);
    EXPECT_FLOAT_EQ(35 * 0.5f, edit->fontSize);
    EXPECT_FLOAT_EQ(35 * 0.5f * 1000, edit->maxHeight);
    EXPECT_EQ(80, edit->textColor.r);
    auto* note = dynamic_cast<CLCText*>(row(1));
    ASSERT_NE(nullptr, note);
    EXPECT_EQ("photo by Mia", note->text);
    EXPECT_EQ(128, note->textColor.r);
    EXPECT_FLOAT_EQ(35 * 0.5f, note->fontSize);
    auto* headline = dynamic_cast<CLCHeadLine*>(row(2));
    ASSERT_NE(nullptr, headline);
    EXPECT_FLOAT_EQ(35 * 0.5f, headline->fontSize);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(100, row(i)->layoutOrder) << i;
        EXPECT_EQ(i, row(i)->layoutSubOrder) << i;
    }
}

// Without a tag the parts keep the orders they had; content without a list, or none, adds nothing.
TEST_F(FillContentList, AddsNothingForContentWithoutParts) {
    EXPECT_EQ(1, fill(R"({"list":[{"type":6,"text":"Only"}]})", 0));
    EXPECT_EQ(0, row(0)->layoutOrder);
    EXPECT_EQ(0, fill(R"({"bg":{"rsc":"m.mp3"},"list":"no"})", 100));
    EXPECT_EQ(0, FillContentListView(list, nullptr, 600, 100));
    EXPECT_EQ(1, list->GetCellCount());
}

}  // namespace
