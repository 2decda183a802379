/*
 * Drives the children list of a signed-in parent against scripted server replies and reads back
 * its rows, its notice text and the home that a row's button opens. The fixture supplies the
 * server, the director harness and the click and settle helpers; the class below adds the sign-in,
 * the opening of the scene and readers that turn widgets into strings. A reply has to be
 * registered before the scene is entered, because entering it sends the request. Requests are
 * recorded over a whole test, so the expected counts include earlier ones.
 */
#include "features/evaluation/first/children/vqEvaluationChildrenScene.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"

#include "engine/core/CCScene.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

constexpr int kParent = 3001;

// A signed-in parent whose child is the fixture's pupil.
class EvaluationChildren : public vqtest::EvaluationFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper leaves only that helper; the wrapper makes a failed
        // sign-in end SetUp as well, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::parent(kParent, "Ada's parent"),
                                              vqtest::ShippedTexts().c_str()));
    }
    // Returns the screen object that the scene keeps as its user object. The result is null when
    // no scene was made or the object has another type, so callers assert on it before use.
    vqEvaluationChildrenScene* open() {
        cocos2d::CCScene* scene = vqEvaluationChildrenScene::scene();
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqEvaluationChildrenScene*>(scene->getUserObject());
    }
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    static std::string text(CLCBase* row, const char* panel, const char* name) {
        CLCBase* holder = row ? row->FindByName(panel) : nullptr;
        auto* label = holder ? FindChildAs<CLCText>(holder, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }
    // The home's status row: its start button's title, else its caption and count.
    static std::string statusOf(vqEvaluationPersonalScene* home) {
        CLCListView* list = home->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            // The status row is the one with layoutOrder 0; rows of other kinds are passed over.
            if (!row || row->layoutOrder != 0)
                continue;
            if (auto* start = FindChildAs<CLCButton>(row, "Button_155"))
                return "start: " + start->title;
            auto* caption = FindChildAs<CLCText>(row, "Label_167");
            auto* count = FindChildAs<CLCText>(row, "Label_175");
            // The count is joined with a space only if its label exists, so "9 days" follows the
            // caption in the days-left case while the other captions must stand alone.
            return (caption ? caption->GetDisplayText() : "") + (count ? " " + count->GetDisplayText() : "");
        }
        return "<none>";
    }
};

// Runs four child states through the list and then through the home opened from it. With isbegin
// true the row keeps Panel_119_0, with false it keeps Panel_119 and shows the days left.
TEST_F(EvaluationChildren, EachRowShowsItsChildsStateAndOpensHisHomeWithIt) {
    struct Case {
        const char* child;
        const char* shown;
        const char* removed;
        std::string first;
        std::string second;
        std::string homeStatus;
    } cases[] = {
        {R"({"id":2001,"score":41,"isbegin":true,"selfevaluated":true,"evaluated":true,"leftdays":0})", "Panel_119_0",
         "Panel_119", Rsc("evaluation_finish_evaluate"), "", Rsc("evaluation_finish_evaluate")},
        {R"({"id":2001,"score":41,"isbegin":true,"selfevaluated":true,"evaluated":false})", "Panel_119_0",
         "Panel_119", Rsc("evaluation_child_finish_evaluate"), Rsc("evaluation_parent_2_evaluate"),
         "start: " + Rsc("evaluation_start_evaluate")},
        {R"({"id":2001,"score":0,"isbegin":true,"selfevaluated":false,"evaluated":true})", "Panel_119_0", "Panel_119",
         Rsc("evaluation_not_self_evaluated"), "", Rsc("evaluation_parent_let_student_evaluate")},
        {R"({"id":2001,"score":7,"isbegin":false,"leftdays":9})", "Panel_119", "Panel_119_0",
         Rsc("evaluation_days_left"), "9", Rsc("evaluation_left_days") + " 9 days"},
    };
    for (const Case& c : cases) {
        servePupilHome();
        serve("GET", "/evaluation/child/list", std::string(R"({"result":0,"data":[)") + c.child + "]}");
        vqEvaluationChildrenScene* children = open();
        ASSERT_NE(nullptr, children);
        settle();
        ASSERT_EQ(1u, children->GetRows().size()) << c.child;
        CLCBase* row = children->GetRows()[0];
        // The panel that does not apply has to be gone from the row, not just hidden: the look-up
        // by name must find nothing.
        EXPECT_EQ(nullptr, row->FindByName(c.removed)) << c.child;
        // The first label is Label_119 in Panel_119 but Label_118 in Panel_119_0, while Label_120
        // is the second one in both.
        const char* first = std::string(c.shown) == "Panel_119" ? "Label_119" : "Label_118";
        EXPECT_EQ(c.first, text(row, c.shown, first)) << c.child;
        EXPECT_EQ(c.second, text(row, c.shown, "Label_120")) << c.child;
        click(FindChildAs<CLCButton>(row, "Button_158"));
        auto* home = running<vqEvaluationPersonalScene>();
        ASSERT_NE(nullptr, home) << c.child;
        EXPECT_EQ(vqtest::kEvalPupil, home->GetStudentId());
        ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
        harness.step();
        EXPECT_EQ(c.homeStatus, statusOf(home)) << c.child;
        // Two screens lie on the stack, the home above the list. Both are popped so that the next
        // round starts from the same stack.
        harness.director().popScene();
        harness.step();
        harness.director().popScene();
        harness.step();
    }
    // The home was told the state: it never asked for the days left.
    EXPECT_TRUE(server.requestsTo("/evaluation/school/leftdays").empty());
}

