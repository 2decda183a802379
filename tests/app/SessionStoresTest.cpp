/*
 * Signs users in and out of a launched application object and checks what becomes of the data and
 * requests of their sessions. Sign-ins are made by handing a prepared reply to OnLoginReply, while
 * the requests that follow go to a fake HTTP server on the loopback address. Stores exist only
 * between a sign-in and a logout, or until another user's sign-in replaces them, so the helpers
 * look up the current ones on each call. Tests of late replies keep the answer back at the server,
 * end the session, then release the answer and run frames to see that it has no effect.
 */
#include "app/assets/vqAssets.h"
#include "app/catalogue/vqCourseInfo.h"
#include "app/counters/CSubNotice.h"
#include "app/departments/vqDepartmentTree.h"
#include "app/policies/vqRscMasters.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionAttachment.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/switches/vqClientSwitches.h"
#include "app/zones/vqSessionStoreSet.h"
#include "app/zones/vqZoneList.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCUserDefault.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqSessionInfoServices.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "tests/app/ZoneTestFixture.h"
#include "ui/common/vqSessionUserServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Valid only while a user is signed in: without a session CurrentSessionStores() is null, and this
// would dereference it.
vqSessionDataStores& stores() {
    return *CurrentSessionStores();
}

// Text that fails to parse marks the test as failed, but the object is still returned and the
// caller goes on with it.
std::unique_ptr<vqJson> json(const char* text) {
    auto parsed = std::make_unique<vqJson>();
    EXPECT_TRUE(parsed->parse(text)) << text;
    return parsed;
}

// What a feature keeps for one login.
struct Draft {
    std::string text;
};

// The program's session stores, signed in and out through the application object's own login road.
class SessionStores : public vqtest::AppTestFixture {
protected:
    // The settings must be on disk before the launch, as they carry the fake server's address. The
    // launch result is only stored here, because a fatal gtest assertion cannot be used in a
    // constructor; SetUp checks it.
    SessionStores() {
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + api.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        app.OnPlatformReady();
    }
    // The logout runs while the application object and the fake server still exist, since members
    // are destroyed after this body. User defaults and global parameters outlive the fixture and
    // are cleared so that the next test starts without them.
    ~SessionStores() override {
        app.Logout(false, false, false);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        RemoveGlobalParam("exchange_user");
        RemoveGlobalParam("kickout");
    }
    void SetUp() override { ASSERT_TRUE(launched); }

    // Builds the login reply in memory, with the token in the sc1 cookie and the user in the body:
    // for 42 the body has "uid":42 and "login_name":"u42". Calling it again without a logout is
    // allowed and is how the tests sign in over an existing session.
    bool signIn(int userId, const char* token) {
        const std::string headers = std::string("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n") +
                                    "Set-Cookie: sc1=" + token + "; path=/\r\n\r\n";
        const std::string body = R"({"result":0,"uid":)" + std::to_string(userId) +
                                 R"(,"user_role":2,"uname":"U","login_name":"u)" + std::to_string(userId) + "\"}";
        vqHttpResponse response;
        response.setResult(0, 200, "");
        response.setBody(headers.c_str(), static_cast<int>(headers.size()), body.c_str(),
                         static_cast<int>(body.size()));
        return app.OnLoginReply(200, &response, false, "typed", "");
    }
    // Members are destroyed in reverse order, so the server outlives the application object, and
    // the maker outlives its registration. The launch happens in the constructor's body, when the
    // maker is already registered.
    vqtest::FakeHttpServer api;
    vqtest::TestAppBase app;
    vqSessionStoreMaker maker;
    vqtest::ScopedService<vqSessionPartsMaker> makerRegistered{maker};
    bool launched = false;
};

// Each store filled for the first user, and whether what was put there can still be seen.
struct StoreCase {
    const char* name;
    std::function<void()> fill;
    std::function<bool()> holds;
};

