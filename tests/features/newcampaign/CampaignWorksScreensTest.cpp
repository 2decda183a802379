/*
 * Opens the screens and tabs that list campaign works and checks, from the recorded requests,
 * which service each one asks and with which fields. Two helpers set the stage: show() pushes a
 * works screen after its filter is set, and worksView() puts a works tab on a campaign's content
 * scene. The server keeps its requests for the whole test, so asked() waits for a total and the
 * tests index the requests in the order of sending. Replies can be held back to let them arrive in
 * an awkward order.
 */
#include "features/newcampaign/works/vqCapWorkListScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/content/vqCampcntSelfView.h"
#include "features/newcampaign/content/vqCampcntWorksView.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqCampaignApiPath.h"
#include "features/newcampaign/vqNewCampaignRegistration.h"
#include "features/newcampaign/works/vqWorkDelegate.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPersonInfo.h"
#include "tests/features/newcampaign/CampaignWorksFixture.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using vqtest::WorksPage;

constexpr const char* kList = "/rest/activity/wklist.ashx";
constexpr const char* kRank = "/rest/activity/rank.ashx";
constexpr const char* kMine = "/rest/activity/getmyworks.ashx";
const std::string kOther = CampaignApiPath("work/other");

// Searches the fields by name, so a field sent with an empty value counts as sent; the tests need
// to tell that from a field left out.
bool Sent(const vqtest::RecordedRequest& request, const std::string& name) {
    for (const auto& field : request.form) {
        if (field.first == name)
            return true;
    }
    return false;
}

vqCapWorkListScene* RunningWorksScreen() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return vqCapWorkListScene::screenOf(scene);
}

class CampaignWorksScreens : public vqtest::CampaignWorksFixture {
protected:
    void TearDown() override {
        // A global parameter outlives the test that set it, and a later screen without a filter
        // would then ask kOther instead of the service its test expects.
        RemoveGlobalParam(vqCapWorkListScene::kParentSchoolParam);
        vqtest::CampaignWorksFixture::TearDown();
    }
    // Pushes the screen the scene holds, configured first.
    vqCapWorkListScene* show(int campaignId, const std::function<void(vqCapWorkListScene*)>& configure) {
        cocos2d::CCScene* scene = vqCapWorkListScene::scene(1036, campaignId);
        vqCapWorkListScene* screen = vqCapWorkListScene::screenOf(scene);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        // The filter goes in before the push, because entering the scene leads to the first
        // request and that one already depends on it. A null screen is reported with EXPECT and
        // returned, as ASSERT needs a function without a return value.
        configure(screen);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        return screen;
    }
    bool asked(const char* path, size_t count = 1) {
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    // The works view of a campaign on its content scene.
    vqCampcntWorksView* worksView(const std::string& campaign) {
        CampaignData* record = vqtest::CampaignOf(campaign);
        cocos2d::CCScene* scene = vqCampaignContentScene::scene(record);
        content =
            dynamic_cast<vqCampaignContentScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        vqCampcntWorksView* view = vqCampcntWorksView::create(content);
        view->setContentSize(cocos2d::CCSize(1080, 1500));
        content->addChild(view, 100);
        harness.step();
        return view;
    }
    vqCampaignContentScene* content = nullptr;
};

TEST_F(CampaignWorksScreens, EachFilterAsksItsOwnService) {
    server.on("POST", kList, vqtest::jsonReply(WorksPage({})));
    server.on("POST", kMine, vqtest::jsonReply(R"({"result": 0, "data": []})"));
    server.on("GET", kOther, vqtest::jsonReply(WorksPage({})));
    // Each area names its parent, which makes a chain from county 440106 over city 440100 to
    // province 440000. The area filter below is given the county alone, and the request has to
    // carry the other two codes as well.
    session.addArea(440000, 1, "Guangdong");
    session.addArea(440100, 2, "Guangzhou", session.areas.at(440000));
    session.addArea(440106, 3, "Tianhe", session.areas.at(440100));

    show(0, [](vqCapWorkListScene* screen) { screen->setUserFilter(7); });
    ASSERT_TRUE(asked(kMine));
    const vqtest::RecordedRequest mine = server.requestsTo(kMine)[0];
    EXPECT_EQ(mine.formValue("user_id"), "7");
    EXPECT_EQ(mine.formValue("page"), "1");
    EXPECT_EQ(mine.formValue("page_size"), "20");
    EXPECT_FALSE(mine.formValue("client_version").empty());

    show(5, [](vqCapWorkListScene* screen) { screen->setWorkFilter(9); });
    ASSERT_TRUE(asked(kList));
    const vqtest::RecordedRequest one = server.requestsTo(kList)[0];
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{{"p", "1"},
                                                                                      {"size", "20"},
                                                                                      {"active", "5"},
                                                                                      {"award_type", "0"},
                                                                                      {"work_type", "63"},
                                                                                      {"ua_id", "9"}})
        EXPECT_EQ(one.formValue(name), value) << name;
    // Filters that are not set are left out of the request, not sent as 0 or empty.
    for (const char* absent : {"class_id", "school_id", "user_id", "pro"})
        EXPECT_FALSE(Sent(one, absent)) << absent;

