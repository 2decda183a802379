/*
 * Drives the campaign list widget against a fake server and checks which pages it asks for, which
 * campaigns it keeps and what its footer says. A test registers replies, puts a list into the
 * running scene through the fixture's helper, steps the harness until a request or a state is
 * reached, and then reads the list back. Replies have to be registered before the list is shown,
 * since showing it starts the loading. Lists also react to events of the shared campaign manager,
 * which can change their records without a request. The last test fills request parameters
 * directly and shows no list.
 */
#include "features/newcampaign/list/vqCampageCamlist.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqCampaignMoreMenu.h"
#include "features/newcampaign/list/vqCamlistScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kListPath = "/rest/activity/getactivity.ashx";

// A page of campaigns with the given ids.
std::string Page(const std::vector<int>& ids) {
    // An empty id list still gives a well-formed reply with an empty array, which a list takes as
    // the end of its pages. The comma goes before each entry but the first.
    std::string body = R"({"result": 0, "data": {"activity": [)";
    for (size_t i = 0; i < ids.size(); ++i) {
        body += (i ? "," : "") + std::string(R"({"active_id": )") + std::to_string(ids[i]) +
                R"(, "active_name": "Campaign )" + std::to_string(ids[i]) + R"(", "client_ver": 122})";
    }
    return body + "]}}";
}

