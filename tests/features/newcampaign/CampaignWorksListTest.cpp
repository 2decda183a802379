/*
 * Puts campaign works lists through paging, card actions and comment block growth, with recorders
 * in place of the host, the server, the dialogs and the comment service. A test either feeds pages
 * to a list as the host would, or has listsOf() append works directly and end the list. Actions
 * enter through onWorkAction(), pass a confirmation box where one is due and then go to the server
 * or the host. Several tests act on one list and check another, since a change to a work has to
 * reach each list of its campaign.
 */
#include "features/newcampaign/works/vqCLCWorkList.h"

#include "features/newcampaign/works/vqCLCWork.h"
#include "features/newcampaign/works/vqCLCWorkComment.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "tests/features/newcampaign/CampaignWorksFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Ids;
using vqtest::RecordingWorksHost;

// Height a cell loses once its work has been given a flower and the flower panel is gone.
constexpr float kRewardRowHeight = 90;

// The lists of a test share one recording host, so the pages they ask for and the actions they
// pass on end up in one record, whichever list they came from.
class CampaignWorksList : public vqtest::CampaignWorksFixture {
protected:
    // Lists fed with the same works, each of a campaign, every work flowerable and removable.
    std::vector<vqCLCWorkList*> listsOf(const std::vector<int>& campaigns, const std::vector<int>& works,
                                        float width = 1080) {
        std::vector<vqCLCWorkList*> lists;
        for (int campaign : campaigns) {
            vqCLCWorkList* list = showList(campaign, &host, width);
            for (int id : works)
                list->appendWork(Work(id, R"({"name": "Work"})",
                                      vqWorkData::WorkRightFlower | vqWorkData::WorkRightDelete));
            // Ended before the reload, because a list that has not ended would go on asking the
            // host for pages. The step then runs a frame before a test looks for cards.
            list->setState(vqCLCWorkList::kEnded);
            list->DoReloadEnd();
            harness.step();
            lists.push_back(list);
        }
        return lists;
    }
    RecordingWorksHost host;
};

// A page of exactly twenty leaves the list open for more, while the second one has seven works and
// closes it. Work 20 comes in both pages, so 20 + 7 - 1 = 26 works are listed.
TEST_F(CampaignWorksList, PagesOfTwentyAskForTheNextAtTheirEndAndAShortPageEndsTheList) {
    vqCLCWorkList* list = showList(7, &host);
    EXPECT_EQ(host.pages, (std::vector<int>{1})) << "the first entry asks page 1";
    EXPECT_EQ(list->footerKind(), "waiting");
    RecordingWorksHost::feed(list, Ids(1, 20));
    harness.steps(3);
    EXPECT_EQ(host.pages.size(), 1u) << "the next page waits until its trigger is in view";
    ASSERT_TRUE(scrollUntil(list, [&] { return host.pages.size() == 2; }));
    EXPECT_EQ(host.pages[1], 2);
    // A work of the first page again is skipped.
    RecordingWorksHost::feed(list, {20, 21, 22, 23, 24, 25, 26});
    EXPECT_EQ(list->state(), vqCLCWorkList::kEnded);
    EXPECT_EQ(list->footerKind(), "end");
    EXPECT_EQ(ids(list), Ids(1, 26));
    harness.steps(3);
    EXPECT_EQ(host.pages.size(), 2u) << "an ended list asks nothing more";
}

TEST_F(CampaignWorksList, AnEmptyFirstPageShowsTheEmptyFooter) {
    vqCLCWorkList* list = showList(7, &host);
    RecordingWorksHost::feed(list, {});
    EXPECT_EQ(list->footerKind(), "empty");
    EXPECT_EQ(list->numberOfCells(list->grid()), 0u);
}

TEST_F(CampaignWorksList, AfterARemovalTheNextPageStartsWhereTheShortenedListEnds) {
    vqCLCWorkList* list = showList(7, &host);
    RecordingWorksHost::feed(list, Ids(1, 20));
    // The removal comes as an event for app 1036, campaign 7 and work 5, not through a tap. The
    // list then works out the next page from its length: 19 / 20 is 0 in whole numbers, plus 1
    // gives page 1 again. Works of that page that are already listed are skipped, so asking for it
    // twice adds no duplicates.
    vqCampWorksMgr::getInstance()->notifyWorkEvent(vqCampWorksMgr::WorkEventRemoved, 1036, 7, 5);
    EXPECT_EQ(list->works().size(), 19u);
    ASSERT_TRUE(scrollUntil(list, [&] { return host.pages.size() == 2; }));
    EXPECT_EQ(host.pages[1], 1) << "19 works / 20 + 1";
}