    show(5, [](vqCapWorkListScene* screen) { screen->setAreaFilter(440106); });
    ASSERT_TRUE(asked(kList, 2));
    const vqtest::RecordedRequest area = server.requestsTo(kList)[1];
    EXPECT_EQ(area.formValue("pro"), "440000");
    EXPECT_EQ(area.formValue("city"), "440100");
    EXPECT_EQ(area.formValue("county"), "440106");

    // Set only now, so that the three requests before it run without the parameter. This service
    // is asked with GET, so its fields are in the query rather than in the form.
    SetGlobalParam(vqCapWorkListScene::kParentSchoolParam, GlobalParamInt(12));
    show(5, [](vqCapWorkListScene*) {});
    ASSERT_TRUE(asked(kOther.c_str()));
    EXPECT_EQ(server.requestsTo(kOther)[0].query, "active=5&p=1&size=20&sch=12");
}

TEST_F(CampaignWorksScreens, OwnWorksCountEveryWorkOfTheirCampaignsAndSkipBrokenElements) {
    std::string groups = R"({"result": 0, "data": [)";
    for (int g = 0; g < 3; ++g) {
        // Groups 0 to 2 become campaigns 70 to 72, and their works get the ids 100 to 129. The ids
        // must differ, since a list skips a work it already has and would come out short of 30.
        groups += (g ? "," : "") + std::string(R"({"info": {"active_id": )") + std::to_string(70 + g) +
                  R"(}, "works": [)";
        for (int w = 0; w < 10; ++w)
            groups += (w ? "," : "") + vqtest::WorkElement(100 + 10 * g + w);
        groups += "]}";
    }
    // Four elements that add no work: an empty list without info, info without works, a bare
    // number, and info that is no object. The last one does hold a work, yet the expected 30 shows
    // that it is dropped with its group.
    groups += R"(, {"works": []}, {"info": {"active_id": 9}}, 5, {"info": 3, "works": [{"ua_id": 1}]}]})";
    server.on("POST", kMine, vqtest::jsonReply(groups));
    vqCapWorkListScene* screen = show(0, [](vqCapWorkListScene* s) { s->setUserFilter(7); });
    ASSERT_TRUE(harness.stepUntil([&] { return screen->list() && screen->list()->works().size() == 30; }));
    // The works are what counts against the page of twenty. Counting the elements of "data" would
    // give 3 + 4 = 7, which looks like a short page and would end the list too early.
    EXPECT_NE(screen->list()->state(), vqCLCWorkList::kEnded) << "30 counted: the paging goes on";
    EXPECT_EQ(screen->list()->works()[0]->campaignId, 70);
    EXPECT_EQ(screen->list()->works()[29]->campaignId, 72);
}

