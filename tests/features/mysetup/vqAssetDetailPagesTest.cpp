// The gold-coin and coin pages against the test's API server: the history's requests, pages and rows, the
// balance line and the page's buttons.
#include "features/mysetup/assets/RechargeGoldCoinScene.h"
#include "features/mysetup/assets/RechargeVqCoinScene.h"
#include "features/mysetup/assets/vqMySetupExperienceScene.h"
#include "features/mysetup/assets/vqMySetupGoldCoinScene.h"
#include "features/mysetup/assets/vqMySetupVqCoinScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCDirector.h"
#include "features/media/public/vqUserRuleScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedTimeZone.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr const char* kDetail = "/rest/asset/assetdetail.ashx";

constexpr const char* kAssetTexts =
    R"({"RscStrings":{"myspace_gold":"Vorin points","mysetup_jifen":"Gold coins","mysetup_jifen_detail":"My gold",)"
    R"("mysetup_jifen_now":"Gold now","exchangegold_btntext":"Exchange","mysetup_vexcoin_topup":"Buy coins",)"
    R"("mysetup_rank":"Level %d","mysetup_exper_rank":"Rankings"},)"
    R"("MsgStrings":{"msg_feature_not_in_version":"%s: not in this version"}})";

// One change as the server lists it.
std::string entry(int64_t amount, int status, int64_t balance, const std::string& remark = "Daily sign-in") {
    return R"({"in_time":1798761600,"remark":")" + remark + R"(","amount":)" + std::to_string(amount) +
           R"(,"amount_status":)" + std::to_string(status) + R"(,"current_amount":)" +
           std::to_string(balance) + "}";
}

std::string pageOf(int entries) {
    std::string data;
    for (int i = 0; i < entries; ++i)
        data += (i ? "," : "") + entry(10, 1, 100 + i);
    return R"({"data":[)" + data + "]}";
}

enum class Page { Gold, Coins, Experience };

class AssetDetailPages : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, vqtest::SessionUser::pupil(7, "Ada"), kAssetTexts));
    }
    // Every page of the history answers body.
    void answer(const std::string& body, int status = 200) {
        api.on("POST", kDetail, vqtest::jsonReply(body, status));
    }
    // The page pushed, once its first history page has answered.
    vqAssetDetailPage* open(Page which) {
        cocos2d::CCScene* scene = which == Page::Gold    ? vqMySetupGoldCoinScene::scene()
                                  : which == Page::Coins ? vqMySetupVqCoinScene::scene()
                                                         : vqMySetupExperienceScene::scene();
        auto* page = scene ? static_cast<vqAssetDetailPage*>(scene->getUserObject()) : nullptr;
        base = api.requestsTo(kDetail).size();
        push(scene);
        EXPECT_TRUE(page && settled(page, 1));
        return page;
    }
    // The page's requests of the history have reached count and the last has answered.
    bool settled(vqAssetDetailPage* page, size_t count) {
        return harness.stepUntil([&] { return sent().size() >= count && !page->IsRequesting(); });
    }
    // The history requests of the page opened last.
    std::vector<vqtest::RecordedRequest> sent() {
        std::vector<vqtest::RecordedRequest> all = api.requestsTo(kDetail);
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(base, all.size())));
        return all;
    }
    CListView* list() {
        auto* control = dynamic_cast<CLCListView*>(named(listName));
        return control ? control->listView : nullptr;
    }
    int rows() { return list() ? list()->GetCellCount() : -1; }
    cocos2d::CCNode* row(int index) { return list()->GetNodeAt(index); }
    // The list reaching its end.
    void showNext() {
        dynamic_cast<CLCListView*>(named(listName))->event.Fire(CListView::kShowNext, nullptr, nullptr);
    }

    const char* listName = "ListView_95";
    size_t base = 0;

    vqtest::ScopedTimeZone utc{"UTC"};
};