std::vector<int> Range(int first, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

class CampaignList : public vqtest::CampaignFixture {
protected:
    // User 2001 and class 601 come back as expected request values further down, so a change here
    // has to be carried there.
    void SetUp() override { switchTo(vqtest::SessionUser::pupil(2001).inClass(601, 501)); }
    void TearDown() override {
        // The lists hear their events through this shared manager, so it is shut down after each
        // test, while the fixture's application still exists.
        vqCampaignMgr::shutDown();
        vqtest::CampaignFixture::TearDown();
    }
    // Pages answered by their number ("p"); a page not in the table is empty.
    void answerPages(std::map<std::string, std::string> pages, const char* path = kListPath) {
        // The table is copied into the handler, because requests arrive after this call has
        // returned. Each request picks its page by its own form field, so the replies do not
        // depend on the order of the requests.
        server.on("POST", path, [pages](const vqtest::RecordedRequest& request) {
            auto found = pages.find(request.formValue("p"));
            return vqtest::jsonReply(found == pages.end() ? Page({}) : found->second);
        });
    }
    vqCampageCamlist* show(const std::function<void(vqCampageCamlist*)>& configure = {}) {
        vqCampageCamlist* list = vqCampageCamlist::create();
        EXPECT_NE(list, nullptr);
        // Runs before the list enters the scene, so that the first request already goes to the
        // configured source with its parameters. The test is needed because calling an empty
        // std::function throws.
        if (configure)
            configure(list);
        // Sized before it enters the scene, since how much of the grid is in view decides which
        // cells exist and when the next page is asked for.
        list->setContentSize(cocos2d::CCSize(1080, 1680));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        harness.step();
        return list;
    }
    // The server keeps its requests for the whole test, so a test that shows several lists in turn
    // passes the count taken beforehand plus one. More requests than count pass too; exact numbers
    // are checked separately.
    bool asked(size_t count, const char* path = kListPath) {
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    // True for any state but loading, so it also ends the wait after a refused page. It would hold
    // at once for a list that has not begun to load, so the tests wait for the request first.
    bool settled(vqCampageCamlist* list) {
        return harness.stepUntil([&] { return list->state() != vqCampageCamlist::kLoading; });
    }
    // Scrolls the grid to its end, a view at a time, until the path was asked count times.
    bool scrollUntilAsked(vqCampageCamlist* list, size_t count) {
        return harness.stepUntil([&] {
            const cocos2d::CCPoint offset = list->grid()->getContentOffset();
            // The offset is negative while there is more below and 0 at the end: from -2500 it
            // goes to -1500, -500 and then 0, where the minimum stops it. Steps of 1000 are
            // shorter than the view's 1680, so no stretch of the grid is jumped over.
            list->grid()->setContentOffset(cocos2d::CCPoint(0, std::min(0.0f, offset.y + 1000)));
            return server.requestsTo(kListPath).size() >= count;
        });
    }
    // Every campaign whose cell is in view shows its card, the first one of each page too.
    static void expectCards(vqCampageCamlist* list, const char* when) {
        for (unsigned int i = 0; i < list->campaigns().size(); ++i) {
            // The grid gives null for a cell out of view, and such campaigns are skipped. A cell
            // that exists without a child is a blank card. The first cell must exist, so the list
            // has to stand at its top when this is called.
            CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(i);
            if (cell) {
                EXPECT_GT(cell->getChildrenCount(), 0u) << when << ": no card for campaign " << i;
            }
        }
        EXPECT_NE(list->grid()->cellAtIndex(0), nullptr) << when;
    }
    static std::vector<int> ids(vqCampageCamlist* list) {
        std::vector<int> out;
        for (CampaignData* campaign : list->campaigns())
            out.push_back(campaign->active_id);
        return out;
    }
};

TEST_F(CampaignList, PagesOfTenAskForTheNextAndAShortPageEndsTheList) {
    answerPages({{"1", Page(Range(1, 10))}, {"2", Page({})}});
    vqCampageCamlist* list = show();
    EXPECT_EQ(list->footerKind(), "waiting");
    ASSERT_TRUE(asked(1));
    EXPECT_EQ(server.requestsTo(kListPath)[0].formValue("size"), "10");
    EXPECT_EQ(server.requestsTo(kListPath)[0].formValue("p"), "1");
    ASSERT_TRUE(settled(list));
    // The extra steps give the list a chance to ask too early, which a count taken right after
    // settling would miss.
    harness.steps(3);
    EXPECT_EQ(server.requestsTo(kListPath).size(), 1u) << "the next page waits until the list's end shows";
    // Ten campaigns for a page size of 10 leave open whether more exist, so the list has to ask
    // again and learns from the empty second page that it has ended.
    ASSERT_TRUE(scrollUntilAsked(list, 2));
    EXPECT_EQ(server.requestsTo(kListPath)[1].formValue("p"), "2");
    ASSERT_TRUE(harness.stepUntil([&] { return list->state() == vqCampageCamlist::kEnded; }));
    EXPECT_EQ(list->footerKind(), "no_more");
    EXPECT_EQ(ids(list), Range(1, 10));
    // Back to the top, because the card check demands the first cell and the scrolling has left
    // the view at the end.
    list->grid()->setContentOffset(cocos2d::CCPoint(0, list->grid()->topOffsetY()));
    expectCards(list, "a full page and an empty one");
    harness.steps(5);
    EXPECT_EQ(server.requestsTo(kListPath).size(), 2u);
}

TEST_F(CampaignList, RepliesAreReadForWhatTheyHold) {
    // Within a page, a repeated id, ids of 0 or below and entries that are not objects are
    // skipped, which leaves 3 and 5 of the seven. An activity value that is no array counts as an
    // empty page and ends the list. Data that is no object, or a result other than 0, does not end
    // it: the footer stays at waiting.
    const struct {
        const char* reply;
        std::vector<int> listed;
        const char* footer;
    } cases[] = {
        {R"({"result": 0, "data": {"activity": []}})", {}, "none"},
        {R"({"result": 0, "data": {"activity": [{"active_id": 3}, {"active_id": 3, "active_name": "again"},
            {"active_id": 0}, {"active_id": -4}, 7, "x", {"active_id": 5}]}})",
         {3, 5},
         "no_more"},
        {R"({"result": 0, "data": {"activity": {"active_id": 3}}})", {}, "none"},
        {R"({"result": 0, "data": "none"})", {}, "waiting"},
        {R"({"result": 4, "msg": "refused"})", {}, "waiting"},
    };
    for (const auto& c : cases) {
        server.on("POST", kListPath, vqtest::jsonReply(c.reply));
        const size_t before = server.requestsTo(kListPath).size();
        vqCampageCamlist* list = show();
        ASSERT_TRUE(asked(before + 1)) << c.reply;
        ASSERT_TRUE(settled(list)) << c.reply;
        harness.steps(3);
        EXPECT_EQ(ids(list), c.listed) << c.reply;
        EXPECT_EQ(list->footerKind(), c.footer) << c.reply;
        if (!c.listed.empty())
            expectCards(list, c.reply);
        EXPECT_EQ(server.requestsTo(kListPath).size(), before + 1) << "nothing more is asked: " << c.reply;
        // Taken out of the scene so that the next case has a single list asking on this path.
        list->removeFromParent();
    }
    EXPECT_EQ(dialogs.boxTexts().empty() && dialogs.toastTexts().empty(), false)
        << "the refused page told its message";
}

