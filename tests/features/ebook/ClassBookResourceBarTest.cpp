/*
 * Opens a class book on the desktop-style test harness, brings up its bottom bar of chapter
 * resources and checks what the bar shows and how it reacts to touches. Each test first stores the
 * server's reply with selection(), then calls openBar(), because the bar fetches its list while it
 * opens. After that, a test looks a resource up by path in the bar's set, asks the bar for the
 * item drawn for it and touches that item through the harness. The set and the items are read
 * separately, so a test can tell a change in the data from a change on screen.
 */
#include "engine/core/CCDirector.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/tools/CClassBookRscLayer.h"
#include "tests/features/ebook/EbookFixture.h"
#include "engine/core/extensions/CCScrollView.h"
#include "ui/common/CActionTrash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ebooktest::Quoted;

// A class book whose first page lies in chapter 31, with the resource bar of that page up.
class ResourceBar : public ebooktest::EbookScreen {
protected:
    // The base set-up comes first, then the two replies the bar may ask for besides the selection
    // itself.
    void SetUp() override {
        EbookScreen::SetUp();
        server.on("POST", "/ebook/add_beike", vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", "/ebook/get_res_stats", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    }
    // Call it before openBar(). The content travels as a JSON text inside the JSON reply, which is
    // why it goes through Quoted().
    void selection(const std::string& content) {
        server.on("POST", "/ebook/get_beike",
                  vqtest::jsonReply(R"({"result":0,"data":{"content":)" + Quoted(content) + "}}"));
    }
    CClassBookRscLayer* openBar() {
        // The chapter's page "1" is the book's only page, so the page shown belongs to chapter 31.
        scene =
            open(book("[" + ebooktest::Page(1, "") + "]", R"([{"index_id":31,"name":"Point","page":"1"}])"));
        if (!scene || !scene->DoCommand(CClassBookScene::kResources) || !scene->GetResourceLayer())
            return nullptr;
        CClassBookRscLayer* bar = scene->GetResourceLayer();
        // The list arrives over several frames, so the bar is handed out only once its set is
        // loaded; a timeout gives null, which callers assert on.
        return harness.stepUntil([&] { return bar->GetSet() && bar->GetSet()->loaded; }) ? bar : nullptr;
    }
    CBookRscBase* find(CClassBookRscLayer* bar, const char* path) {
        return bar->GetSet()->FindResourceByPath(path, nullptr);
    }
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        return node->convertToWorldSpace(
            ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // Drags the item from its centre to the point.
    void drag(cocos2d::CCNode* item, cocos2d::CCPoint to) {
        const cocos2d::CCPoint from = centreOf(item);
        harness.touchBegin(from);
        // A first move of 30 each way starts the drag, before the finger goes on to its goal.
        harness.touchMove(ccp(from.x + 30, from.y + 30));
        harness.touchMove(to);
        harness.touchEnd(to);
        harness.step(0);
    }

    CClassBookScene* scene = nullptr;
};

// One lesson plan and one picture for chapter 31, the kpid matching the chapter's index_id.
const char* const kPlanAndPicture =
    R"({"kpid":31,"jiaoan":{"list":[{"medtype":1,"rsc":"plan.doc","name":"Plan"}]},)"
    R"("image":{"list":[{"medtype":2,"rsc":"pic.jpg","w":60,"h":80}]}})";

TEST_F(ResourceBar, ThePagesResourcesShowWithTheAddButtonThatOpensThePicker) {
    selection(kPlanAndPicture);
    CClassBookRscLayer* bar = openBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->ItemOf(find(bar, "plan.doc")));
    ASSERT_NE(nullptr, bar->ItemOf(find(bar, "pic.jpg")));
    EXPECT_LT(bar->ItemOf(find(bar, "plan.doc"))->getPositionX(),
              bar->ItemOf(find(bar, "pic.jpg"))->getPositionX())
        << "lesson plans come before pictures";
    EXPECT_EQ(nullptr, scene->GetPickerShade()) << "a page with resources does not open the picker by itself";
    ASSERT_NE(nullptr, bar->GetAddButton());
    tap(bar->GetAddButton());
    ASSERT_NE(nullptr, scene->GetPickerShade());
    for (bool right : {false, true})
        EXPECT_GT(scene->GetPickerShade()->getZOrder(), scene->GetSideBar(right)->getZOrder())
            << "the picker spans the window over the bars";
}

TEST_F(ResourceBar, APageWithoutResourcesOpensThePickerOnce) {
    // The reply names the chapter but holds no list, so the set loads empty.
    selection(R"({"kpid":31})");
    CClassBookRscLayer* bar = openBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(harness.stepUntil([&] { return scene->GetPickerShade() != nullptr; }));
}

TEST_F(ResourceBar, AResourceDraggedToTheTrashLeavesTheChapterWhileOneDroppedOnTheBarStays) {
    selection(kPlanAndPicture);
    CClassBookRscLayer* bar = openBar();
    ASSERT_NE(nullptr, bar);
    cocos2d::CCNode* plan = bar->ItemOf(find(bar, "plan.doc"));
    ASSERT_NE(nullptr, plan);

    // Dropping on the picture's centre keeps the finger over the bar, away from the trash.
    drag(plan, centreOf(bar->ItemOf(find(bar, "pic.jpg"))));
    EXPECT_NE(nullptr, find(bar, "plan.doc")) << "dropped back on the bar: nothing changes";
    EXPECT_FALSE(bar->GetSet()->changed);
    EXPECT_EQ(nullptr, bar->GetDragImage());

    // The item is asked for again, so the second drag does not depend on the first one surviving
    // the drop.
    plan = bar->ItemOf(find(bar, "plan.doc"));
    const cocos2d::CCPoint from = centreOf(plan);
    // Written out instead of calling drag(), since the trash exists to be aimed at only after the
    // drag has begun.
    harness.touchBegin(from);
    harness.touchMove(ccp(from.x + 30, from.y + 30));
    ASSERT_NE(nullptr, bar->GetTrash()) << "the trash shows while dragging";
    const cocos2d::CCPoint trash = centreOf(bar->GetTrash());
    harness.touchMove(trash);
    harness.touchEnd(trash);
    harness.step(0);
    EXPECT_EQ(nullptr, find(bar, "plan.doc"));
    EXPECT_TRUE(bar->GetSet()->changed) << "the chapter's selection is to be saved";
    // No resource gives no item, which is also what a lookup of the removed plan would pass in.
    EXPECT_EQ(nullptr, bar->ItemOf(nullptr));
    EXPECT_NE(nullptr, bar->ItemOf(find(bar, "pic.jpg")));
}

TEST_F(ResourceBar, ManyResourcesScrollSidewaysAndOneScrolledAwayTakesNoTouch) {
    std::string plans;
    // Builds p0.doc to p29.doc, with a comma before every entry but the first.
    for (int i = 0; i < 30; ++i)
        plans += std::string(i ? "," : "") + R"({"medtype":1,"rsc":"p)" + std::to_string(i) + R"(.doc"})";
    selection(R"({"kpid":31,"jiaoan":{"list":[)" + plans + "]}}");
    CClassBookRscLayer* bar = openBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->GetScroll());
    EXPECT_GT(bar->GetScroll()->getContainer()->getContentSize().width,
              bar->GetScroll()->getViewSize().width);

    cocos2d::CCNode* first = bar->ItemOf(find(bar, "p0.doc"));
    ASSERT_NE(nullptr, first);
    // Scrolled so that the first resource lies left of the strip, where the add button is.
    bar->GetScroll()->setContentOffset(ccp(-first->getContentSize().width * 3, 0), false);
    // Taken after the scroll, so it is the place where the item now lies, outside the strip's
    // view.
    const cocos2d::CCPoint hidden = centreOf(first);
    harness.touchBegin(hidden);
    harness.touchMove(ccp(hidden.x + 30, hidden.y + 30));
    // The same 30 point move that starts a drag on a visible item must start none here.
    EXPECT_EQ(nullptr, bar->GetDragImage());
    harness.touchEnd(ccp(hidden.x + 30, hidden.y + 30));
}

}  // namespace