// Each page asks its own asset in pages of its size and shows a change with the page's signs and texts.
TEST_F(AssetDetailPages, EachPageListsItsOwnAssetWithItsTexts) {
    struct Case {
        Page page;
        const char* currency;
        const char* size;
        const char* change;
        int64_t amount;
        int status;
        int64_t balance;
        const char* amountText;
        const char* balanceText;
        const char* remark;
    } cases[] = {
        {Page::Gold, "3", "20", "Vorin points for Vorin points", 50, 2, 0, "-50", "+0",
         "Gold coins for Gold coins"},
        {Page::Gold, "3", "20", "Homework", 50, 1, 123456, "+50", "+12.34W", "Homework"},
        {Page::Coins, "2", "30", "Vorin points", 1005000, 1, 12345678, "+100.50W", "+1234W", "Vorin points"},
        {Page::Coins, "2", "30", "Top-up", 2147483648, 3, -7, "-214748W", "-7", "Top-up"},
        {Page::Experience, "4", "20", "Vorin points", 12345, 1, 0, "12,345", "0", "Vorin points"},
        {Page::Experience, "4", "20", "Late", 50, 2, 2147483648, "-50", "2,147,483,648", "Late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.change);
        listName = c.page == Page::Experience ? "ListView_905" : "ListView_95";
        answer(R"({"data":[)" + entry(c.amount, c.status, c.balance, c.change) + "]}");
        ASSERT_NE(open(c.page), nullptr);
        const vqtest::RecordedRequest request = sent().front();
        EXPECT_EQ(request.form,
                  (vqtest::NameValues{
                      {"currecy", c.currency}, {"status", "0"}, {"page_size", c.size}, {"page_index", "1"}}));
        ASSERT_EQ(1, rows());
        EXPECT_EQ(c.amountText, textOf("Label_25", row(0)));
        EXPECT_EQ(c.balanceText, textOf("Label_28", row(0)));
        EXPECT_EQ(c.remark, textOf("Label_23", row(0)));
        EXPECT_NE("", textOf("Label_21", row(0)));
        pop();
    }
}

// Where paging goes on: the gold page stops below 20 entries, the coin page at a page without entries
// (or without a list).
TEST_F(AssetDetailPages, PagingStopsWhereTheMemberSays) {
    struct Case {
        Page page;
        const char* body;
        int shownRows;
        bool asksAgain;
    } cases[] = {
        {Page::Gold, nullptr, 19, false},           {Page::Gold, nullptr, 20, true},
        {Page::Coins, nullptr, 29, true},           {Page::Coins, R"({"data":[]})", 0, false},
        {Page::Coins, R"({"result":0})", 0, false}, {Page::Gold, R"({"data":[7,"text",null,[1]]})", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shownRows) + (c.body ? c.body : ""));
        answer(c.body ? c.body : pageOf(c.shownRows));
        vqAssetDetailPage* page = open(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(c.shownRows, rows());
        // The list reports its end only while it pages.
        EXPECT_EQ(c.asksAgain, list()->GetBottomSpinner() != nullptr);
        if (c.asksAgain) {
            showNext();
            ASSERT_TRUE(settled(page, 2));
            EXPECT_EQ("2", sent()[1].formValue("page_index"));
            EXPECT_EQ(2 * c.shownRows, rows());
        }
        pop();
    }
}

// Ends of the list reached again while a page is on its way ask nothing more; the next end asks the next
// page.
TEST_F(AssetDetailPages, OnePageRequestAtATime) {
    answer(pageOf(20));
    vqAssetDetailPage* page = open(Page::Gold);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->requestDetailPage(false));
    EXPECT_FALSE(page->requestDetailPage(false));
    showNext();
    ASSERT_TRUE(settled(page, 2));
    harness.step();
    EXPECT_EQ(2u, sent().size());
    showNext();
    ASSERT_TRUE(settled(page, 3));
    EXPECT_EQ("3", sent()[2].formValue("page_index"));
    EXPECT_EQ(3, page->PagesReceived());
}

// A failed page keeps the rows and the page count: the next end of the list asks the same page again.
TEST_F(AssetDetailPages, AFailedPageKeepsTheRowsAndIsAskedAgain) {
    answer(pageOf(20));
    vqAssetDetailPage* page = open(Page::Coins);
    ASSERT_NE(page, nullptr);
    answer("not json", 500);
    showNext();
    ASSERT_TRUE(settled(page, 2));
    EXPECT_EQ(20, rows());
    EXPECT_EQ(1, page->PagesReceived());
    EXPECT_FALSE(dialogs.boxes.empty() && dialogs.toasts.empty());
    answer(pageOf(3));
    EXPECT_TRUE(page->requestDetailPage(false));
    ASSERT_TRUE(settled(page, 3));
    EXPECT_EQ("2", sent()[2].formValue("page_index"));
    EXPECT_EQ(23, rows());
}