TEST_F(CampaignWorksList, ADeleteConfirmedInOneListRemovesTheCardFromEveryListOfTheCampaign) {
    server.on("POST", "/rest/activity/removewk.ashx", vqtest::jsonReply(R"({"result": 0})"));
    std::vector<vqCLCWorkList*> lists = listsOf({7, 7, 8}, {1, 2, 3});
    vqWorkData* second = lists[0]->works()[1];
    // Held by the test, because the work is passed to the list again after its removal, when the
    // lists may have let go of it.
    second->retain();
    lists[0]->onWorkAction(second, nullptr, vqWorkDelegate::kActionDelete, 0);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@artshow_delete");
    dialogs.press(vqtest::DialogAnswer::Cancel);
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/rest/activity/removewk.ashx").empty()) << "cancel sends nothing";
    lists[0]->onWorkAction(second, nullptr, vqWorkDelegate::kActionDelete, 0);
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Waiting on lists[1], where nothing was tapped, covers the server's answer as well as the
    // spread of the removal to the other list of campaign 7.
    ASSERT_TRUE(harness.stepUntil([&] { return lists[1]->works().size() == 2; }));
    const vqtest::RecordedRequest sent = server.requestsTo("/rest/activity/removewk.ashx").at(0);
    EXPECT_EQ(sent.formValue("active"), "7");
    EXPECT_EQ(sent.formValue("ua"), "2");
    EXPECT_EQ(ids(lists[0]), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(lists[1]), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(lists[2]), (std::vector<int>{1, 2, 3})) << "another campaign's list keeps it";
    EXPECT_EQ(lists[0]->commentLayer(2), nullptr) << "the removed work's comment layer goes";
    EXPECT_EQ(dialogs.toastTexts().back(), "@cam_n_m_res_del_success");
    // A card of the removed work still on the screen asks for nothing more.
    const size_t boxes = dialogs.boxes.size();
    lists[0]->onWorkAction(second, nullptr, vqWorkDelegate::kActionDelete, 0);
    lists[0]->onWorkAction(second, nullptr, vqWorkDelegate::kActionFlower, 0);
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    second->release();
}

// Giving a flower takes two requests: the gift is posted first and, once its reply says with v1 =
// 1 that it was given, setaward.ashx is asked to note it on the work.
TEST_F(CampaignWorksList, ARedFlowerGivenInOneListShowsInEveryListOfTheCampaign) {
    server.on("POST", "/gift/gift.ashx", vqtest::jsonReply(R"({"c": 200, "msg": "", "v": {"v1": 1}})"));
    server.on("GET", "/rest/activity/setaward.ashx", vqtest::jsonReply(R"({"result": 0})"));
    std::vector<vqCLCWorkList*> lists = listsOf({7, 7}, {1, 2});
    vqCLCWork* card = cardAt(lists[1], 0);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->flowerPanel(), nullptr);
    const float cellBefore = lists[1]->grid()->cellAtIndex(0)->getContentSize().height;
    lists[0]->onWorkAction(lists[0]->works()[0], nullptr, vqWorkDelegate::kActionFlower, 0);
    EXPECT_EQ(dialogs.boxes.back().text, "@redflower_show_set");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo("/rest/activity/setaward.ashx").empty(); }));
    EXPECT_EQ(server.requestsTo("/rest/activity/setaward.ashx").at(0).query, "ua_id=1&act=1&type=1");
    for (vqCLCWorkList* list : lists) {
        EXPECT_EQ(list->works()[0]->awardFlower, 1);
        vqCLCWork* shown = cardAt(list, 0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->flowerPanel(), nullptr);
        EXPECT_TRUE(shown->flowerIcon()->isVisible());
    }
    // The cell has to shrink along with the lost panel, here in the list that was not tapped,
    // otherwise a gap of 90 would stay in its column.
    EXPECT_FLOAT_EQ(lists[1]->grid()->cellAtIndex(0)->getContentSize().height, cellBefore - kRewardRowHeight);
    EXPECT_NE(lists[1]->works()[1]->awardFlower, 1) << "the other work keeps its panel";
}

