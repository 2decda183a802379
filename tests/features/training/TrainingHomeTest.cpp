/*
 * Checks the training home screen against a loopback server and a fake directory, after the static
 * rules for its type grid and channels. The fixture signs in a pupil without a role; a test then
 * sets zones, powers or replies, opens the home and steps the harness until the requests have come
 * back. The home settles its area and asks for the roles while it opens, so whatever it should
 * find has to be set before that. Results are read from the saved settings, the loader's list, the
 * dialogs and the recorded requests.
 */
#include "features/training/area/CLCSelectArea.h"
#include "features/training/home/CTrainingHome.h"
#include "features/training/list/CTrainingRecList.h"
#include "features/training/log/CTrainingLogThread.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/vqTrainingSession.h"
#include "tests/features/training/TrainingFakeDirectory.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CEasyBottomPopLayer.h"
#include "ui/widgets/popups/CPopNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kMe = 2001;
// The raw string needs its json delimiter: the text contains a closing parenthesis followed by a
// quote, after "direct", which would end a plain raw string there.
constexpr const char* kTexts =
    R"json({"RscStrings":{"common_zhishu":"(direct)","tr_title":"Training"},
    "MsgStrings":{"tr_s_invalidphone":"Please enter a valid mobile number."}})json";

class TrainingHomeTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Empty default answers for an opening home. A test that needs another one registers the
        // same path again before it creates the home.
        server.on("GET", "/around/train_types", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        server.on("GET", "/around/role", vqtest::jsonReply(R"({"result":0,"data":{"is_creater":0}})"));
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe), kTexts));
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
        // The log thread is stopped last, when the homes have been taken off the scene stack.
        CTrainingLogThread::Shutdown();
    }
    // Opens a root home and steps until its first list search went out.
    CTrainingHome* openRoot(size_t searches = 1) {
        CTrainingHome* home = CTrainingHome::create(nullptr);
        EXPECT_NE(home, nullptr);
        harness.director().pushScene(CEasyScene::SceneHolding(home));
        // The count is the total since the test began, so a test that opens another home passes
        // the earlier count plus one. Waiting for the end of the loading too means that the first
        // load is complete when the home is returned.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return server.requestsTo("/around/search_unit_ids").size() >= searches && !home->IsLoading(); }));
        return home;
    }
    // 0 means that no training area has been saved.
    int savedArea() { return vqApp::GetUserSettings()->getChildInt("training", "area", 0); }
    // The session's list keeps the zone; the returned pointer is for setting further fields, such
    // as the year of a class.
    CGroupInfo* zone(int id, int form, int parent, int schoolId = 0) {
        CGroupInfo* added = session.addZone(id, form, parent);
        added->m_nSchoolId = schoolId;
        return added;
    }

    // The directory registers its handlers on the server and keeps a reference to it, so the
    // server must be declared first.
    vqtest::FakeHttpServer server;
    vqtest::TrainingFakeDirectory directory{server};
    vqtest::TestAppBase app;
};

// The column count divides the number of types where it can, so that the last row is full. 12
// takes 6 columns although 4 would divide it as well; 13 and 1 have no fitting divisor and take 5.
TEST(TrainingHomeRules, TheTypeGridTakesColumnsThatDivideTheTypes) {
    const std::pair<int, int> cases[] = {{12, 6}, {10, 5}, {8, 4}, {14, 7}, {13, 5}, {6, 6}, {1, 5}};
    for (const auto& [types, columns] : cases)
        EXPECT_EQ(CTrainingHome::TypeGridColumns(types), columns) << types;
}