TEST_F(CampaignList, APageRepeatingACampaignUpdatesItsRecord) {
    // The first page is full, so a second one is asked for, and it brings id 4 again. The list
    // keeps its ten entries and their order; the record at index 3 takes the new name.
    answerPages({{"1", Page(Range(1, 10))},
                 {"2", R"({"result": 0, "data": {"activity": [{"active_id": 4, "active_name": "Renamed"}]}})"}});
    vqCampageCamlist* list = show();
    ASSERT_TRUE(asked(1));
    ASSERT_TRUE(settled(list));
    ASSERT_TRUE(scrollUntilAsked(list, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return list->state() == vqCampageCamlist::kEnded; }));
    EXPECT_EQ(ids(list), Range(1, 10));
    EXPECT_EQ(list->campaigns()[3]->active_name, "Renamed");
}

// A reload while a page of the earlier load is on its way: that page's reply must not join the new list.
TEST_F(CampaignList, AReplyOfTheLoadBeforeAReloadIsDropped) {
    vqtest::CannedReply held = vqtest::jsonReply(Page({90, 91}));
    held.holdUntilReleased = true;
    server.on("POST", kListPath, held);
    vqCampageCamlist* list = show([](vqCampageCamlist* l) { l->setReloadOnEvent(true); });
    // The first request must have reached the server before the reply is swapped below; otherwise
    // it would be answered with the new page and no old reply would be left to arrive late.
    ASSERT_TRUE(server.waitForRequests(1));
    server.on("POST", kListPath, vqtest::jsonReply(Page({1, 2})));
    vqCampaignMgr::getInstance()->notifyCampaignEvent(vqCampaignMgr::CampaignEventReload, 0, nullptr);
    ASSERT_TRUE(asked(2));
    ASSERT_TRUE(harness.stepUntil([&] { return list->state() == vqCampageCamlist::kEnded; }));
    // Let go only after the new load has ended, so the old page with 90 and 91 arrives at a list
    // that is already complete. The steps that follow give it time to be read and dropped.
    server.release();
    harness.steps(10);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(server.requestsTo(kListPath).size(), 2u);
}

TEST_F(CampaignList, EventsRemoveAndUpdateTheCardsOfEveryList) {
    answerPages({{"1", Page({5, 6})}});
    vqCampageCamlist* first = show();
    vqCampageCamlist* second = show();
    // Both lists have to be done loading before the events go out, so that each holds campaigns 5
    // and 6 and the request count stands at 2.
    ASSERT_TRUE(harness.stepUntil([&] {
        return first->state() == vqCampageCamlist::kEnded && second->state() == vqCampageCamlist::kEnded;
    }));
    vqJson edited;
    ASSERT_TRUE(edited.parse(R"({"active_id": 5, "active_name": "Edited"})"));
    CampaignData* record = CampaignData::create(edited);
    vqCampaignMgr& kit = *vqCampaignMgr::getInstance();
    kit.notifyCampaignEvent(vqCampaignMgr::CampaignEventEdited, 5, record);
    kit.notifyCampaignEvent(vqCampaignMgr::CampaignEventDeleted, 6, nullptr);
    // Neither list was set up with setReloadOnEvent, so this event must leave them as they are;
    // the request count at the end shows that nothing was asked again.
    kit.notifyCampaignEvent(vqCampaignMgr::CampaignEventReload, 0, nullptr);
    harness.steps(3);
    for (vqCampageCamlist* list : {first, second}) {
        EXPECT_EQ(ids(list), std::vector<int>{5});
        EXPECT_EQ(list->campaigns()[0]->active_name, "Edited");
        EXPECT_EQ(list->grid()->placedCellCount(), 1u);
    }
    kit.notifyCampaignEvent(vqCampaignMgr::CampaignEventDeleted, 5, nullptr);
    EXPECT_EQ(first->footerKind(), "none") << "an ended list left empty says so";
    EXPECT_EQ(server.requestsTo(kListPath).size(), 2u) << "only the home's list reloads";
}