// The lambdas capture nothing and fetch the stores when they run, so the same holds() looks into
// the first user's session before the change and into the next user's after it.
std::vector<StoreCase> storeCases() {
    return {
        {"counters",
         [] { stores().Assets().GetSubNotice(1044, "task", true)->Increase(); },
         [] { return stores().Assets().GetSubNotice(1044, "task", false) != nullptr; }},
        {"course catalogue",
         [] {
             // Course 5 is the one holds() asks for by name.
             auto courses = json(R"({"ver":3,"data":[{"id":5,"name":"Maths","grade":1}]})");
             stores().Courses().ParseJson(courses.get());
         },
         [] { return stores().Courses().GetCourseName(5) == "Maths"; }},
        {"resource masters",
         [] {
             // The record names user 42, the first user of the tests, and course 5, the one
             // holds() asks about.
             auto masters = json(R"({"data":[{"user_id":42,"course":5}]})");
             stores().RscMasters().ParseRscMasters(masters.get());
         },
         [] { return stores().RscMasters().IsRscMaster(5, 1, 1, 1, 0); }},
        {"client switches",
         [] { stores().Switches().SetAppTexts({{"hint", "Ann's"}}); },
         [] { return stores().Switches().GetAppText("hint") == "Ann's"; }},
        {"feature attachment",
         [] { GetSessionAttachment<Draft>()->text = "Ann's draft"; },
         [] { return !GetSessionAttachment<Draft>()->text.empty(); }},
    };
}

TEST_F(SessionStores, NothingOfASignedOutUserReachesTheNextOne) {
    for (const StoreCase& c : storeCases()) {
        ASSERT_TRUE(signIn(42, "tok-ann")) << c.name;
        c.fill();
        // Proves that the fill worked; otherwise the expected false after the next sign-in would
        // show nothing.
        ASSERT_TRUE(c.holds()) << c.name;
        app.Logout(false, false, false);
        ASSERT_TRUE(signIn(7, "tok-bob")) << c.name;
        EXPECT_FALSE(c.holds()) << c.name;
        // Leaves no session behind, so the next case does not start over the data of this one.
        app.Logout(false, false, false);
    }
}

// Another user signing in over a session left for the login screen gets a session of his own; the same
// user keeps his.
TEST_F(SessionStores, ASignInOfAnotherUserReplacesTheSessionLeftForTheLoginScreen) {
    for (const StoreCase& c : storeCases()) {
        ASSERT_TRUE(signIn(42, "tok-ann")) << c.name;
        c.fill();
        // No logout comes between the sign-ins here: first the same user id, which must keep the
        // data, then another one, which must lose it.
        ASSERT_TRUE(signIn(42, "tok-ann")) << c.name;
        EXPECT_TRUE(c.holds()) << c.name << ": the same user signed in again";
        ASSERT_TRUE(signIn(7, "tok-bob")) << c.name;
        EXPECT_FALSE(c.holds()) << c.name;
        app.Logout(false, false, false);
    }
}

// Hears the replies to the requests it sent.
class ReplyTarget : public cocos2d::CCObject {
public:
    // Keeps only the status, so a test can tell a delivered answer (200) from a request that was
    // ended.
    void onReply(int status, vqHttpResponse*, void*) { statuses.push_back(status); }
    std::vector<int> statuses;
};

// The shared clients that carried the first user's requests stop when another user signs in over the
// session left for the login screen: his pending reply reaches nobody, and the next user gets new clients.
TEST_F(SessionStores, ASignInOfAnotherUserStopsTheSharedClientsOfTheSessionLeft) {
    vqtest::CannedReply held;
    held.contentType = "application/json";
    held.body = R"({"result":0})";
    // The server receives the request but answers only after api.release(), which keeps the
    // request pending across the second sign-in.
    held.holdUntilReleased = true;
    api.on("GET", "/rest/user/42/private", held);
    ASSERT_TRUE(signIn(42, "tok-ann"));
    CVQHttpClient* annsClient = app.GetApiSvr()->GetApiSocket();
    ASSERT_NE(annsClient, nullptr);
    ReplyTarget target;
    ASSERT_TRUE(annsClient->Request("/rest/user/42/private", &target,
                                    httpresponse_selector(ReplyTarget::onReply), nullptr));
    // The request must have reached the server before Bob signs in, or the test could pass merely
    // because nothing was sent.
    ASSERT_TRUE(api.waitForRequests(1));
    ASSERT_TRUE(signIn(7, "tok-bob"));
    // Only the address of Ann's client is compared; the object is not used again after the second
    // sign-in.
    EXPECT_NE(app.GetApiSvr()->GetApiSocket(), annsClient) << "Bob's requests go through clients of his own";
    api.release();
    // That something does not happen cannot be awaited by a condition, so a fixed number of frames
    // gives the released reply time to arrive.
    for (int frame = 0; frame < 20; ++frame)
        harness.step();
    // Only 200 is ruled out: a call reporting another status for the ended request would not fail
    // the test.
    EXPECT_EQ(std::count(target.statuses.begin(), target.statuses.end(), 200), 0)
        << "Ann's reply reaches nobody once Bob signed in";
    // The target lives on the stack, so no request may still refer to it when the test returns.
    app.CancelRequestsOf(&target);
}