// The user id, 9 here, goes into at most one of the four id fields, depending on the channel. Only
// the public channel keeps the sort mode of the base, 2; the others use 7. The waiting, failed and
// deleted lists come without the top entries.
TEST(TrainingHomeRules, ChannelsSetTheirSubListsSortTagIdsAndTop) {
    CTrainingListParam base;
    base.sortMode = 2;
    struct Case {
        int value;
        int sort;
        int tag;
        int create, owner, seller, audit;
        bool withTop;
    } const cases[] = {
        {CTrainingHome::kChannelCreated, 7, 0x3F, 9, 0, 0, 0, true},
        {CTrainingHome::kChannelWaiting, 7, 0x02, 0, 0, 0, 0, false},
        {CTrainingHome::kChannelAuditFailed, 7, 0x20, 0, 0, 0, 0, false},
        {CTrainingHome::kChannelDeleted, 7, 0x10, 0, 0, 0, 0, false},
        {CTrainingHome::kChannelPublic, 2, 0x01, 0, 0, 0, 0, true},
        {CTrainingHome::kChannelAudited, 7, 0x01, 0, 0, 0, 9, true},
        {CTrainingHome::kChannelOwned, 7, 0x3F, 0, 9, 0, 0, true},
        {CTrainingHome::kChannelSold, 7, 0x3F, 0, 0, 9, 0, true},
    };
    for (const Case& c : cases) {
        const CTrainingListParam param = CTrainingHome::ChannelParam(base, c.value, 9);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(param.sortMode, c.sort);
        EXPECT_EQ(param.tag, c.tag);
        EXPECT_EQ(param.createId, c.create);
        EXPECT_EQ(param.ownerId, c.owner);
        EXPECT_EQ(param.sellerId, c.seller);
        EXPECT_EQ(param.auditId, c.audit);
        EXPECT_EQ(param.withTop, c.withTop);
        EXPECT_TRUE(param.filterable);
    }
}

// Bit n - 1 stands for grade n. Year 3 brings in grades 1 to 6 (0x3F) and year 8 grades 7 to 9
// (0x1C0), not just the single grades. Zone 0 in the power scope means nationwide, and the filter
// is then 0, which stands for all grades.
TEST_F(TrainingHomeTest, TheGradeFilterIsAllForNationwidePowerElseTheWholeStagesOfTheClasses) {
    zone(601, 201, 501)->m_nYearNum = 3;
    zone(602, 201, 501)->m_nYearNum = 8;
    EXPECT_EQ(CTrainingHome::UserGradeFilter(), 0x3F | 0x1C0);
    session.appPowerScopes[CTrainingHome::kAppId].zones = {0};
    EXPECT_EQ(CTrainingHome::UserGradeFilter(), 0);
}

// The signed-in user stops being a visitor by matching one of the three ids or by having power
// over the institution's county. Power over 440106 does not help with an institution in 440103.
TEST_F(TrainingHomeTest, TheInstitutionsPeopleAndTheCountysManagersAreNoVisitors) {
    session.addArea(440106, 3, "Tianhe");
    struct Case {
        const char* name;
        int user, owner, seller, county;
        bool managerOfTianhe;
        bool visitor;
    } const cases[] = {
        {"a stranger", 1, 2, 3, 440106, false, true},
        {"its user", kMe, 2, 3, 440106, false, false},
        {"its owner", 1, kMe, 3, 440106, false, false},
        {"its seller", 1, 2, kMe, 440106, false, false},
        {"a manager of its county", 1, 2, 3, 440106, true, false},
        {"a manager of another county", 1, 2, 3, 440103, true, true},
    };
    for (const Case& c : cases) {
        // The session is shared by the cases, so a scope left from an earlier one would turn a
        // stranger into a manager.
        session.appPowerScopes.clear();
        if (c.managerOfTianhe)
            session.appPowerScopes[CTrainingHome::kAppId].zones = {440106};
        cocos2d::CCRetained<CTrainingInfo> info(CTrainingInfo::create());
        info->userId = c.user;
        info->ownerId = c.owner;
        info->sellerId = c.seller;
        info->county = c.county;
        EXPECT_EQ(info->IsVisitor(), c.visitor) << c.name;
        EXPECT_EQ(info->CanManage(), !c.visitor) << c.name;
    }
}

