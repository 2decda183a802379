/*
 * Checks over HTTP who may read zones, members and school lists, how paged routes treat bad page
 * numbers, and how a new space is made with an SMS code. Each test signs in first, which stores
 * the cookie in session, and get and post then send it and reduce the reply to its "result"
 * number. Expected counts and ids rest on the seeded data of the platform, which is a fixture
 * member and so is built anew for each test.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// The zone, school and power routes over HTTP, signed in as one of the seeded users.
class DemoZoneRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }
    void signIn(const std::string& loginName, const std::string& password) {
        httplib::Params form = {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}};
        auto login = client().Post("/user/sso", form);
        ASSERT_TRUE(login);
        const std::string cookie = login->get_header_value("Set-Cookie");
        // Only the name and value go back to the server, not the attributes: "a=b; Path=/" becomes
        // "a=b". Without a semicolon, find gives npos and the whole text is kept.
        session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    }
    // The reply's "result" (-1 when the body is not JSON) and the reply itself.
    int get(const std::string& path, vqJson* reply) {
        // A request that got no answer also gives -1, as does a reply without a "result", so -1
        // never means a refusal by the route.
        auto answer = client().Get(path, session);
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    int post(const std::string& path, const httplib::Params& form, vqJson* reply) {
        auto answer = client().Post(path, session, form);
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

// A user reads only the own zone list, and only the members of zones he belongs to.
TEST_F(DemoZoneRoutesTest, ZonesAndMembersAreReadOnlyByTheirMembers) {
    signIn("pupil01", "pupil123");
    // The method picks the helper: "GET" goes through get, anything else through post with an
    // empty form.
    struct Case {
        const char* method;
        std::string path;
        int result;
    } const cases[] = {
        {"POST", "/rest/user/2001/zone/all", 0},
        {"POST", "/rest/user/2002/zone/all", 10301},
        {"GET", "/rest/zone/601/all?page=1&page_size=1000", 0},
        {"GET", "/rest/zone/501/all?page=1&page_size=1000", 10301},
        {"GET", "/rest/zone/602/all?page=1&page_size=1000", 10301},
        {"GET", "/rest/zone/x/all", 10404},
    };
    for (const Case& c : cases) {
        vqJson reply;
        const int result = std::string(c.method) == "GET" ? get(c.path, &reply) : post(c.path, {}, &reply);
        EXPECT_EQ(result, c.result) << c.path;
    }
    vqJson muted;
    EXPECT_EQ(post("/rest/muzzled/getmuzzled.ashx", {{"zone_id", "602"}}, &muted), 10301);
    EXPECT_EQ(post("/rest/muzzled/getmuzzled.ashx", {{"zone_id", "601"}}, &muted), 0);
    EXPECT_EQ(muted.getArray("data")->size(), 1u);

    // Pages of the member list.
    vqJson page;
    ASSERT_EQ(get("/rest/zone/601/all?page=2&page_size=20", &page), 0);
    // Page 2 starts after the first 20 members, so 7 here means the zone has 27.
    EXPECT_EQ(page.getArray("zm")->size(), 7u);
}

// Every paged route checks its page and size before it reckons with them: an overflowing page is refused
// with a clear reply and the server goes on answering.
TEST_F(DemoZoneRoutesTest, PagedRoutesRefuseAPageOrSizeOutOfRange) {
    signIn("pupil01", "pupil123");
    // This is 2^62 + 1. With a size of 2, (page - 1) * size is 2^63, one more than a signed 64-bit
    // number holds. With 100, 1000 or 100000 the product is a multiple of 2^64 and would wrap to
    // 0, which looks like an ordinary first page.
    const std::string huge = "4611686018427387905";
    struct Case {
        const char* method;
        std::string path;
        httplib::Params form;
    } const cases[] = {
        {"GET", "/rest/zone/601/all?page=" + huge + "&page_size=2", {}},
        {"GET", "/rest/zone/601/all?page=1&page_size=-" + huge, {}},
        {"GET", "/rest/zone/601/all?page=0&page_size=2", {}},
        {"POST", "/ssp/collection/pget.ashx", {{"owner_id", "2001"}, {"page", huge}, {"page_size", "1000"}}},
        {"POST", "/gecomment/comment.ashx",
         {{"m", "get_comments_by_thumb"}, {"content_id", "1"}, {"start_page", huge}, {"page_size", "100"}}},
        {"POST", "/gecomment/comment.ashx", {{"m", "get_comments"}, {"content_id", "1"}, {"page_size", "x"}}},
        {"POST", "/rest/zone/getSchZoneRegister.ashx", {{"pidx", huge}, {"psize", "100000"}}},
        {"GET", "/notice/base/getuserreceivelist?begin=" + huge + "&count=10", {}},
        {"POST", "/information/Detail.ashx", {{"m", "GetInformationList"}, {"begin", "-1"}, {"count", "5"}}},
    };
    // A bad value gets the same result and the same text from each route, whether it is too large,
    // zero, negative or no number at all.
    for (const Case& c : cases) {
        vqJson reply;
        const int result = std::string(c.method) == "GET" ? get(c.path, &reply) : post(c.path, c.form, &reply);
        // The form is sorted by key, so the value printed belongs to its first key; it helps to
        // tell apart rows that share a path.
        EXPECT_EQ(result, 1) << c.path << " " << (c.form.empty() ? "" : c.form.begin()->second);
        EXPECT_STREQ(reply.getString("msg", ""), "The page or the page size is out of range.") << c.path;
    }
    // The search takes JSON instead of a form, so it stands outside the table; the number is
    // pasted in bare, without quotes.
    auto search = client().Post("/search/search", session,
                                R"({"TableName":"blog","Begin":)" + huge +
                                    R"(,"Query":{"Must":[{"Type":"Match","Text":"maths"}]}})",
                                "application/json");
    ASSERT_TRUE(search);
    vqJson searched;
    ASSERT_TRUE(searched.parse(search->body.c_str()));
    EXPECT_EQ(searched.getInt("result", -1), 1);
    EXPECT_STREQ(searched.getString("msg", ""), "The page or the page size is out of range.");
    vqJson page;
    // An ordinary page still has its 7 members, so the server has outlived the refused requests.
    ASSERT_EQ(get("/rest/zone/601/all?page=2&page_size=20", &page), 0);
    EXPECT_EQ(page.getArray("zm")->size(), 7u);
}

// A space is made only with good data and the code sent to the signed-in account's phone, good once; it is
// then among its owner's zones, with the members that were named.
TEST_F(DemoZoneRoutesTest, ASpaceIsMadeWithTheCodeOfTheOwnPhoneAndListedWithItsMembers) {
    signIn("teacher.wang", "teach123");
    // The one valid body; most refused rows below differ from it in a single point.
    const std::string good = R"({"user_id":[1002],"relation":[1],"zone_name":"Open lessons","mode_form":330})";
    vqJson reply;
    EXPECT_EQ(post("/rest/chat/build.ashx?code=2468", {{"data", good}}, &reply), 10004) << "no code was sent";
    // The form is empty: the code goes to the phone of the signed-in account.
    ASSERT_EQ(post("/platform/sms/sendsmscode", {}, &reply), 0);
    // The first four rows carry the right code with bad data: another mode_form, two relations for
    // one user, a name of 49 characters, and an unknown user. The last has good data and a wrong
    // code. None of them may use up the code, since the request after the loop succeeds with it.
    struct Case {
        std::string code;
        std::string data;
        int result;
    } const refused[] = {
        {"2468", R"({"user_id":[1002],"relation":[1],"zone_name":"Open lessons","mode_form":201})", 1},
        {"2468", R"({"user_id":[1002],"relation":[1,1],"zone_name":"Open lessons","mode_form":330})", 1},
        {"2468", R"({"user_id":[1002],"relation":[1],"zone_name":")" + std::string(49, 'a') + R"(","mode_form":330})", 1},
        {"2468", R"({"user_id":[999999],"relation":[1],"zone_name":"Open lessons","mode_form":330})", 10001},
        {"1357", good, 10004},
    };
    for (const Case& c : refused)
        EXPECT_EQ(post("/rest/chat/build.ashx?code=" + c.code, {{"data", c.data}}, &reply), c.result) << c.data;
    ASSERT_EQ(post("/rest/chat/build.ashx?code=2468", {{"data", good}}, &reply), 0);
    // The new id follows 880001, the space the account already has in the list below.
    EXPECT_EQ(reply.getInt("data", 0), 880002);
    EXPECT_EQ(post("/rest/chat/build.ashx?code=2468", {{"data", good}}, &reply), 10004) << "a code is good once";

    vqJson zones;
    ASSERT_EQ(post("/rest/user/1001/zone/all", {}, &zones), 0);
    std::string spaces;
    for (vqJsonNode* node : *zones.getArray("zone")) {
        vqJson* zone = node->getObject();
        // The account's other zones are skipped, so the text compared holds spaces alone, as
        // "id:role " in the order of the reply.
        if (zone->getInt("mode_form", 0) == 330)
            spaces += std::to_string(zone->getInt("zone_id", 0)) + ":" + std::to_string(zone->getInt("role", 0)) + " ";
    }
    EXPECT_EQ(spaces, "880001:4 880002:4 ");
    vqJson members;
    ASSERT_EQ(get("/rest/zone/880002/all?page=1&page_size=1000", &members), 0);
    std::string ids;
    for (vqJsonNode* node : *members.getArray("zm"))
        ids += std::to_string(node->getObject()->getInt("user_id", 0)) + ":" +
               std::to_string(node->getObject()->getInt("role", 0)) + " ";
    // The maker was not named in the data but is a member with role 4; the user who was named has
    // role 0.
    EXPECT_EQ(ids, "1001:4 1002:0 ");
}

// The school's lists name only the user's own school; the powers answer an unchanged version with the
// version alone.
TEST_F(DemoZoneRoutesTest, SchoolListsAreTheUsersOwnAndPowersKeepAnUnchangedVersion) {
    signIn("teacher.li", "teach123");
    vqJson reply;
    EXPECT_EQ(get("/rest/classes/allteacher.ashx?zone_id=501&size=2000", &reply), 0);
    EXPECT_EQ(reply.getArray("data")->size(), 3u);
    EXPECT_EQ(get("/rest/classes/allteacher.ashx?zone_id=502&size=2000", &reply), 10301);
    EXPECT_EQ(get("/rest/classes/campus.ashx?zone_id=502", &reply), 10301);
    EXPECT_EQ(get("/platform/school/getorgandefine?school_id=502", &reply), 10301);
    // The uid is another user's, so the refusal here is about the person, not the school.
    EXPECT_EQ(get("/rest/policy/getuserpolicy.ashx?uid=1001", &reply), 10301);

    vqJson fresh;
    // Version 0 differs from the server's 4, so the full list comes along.
    ASSERT_EQ(get("/rest/app_power/power.ashx?ver=0&client_version=1", &fresh), 0);
    EXPECT_EQ(fresh.getInt("ver", 0), 4);
    EXPECT_EQ(fresh.getArray("data")->size(), 9u)
        << "with the school manager app of the administrator, the online courses' and the training directory's";
    vqJson unchanged;
    ASSERT_EQ(get("/rest/app_power/power.ashx?ver=4&client_version=1", &unchanged), 0);
    EXPECT_EQ(unchanged.getInt("ver", 0), 4);
    // A null pointer is expected, not an array of size 0: the list must be missing, because an
    // empty one could be read as having no powers.
    EXPECT_EQ(unchanged.getArray("data"), nullptr);
}

}  // namespace