// The balance follows the asset events; the coin page asks for the balances on every entry, the gold page on
// its first.
TEST_F(AssetDetailPages, TheBalanceFollowsTheAssets) {
    struct Case {
        Page page;
        int currency;
        int refreshes;
    } cases[] = {{Page::Gold, 3, 1}, {Page::Coins, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        session.calls.clear();
        session.balances = {{c.currency, 12345}, {5 - c.currency, 1}};
        answer(pageOf(1));
        ASSERT_NE(open(c.page), nullptr);
        EXPECT_EQ("12,345", textOf("Label_35"));
        session.balances[c.currency] = 1234567;
        CGlobalEvent::Fire(vqEvents::kAssetsLoaded, nullptr, nullptr);
        EXPECT_EQ("1,234,567", textOf("Label_35"));
        push(cocos2d::CCScene::create());
        pop();
        int refreshes = 0;
        for (const std::string& call : session.calls)
            refreshes += call == "refresh assets";
        EXPECT_EQ(c.refreshes, refreshes);
        pop();
    }
}

// The gold page offers the exchange only where paying is, and opens it; the coin page always offers buying
// and opens the top-up.
TEST_F(AssetDetailPages, TheEntryButtonIsOfferedWherePayingIs) {
    answer(pageOf(1));
    api.on("POST", "/rest/asset/exchangerule.ashx", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    struct Case {
        Page page;
        bool payments;
        bool button;
        bool topUp;  // false: the exchange page opens
    } cases[] = {
        {Page::Gold, false, false, false},
        {Page::Gold, true, true, false},
        {Page::Coins, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topUp ? "the top-up" : c.button ? "the exchange" : "no button");
        app.GetAppSwitches().paymentsEnabled = c.payments;
        ASSERT_NE(open(c.page), nullptr);
        EXPECT_EQ(c.button, named("Button_40_0") != nullptr);
        cocos2d::CCScene* scene = director->getRunningScene();
        if (c.button) {
            dialogs.boxes.clear();
            tapLater("Button_40_0");
            harness.step();
            cocos2d::CCObject* opened = director->getRunningScene()->getUserObject();
            if (c.topUp)
                EXPECT_NE(dynamic_cast<vqMySetupVqCoinScene::RechargeVqCoinScene*>(opened), nullptr);
            else
                EXPECT_NE(dynamic_cast<vqMySetupGoldCoinScene::RechargeGoldCoinScene*>(opened), nullptr);
            pop();
        }
        EXPECT_EQ(scene, director->getRunningScene());
        pop();
    }
}

// Back shows a hidden rules button first and leaves at the next press; the rules open the page's own kind.
TEST_F(AssetDetailPages, BackAndRules) {
    answer(pageOf(1));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    struct Case {
        Page page;
        int kind;
    } cases[] = {{Page::Gold, 8}, {Page::Coins, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(open(c.page), nullptr);
        cocos2d::CCScene* scene = director->getRunningScene();
        tapLater("gui_ze");
        harness.step();
        auto* rules = dynamic_cast<vqUserRuleScene*>(director->getRunningScene()->getUserObject());
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(c.kind, rules->GetRuleType());
        pop();
        named("gui_ze")->setVisible(false);
        tapLater("Button_3");
        harness.step();
        EXPECT_EQ(scene, director->getRunningScene());
        EXPECT_TRUE(shown("gui_ze"));
        tapLater("Button_3");
        harness.step();
        EXPECT_NE(scene, director->getRunningScene());
    }
}

// A page of 10,000 entries with every odd value is read up to its bound; nothing overflows.
TEST_F(AssetDetailPages, ABoundlessPageIsReadToItsBound) {
    std::string data;
    for (int i = 0; i < 10000; ++i)
        data += (i ? "," : "") +
                entry(INT64_MAX, i % 3, i % 2 ? INT64_MIN : -2147483648LL, std::string(300, 'x'));
    answer(R"({"data":[)" + data +
           R"(,{"amount":"12","amount_status":"1","current_amount":null,"remark":7}]})");
    ASSERT_NE(open(Page::Coins), nullptr);
    ASSERT_EQ(100, rows());
    EXPECT_EQ("-922337203685477W", textOf("Label_25", row(0)));
    EXPECT_EQ("-214748W", textOf("Label_28", row(0)));
    EXPECT_EQ("-922337203685477W", textOf("Label_28", row(1)));
}

// The level and its progress come from the stored rank; pupils and parents have no rankings tab.
TEST_F(AssetDetailPages, TheExperiencePageShowsTheLevelAndTheTabsOfTheRole) {
    answer(pageOf(1));
    listName = "ListView_905";
    struct Case {
        int role;
        int rank;
        const char* level;
        int percent;
        bool rankings;
    } cases[] = {{1, 250, "Level 2", 50, false},
                 {2, 99, "Level 0", 99, false},
                 {3, 12345, "Level 123", 45, true},
                 {4, 0, "Level 0", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        ASSERT_NE(user, nullptr);
        user->m_nUserRole = c.role;
        user->m_nRank = c.rank;
        vqAssetDetailPage* page = open(Page::Experience);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(c.level, textOf("Label_26_0"));
        auto* bar = dynamic_cast<CLCProgress*>(named("ProgressBar_4"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(c.percent, bar->GetPercent());
        EXPECT_EQ(c.rankings, shown("CheckBox_47"));
        EXPECT_TRUE(checked("CheckBox_46"));
        EXPECT_FALSE(shown("Panel_paihang"));
        EXPECT_EQ(1, rows());
        tapLater("CheckBox_46");
        harness.step();
        EXPECT_EQ(1u, sent().size()) << "the open history is not asked again";
        EXPECT_EQ(1, rows());
        pop();
    }
}

// The experience page pushed, and its ranking list.
class ExperiencePageFixture : public vqtest::MySetupPageFixture {
protected:
    static constexpr const char* kRank = "/rest/asset/arearank.ashx";
    vqMySetupExperienceScene* open() {
        cocos2d::CCScene* scene = vqMySetupExperienceScene::scene();
        auto* page = scene ? static_cast<vqMySetupExperienceScene*>(scene->getUserObject()) : nullptr;
        push(scene);
        return page;
    }
    CListView* rankList() {
        auto* control = dynamic_cast<CLCListView*>(named("ListView_95"));
        return control ? control->listView : nullptr;
    }
};

class ExperienceRankings : public ExperiencePageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, api, vqtest::SessionUser::teacher(7, "Wang").inSchool(501),
                          R"({"RscStrings":{"mysetup_rank_list":"%s list","common_province":"Province",)"
                          R"("common_city":"City"}})"));
        api.on("POST", "/rest/asset/assetdetail.ashx", vqtest::jsonReply(R"({"data":[]})"));
    }
    std::vector<std::string> ranked() {
        std::vector<std::string> rows;
        for (int i = 0; rankList() && i < rankList()->GetCellCount(); ++i)
            rows.push_back(textOf("Label_21", rankList()->GetNodeAt(i)) + " " +
                           textOf("Label_28", rankList()->GetNodeAt(i)));
        return rows;
    }
};

// The rankings tab asks the country's top 100 of the teacher's role once; a user listed twice is ranked once.
TEST_F(ExperienceRankings, TheCountryRankingListsEachUserOnce) {
    api.on("POST", kRank,
           vqtest::jsonReply(R"({"data":[{"user_id":7,"amount":12345},{"user_id":9,"amount":800},)"
                             R"({"user_id":7,"amount":12345},"x",{"user_id":11,"amount":2147483648}]})"));
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(shown("CheckBox_bensheng")) << "a school without an area has no province ranking";
    EXPECT_FALSE(shown("CheckBox_benxiao"));
    tapLater("CheckBox_47");
    ASSERT_TRUE(harness.stepUntil([&] { return !ranked().empty(); }));
    EXPECT_TRUE(shown("Panel_paihang"));
    EXPECT_FALSE(shown("ListView_905"));
    ASSERT_EQ(1u, api.requestsTo(kRank).size());
    EXPECT_EQ(api.requestsTo(kRank)[0].form,
              (vqtest::NameValues{
                  {"role", "3"}, {"top", "100"}, {"province", "0"}, {"city", "0"}, {"county", "0"}}));
    EXPECT_EQ(ranked(), (std::vector<std::string>{"1 12,345", "2 800", "3 2,147,483,648"}));
    tapLater("CheckBox_46");
    tapLater("CheckBox_47");
    harness.step();
    EXPECT_EQ(1u, api.requestsTo(kRank).size()) << "the ranking is asked once";
}

// The scopes of the school's area ask by their levels; a reply to an earlier request (the country's, still on
// its way) does not replace the rows of the latest.
TEST_F(ExperienceRankings, TheLatestScopeKeepsItsRows) {
    for (CGroupInfo* zone : session.zones) {
        zone->m_nModeForm = 103;
        zone->m_nProvince = 440000;
        zone->m_nCity = 440100;
        zone->m_nCounty = 0;
    }
    constexpr const char* kCountry = R"({"data":[{"user_id":1,"amount":1}]})";
    api.on("POST", kRank, [&](const vqtest::RecordedRequest& request) {
        const bool country = request.formValue("city") == "0";
        vqtest::CannedReply reply = vqtest::jsonReply(
            country ? kCountry : R"({"data":[{"user_id":2,"amount":2},{"user_id":3,"amount":3}]})");
        reply.holdUntilReleased = country;
        return reply;
    });
    auto* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shown("CheckBox_bensheng"));
    EXPECT_TRUE(shown("CheckBox_benshi"));
    EXPECT_FALSE(shown("CheckBox_benquxian"));
    tapLater("CheckBox_47");
    tapLater("CheckBox_benshi");
    EXPECT_EQ("City list", textOf("Label_39"));
    EXPECT_TRUE(checked("CheckBox_benshi"));
    EXPECT_FALSE(checked("CheckBox_quanguo"));
    ASSERT_TRUE(harness.stepUntil([&] { return ranked().size() == 2; }));
    const std::vector<vqtest::RecordedRequest> asked = api.requestsTo(kRank);
    ASSERT_EQ(2u, asked.size());
    // The two requests may reach the server in either order: the city's is the one naming a city.
    const vqtest::RecordedRequest& city = asked[0].formValue("city") == "0" ? asked[1] : asked[0];
    EXPECT_EQ("440000", city.formValue("province"));
    EXPECT_EQ("440100", city.formValue("city"));
    vqHttpResponse late;
    late.body = kCountry;
    late.status = 200;
    page->onRankReply(200, &late, reinterpret_cast<void*>(intptr_t{1}));
    EXPECT_EQ(ranked(), (std::vector<std::string>{"1 2", "2 3"}));
    api.release();
    tapLater("CheckBox_bensheng");
    EXPECT_EQ("Province list", textOf("Label_39"));
    EXPECT_EQ(3, page->RankRequests());
}

// The school and class scopes of the user's zones: which boxes show, and what a tap asks for, directly or
// through a picker. Pupils and parents reach the panel through a class of the class moments.
class ZoneRankings : public ExperiencePageFixture {
protected:
    struct Zone {
        int id;
        int form;
        int parent;
        int school;
    };
    void start(vqtest::SessionUser user, const std::vector<Zone>& zones) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, user, R"({"RscStrings":{"mysetup_rank_list":"%s list"}})"));
        api.on("POST", "/rest/asset/assetdetail.ashx", vqtest::jsonReply(R"({"data":[]})"));
        api.on("POST", kRank, vqtest::jsonReply(R"({"data":[{"user_id":7,"amount":5}]})"));
        setZones(zones);
        for (int id : {91, 92, 301, 302, 4711, 501})
            names.NameArrived(id, true, "Zone " + std::to_string(id));
    }
    void setZones(const std::vector<Zone>& zones) {
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        for (const Zone& z : zones)
            session.addZone(z.id, z.form, z.parent)->m_nSchoolId = z.school;
    }
    // The page as the class moments open it on that class.
    vqMySetupExperienceScene* openOnClass(int classId) {
        SetGlobalParam("CurClassID", GlobalParamInt(classId));
        return open();
    }
    // The picker's rows under its header, by their names.
    std::vector<std::string> pickerRows() {
        std::vector<std::string> rows;
        for (int i = 1; rankList() && i < rankList()->GetCellCount(); ++i)
            rows.push_back(textOf("Label_21", rankList()->GetNodeAt(i)));
        return rows;
    }
    // The zone asked for by the last ranking request, once it has been sent.
    std::string lastZoneAsked(size_t count) {
        if (!harness.stepUntil([&] { return api.requestsTo(kRank).size() >= count && !dialogs.waitingShown; }))
            return "<none>";
        return api.requestsTo(kRank).back().formValue("zone_id");
    }

    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
};