TEST_F(CampaignWorksScreens, AuthorRowTapsOpenTheFilteredScreenOrThePersonPage) {
    vqtest::RecordingPersonInfo people;
    // Declared after people, so the registration ends before the recorder it refers to is
    // destroyed.
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    server.on("POST", kList, vqtest::jsonReply(WorksPage({})));
    server.on("POST", kMine, vqtest::jsonReply(R"({"result": 0, "data": []})"));
    vqCapWorkListScene* own = show(0, [](vqCapWorkListScene* s) { s->setUserFilter(7); });
    own->onUserAction(own->list(), vqWorkDelegate::kActionSchool, 501);
    harness.step();
    EXPECT_EQ(RunningWorksScreen(), own) << "own works open nothing";

    // On a campaign's screen the taps differ: the author opens the person page, while the class
    // opens a works screen in place of this one. After that byAuthor is compared as an address and
    // no longer used.
    vqCapWorkListScene* byAuthor = show(5, [](vqCapWorkListScene* s) { s->setWorksFilter(0, 0, 2002); });
    byAuthor->onUserAction(byAuthor->list(), vqWorkDelegate::kActionAuthor, 2002);
    EXPECT_EQ(people.opened, (std::vector<int>{2002}));
    byAuthor->onUserAction(byAuthor->list(), vqWorkDelegate::kActionClass, 601);
    harness.steps(2);
    auto* byClass = RunningWorksScreen();
    ASSERT_NE(byClass, nullptr);
    EXPECT_NE(byClass, byAuthor) << "the new screen takes the old one's place";
    EXPECT_EQ(byClass->classFilter(), 601);
    EXPECT_EQ(byClass->userFilter(), 0) << "filtered to the class alone";
    EXPECT_EQ(byClass->schoolFilter(), 0);
}

