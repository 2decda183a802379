/*
 * Drives the screen where an auditor picks a reason for rejecting an article or manages the list
 * of reasons. A fake news service supplies canned replies and records requests, while the fixture
 * presses buttons by firing their events and answers dialogs. Replies must be set before the step
 * that triggers their request. Results are read from the screen's checked labels, the recorded
 * requests, the message boxes, a global parameter and the depth of the scene stack.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqAuditingScene.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsVqzoAuditLabelScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Screen = vqNewsVqzoAuditLabelScene;

constexpr const char* kTwoLabels =
    R"({"result":0,"data":[{"labelid":4,"label":"Add a photo"},{"labelid":7,"label":"Name the helpers"}]})";

class NewsAuditLabels : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        news.Reply("GetAuditLabelList", kTwoLabels);
        article.informationid = "n9";
        article.context = "ctx";
    }
    // Scenes are dropped and a frame stepped before the audited mark is removed, so neither
    // screens nor the mark leak into the next test.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.step();
        RemoveGlobalParam(vqNewsVqzoMyScene::vqAuditingScene::kAuditedName);
    }
    // The screen over a stand-in of the article's details, its labels in.
    Screen* Open(Screen::Mode mode, size_t labels = 2) {
        // This empty scene stands where the article's details would be, so leaving both screens
        // can be seen as a return to the root.
        harness.director().pushScene(cocos2d::CCScene::create());
        cocos2d::CCScene* scene = Screen::scene(mode, &article);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = dynamic_cast<Screen*>(scene->getUserObject());
        // With no labels expected the row count is right from the start, so the request count has
        // to be checked as well. A timeout gives null, which the callers assert on.
        if (!harness.stepUntil(
                [&] { return news.CountOf("GetAuditLabelList") > 0 && Rows().size() == labels; }))
            return nullptr;
        return screen;
    }
    // The list also holds a header, which has no Label_34 and so is left out. Indexes used by the
    // tests therefore count reasons only.
    std::vector<CLCBase*> Rows() {
        std::vector<CLCBase*> rows;
        auto* list = dynamic_cast<CLCListView*>(named("ListView_83"));
        for (CLCBase* row : list ? ListRows(list->listView) : std::vector<CLCBase*>{})
            if (FindChildAs<CLCText>(row, "Label_34"))
                rows.push_back(row);
        return rows;
    }
    // The screen tells a tap on the delete button from one on the row by its position. The point
    // sent is 5 units in from the button's corner in world coordinates, or (5, 5) when the row has
    // no such button. An index past the rows throws.
    void TapRow(size_t index) {
        auto* list = dynamic_cast<CLCListView*>(named("ListView_83"));
        CLCBase* row = Rows().at(index);
        CLCBase* target = FindChildAs<CLCBase>(row, "trash");
        cocos2d::CCPoint where =
            target ? target->convertToWorldSpace(cocos2d::CCPointZero) : cocos2d::CCPointZero;
        where.x += 5;
        where.y += 5;
        list->event.Fire(CListView::kRowTapped, row, &where);
        harness.step();
    }
    void Click(const char* name, cocos2d::CCNode* root = nullptr) {
        CLCBase::AsControl(named(name, root))->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
    }
    // The add button differs by mode, and Button_19_0_0, which adds a reason in manage mode, sends
    // the rejection in reject mode. The last click is searched for inside the pop-up.
    void AddLabel(Screen* screen, Screen::Mode mode, const char* text) {
        Click(mode == Screen::kReject ? "Button_22_0" : "Button_19_0_0");
        ASSERT_NE(screen->GetAddPopup(), nullptr);
        screen->GetAddPopup()->GetEdit()->SetPlainText(text);
        Click("Button_19_0", screen->GetAddPopup());
    }
    std::string Sent(const char* method, const char* field) {
        for (const RecordedRequest& request : news.Requests())
            if (request.formValue("m") == method)
                return request.formValue(field);
        return "<none>";
    }
    bool BackAtRoot() { return harness.director().getSceneStackCount() == 1; }

    NewsServiceFake news{server};
    vqNewsArticle article;
};

// One reason at most is checked, a checked one stays checked, and the rejection carries it.
TEST_F(NewsAuditLabels, TheRejectionGoesWithTheOneReasonChecked) {
    Screen* screen = Open(Screen::kReject);
    ASSERT_NE(screen, nullptr);
    // With nothing checked the button only brings up a prompt; no audit request may go out.
    Click("Button_19_0_0");
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_select_audit_label");
    EXPECT_EQ(news.CountOf("AuditInformation"), 0u);

    // The second tap moves the check from the first row to the second, and the third hits the
    // checked row again without clearing it.
    const struct {
        size_t tapped;
        std::vector<std::string> checked;
    } taps[] = {{0, {"Add a photo"}}, {1, {"Name the helpers"}}, {1, {"Name the helpers"}}};
    for (const auto& t : taps) {
        TapRow(t.tapped);
        EXPECT_EQ(screen->CheckedLabels(), t.checked) << t.tapped;
    }
    Click("Button_19_0_0");
    // The waiting box may not be up yet at the first look, so its absence alone proves nothing;
    // the request must have been recorded too.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown() && news.CountOf("AuditInformation"); }));
    EXPECT_EQ(Sent("AuditInformation", "informationid"), "n9");
    EXPECT_EQ(Sent("AuditInformation", "pass"), "0");
    EXPECT_EQ(Sent("AuditInformation", "reason"), "Name the helpers");
    EXPECT_EQ(Sent("AuditInformation", "context"), "ctx");
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().back() == "@msg_news_audit_unpass"; }));
    // The global parameter marks the article as audited, and is set by a successful rejection.
    EXPECT_NE(GetGlobalParam(vqNewsVqzoMyScene::vqAuditingScene::kAuditedName), nullptr);
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return BackAtRoot(); })) << "the details below go too";
}

// An article audited by another already: the service's text, and OK leaves both screens unaudited here.
TEST_F(NewsAuditLabels, ARejectionRefusedAsAuditedAlreadyLeavesBothScreens) {
    // Set before the screen opens, so it is in place when the rejection is sent.
    news.Reply("AuditInformation", R"({"result":5002})");
    ASSERT_NE(Open(Screen::kReject), nullptr);
    TapRow(0);
    Click("Button_19_0_0");
    ASSERT_TRUE(
        harness.stepUntil([&] { return news.CountOf("AuditInformation") && !dialogs.IsWaitingBoxShown(); }));
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxTexts().empty() && dialogs.boxTexts().back() != "@msg_news_select_audit_label";
    }));
    EXPECT_EQ(dialogs.boxTexts().back(), "Audited already");
    // The refused rejection must not leave the audited mark, although the screens close just as
    // after a success.
    EXPECT_EQ(GetGlobalParam(vqNewsVqzoMyScene::vqAuditingScene::kAuditedName), nullptr);
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return BackAtRoot(); }));
}

// A new reason comes back checked in reject mode, unchecked in manage mode; an empty one is not sent.
TEST_F(NewsAuditLabels, AnAddedReasonComesBackCheckedOnlyWhenRejecting) {
    for (Screen::Mode mode : {Screen::kReject, Screen::kManage}) {
        SCOPED_TRACE(mode);
        // The previous pass left a three-label list in the fake, so the two-label one is put back
        // before opening.
        news.Reply("GetAuditLabelList", kTwoLabels);
        Screen* screen = Open(mode);
        ASSERT_NE(screen, nullptr);
        // Requests from both passes add up in the one fake, so the count is compared with its
        // value at the start of the pass.
        const size_t created = news.CountOf("CreateAuditLabel");
        AddLabel(screen, mode, "");
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_input_audit_label");
        EXPECT_EQ(news.CountOf("CreateAuditLabel"), created);
        // The longer list is in place before the label is created, because the screen asks for the
        // list again afterwards and finds the new row there.
        news.Reply(
            "GetAuditLabelList",
            R"({"result":0,"data":[{"labelid":4,"label":"Add a photo"},{"labelid":7,"label":"Name the helpers"},)"
            R"({"labelid":9,"label":"Too short"}]})");
        // The refused empty text leaves the pop-up open, so the same edit is filled again.
        screen->GetAddPopup()->GetEdit()->SetPlainText("Too short");
        Click("Button_19_0", screen->GetAddPopup());
        ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 3 && !dialogs.IsWaitingBoxShown(); }));
        EXPECT_EQ(Sent("CreateAuditLabel", "label"), "Too short");
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_add_audit_label_success");
        // The screen still returns the pop-up after closing, so having no parent is the sign that
        // it was taken off the screen.
        EXPECT_EQ(screen->GetAddPopup()->getParent(), nullptr) << "the pop-up closes";
        EXPECT_EQ(screen->CheckedLabels(), mode == Screen::kReject ? std::vector<std::string>{"Too short"}
                                                                   : std::vector<std::string>{});
        harness.director().popToRootScene();
        harness.step();
    }
}

// The delete button asks first; the removed row goes, the others stay.
TEST_F(NewsAuditLabels, AReasonIsDeletedAfterTheQuestion) {
    Screen* screen = Open(Screen::kManage);
    ASSERT_NE(screen, nullptr);
    // In manage mode the row has a delete button, so this tap lands on it and raises the question.
    TapRow(0);
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_del_scrollimage");
    dialogs.press(DialogAnswer::Cancel);
    harness.step();
    EXPECT_EQ(news.CountOf("DeleteAuditLabel"), 0u);
    TapRow(0);
    dialogs.press(DialogAnswer::Ok);
    // The canned list still has both reasons, so a fresh load would bring the row back; one
    // remaining row means it was removed from the shown list.
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 1 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(Sent("DeleteAuditLabel", "labelid"), "4");
    auto* left = FindChildAs<CLCText>(Rows().front(), "Label_34");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->text, "Name the helpers");
}

// No reasons: the empty picture and text under the header; a failed list shows them too.
TEST_F(NewsAuditLabels, NoReasonsShowTheEmptyPicture) {
    // The second reply reports success but has no "data", and must end in the same empty state.
    for (const char* reply : {R"({"result":0,"data":[]})", R"({"result":0})"}) {
        SCOPED_TRACE(reply);
        news.Reply("GetAuditLabelList", reply);
        ASSERT_NE(Open(Screen::kManage, 0), nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return named("Image_11_0_0")->isVisible(); }));
        EXPECT_TRUE(named("Label_13_0_0")->isVisible());
        auto* list = dynamic_cast<CLCListView*>(named("ListView_83"));
        // ListRows counts the header, which Rows leaves out, so 1 here means no reasons at all.
        EXPECT_EQ(ListRows(list->listView).size(), 1u) << "the header stays";
        harness.director().popToRootScene();
        harness.step();
    }
}

}  // namespace