TEST_F(CampaignWorksList, AGiftRefusedShowsTheFailBoxAndASecondTapWhileOneIsUnderWaySendsNothing) {
    vqtest::CannedReply refused = vqtest::jsonReply(R"({"c": 200, "msg": "", "v": {"v1": 0}})");
    // Holding the reply keeps the gift under way for as long as the test needs for the second tap.
    // Without it the answer could arrive first, and the tap would then open a new box.
    refused.holdUntilReleased = true;
    server.on("POST", "/gift/gift.ashx", refused);
    std::vector<vqCLCWorkList*> lists = listsOf({7}, {1});
    vqWorkData* work = lists[0]->works()[0];
    lists[0]->onWorkAction(work, nullptr, vqWorkDelegate::kActionFlower, 0);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/gift/gift.ashx").size() == 1; }));
    const size_t boxes = dialogs.boxes.size();
    lists[0]->onWorkAction(work, nullptr, vqWorkDelegate::kActionFlower, 0);
    EXPECT_EQ(dialogs.boxes.size(), boxes) << "no second confirmation while the gift is on its way";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
    EXPECT_EQ(dialogs.boxes.back().text, "@redflower_show_add_fail");
    EXPECT_NE(dialogs.boxes.back().flags & kMsgBoxFailIcon, 0);
    EXPECT_EQ(work->awardFlower, 0);
    ASSERT_NE(cardAt(lists[0], 0), nullptr);
    EXPECT_NE(cardAt(lists[0], 0)->flowerPanel(), nullptr) << "the panel stays for another try";
    EXPECT_TRUE(server.requestsTo("/rest/activity/setaward.ashx").empty());
}

TEST_F(CampaignWorksList, PinAndUnpinChangeTheLabelOfEveryListedCopy) {
    server.on("POST", "/rest/activity/recommend.ashx", vqtest::jsonReply(R"({"result": 0})"));
    std::vector<vqCLCWorkList*> lists;
    for (int i = 0; i < 2; ++i) {
        vqCLCWorkList* list = showList(7, &host);
        // These works carry the recommend right in place of the two that listsOf() gives, so the
        // lists are built here by the same steps: append, end, reload, one frame.
        list->appendWork(Work(1, R"({"name": "Work"})", vqWorkData::WorkRightRecommend));
        list->setState(vqCLCWorkList::kEnded);
        list->DoReloadEnd();
        harness.step();
        lists.push_back(list);
    }
    // Reads the label the pin button shows now. A missing card, button or label gives "(none)", so
    // the waits below go on until the button is there instead of using a null pointer.
    auto label = [&](vqCLCWorkList* list) {
        vqCLCWork* card = cardAt(list, 0);
        CLCBase* text = card && card->pinButton() ? card->pinButton()->FindByName("Label_off") : nullptr;
        return text ? dynamic_cast<CLCText*>(text)->text : std::string("(none)");
    };
    EXPECT_EQ(label(lists[1]), std::string("Pin on top"));
    lists[0]->onWorkAction(lists[0]->works()[0], nullptr, vqWorkDelegate::kActionPin, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return label(lists[1]) == std::string("Unpin"); }));
    EXPECT_EQ(server.requestsTo("/rest/activity/recommend.ashx").at(0).formValue("act"), "1");
    // Unpinned from the other list this time, so the change is shown to travel both ways; act is 1
    // for the pin and 0 for the unpin.
    lists[1]->onWorkAction(lists[1]->works()[0], nullptr, vqWorkDelegate::kActionUnpin, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return label(lists[0]) == std::string("Pin on top"); }));
    EXPECT_EQ(server.requestsTo("/rest/activity/recommend.ashx").at(1).formValue("act"), "0");
}

TEST_F(CampaignWorksList, AShareOpensTheSheetWithTheWorksLinks) {
    std::vector<vqCLCWorkList*> lists = listsOf({7}, {31});
    vqWorkData* work = lists[0]->works()[0];
    work->campaignId = 7;
    work->shareMedia = "pic.png";
    lists[0]->onWorkAction(work, nullptr, vqWorkDelegate::kActionShare, 0);
    ASSERT_EQ(comments.linkedShares.size(), 1u);
    const auto& share = comments.linkedShares[0];
    EXPECT_NE(share.share.link.find("/ShareActivity.aspx?newstype=huodong&worksid=31&id=7"),
              std::string::npos);
    EXPECT_EQ(share.share.link.rfind("http://", 0), 0u);
    EXPECT_EQ(share.share.title, "A campaign work");
    EXPECT_EQ(share.share.summary, "Work");
    EXPECT_EQ(share.share.picture, "pic.png");
    EXPECT_EQ(share.programLink, "vqshell://huodong?id=7&worksid=31");
}