// While nobody is signed in the providers of the session answer their defaults, and nothing is kept.
TEST_F(SessionStores, WithoutASessionTheDefaultsAnswerAndNothingIsKept) {
    ASSERT_TRUE(signIn(42, "tok-ann"));
    // Kept for its address alone: after the logout another provider object must answer, and this
    // pointer is not followed.
    vqSessionDataServices* signedIn = &GetSessionDataServices();
    EXPECT_NE(CurrentSessionStores(), nullptr);
    EXPECT_NE(GetSessionAttachments(), nullptr);
    app.Logout(false, false, false);
    EXPECT_NE(&GetSessionDataServices(), signedIn);
    EXPECT_EQ(CurrentSessionStores(), nullptr);
    EXPECT_EQ(GetSessionAttachments(), nullptr);
    EXPECT_EQ(GetSessionAttachment<Draft>(), nullptr);
    EXPECT_EQ(GetSessionUserServices().GetUserId(), 0);
    vqSessionLoginUser user;
    EXPECT_FALSE(GetSessionInfoServices().GetLoginUser(&user));
}

// A reply to the first user's request that comes after he left is not stored for the next one, and his
// caller hears once, of the end.
TEST_F(SessionStores, AReplyForAUserWhoLeftIsDropped) {
    vqtest::CannedReply held;
    held.contentType = "application/json";
    // zoneFile gives a whole JSON object; substr(1) cuts its opening brace so that its fields
    // follow "result":0 within one object.
    held.body = "{\"result\":0," + vqtest::zoneFile({vqtest::zone(6, 201)}).substr(1);
    held.holdUntilReleased = true;
    api.on("GET", "/rest/user/42/zone/all", held);
    ASSERT_TRUE(signIn(42, "tok-ann"));
    vqtest::ZoneCaller caller;
    ASSERT_TRUE(stores().Zones().ReadZoneList(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult)));
    ASSERT_TRUE(api.waitForRequests(1));
    app.Logout(false, false, false);
    // No frame runs between the logout and this check, so the caller must be told -1 during the
    // logout itself.
    EXPECT_EQ(caller.results, std::vector<int>{-1});
    ASSERT_TRUE(signIn(7, "tok-bob"));
    api.release();
    for (int frame = 0; frame < 20; ++frame)
        harness.step();
    // Still a single result: the released answer must not call the caller a second time.
    EXPECT_EQ(caller.results, std::vector<int>{-1});
    EXPECT_TRUE(stores().Zones().Zones().empty());
}

// A zone list read from the server asks for the banners of the user's schools, which the home page shows.
TEST_F(SessionStores, AZoneListReadAsksForTheBannersOfTheUsersSchools) {
    api.on("POST", "/rest/user/42/zone/all",
           vqtest::jsonReply("{\"result\":0," +
                             vqtest::zoneFile({vqtest::zone(6, 201, R"(,"school_id":501)")}).substr(1)));
    api.on(
        "GET", "/rest/zonegarden/getBannerInf.ashx",
        vqtest::jsonReply(
            R"({"result":0,"data":[{"schzone_id":501,"banner_url":"u","in_time":"/Date(1500000000000+0800)/"}]})"));
    ASSERT_TRUE(signIn(42, "tok-ann"));
    stores().ReadZoneList();
    // The banners arrive after two requests, the zone list and then the banner query, so the wait
    // is for the final group and not for the zones.
    ASSERT_TRUE(harness.stepUntil([&] {
        const auto* group = stores().GetMainBannerGroup();
        return group && !group->items.empty();
    }));
    const auto asked = api.requestsTo("/rest/zonegarden/getBannerInf.ashx");
    ASSERT_FALSE(asked.empty());
    // The school ids travel as a JSON array; the only zone has school_id 501, hence "[501]".
    EXPECT_EQ(asked.back().queryValue("sch"), "[501]");
    EXPECT_EQ(stores().GetMainBannerGroup()->items[0].linkUrl, "u");
}