// The area comes from the school of the user's class where there is one. It takes one look-up, and
// a directly administered province is saved instead of its city: 110000, not 110100. Without a
// school, or when the look-up fails, the area is 410300. A first class zone without a parent ends
// the search, even if the next zone has one.
TEST_F(TrainingHomeTest, AFirstStartSettlesTheTrainingAreaBeforeItsFirstLoad) {
    session.addArea(110000, 1, "Beijing (direct)", nullptr, vqtest::FakeSessionData::Administration::Direct);
    session.addArea(110100, 2, "Beijing", session.areas[110000]);
    struct Case {
        const char* name;
        std::vector<std::vector<int>> zones;  // id, form, parent, school
        std::string zoneReply;
        int area;
        size_t lookUps;
    } const cases[] = {
        {"nothing to go by", {}, "", 410300, 0},
        {"the first class zone without a school decides", {{601, 201, 0, 0}, {602, 201, 501, 0}}, "", 410300, 0},
        {"a city of a directly administered province",
         {{601, 201, 501, 0}},
         R"({"result":0,"data":{"zone_id":501,"province":110000,"city":110100}})",
         110000,
         1},
        {"the parents' group names its school", {{603, 302, 601, 502}}, R"({"result":0,"data":{"city":440100}})",
         440100, 1},
        {"a failed look-up", {{601, 201, 501, 0}}, R"({"result":3,"msg":"no"})", 410300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the saved settings makes each round a first start; otherwise the area of the
        // round before would be found.
        vqApp::GetUserSettings()->remove("training", true);
        // The list holds plain pointers with a reference each, so clearing it alone would leak the
        // zones.
        for (CGroupInfo* old : session.zones)
            old->release();
        session.zones.clear();
        for (const std::vector<int>& z : c.zones)
            zone(z[0], z[1], z[2], z[3]);
        server.on("GET", "/rest/zone/fullinfo.ashx", vqtest::jsonReply(c.zoneReply));
        const size_t lookUpsBefore = server.requestsTo("/rest/zone/fullinfo.ashx").size();
        const size_t searches = server.requestsTo("/around/search_unit_ids").size();
        // The look-up is over when this returns, as the area is settled before the first list
        // search goes out.
        openRoot(searches + 1);
        EXPECT_EQ(savedArea(), c.area);
        EXPECT_EQ(server.requestsTo("/rest/zone/fullinfo.ashx").size() - lookUpsBefore, c.lookUps);
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(TrainingHomeTest, AUserWithoutRoleOrPowerLeavesAValidPhoneNumber) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0,"data":{}})");
    // Holding the role reply back keeps the home in the state where the roles are not known, long
    // enough to tap in it.
    held.holdUntilReleased = true;
    server.on("GET", "/around/role", held);
    CTrainingHome* home = CTrainingHome::create(nullptr);
    harness.director().pushScene(CEasyScene::SceneHolding(home));
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/around/role").empty(); }));
    home->OnCommand(CTrainingHome::kCreate, nullptr, nullptr, nullptr);
    EXPECT_EQ(home->GetLeaveMsgPopup(), nullptr) << "a tap before the roles are known does nothing";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return vqTrainingSession::Current()->rolesKnown && !home->IsLoading(); }));

    home->OnCommand(CTrainingHome::kCreate, nullptr, nullptr, nullptr);
    ASSERT_NE(home->GetLeaveMsgPopup(), nullptr);
    ASSERT_NE(home->GetPhoneInput(), nullptr);
    server.on("POST", "/around/leave_msg", vqtest::jsonReply(R"({"result":0})"));
    home->GetPhoneInput()->SetPlainText("12345");
    // The event passes the button's id in the data pointer itself; there is no object behind it.
    home->OnLeaveMsgPopup(CPopNode::kButtonEvent, reinterpret_cast<void*>(CTrainingHome::kSubmit), nullptr, nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "Please enter a valid mobile number.");
    EXPECT_NE(home->GetLeaveMsgPopup(), nullptr) << "the pop-up stays open";
    home->GetPhoneInput()->SetPlainText("+8613912345678");
    home->OnLeaveMsgPopup(CPopNode::kButtonEvent, reinterpret_cast<void*>(CTrainingHome::kSubmit), nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetLeaveMsgPopup() == nullptr; }));
    const auto posts = server.requestsTo("/around/leave_msg");
    // One post in all shows that the refused number 12345 was not sent. The valid number goes out
    // as typed, with its +86 prefix.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"msg":"+8613912345678"})");
}

