/*
 * Runs the cover screen of a survey against a fake server and compares the rows, texts and scene
 * changes with what is expected. A test hands survey JSON and a status to the fixture's open
 * helper, which parses it into a record, lends both to the screen's factory through global
 * parameters and pushes the scene. The list is then flattened to strings for comparison. The
 * fixture owns one reference to the current record and gives it up on the next open or at the end.
 */
#include "features/surveys/NewResearchShowMainInfo.h"

#include "base/vqJson.h"
#include "features/surveys/NewResearchFill.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kTexts = R"x({"RscStrings":{"research_prize_title":"%d coins",
 "research_prize_count":"%d prizes"}})x";

class SurveyCover : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        // A plain scene lies at the bottom of the stack, so a cover that closes itself has a scene
        // to go back to.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
    }
    void TearDown() override {
        if (record)
            record->release();
        SurveyFixture::TearDown();
    }
    // The record and the status are visible as global parameters only while scene() runs. The
    // status is passed by the address of this function's own argument, so both must be taken out
    // again before the function returns.
    NewResearchShowMainInfo* open(const std::string& json, int status) {
        // Only the fixture's reference goes here. In the second test the preview is still on the
        // stack when the next survey is opened.
        if (record)
            record->release();
        record = new NewResearchInfo();
        vqJson parsed;
        EXPECT_TRUE(parsed.parse(json.c_str()));
        record->FromJson(&parsed, NewResearchInfo::kWhole);
        SetGlobalParam("NewResearchInfo", record);
        SetGlobalParam("NewResearchStatus", &status);
        cocos2d::CCScene* scene = NewResearchShowMainInfo::scene();
        RemoveGlobalParam("NewResearchInfo");
        RemoveGlobalParam("NewResearchStatus");
        return push<NewResearchShowMainInfo>(scene);
    }
    // Each row of the list: its layout order and the texts of the labels named.
    static std::vector<std::string> Rows(NewResearchShowMainInfo* cover) {
        // A row with cell order 2, name "Panel_12" and a visible label "Mr Li" gives "2:Panel_12
        // Mr Li". A cell that is no control gives "?", and hidden labels are left out, so the
        // strings also show which texts are switched off.
        std::vector<std::string> rows;
        CLCListView* list = cover->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetItemAt(i));
            std::string text = row ? std::to_string(row->layoutOrder) + ":" + row->name : "?";
            for (const char* name : {"biaoti", "name", "Label_21"})
                if (auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr; label && label->isVisible())
                    text += " " + label->text;
            rows.push_back(text);
        }
        return rows;
    }
    cocos2d::CCObject* running() {
        return static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserObject());
    }

    NewResearchInfo* record = nullptr;
};

TEST_F(SurveyCover, ShowsWhatTheRespondentsWillSee) {
    struct Case {
        const char* name;
        std::string survey;
        std::vector<std::string> rows;
        std::string count;
    };
    // The inner "describe" is JSON held in a string, hence its escaped quotes. In the first case
    // the coins come from "prizecoin" (5) and the number of prizes from "prizetotal" (10), not
    // from "prizecount" (3). The second case has coins but no "prize", so the same two rows stay
    // without text. The last, nameless row is the content.
    const Case cases[] = {
        {"cover, prize and content",
         R"({"name":"Lunch","creatorname":"Mr Li","cover":"http://127.0.0.1:1/c.png","describe":
           "{\"list\":[{\"type\":1,\"text\":\"Hello\"}]}","option":{"prize":1,"prizecoin":5,"prizetotal":10,
           "prizecount":3},"questions":[{"type":3,"describe":"Why?"},{"type":3,"describe":"How?"}]})",
         {"1:head Lunch", "2:Panel_12 Mr Li", "3:Panel_13 5 coins", "4:Panel_14 10 prizes", "5:Panel_34",
          "6:Panel_36", "7:"},
         "2"},
        {"no cover, plain text, prize coins but no prize",
         R"({"name":"Sports","creatorname":"Head","describe":"Just text","option":{"prizecoin":5},"questions":[]})",
         {"1:head Sports", "2:Panel_12 Head", "3:Panel_13", "4:Panel_14", "5:Panel_34", "6:"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchShowMainInfo* cover = open(c.survey, NewResearchShowMainInfo::kFromEditor);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(Rows(cover), c.rows);
        // The question count lies outside the list, in the "tiliang" control: two questions give
        // "2", an empty array gives "0".
        auto* count = FindChildAs<CLCText>(CLCBase::AsControl(cover->FindControl("tiliang")), "shuzi");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text, c.count);
    }
}

// From the editor the start button opens the answering screen in preview; otherwise it does nothing and
// "Button_51" closes the view. A survey changed above shows anew on return.
TEST_F(SurveyCover, OnlyTheEditorsPreviewStartsAndEveryEntryRebuilds) {
    const char* survey = R"({"name":"Lunch","creatorname":"Mr Li","questions":[{"type":3,"describe":"Why?"}]})";
    NewResearchShowMainInfo* preview = open(survey, NewResearchShowMainInfo::kFromEditor);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->FindControl("Button_51")->isVisible());
    click(CLCBase::AsControl(preview->FindControl("ok")));
    harness.step();
    auto* fill = dynamic_cast<NewResearchFill*>(running());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetMode(), NewResearchFill::kPreview);
    // The name is changed through the test's own pointer. The row reads "Dinner" after the pop, so
    // the view works on this very record and builds its rows again on entry.
    record->name = "Dinner";
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(running(), preview);
    EXPECT_EQ(Rows(preview).front(), "1:head Dinner");

    // Status 0 stands for an opening that does not come from the editor. This cover is pushed over
    // the preview, which is why closing it must bring the preview back.
    NewResearchShowMainInfo* other = open(survey, 0);
    ASSERT_NE(other, nullptr);
    click(CLCBase::AsControl(other->FindControl("ok")));
    harness.step();
    EXPECT_EQ(running(), other) << "no answering screen";
    ASSERT_TRUE(other->FindControl("Button_51")->isVisible());
    click(CLCBase::AsControl(other->FindControl("Button_51")));
    harness.step();
    EXPECT_EQ(running(), preview);
}

}  // namespace