// A pupil in two classes of two schools has a school picker of both schools; picking one asks its ranking.
TEST_F(ZoneRankings, APupilsClassesOfTwoSchoolsGiveASchoolPicker) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(7, "Ada"), {{301, 201, 0, 91}, {302, 201, 0, 92}}));
    ASSERT_NE(openOnClass(301), nullptr);
    EXPECT_EQ("301", lastZoneAsked(1)) << "the class of the class moments";
    EXPECT_TRUE(shown("CheckBox_benxiao"));
    EXPECT_TRUE(shown("CheckBox_benban"));
    tapLater("CheckBox_benxiao");
    EXPECT_EQ(pickerRows(), (std::vector<std::string>{"Zone 91", "Zone 92"}));
    EXPECT_FALSE(shown("Panel_16")) << "the picker hides the ranking title";
    tapLater("CheckBox_38", rankList()->GetNodeAt(2));
    EXPECT_EQ("92", lastZoneAsked(2));
    EXPECT_EQ("Zone 92 list", textOf("Label_39"));
    const vqtest::RecordedRequest asked = api.requestsTo(kRank).back();
    EXPECT_EQ(asked.form, (vqtest::NameValues{{"role", "1"}, {"zone_id", "92"}, {"top", "100"}}));
    tapLater("CheckBox_benban");
    EXPECT_EQ(pickerRows(), (std::vector<std::string>{"Zone 301", "Zone 302"}));
}