TEST_F(CampaignWorksList, EachWorksCommentBlockIsAskedForWithTheWorksSettings) {
    std::vector<vqCLCWorkList*> lists = listsOf({7}, {1});
    ASSERT_FALSE(comments.blocks.empty());
    const vqCommentBlockSettings& settings = comments.blocks[0];
    EXPECT_EQ(settings.featureMask, 0x35) << "0x34 and the delete right";
    EXPECT_EQ(settings.appId, 1036);
    EXPECT_EQ(settings.contentId, "1");
    EXPECT_EQ(settings.layoutType, 1);
    // The block has a width of its own, 500 in a list 1080 wide, and the margins derive from it:
    // 500 / 30 is 16.67, cut to 16 where rounding would give 17.
    EXPECT_FLOAT_EQ(settings.width, 500);
    EXPECT_FLOAT_EQ(settings.leftMargin, 16) << "trunc(500 / 30)";
    EXPECT_FLOAT_EQ(settings.rightMargin, 16);
    EXPECT_FLOAT_EQ(settings.visibleHeight, 1680);
}

// Grown comment blocks move their card up in its cell and the later cards down; a growth of a point or less
// moves nothing, and a removed work's block reports to nobody.
TEST_F(CampaignWorksList, ACommentBlockThatGrowsMovesItsCardAndTheLaterCellsOfItsColumn) {
    // At a width of 500 the three cells stand in one column, so growth in the first has to push
    // both others down.
    std::vector<vqCLCWorkList*> lists = listsOf({7}, {1, 2, 3}, 500);
    vqCLCWorkList* list = lists[0];
    vqCLCWorkComment* layer = list->commentLayer(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->widget(), nullptr);
    // A cell's distance from the top of the grid's content.
    auto depth = [&](unsigned int index) {
        // Positions count upwards from the bottom, so they are turned into a depth from the top. A
        // cell at 700, 200 high, in content 1000 high has a depth of 100; once the content is 1040
        // high and the cell is still at 700, the depth is 140.
        CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(index);
        return list->grid()->getContainer()->getContentSize().height - cell->getPositionY() -
               cell->getContentSize().height;
    };
    ASSERT_NE(list->grid()->cellAtIndex(2), nullptr);
    const float belowDepth = depth(2);
    const float nextDepth = depth(1);
    cocos2d::CCNode* card = list->grid()->cellAtIndex(0)->getChildByTag(vqCLCWorkList::kCardTag);
    // The card's position counts from the bottom of its cell. When the cell gets 40 higher, the
    // card has to go up by 40 to keep its distance from the top and leave the new room below it.
    const float cardY = card->getPositionY();
    const float cellHeight = list->grid()->cellAtIndex(0)->getContentSize().height;
    const cocos2d::CCSize base = layer->widget()->getContentSize();
    struct Case {
        float growth;
        float moved;
    } cases[] = {{0.5f, 0}, {1, 0}, {40, 40}};
    for (const Case& c : cases) {
        // Each growth counts from the first height, not from the case before. The ignored steps of
        // 0.5 and 1 must not change the height the list compares with, or the last case would move
        // by 39 instead of 40. The event carries no size, so the widget needs its new one before
        // the event is fired.
        layer->widget()->setContentSize(cocos2d::CCSize(base.width, base.height + c.growth));
        layer->widget()->event.Fire(vqCommentServices::kEventResized, nullptr, nullptr);
        harness.step();
        EXPECT_FLOAT_EQ(list->grid()->cellAtIndex(0)->getContentSize().height, cellHeight + c.moved)
            << c.growth;
        EXPECT_FLOAT_EQ(card->getPositionY(), cardY + c.moved) << c.growth;
        EXPECT_FLOAT_EQ(depth(1), nextDepth + c.moved) << c.growth;
        EXPECT_FLOAT_EQ(depth(2), belowDepth + c.moved) << c.growth;
    }
    vqCLCWorkComment* removed = list->commentLayer(3);
    ASSERT_NE(removed, nullptr);
    removed->retain();
    vqCampWorksMgr::getInstance()->notifyWorkEvent(vqCampWorksMgr::WorkEventRemoved, 1036, 7, 3);
    EXPECT_EQ(removed->widget(), nullptr) << "a removed work's block reports to nobody";
    removed->release();
}

TEST_F(CampaignWorksList, CardActionsOfTheAuthorRowGoToTheHost) {
    std::vector<vqCLCWorkList*> lists = listsOf({7}, {1});
    vqWorkData* work = lists[0]->works()[0];
    // The argument differs for each action, 106 for action 6 and so on, so a mixed-up pair would
    // show in the record.
    for (int action :
         {vqWorkDelegate::kActionSchool, vqWorkDelegate::kActionClass, vqWorkDelegate::kActionAuthor})
        lists[0]->onWorkAction(work, nullptr, action, 100 + action);
    EXPECT_EQ(host.actions, (std::vector<std::pair<int, int>>{{6, 106}, {7, 107}, {8, 108}}));
}

}  // namespace