TEST_F(CampaignList, ARefusedDeleteKeepsTheCampaignAndSaysSo) {
    answerPages({{"1", Page({5, 6})}});
    vqCampageCamlist* list = show();
    ASSERT_TRUE(harness.stepUntil([&] { return list->state() == vqCampageCamlist::kEnded; }));
    // The order of the cases matters: the refusal keeps campaign 5 at index 0, so the second case
    // can delete the same campaign. The other way round, the first entry would be 6 by then and
    // the check on active_id would fail.
    const struct {
        const char* reply;
        std::vector<int> left;
        const char* told;
    } cases[] = {
        {R"({"result": 4, "msg": "Only its creator or a manager deletes a campaign."})", {5, 6}, "@cam_n_m_res_del_fail"},
        {R"({"result": 0})", {6}, "@cam_n_m_res_del_success"},
    };
    for (const auto& c : cases) {
        server.on("GET", "/rest/activity/cancel.ashx", vqtest::jsonReply(c.reply));
        // Emptied so that the wait below ends on this case's toast and not on one left from the
        // case before.
        dialogs.toasts.clear();
        ASSERT_TRUE(vqCampaignMoreMenu::Delete(list->campaigns()[0], false));
        EXPECT_TRUE(dialogs.waitingShown);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.toasts.empty(); })) << c.reply;
        EXPECT_EQ(server.requestsTo("/rest/activity/cancel.ashx").back().queryValue("active_id"), "5");
        EXPECT_EQ(ids(list), c.left) << c.reply;
        EXPECT_EQ(dialogs.toastTexts().back(), c.told);
        EXPECT_FALSE(dialogs.waitingShown) << c.reply;
    }
}

TEST_F(CampaignList, TheShareButtonOfACardSharesItsCampaign) {
    vqtest::RecordingComments comments;
    // Declared after the recorder, so it is destroyed first and the registration does not outlast
    // the object it refers to.
    vqtest::ScopedService<vqCommentServices> registered{comments};
    answerPages({{"1", Page({5})}});
    vqCampageCamlist* list = show();
    ASSERT_TRUE(harness.stepUntil([&] { return list->state() == vqCampageCamlist::kEnded; }));
    CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    auto* card = static_cast<cocos2d::CCNode*>(cell->getChildren()->objectAtIndex(0));
    CLCBase* share = nullptr;
    // The card is the cell's first child and its rows are the card's children. The button sits in
    // one of those rows, so each is searched until it turns up; a child that is no control gives
    // null and is passed over.
    for (unsigned int i = 0; i < card->getChildrenCount() && !share; ++i) {
        CLCBase* row = CLCBase::AsControl(card->getChildren()->objectAtIndex(i));
        share = row ? row->FindByName("Button_75") : nullptr;
    }
    ASSERT_NE(share, nullptr);
    share->event.Fire(vqEvents::kClicked + 1, share, nullptr);
    EXPECT_TRUE(comments.linkedShares.empty()) << "another event shares nothing";
    share->event.Fire(vqEvents::kClicked, share, nullptr);
    ASSERT_EQ(comments.linkedShares.size(), 1u);
}