// Which boxes a user's zones give, and what a tap on the one school or class asks for.
TEST_F(ZoneRankings, TheZonesDecideTheSchoolAndClassBoxes) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(9, "Wang"), {}));
    struct Case {
        const char* why;
        int role;
        std::vector<Zone> zones;
        bool school;
        bool schoolClass;
        const char* classAsked;  // the one class's zone id, or null for none
    } cases[] = {
        {"a parent's two entries of one class", 2, {{9001, 302, 4711, 501}, {9002, 302, 4711, 501}}, true, true,
         "4711"},
        {"a parent's class of another form", 2, {{9001, 201, 0, 501}}, true, true, "9001"},
        {"a teacher's school last of the centre form", 3, {{301, 201, 0, 501}, {501, 103, 0, 0}}, false, true,
         "301"},
        {"a teacher's own school", 3, {{501, 101, 0, 0}, {301, 201, 0, 501}}, true, true, "301"},
        {"a teacher without zones", 3, {}, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        vqApp::GetLoginUserInfo()->m_nUserRole = c.role;
        setZones(c.zones);
        const size_t asked = api.requestsTo(kRank).size() + 1;
        ASSERT_NE(openOnClass(1), nullptr) << "a class asked for shows the panel";
        ASSERT_NE("<none>", lastZoneAsked(asked));
        EXPECT_EQ(c.school, shown("CheckBox_benxiao"));
        EXPECT_EQ(c.schoolClass, shown("CheckBox_benban"));
        if (c.classAsked) {
            tapLater("CheckBox_benban");
            EXPECT_EQ(c.classAsked, lastZoneAsked(asked + 1));
        }
        pop();
    }
}