// Open to the viewer: the creator always; anybody else unless "is_open" is 1, or 2 before the end.
TEST_F(CampaignWorksScreens, TheWorksAreOpenByTheCampaignsRuleOrTheViewerSeesOwnWorksOnly) {
    server.on("POST", kList, vqtest::jsonReply(WorksPage({})));
    const long long now = static_cast<long long>(std::time(nullptr));
    // The viewer is 1001, so the second case is open to the creator although the same rule closes
    // the first one to a viewer who is not. With is_open 2 the works are closed a day before the
    // end and open a day after it.
    const struct {
        int isOpen;
        int creator;
        long long end;
        bool open;
    } cases[] = {
        {1, 2002, now + 86400, false}, {1, 1001, now + 86400, true}, {2, 2002, now + 86400, false},
        {2, 2002, now - 86400, true},  {0, 2002, now + 86400, true}, {3, 2002, now + 86400, true},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        // The ends lie 86400 seconds, a day, away from now, which is more than the eight hours
        // added to end_time. A past end stays past and a future one stays in the future, with or
        // without the shift.
        vqCampcntWorksView* view = worksView(R"({"active_id": 5, "is_open": )" + std::to_string(c.isOpen) +
                                             R"(, "create_user": )" + std::to_string(c.creator) +
                                             R"(, "end_time": )" + std::to_string(c.end + 8 * 3600) + "}");
        // The requests of earlier cases are still recorded, so each case waits for one more than
        // the last.
        ASSERT_TRUE(asked(kList, ++sent));
        const vqtest::RecordedRequest page = server.requestsTo(kList).back();
        EXPECT_EQ(view->sortBar() != nullptr, c.open) << c.isOpen << " " << c.creator;
        EXPECT_EQ(Sent(page, "user_id"), !c.open) << c.isOpen << " " << c.creator;
        if (!c.open) {
            EXPECT_EQ(page.formValue("user_id"), "1001");
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(CampaignWorksScreens, ASortSwitchDropsThePageOfTheLoadBeforeAndCountsOnlyTheNewOne) {
    // The page of the time sort is held back with 20 works and a total of 99, values that would
    // show in the list or in total() if the page were taken in late.
    vqtest::CannedReply late = vqtest::jsonReply(WorksPage(vqtest::Ids(1, 20), 99));
    late.holdUntilReleased = true;
    server.on("POST", kList, late);
    server.on("POST", kRank, vqtest::jsonReply(WorksPage({7, 8}, 2)));
    vqCampcntWorksView* view = worksView(R"({"active_id": 5, "create_user": 1001})");
    ASSERT_TRUE(asked(kList));
    view->OnSortClicked(CLCCheckButton::kEventClicked, view->timeBox(), nullptr, nullptr);
    EXPECT_FALSE(view->sort()) << "the checked box does nothing";
    view->OnSortClicked(CLCCheckButton::kEventClicked, view->praiseBox(), nullptr, nullptr);
    EXPECT_TRUE(view->sort());
    EXPECT_TRUE(view->praiseBox()->checked);
    EXPECT_FALSE(view->timeBox()->checked);
    ASSERT_TRUE(asked(kRank));
    const vqtest::RecordedRequest rank = server.requestsTo(kRank)[0];
    EXPECT_EQ(rank.formValue("p"), "1");
    EXPECT_EQ(rank.formValue("members"), "1");
    EXPECT_EQ(rank.formValue("type"), "1");
    ASSERT_TRUE(harness.stepUntil([&] { return view->list()->works().size() == 2; }));
    // Released after the new page is in, so the late reply has its chance to add works or to
    // replace the total of 2. Ten frames give it time to arrive.
    server.release();
    harness.steps(10);
    std::vector<int> ids;
    for (vqWorkData* work : view->list()->works())
        ids.push_back(work->worksId);
    EXPECT_EQ(ids, (std::vector<int>{7, 8})) << "the late page of the time sort is dropped";
    EXPECT_EQ(view->total(), 2);
    EXPECT_EQ(view->list()->state(), vqCLCWorkList::kEnded);
    // A submission restarts the tab by time at its next entry.
    view->SetReloadMark();
    // The tab is left and entered by hand, because the reload mark is acted on at the entry.
    view->onExit();
    view->onEnter();
    EXPECT_FALSE(view->sort());
}

TEST_F(CampaignWorksScreens, TheOwnTabOffersTheViewerChildrenClassesSchoolAndManagedArea) {
    // A parent: the class comes from the parents' zones of form 302 alone.
    switchTo(vqtest::SessionUser::parent(3001));
    // The session is filled before the view is created, as the entries are made from it. Of the
    // three friends the two with the class relation are offered, while 1002 with relation 0 is
    // not.
    session.addFriend(2001, CFriendUserInfo::kRelModeClass);
    session.addFriend(2003, CFriendUserInfo::kRelModeClass);
    session.addFriend(1002, 0);
    session.addZone(7000601, 302, 601);
    session.addZone(7000602, 302, 601);
    session.schoolZoneId = 501;
    session.addArea(440106, 3, "Tianhe");
    session.powers[1036] = {{440106}, {}};
    CampaignData* record = vqtest::CampaignOf(R"({"active_id": 5})");
    cocos2d::CCScene* scene = vqCampaignContentScene::scene(record);
    auto* screen =
        dynamic_cast<vqCampaignContentScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.step();
    vqCampcntSelfView* view = vqCampcntSelfView::create(screen);
    view->setContentSize(cocos2d::CCSize(1080, 1500));
    screen->addChild(view, 100);
    harness.step();
    std::vector<std::pair<int, int>> entries;
    for (const vqCampcntSelfView::ItemData* entry : view->entries())
        entries.push_back({entry->kind, entry->id});
    // Kind and id are compared in order, which also fixes the sequence of the groups: 5 for the
    // viewer, 3 for the children, 1 for the class, 2 for the school and 0 for the area.
    EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{
                           {5, 3001}, {3, 2001}, {3, 2003}, {1, 601}, {2, 501}, {0, 440106}}))
        << "the class of both member zones once, and not the plain friend";
    view->OnEntryClicked(vqEvents::kClicked, nullptr, nullptr, view->entries()[3]);
    harness.steps(2);
    auto* opened = RunningWorksScreen();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->classFilter(), 601);
}

}  // namespace