TEST_F(CampaignList, EachSourceSendsItsParameters) {
    session.addArea(440106, 3, "Tianhe");
    // Kind 1 sends the given id as zone_id and the signed-in user as uid, while kind 3 sends the
    // given id as uid with is_join. With both area and school set the school wins: zone_id 501
    // goes out and county and role do not. With school 0 the area goes as county, with role 1.
    const struct {
        const char* name;
        std::function<void(vqCampageCamlist*)> configure;
        const char* path;
        std::map<std::string, std::string> fields;  // "" for a field that must be absent
    } cases[] = {
        {"publisher", [](vqCampageCamlist* l) { l->SetPublisher(77); },
         vqCampageCamlist::kPublisherPath,
         {{"uid", "77"}, {"property", ""}}},
        {"recommended", [](vqCampageCamlist* l) { l->SetRecommended(); },
         vqCampageCamlist::kRecommendedPath,
         {{"uid", ""}, {"property", ""}, {"size", "10"}, {"p", "1"}}},
        {"kind 1", [](vqCampageCamlist* l) { l->SetListKind(1, 601); }, kListPath,
         {{"zone_id", "601"}, {"property", "0"}, {"uid", "2001"}}},
        {"kind 3", [](vqCampageCamlist* l) { l->SetListKind(3, 2005); }, kListPath,
         {{"is_join", "1"}, {"uid", "2005"}}},
        {"kind 6", [](vqCampageCamlist* l) { l->SetListKind(6, 0); }, kListPath, {{"property", "-1"}}},
        {"kind 10", [](vqCampageCamlist* l) { l->SetListKind(10, 0); }, kListPath, {{"property", "4"}}},
        {"kind 11 without power", [](vqCampageCamlist* l) { l->SetListKind(11, 0); }, kListPath,
         {{"zone_id", "-1"}, {"property", "1"}}},
        {"school and area", [](vqCampageCamlist* l) { l->SetZone(440106, 501); }, kListPath,
         {{"zone_id", "501"}, {"property", "-2"}, {"county", ""}, {"role", ""}}},
        {"area", [](vqCampageCamlist* l) { l->SetZone(440106, 0); }, kListPath,
         {{"county", "440106"}, {"role", "1"}, {"property", "-2"}, {"zone_id", ""}}},
    };
    for (const auto& c : cases) {
        server.on("POST", c.path, vqtest::jsonReply(Page({})));
        const size_t before = server.requestsTo(c.path).size();
        vqCampageCamlist* list = show(c.configure);
        ASSERT_TRUE(asked(before + 1, c.path)) << c.name;
        // Several cases share one path and the server keeps the earlier requests, so the last one
        // is the request of this case.
        const vqtest::RecordedRequest request = server.requestsTo(c.path).back();
        for (const auto& [name, value] : c.fields) {
            if (value[0] == '\0')
                EXPECT_TRUE(request.formValue(name).empty()) << c.name << " " << name;
            else
                EXPECT_EQ(request.formValue(name), value) << c.name << " " << name;
        }
        list->removeFromParent();
    }
}

// Kind 0 sends the grades of the user's classes only where the campaign permission is refused (negative).
TEST_F(CampaignList, TheGradesOfTheUsersClassesGoOnlyWithARefusedPermission) {
    CGroupInfo* zone = session.FindZone(601);
    ASSERT_NE(zone, nullptr);
    // Year number 3 is expected to go out as grade_code "4", one higher than the stored number.
    zone->m_nYearNum = 3;
    // Each pass gets its own parameter object, so a grade_code found in the second cannot stem
    // from the first.
    vqHttpParams shown;
    vqCampageCamlist* list = vqCampageCamlist::create();
    list->SetListKind(0, 0);
    list->AddFilterParams(shown);
    EXPECT_EQ(shown.get("grade_code"), nullptr);
    // The first pass ran without this entry and sent no grades. A value of -1 is the refusal that
    // makes the same list add them.
    session.permissions["campaign_mgr/send_campaign"] = -1;
    vqHttpParams refused;
    list->AddFilterParams(refused);
    ASSERT_NE(refused.get("grade_code"), nullptr);
    EXPECT_STREQ(refused.get("grade_code"), "4");
}

}  // namespace