// From the class moments the page opens on that class: its box below the highest visible scope, its name as
// the title, its ranking asked, and the parameter taken away.
TEST_F(ZoneRankings, TheClassMomentsOpenOneClassesRanking) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(9, "Wang"), {{301, 201, 0, 501}}));
    ASSERT_NE(openOnClass(4711), nullptr);
    EXPECT_EQ("4711", lastZoneAsked(1));
    EXPECT_EQ(nullptr, GetGlobalParam("CurClassID"));
    EXPECT_EQ("Zone 4711", textOf("Label_39"));
    EXPECT_TRUE(shown("Panel_paihang"));
    EXPECT_TRUE(checked("CheckBox_47"));
    EXPECT_TRUE(checked("CheckBox_chakanbanji"));
    EXPECT_FALSE(checked("CheckBox_quanguo"));
    cocos2d::CCNode* classBox = named("CheckBox_benban");
    cocos2d::CCNode* viewBox = named("CheckBox_chakanbanji");
    ASSERT_TRUE(classBox && viewBox && viewBox->isVisible());
    EXPECT_EQ(classBox->getPositionX(), viewBox->getPositionX());
    EXPECT_EQ(classBox->getPositionY() - classBox->getContentSize().height, viewBox->getPositionY());
    tapLater("CheckBox_benban");
    EXPECT_EQ("301", lastZoneAsked(2));
    EXPECT_FALSE(checked("CheckBox_chakanbanji"));
    tapLater("CheckBox_chakanbanji");
    EXPECT_EQ("4711", lastZoneAsked(3));
    EXPECT_EQ("Zone 4711 list", textOf("Label_39"));
}

}  // namespace