// A reply with no "data" creates the notice and hides the list. An empty "data" array leaves the
// list visible with no cells and creates no notice.
TEST_F(EvaluationChildren, AReplyWithoutChildrenSaysSoAndAnEmptyListSaysNothing) {
    serve("GET", "/evaluation/child/list", R"({"result":0})");
    vqEvaluationChildrenScene* children = open();
    ASSERT_NE(nullptr, children);
    settle();
    auto* none = dynamic_cast<CLCText*>(children->GetNoChildText());
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(Rsc("evaluation_no_child"), none->GetDisplayText());
    EXPECT_FALSE(children->GetList()->isVisible());
    // A child bound meanwhile shows on the next entry.
    serve("GET", "/evaluation/child/list", R"({"result":0,"data":[{"id":2001,"score":3}]})");
    // Covering the list with an empty scene and uncovering it again makes it enter a second time,
    // which sends the second request.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    ASSERT_TRUE(waitForRequestsTo("/evaluation/child/list", 2));
    settle();
    EXPECT_TRUE(children->GetList()->isVisible());
    EXPECT_FALSE(none->isVisible());
    EXPECT_EQ(1u, children->GetRows().size());
    // The first screen already owns a notice text, so a new one is opened for the empty list;
    // there the notice must still be null.
    harness.director().popScene();
    harness.step();

    serve("GET", "/evaluation/child/list", R"({"result":0,"data":[]})");
    children = open();
    ASSERT_NE(nullptr, children);
    settle();
    EXPECT_EQ(nullptr, children->GetNoChildText());
    EXPECT_TRUE(children->GetList()->isVisible());
    EXPECT_EQ(0, children->GetList()->GetCellCount());
}

// The first reply holds three entries, but the string among them is skipped: two rows remain, and
// with their separators four cells.
TEST_F(EvaluationChildren, ComingBackFromAHomeAsksAgainAndShowsOnlyTheNewReply) {
    servePupilHome();
    serve("GET", "/evaluation/child/list",
          R"({"result":0,"data":[{"id":2001,"score":3,"isbegin":true},"not a child",{"id":2002,"score":5}]})");
    vqEvaluationChildrenScene* children = open();
    ASSERT_NE(nullptr, children);
    settle();
    ASSERT_EQ(2u, children->GetRows().size());
    // A separator before each child.
    EXPECT_EQ(4, children->GetList()->GetCellCount());
    // Registered before the home is left, because coming back sends the request at once. The old
    // rows must not stay beside the new one: 2 cells, not 6.
    serve("GET", "/evaluation/child/list", R"({"result":0,"data":[{"id":2001,"score":38,"isbegin":true}]})");
    click(FindChildAs<CLCButton>(children->GetRows()[0], "Button_158"));
    ASSERT_NE(nullptr, running<vqEvaluationPersonalScene>());
    settle();
    harness.director().popScene();
    harness.step();
    ASSERT_TRUE(waitForRequestsTo("/evaluation/child/list", 2));
    settle();
    ASSERT_EQ(1u, children->GetRows().size());
    EXPECT_EQ(2, children->GetList()->GetCellCount());
    // The score label sits inside the row's button, so the button serves as the panel here. "38"
    // instead of "3" proves that the row was built from the second reply.
    EXPECT_EQ("38", text(children->GetRows()[0], "Button_158", "Label_166"));
}

}  // namespace
