/*
 * Checks how a campaign link is read and which screen it opens, and how the campaign home and the
 * content screen choose their tabs. A link's parameters become a target with ids, and
 * vqCampaignApp::scene turns that target into a scene; works screens come from a factory that has
 * to be set beforehand. The factory and the campaign manager are shared between tests, so the
 * fixture resets both. Screens are pushed on the director and stepped, and their menu events are
 * passed in by direct calls.
 */
#include "features/newcampaign/home/vqCampaignApp.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/home/vqCampaignLink.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/list/vqCamlistScene.h"
#include "features/newcampaign/list/vqCampageCamlist.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CURI.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Link = vqCampaignLink;

TEST(CampaignLinks, EachLinkLeadsWhereItsParametersSay) {
    // The rows show the precedence. A uid with subid=-1 means the user's works, but without a uid
    // the campaign id decides. A nonzero id wins over campaignid, and a worksid of 0 falls back to
    // subid. Only a positive works number leads to a single work, so id=4 with subid=-1 opens the
    // campaign. A campaign id comes before areaid, and schoolid comes before uid. Parameter names
    // match in any letter case.
    const struct {
        const char* link;
        Link::Target target;
        int user, campaign, works;
    } cases[] = {
        {"vqshell://huodong?uid=7&subid=-1", Link::kUserWorks, 7, 0, -1},
        {"vqshell://huodong?uid=7&subid=-1&worksid=0", Link::kUserWorks, 7, 0, -1},
        {"vqshell://huodong?subid=-1&id=4", Link::kCampaign, 0, 4, -1},
        {"vqshell://huodong?id=0&campaignid=12", Link::kCampaign, 0, 12, 0},
        {"vqshell://huodong?id=5&campaignid=12", Link::kCampaign, 0, 5, 0},
        {"vqshell://huodong?id=5&worksid=9", Link::kWork, 0, 5, 9},
        {"vqshell://huodong?id=5&subid=3", Link::kWork, 0, 5, 3},
        {"vqshell://huodong?areaid=3&id=5", Link::kCampaign, 0, 5, 0},
        {"vqshell://huodong?schoolid=9&uid=7", Link::kZoneList, 7, 0, 0},
        {"vqshell://huodong?uid=7", Link::kPublisherList, 7, 0, 0},
        {"vqshell://huodong", Link::kHome, 0, 0, 0},
        // Values that are no whole 32-bit number count as 0.
        {"vqshell://huodong?id=99999999999", Link::kHome, 0, 0, 0},
        {"vqshell://huodong?id=5x&uid=+7", Link::kPublisherList, 7, 0, 0},
        {"vqshell://huodong?id=-3", Link::kCampaign, 0, -3, 0},
        {"vqshell://huodong?ID=6&WorksId=abc", Link::kCampaign, 0, 6, 0},
        {"vqshell://huodong?id=%20&uid=-", Link::kHome, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CURI uri(c.link);
        const Link link = Link::Read(&uri);
        EXPECT_EQ(link.target, c.target) << c.link;
        EXPECT_EQ(link.userId, c.user) << c.link;
        EXPECT_EQ(link.campaignId, c.campaign) << c.link;
        EXPECT_EQ(link.worksId, c.works) << c.link;
    }
    // No link at all counts as the home.
    EXPECT_EQ(Link::Read(nullptr).target, Link::kHome);
}

class CampaignApp : public vqtest::CampaignFixture {
protected:
    // Gives screens that load campaigns a well-formed empty list by default; a test that needs
    // records registers its own reply. Signing in is left to each test.
    void SetUp() override { server.on("POST", "/rest/activity/getactivity.ashx", vqtest::jsonReply(kEmpty)); }
    void TearDown() override {
        // A test's factory refers to a local vector, so it must be gone before another test could
        // call it.
        vqCampaignApp::SetWorksFactory(nullptr);
        vqCampaignMgr::shutDown();
        vqtest::CampaignFixture::TearDown();
    }
    // The user data is an untyped pointer, so it goes back to CCObject first, and the dynamic cast
    // then finds out which screen it is. A null scene or a different screen gives null, which lets
    // the tests check the kind of screen with one comparison.
    template <typename Screen>
    static Screen* screenOf(cocos2d::CCScene* scene) {
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    static constexpr const char* kEmpty = R"({"result": 0, "data": {"activity": []}})";
};

TEST_F(CampaignApp, TheEntryOpensTheScreenOfTheLink) {
    switchTo(vqtest::SessionUser::pupil(2001).inClass(601, 501));
    std::vector<std::string> works;
    // Stands in for the works screen and notes the link as user/campaign/works: uid=7 with
    // subid=-1 becomes "7/0/-1", and id=5 with worksid=9 becomes "0/5/9".
    vqCampaignApp::SetWorksFactory([&works](const vqCampaignLink& link) {
        works.push_back(std::to_string(link.userId) + "/" + std::to_string(link.campaignId) + "/" +
                        std::to_string(link.worksId));
        return cocos2d::CCScene::create();
    });
    CURI userWorks("vqshell://huodong?uid=7&subid=-1");
    CURI oneWork("vqshell://huodong?id=5&worksid=9");
    EXPECT_NE(vqCampaignApp::scene(&userWorks), nullptr);
    EXPECT_NE(vqCampaignApp::scene(&oneWork), nullptr);
    EXPECT_EQ(works, (std::vector<std::string>{"7/0/-1", "0/5/9"}));
    CURI campaign("vqshell://huodong?id=5");
    EXPECT_NE(screenOf<vqCampaignContentScene>(vqCampaignApp::scene(&campaign)), nullptr);
    // Carries a uid as well, yet opens the filtered list; the link with the uid alone opens the
    // publisher's list. Both use the same screen, so only the request path tells them apart.
    CURI school("vqshell://huodong?schoolid=501&uid=7");
    vqCamlistScene* list = screenOf<vqCamlistScene>(vqCampaignApp::scene(&school));
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->list()->path().c_str(), vqCampageCamlist::kFilteredPath);
    CURI publisher("vqshell://huodong?uid=7");
    list = screenOf<vqCamlistScene>(vqCampaignApp::scene(&publisher));
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->list()->path().c_str(), vqCampageCamlist::kPublisherPath);
    EXPECT_NE(screenOf<vqCampaignApp>(vqCampaignApp::scene(nullptr)), nullptr);
    // Without the works screen the link opens nothing and the user is told.
    vqCampaignApp::SetWorksFactory(nullptr);
    // The same link opened a scene above, so the missing factory is the only difference.
    EXPECT_EQ(vqCampaignApp::scene(&oneWork), nullptr);
    EXPECT_FALSE(dialogs.boxTexts().empty());
}