TEST_F(TrainingHomeTest, TheAreaPopUpOfAManagerSavesTheChosenAreaAndReloads) {
    CAreaInfo* henan = session.addArea(410000, 1, "Henan");
    session.addArea(410300, 2, "Luoyang", henan);
    session.addArea(410100, 2, "Zhengzhou", henan);
    // Power over the province 410000 is what gives this user the area pop-up; without a saved area
    // the home starts at 410300, a city in it.
    session.powers[CTrainingHome::kAppId].zones = {410000};
    CTrainingHome* home = openRoot();
    ASSERT_EQ(savedArea(), 410300);
    home->OnTitleClicked(nullptr, 2);
    CLCSelectArea* selector = home->GetAreaSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->provinceId, 410000);
    EXPECT_EQ(selector->cityId, 410300);
    ASSERT_EQ(selector->GetItemCount(), 3);
    EXPECT_STREQ(selector->GetItemText(1), "Luoyang");
    // Sets the choice directly, in place of a tap on the city; the result handler reads it from
    // the selector.
    selector->cityId = 410100;
    home->OnAreaPopupResult(CEasyBottomPopLayer::kButtonChosen, reinterpret_cast<void*>(CEasyBottomPopLayer::kOk),
                            nullptr, nullptr);
    EXPECT_EQ(savedArea(), 410100);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/around/search_unit_ids").size() == 2; }));
    vqJson body;
    // Index 0 is the search of the opening home and index 1 the reload, which must already carry
    // the new city.
    ASSERT_TRUE(body.parse(server.requestsTo("/around/search_unit_ids")[1].body.c_str()));
    EXPECT_EQ(body.getInt("city", 0), 410100);
}

// A failed reply still ends the waiting for the roles. If they stayed unknown, taps on the create
// button would go on being ignored.
TEST_F(TrainingHomeTest, AFailedRoleReplyKeepsTheRolesKnownWithoutBits) {
    server.on("GET", "/around/role", vqtest::jsonReply(R"({"result":5,"msg":"down"})"));
    openRoot();
    ASSERT_NE(vqTrainingSession::Current(), nullptr);
    EXPECT_TRUE(vqTrainingSession::Current()->rolesKnown);
    EXPECT_EQ(vqTrainingSession::Current()->roles, 0);
}

// The 45 ids make pages of 20, 20 and 5. The second page comes back empty, so the list grows from
// 20 to 20 and then to 25. An empty page must neither leave the home loading nor be taken for the
// end of the list.
TEST_F(TrainingHomeTest, AnAppendedPageThatBringsNothingEndsTheLoadingAndPagingGoesOn) {
    std::vector<int> ids;
    for (int id = 1; id <= 45; ++id)
        ids.push_back(id);
    directory.setIds({}, ids);
    directory.addNumbered(1, 20);
    directory.addNumbered(41, 45);
    CTrainingHome* home = openRoot();
    ASSERT_EQ(home->GetLoader()->mainList.size(), 20u);
    // Ids 21 to 40 are gone from the server: their page brings nothing, yet the list pages on.
    home->OnListViewEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return directory.pagesAsked().size() == 2 && !home->IsLoading(); }));
    EXPECT_EQ(home->GetLoader()->mainList.size(), 20u);
    home->OnListViewEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return directory.pagesAsked().size() == 3 && !home->IsLoading(); }));
    EXPECT_EQ(home->GetLoader()->mainList.size(), 25u);
    // A pull-down reloads; a page of 20 enables the next page again.
    home->OnListViewEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    // Sent without a step in between, so the reload started by the first pull-down is still
    // running. Two searches in all, one from opening and one from reloading, show that this one
    // started nothing.
    home->OnListViewEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
    EXPECT_EQ(server.requestsTo("/around/search_unit_ids").size(), 2u) << "a pull-down while loading is ignored";
    EXPECT_EQ(home->GetLoader()->mainList.size(), 20u);
}

// A single institution is fetched directly by its id, without an id search. The directory knows no
// institutions here, so the page for 77 comes back empty and the message appears.
TEST_F(TrainingHomeTest, ASingleInstitutionListWhoseInstitutionIsGoneSaysSoAndCloses) {
    CTrainingListParam param;
    param.singleUnitId = 77;
    CTrainingHome* home = CTrainingHome::create(&param);
    harness.director().pushScene(CEasyScene::SceneHolding(home));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(directory.pagesAsked(), (std::vector<std::vector<int>>{{77}}));
    EXPECT_TRUE(server.requestsTo("/around/search_unit_ids").empty());
}

}  // namespace
