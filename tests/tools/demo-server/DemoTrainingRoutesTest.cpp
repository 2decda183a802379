/*
 * Exercises the institution routes under /around: searching, paging, detail, roles, messages,
 * usage statistics and publishing. A search yields only ids, get_units turns ids into short
 * entries, and unit_detail gives the full record, so the tests check visibility at each of these
 * steps. Requests run as a named seeded user, and what a route stores is read back from the
 * platform's database. The fixture starts a new platform for each test, which is why fixed ids
 * such as 13 for the first added institution can be expected.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Refusals as the routes return them; ids negates them to keep them apart from institution ids.
constexpr int kBadRequest = 1;
constexpr int kNotAllowed = 10301;
constexpr int kNotFound = 10404;

// The seeded institutions of Guangzhou: 1 to 10 published (3 listed first, 1 and 4 on the carousel), 11
// waiting for audit and 12 deleted, both teacher.wang's; teacher.li holds the directory's power there.
class DemoTrainingRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    int post(const std::string& login, const char* path, const std::string& body, vqJson* reply) {
        return users.as(login).postBody(path, body, "application/json", reply);
    }
    // The main ids of a search, or the refusal's result negated.
    std::vector<int> ids(const std::string& login, const std::string& body, const char* list = "ids") {
        vqJson reply;
        const int result = post(login, "/around/search_unit_ids", body, &reply);
        std::vector<int> out;
        // An empty result and a refusal stay distinct: the pupil's audit channel gives {}, while a
        // malformed filter gives {-1}.
        if (result != 0)
            return {-result};
        // The answer carries several lists. The default "ids" is the whole result, and the caller
        // may name "ids_ad_top" or "ids_ad_list" to see the promoted parts alone.
        reply.getObject("data", true)->getIntVector(list, &out);
        return out;
    }

    // Declared before users, whose initialiser reads its address.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoTrainingRoutesTest, SearchesListWhatTheUserMaySeeAndRefuseOthersLists) {
    // In the first row 1 and 4 lead as the carousel, 3 follows as the one listed first, and the
    // others come after them. The tag works as a set of bits: 63 sets the lowest six and so brings
    // back the deleted 12 beside the published 1. The quoted keyword must match nothing; were it
    // spliced into the SQL, its OR 1=1 could match rows.
    struct Case {
        const char* name;
        const char* login;
        std::string body;
        std::vector<int> ids;
    } const cases[] = {
        {"a pupil sees the published ones, the promoted first", "pupil01", R"({"tag":1,"city":440100})",
         {1, 4, 3, 2, 5, 6, 7, 8, 9, 10}},
        {"the audit channel is empty for a pupil", "pupil01", R"({"tag":2})", {}},
        {"the audit channel of a manager", "teacher.li", R"({"tag":2,"sort_mode":7})", {11}},
        {"a creator's own, in any state", "teacher.wang", R"({"create_id":1001,"tag":63,"type":1})", {1, 12}},
        {"another user's own", "pupil01", R"({"create_id":1001})", {-kBadRequest}},
        {"a keyword, bound as a value", "pupil01", R"({"keyword":"MUSIC' OR 1=1 --"})", {}},
        {"a keyword", "pupil01", R"({"keyword":"music","tag":1})", {1}},
        {"by rating", "pupil01", R"({"sort_mode":2,"type":5,"tag":1})", {5, 10}},
        {"a county", "pupil01", R"({"county":440103,"tag":1})", {3, 6, 8}},
        {"a filter that is no number", "pupil01", R"({"type":"1"})", {-kBadRequest}},
        {"a body that is no object", "pupil01", R"([1,2])", {-kBadRequest}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(c.login, c.body), c.ids) << c.name;
    // The promoted ones are also answered in lists of their own, without leaving the main list.
    EXPECT_EQ(ids("pupil01", R"({"tag":1})", "ids_ad_top"), (std::vector<int>{1, 4}));
    EXPECT_EQ(ids("pupil01", R"({"tag":1})", "ids_ad_list"), (std::vector<int>{3}));
    // Nearest first from the Tianhe sports centre.
    EXPECT_EQ(ids("pupil01", R"({"tag":1,"sort_mode":1,"lon":113.3291,"lat":23.0951})").front(), 4);
}

TEST_F(DemoTrainingRoutesTest, PagesAnswerOnlyVisibleInstitutionsWithoutTheirDetail) {
    vqJson reply;
    // Of the four ids only 2 is published and known. The others are dropped silently and the
    // request still succeeds, so a caller must not match answers to ids by position.
    ASSERT_EQ(post("pupil01", "/around/get_units", R"({"ids":[2,11,999,-4],"lon":113.33,"lat":23.1})", &reply), 0);
    std::vector<vqJsonNode*>* data = reply.getArray("data");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->size(), 1u) << "the waiting one and unknown ids are left out";
    vqJson* unit = (*data)[0]->getObject();
    EXPECT_STREQ(unit->getString("name", ""), "Brushstroke Art Studio");
    // The distance is worked out from the lon and lat in the request; the default -1 makes a
    // missing member fail.
    EXPECT_GT(unit->getInt("distance", -1), 0);
    // The address and the lessons belong to the detail alone; the same institution 2 shows both
    // further down.
    EXPECT_EQ(unit->findNode("addr", false), nullptr);
    EXPECT_EQ(unit->findNode("lessons_list", false), nullptr);

    std::string many = R"({"ids":[)";
    // Writes the ids 1 to 101 with a comma before all but the first. The list is refused as a
    // whole, not cut to an accepted length.
    for (int i = 0; i < 101; ++i)
        many += (i ? "," : "") + std::to_string(i + 1);
    EXPECT_EQ(post("pupil01", "/around/get_units", many + "]}", &reply), kBadRequest);
    EXPECT_EQ(post("pupil01", "/around/get_units", R"({"ids":[1,"2"]})", &reply), kBadRequest);

    vqJson detail;
    ASSERT_EQ(users.as("pupil01").get("/around/unit_detail?id=2", &detail), 0);
    EXPECT_STREQ(detail.getObject("data", true)->getString("addr", ""), "16 Tianhe Road, Guangzhou");
    EXPECT_EQ(detail.getObject("data", true)->getArray("lessons_list")->size(), 2u);
    // A deleted institution looks absent to a pupil, yet its creator can still open it. Changing
    // it is another matter: add_unit answers kNotFound even to the creator.
    EXPECT_EQ(users.as("pupil01").get("/around/unit_detail?id=12", &detail), kNotFound);
    EXPECT_EQ(users.as("teacher.wang").get("/around/unit_detail?id=12", &detail), 0) << "its creator's";
}

TEST_F(DemoTrainingRoutesTest, RolesTypesMessagesAndTheUsageLogOfTheSessionUser) {
    vqJson roles;
    ASSERT_EQ(users.as("teacher.wang").get("/around/role", &roles), 0);
    EXPECT_EQ(roles.getObject("data", true)->getInt("is_creater", 0), 1);
    ASSERT_EQ(users.as("pupil01").get("/around/role", &roles), 0);
    // The default differs from the expected 0, so the member has to be present for the check to
    // pass.
    EXPECT_EQ(roles.getObject("data", true)->getInt("is_creater", -1), 0);

    vqJson types;
    ASSERT_EQ(users.as("pupil01").get("/around/train_types", &types), 0);
    ASSERT_EQ(types.getArray("data")->size(), 6u);
    EXPECT_STREQ((*types.getArray("data"))[0]->getObject()->getString("name", ""), "Music");

    vqJson reply;
    EXPECT_EQ(post("pupil01", "/around/leave_msg", R"({"msg":"+8613912345678"})", &reply), 0);
    EXPECT_EQ(post("pupil01", "/around/leave_msg", R"({"msg":"1; DROP TABLE users"})", &reply), kBadRequest);
    // The leading plus sign must survive, and the refused message after it must not have replaced
    // or preceded the stored one.
    EXPECT_EQ(platform.db().selectOne("SELECT msg FROM training_messages WHERE user_id = 2001", {}),
              "+8613912345678");

    // Two inner lists become two rows in training_stats, counted below for the session's user
    // 2001.
    EXPECT_EQ(post("pupil01", "/around/stat", R"({"user":2001,"list":[[1,1,1,3,0,0,0],[1,2,1,3,0,0,0]]})", &reply),
              0);
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM training_stats WHERE user_id = 2001", {}), "2");
    EXPECT_EQ(post("pupil01", "/around/stat", R"({"user":1001,"list":[[1,1,1,3,0,0,0]]})", &reply), kNotAllowed)
        << "another user's usage";
    EXPECT_EQ(post("pupil01", "/around/stat", R"({"list":[[1,1,1]]})", &reply), kBadRequest);
}

// A valid publish of the editor, with a lesson numbered 1 and a teacher numbered 1.
std::string Unit(const std::string& extra, const std::string& name = "Cello Corner") {
    // The extra text goes in straight after the opening brace, so it must be empty or end in a
    // comma, as "id":1, does. The name is inserted without escaping and must hold no double quote
    // or backslash.
    return R"({)" + extra + R"("types":[1],"tag":2,"province":440000,"city":440100,"county":440106,)"
           R"("lon":113.3,"lat":23.1,"name":")" + name + R"(","addr":"1 Road","phone":"1","opentime":"always",)"
           R"("teachers":[{"order":1,"name":"Ann","img":"a.png","w":9,"h":9,"intro":{"list":[]}}],)"
           R"("lessons":[{"order":1,"tag":0,"name":"Starter","price":100,"disprice":100,"price_note":""}],)"
           R"("intro":{"list":[]},"app_id":1187})";
}

// The publish with one member's text replaced.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string body = Unit("");
    // The text to replace must occur in the body: otherwise find gives npos and replace throws
    // std::out_of_range. Only the first occurrence changes.
    body.replace(body.find(from), from.size(), to);
    return body;
}

TEST_F(DemoTrainingRoutesTest, CreatorsAddInstitutionsAndOnlyTheirPeopleOrManagersChangeThem) {
    // Opens a teachers array with 201 entries and leaves it unclosed. The case that uses it closes
    // the array and opens a member "x", which takes in the teacher of the valid body and keeps the
    // JSON well formed.
    std::string many = R"("teachers":[)";
    for (int i = 1; i <= 201; ++i)
        many += std::string(i > 1 ? "," : "") + R"({"order":)" + std::to_string(i) + R"(,"name":"T"})";
    // Unit without an id adds an institution, and with one it changes that institution. Only the
    // first row adds successfully, so it alone takes id 13 after the seeded twelve.
    struct Case {
        const char* name;
        const char* login;
        std::string body;
        int result;
    } const cases[] = {
        {"a creator adds one", "teacher.wang", Unit(""), 0},
        {"a pupil adds none", "pupil01", Unit(""), kNotAllowed},
        {"nobody else changes teacher.wang's", "teacher.zhao", Unit(R"("id":1,)"), kNotAllowed},
        {"the power changes it", "teacher.li", Unit(R"("id":1,)"), 0},
        {"a deleted one is gone", "teacher.wang", Unit(R"("id":12,)"), kNotFound},
        {"a tag that publishes itself", "teacher.wang", Replaced(R"("tag":2)", R"("tag":3)"), kBadRequest},
        {"no types", "teacher.wang", Replaced(R"("types":[1])", R"("types":[])"), kBadRequest},
        {"off the globe", "teacher.wang", Replaced(R"("lon":113.3)", R"("lon":500)"), kBadRequest},
        {"no city", "teacher.wang", Replaced(R"("city":440100)", R"("city":0)"), kBadRequest},
        {"no name", "teacher.wang", Unit("", ""), kBadRequest},
        {"201 teachers", "teacher.wang", Replaced(R"("teachers":[)", many + "],\"x\":["), kBadRequest},
        {"a lesson numbered twice", "teacher.wang",
         Replaced(R"("lessons":[)", R"("lessons":[{"order":1,"name":"A"},)"), kBadRequest},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(post(c.login, "/around/add_unit", c.body, &reply), c.result) << c.name;
    }
    const std::string added = platform.db().selectOne(
        "SELECT user_id || ' ' || tag || ' ' || name FROM training_units WHERE id = 13", {});
    EXPECT_EQ(added, "1001 2 Cello Corner") << "the new one waits for audit under its creator";
    // The publish by teacher.li carried a lesson with order 1 and no id, so the 11 found here was
    // kept from the lesson that had that number before.
    EXPECT_NE(platform.db().selectOne("SELECT detail FROM training_units WHERE id = 1", {}).find(R"("id":11)"),
              std::string::npos)
        << "a changed lesson keeps its id by its number";
    vqJson reply;
    ASSERT_EQ(post("teacher.wang", "/around/add_unit", Unit("", "x'); DROP TABLE training_units; --"), &reply), 0);
    // The doubled quote in the pattern stands for a single one in the name. A count of 1 shows
    // that the whole name was stored as text and that the table still exists.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM training_units WHERE name LIKE 'x''); DROP%'", {}), "1");
}

}  // namespace