TEST_F(CampaignApp, TheHomeShowsTheTabsTheUserMayUseAndMakesEachOnce) {
    const struct {
        const char* who;
        vqtest::SessionUser user;
        int tabs;
        bool addButton;
    } cases[] = {
        {"a pupil", vqtest::SessionUser::pupil(2001).inClass(601, 501), 3, false},
        {"a teacher of a class", vqtest::SessionUser::teacher(1001).inClass(601, 501), 4, true},
    };
    for (const auto& c : cases) {
        switchTo(c.user);
        // Set for both users, so the different tab counts come from the users themselves.
        session.classZoneCount = 1;
        vqCampaignApp* home = vqCampaignApp::create();
        ASSERT_NE(home, nullptr) << c.who;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(home);
        // The director takes up a pushed scene on its next frame, hence the step before anything
        // is checked. The pop at the end of the loop needs a step for the same reason.
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        ASSERT_NE(home->tabBar(), nullptr);
        EXPECT_EQ(home->tabBar()->GetItemCount(), c.tabs) << c.who;
        EXPECT_EQ(home->addButton() != nullptr, c.addButton) << c.who;
        if (CLCBase* add = home->addButton()) {
            // It grows from its centre over the place the layout gives it, inside the top bar.
            CLCBase* placed = vqCampaignMgr::getInstance()->homeRoot()->FindByName("Button_29");
            ASSERT_NE(placed, nullptr);
            const cocos2d::CCSize size = add->getContentSize();
            // A node's position is that of its anchor point, so the left edge is the position
            // minus anchor times width. With anchor 0.5, a button 40 wide whose left edge is at
            // 100 sits at x 120.
            EXPECT_FLOAT_EQ(add->getPositionX() - add->getAnchorPoint().x * size.width, placed->getPositionX());
            EXPECT_FLOAT_EQ(add->getPositionY() - add->getAnchorPoint().y * size.height, placed->getPositionY());
            EXPECT_FLOAT_EQ(add->getAnchorPoint().x, 0.5f);
        }
        // The campaigns tab is current without a tap.
        EXPECT_EQ(home->currentTab(), vqCampaignApp::kCampaigns);
        cocos2d::CCLayer* campaigns = home->tabLayer(vqCampaignApp::kCampaigns);
        ASSERT_NE(campaigns, nullptr);
        // Tapping the shown tab changes nothing; the layer is the one made first.
        home->OnMenuBarEvent(CHorMenuBar::kTapEvent, home->tabBar()->GetItem(0), nullptr, nullptr);
        EXPECT_EQ(home->tabLayer(vqCampaignApp::kCampaigns), campaigns);
        EXPECT_EQ(campaigns->getParent(), home);
        // The last tab (own classes) is made on its first tap and kept; another event of the bar is no tap.
        CHorMenuItem* last = home->tabBar()->GetItem(c.tabs - 1);
        EXPECT_FALSE(home->OnMenuBarEvent(CHorMenuBar::kTapEvent + 1, last, nullptr, nullptr));
        EXPECT_EQ(home->currentTab(), vqCampaignApp::kCampaigns);
        // The last item is at index 2 for the pupil and 3 for the teacher, yet both lead to
        // kOwnClasses. A bar index is therefore not the same as a tab id.
        home->OnMenuBarEvent(CHorMenuBar::kTapEvent, last, nullptr, nullptr);
        EXPECT_EQ(home->currentTab(), vqCampaignApp::kOwnClasses) << c.who;
        cocos2d::CCLayer* own = home->tabLayer(vqCampaignApp::kOwnClasses);
        ASSERT_NE(own, nullptr);
        // The hidden layer leaves the scene tree but not the home, which has to keep it alive for
        // the next tap.
        EXPECT_EQ(campaigns->getParent(), nullptr) << "one tab layer shows at a time";
        // Goes away and back again; the same pointer afterwards shows that the layer was kept and
        // not built anew.
        home->OnMenuBarEvent(CHorMenuBar::kTapEvent, home->tabBar()->GetItem(0), nullptr, nullptr);
        home->OnMenuBarEvent(CHorMenuBar::kTapEvent, last, nullptr, nullptr);
        EXPECT_EQ(home->tabLayer(vqCampaignApp::kOwnClasses), own) << "made once";
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Which tabs a campaign shows, in bar order, for the signed-in teacher 1001.
TEST_F(CampaignApp, TheContentTabsFollowTheRecordAndTheViewer) {
    switchTo(vqtest::SessionUser::teacher(1001).inClass(601, 501));
    using Scene = vqCampaignContentScene;
    // Detail and works are in every row. For another user's campaign the own works follow, unless
    // group_mode 100 with is_open 1 puts the recommended tab there. The creator gets the result
    // tab with is_open 1 even without a result text, and the awards tab with award_role 256. For
    // others, the row with a result and a late end_time shows the result in place of the own
    // works; the row with end_time 1000 and no result keeps the own works.
    const struct {
        const char* record;
        std::vector<int> tabs;
    } cases[] = {
        {R"({"active_id": 1, "create_user": 2})", {Scene::kDetail, Scene::kWorks, Scene::kOwnWorks}},
        {R"({"active_id": 1, "create_user": 2, "group_mode": 100, "is_open": 1})",
         {Scene::kDetail, Scene::kWorks, Scene::kRecommended}},
        {R"({"active_id": 1, "create_user": 1001, "is_open": 1})",
         {Scene::kDetail, Scene::kWorks, Scene::kResult, Scene::kOwnWorks}},
        {R"({"active_id": 1, "create_user": 1001, "award_role": 256})",
         {Scene::kDetail, Scene::kWorks, Scene::kAwards, Scene::kOwnWorks}},
        {R"({"active_id": 1, "create_user": 2, "result": "done", "is_open": 2, "end_time": 99999999999})",
         {Scene::kDetail, Scene::kWorks, Scene::kResult}},
        {R"({"active_id": 1, "create_user": 2, "is_open": 2, "end_time": 1000})",
         {Scene::kDetail, Scene::kWorks, Scene::kOwnWorks}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CampaignContentTabs(*vqtest::CampaignOf(c.record)), c.tabs) << c.record;
}

TEST_F(CampaignApp, ACampaignOpenedByIdTellsWhyItShowsNothing) {
    switchTo(vqtest::SessionUser::pupil(2001).inClass(601, 501));
    // Only a reply with exactly one record that is not deleted loads: active_status 1 is told as
    // deleted, while two records or none count as a failed read.
    const struct {
        const char* reply;
        bool loaded;
        const char* told;
    } cases[] = {
        {R"({"result": 0, "data": {"activity": [{"active_id": 5, "active_name": "Found"}]}})", true, ""},
        {R"({"result": 0, "data": {"activity": [{"active_id": 5, "active_status": 1}]}})", false,
         "cam_n_m_have_delete"},
        {R"({"result": 0, "data": {"activity": [{"active_id": 5}, {"active_id": 6}]}})", false,
         "cam_n_m_read_fail"},
        {R"({"result": 0, "data": {"activity": []}})", false, "cam_n_m_read_fail"},
    };
    // Each text is its own key, so the check can look for the key without depending on any
    // wording.
    installTextTables(R"({"MsgStrings": {"cam_n_m_have_delete": "cam_n_m_have_delete",
        "cam_n_m_read_fail": "cam_n_m_read_fail"}})");
    for (const auto& c : cases) {
        server.on("POST", "/rest/activity/getactivity.ashx", vqtest::jsonReply(c.reply));
        // Requests add up over the cases, so the count before the scene is also the index of the
        // request this case sends.
        const size_t before = server.requestsTo("/rest/activity/getactivity.ashx").size();
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        cocos2d::CCScene* scene = vqCampaignContentScene::sceneWithId(5);
        auto* content = screenOf<vqCampaignContentScene>(scene);
        ASSERT_NE(content, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // Lets the screen start its request. Without this step the waiting sign might not be up
        // yet, and the wait below would end at once.
        harness.step();
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; })) << c.reply;
        const vqtest::RecordedRequest request = server.requestsTo("/rest/activity/getactivity.ashx")[before];
        EXPECT_EQ(request.formValue("active"), "5");
        EXPECT_EQ(request.formValue("size"), "1");
        EXPECT_EQ(request.formValue("p"), "1");
        EXPECT_EQ(content->campaign() != nullptr, c.loaded) << c.reply;
        // A loaded record adds one tab for this pupil; without a record only the two fixed ones
        // are there.
        EXPECT_EQ(content->tabBar()->GetItemCount(), c.loaded ? 3 : 2) << "the fixed two, and the own works";
        // The message may come as a box or as a toast, so both are gathered before the comparison.
        // A successful load must leave both empty.
        std::string told;
        for (const std::string& text : dialogs.boxTexts())
            told += text + ";";
        for (const std::string& text : dialogs.toastTexts())
            told += text + ";";
        if (*c.told)
            EXPECT_NE(told.find(c.told), std::string::npos) << c.reply << " told " << told;
        else
            EXPECT_EQ(told, "") << c.reply;
        // Another event of the bar is no tap; the fixed tabs do nothing without a record.
        EXPECT_FALSE(content->OnMenuBarEvent(CHorMenuBar::kTapEvent + 1, content->tabBar()->GetItem(1), nullptr,
                                             nullptr));
        // -1 stands for no current tab, which is the state when no record was loaded.
        EXPECT_EQ(content->currentTab(), c.loaded ? 0 : -1) << c.reply;
        // A real tap on the second item, unlike the event before it; the current tab stays as it
        // was in both outcomes.
        content->OnMenuBarEvent(CHorMenuBar::kTapEvent, content->tabBar()->GetItem(1), nullptr, nullptr);
        EXPECT_EQ(content->currentTab(), c.loaded ? 0 : -1) << c.reply;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

}  // namespace