TEST_F(SessionStores, TheBureauRecordIsTheFirstOrganisationZoneWithItsManagerRoles) {
    struct Case {
        const char* name;
        std::vector<std::string> zones;
        bool found;
        vqBureauRecord expected;
    };
    // The role is read as bits: 2 sets the first manager flag, 4 the second, and 6 = 2 + 4 both.
    // The class zone with 201 is passed over even when it stands first, and of two zones with 103
    // the earlier, 440106, is taken.
    const Case cases[] = {
        {"only a class", {vqtest::zone(6, 201, R"(,"school_id":501)")}, false, {}},
        {"a staff member", {vqtest::zone(6, 201), vqtest::zone(440106, 103)}, true, {440106, {0, 0}}},
        {"its owner", {vqtest::zone(440106, 103, R"(,"role":2)")}, true, {440106, {1, 0}}},
        {"its administrator", {vqtest::zone(440106, 103, R"(,"role":4)")}, true, {440106, {0, 1}}},
        {"both, and another bureau after it",
         {vqtest::zone(440106, 103, R"(,"role":6)"), vqtest::zone(440100, 103, R"(,"role":4)")},
         true,
         {440106, {1, 1}}},
    };
    int userId = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user id for each case, from 51 on, gives it a session of its own without a logout.
        // With the previous case's zones still there, the wait below would end before this case's
        // reply came.
        ++userId;
        api.on("POST", "/rest/user/" + std::to_string(userId) + "/zone/all",
               vqtest::jsonReply("{\"result\":0," + vqtest::zoneFile(c.zones).substr(1)));
        ASSERT_TRUE(signIn(userId, "tok-bureau"));
        stores().ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return !stores().Zones().Zones().empty(); }));
        // Starts from -1, a value no case expects, so a field that is left unwritten shows up as a
        // mismatch.
        vqBureauRecord record{-1, {-1, -1}};
        ASSERT_EQ(GetSessionDataServices().GetBureauRecord(&record), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(record.areaId, c.expected.areaId);
        EXPECT_EQ(record.managerFlags[0], c.expected.managerFlags[0]);
        EXPECT_EQ(record.managerFlags[1], c.expected.managerFlags[1]);
    }
}

// A load of the first user's department tree still under way at the sign-out answers its waiter, once,
// that it failed, instead of leaving the screen waiting.
TEST_F(SessionStores, ADepartmentLoadUnderWayAtTheSignOutAnswersItFailed) {
    vqtest::CannedReply held;
    held.contentType = "application/json";
    held.body = R"({"result":0,"data":[]})";
    held.holdUntilReleased = true;
    api.on("GET", "/platform/school/getorgandefine", held);
    ASSERT_TRUE(signIn(42, "tok-ann"));
    vqtest::ZoneCaller caller;
    stores().Departments().LoadDepartmentTree(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0);
    // The load has to be under way at the server, not just queued, when the logout comes.
    ASSERT_TRUE(api.waitForRequests(1));
    app.Logout(false, false, false);
    // This load reports failure as 1, unlike the zone list, whose caller gets -1. It too is told
    // during the logout, before another frame runs.
    EXPECT_EQ(caller.results, std::vector<int>{1});
    api.release();
    for (int frame = 0; frame < 20; ++frame)
        harness.step();
    EXPECT_EQ(caller.results, std::vector<int>{1});
}

// Signing out twice, or while a sign-in is on its way, is safe and leaves no session.
TEST_F(SessionStores, SigningOutTwiceOrDuringASignInIsSafe) {
    ASSERT_TRUE(signIn(42, "tok-ann"));
    app.Logout(false, false, false);
    // The second logout finds no session to end and must leave things as they are.
    app.Logout(false, false, false);
    EXPECT_EQ(GetSessionAttachments(), nullptr);

    // The relogin's answer, whatever it is, comes after the logout.
    ASSERT_TRUE(signIn(42, "tok-ann"));
    // True means that the relogin was started; its outcome is still open when the logout follows.
    ASSERT_TRUE(app.ReloginWithToken());
    app.Logout(false, false, false);
    // Gives the relogin's answer time to arrive, since an answer handled late could otherwise open
    // a session after the logout.
    for (int frame = 0; frame < 20; ++frame)
        harness.step();
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_EQ(GetSessionAttachments(), nullptr);
}

}  // namespace
