/*
 * Publishes and modifies campaigns over HTTP on a demo platform started for each test, and checks
 * who may do so and what gets stored. Campaign builds the JSON, send encodes and posts it as a
 * given user, and stored reads back the newest row with the fixed name "Spring walk". Since that
 * name marks the campaigns a test has written, the checks can tell them from the seeded ones.
 */
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Publishing and changing campaigns over HTTP: teacher.wang teaches 601 and is in the bureau of county
// 440106, teacher.li teaches 602 and administers school 501, teacher.sun teaches 603 of school 502.
class DemoCampaignPublishRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The campaign's JSON with the scope members given ("limit_zone":[601] ...).
    static std::string Campaign(const std::string& scope, const std::string& content = R"({\"list\":[]})",
                                const std::string& extra = "") {
        // The pieces are joined as plain text, so callers supply the punctuation. The content
        // lands inside a JSON string and needs its quotes escaped with backslashes; extra comes
        // first and must end with its own comma; scope comes last, straight before the closing
        // brace. The two times are 3600 seconds apart.
        return std::string(R"({)") + extra + R"("active_type":1,"active_content":")" + content +
               R"(","active_name":"Spring walk","join_role":1,"active_works_type":2,"is_open":0,)"
               R"("publish_user":"Teacher","begin_time":1830000000,"end_time":1830003600,)" +
               scope + "}";
    }
    // The JSON is URL-encoded here, before it becomes a form value, so the form's own encoding is
    // a second layer. The refusal test below calls the same layer encodedTwice.
    int send(const std::string& login, const char* path, const std::string& json) {
        vqJson reply;
        return users.as(login).post(path, {{"data", vq_url_encode(json, true)}}, &reply);
    }
    std::string stored(const char* column) {
        // The column is pasted into the SQL as an expression, which lets callers ask for COUNT(*)
        // or several columns joined with slashes. It must therefore be a literal from the test,
        // not input.
        const std::string sql = std::string("SELECT ") + column +
                                " FROM campaigns WHERE name = 'Spring walk' ORDER BY id DESC LIMIT 1";
        return platform.db().selectOne(sql.c_str(), {});
    }

    // Declared before users, which reads the platform's base URL while it is being built.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoCampaignPublishRoutesTest, ACampaignIsPublishedOnlyForAScopeTheSenderManages) {
    const std::string noArea = R"("limit_area":[{"province_id":-1,"city_id":-1,"county_id":-1}],)";
    // The last field is class/school/area as stored. Class 601 also fills in its school and gives
    // 601/501/0, school 501 alone gives 0/501/0, and the county gives 0/0/440106. One zone outside
    // the sender's reach refuses the whole list, as with 601 and 602 for teacher.wang.
    const struct {
        const char* login;
        std::string scope;
        bool published;
        const char* where;
    } cases[] = {
        {"teacher.wang", noArea + R"("limit_zone":[601])", true, "601/501/0"},
        {"teacher.wang", noArea + R"("limit_zone":[602])", false, ""},
        {"teacher.wang", noArea + R"("limit_zone":[501])", false, ""},
        {"teacher.li", noArea + R"("limit_zone":[501])", true, "0/501/0"},
        {"teacher.li", noArea + R"("limit_zone":[601])", true, "601/501/0"},
        {"teacher.sun", noArea + R"("limit_zone":[601])", false, ""},
        {"teacher.wang", R"("limit_area":[{"province_id":440000,"city_id":440100,"county_id":440106}])", true,
         "0/0/440106"},
        {"teacher.wang", R"("limit_area":[{"province_id":440000,"city_id":440100,"county_id":0}])", false, ""},
        {"teacher.wang", noArea + R"("limit_zone":[601,602])", false, ""},
        {"teacher.wang", noArea, false, ""},
        {"pupil01", noArea + R"("limit_zone":[601])", false, ""},
    };
    for (const auto& each : cases) {
        const std::string before = stored("COUNT(*)");
        EXPECT_EQ(send(each.login, "/rest/activity/publish.ashx", Campaign(each.scope)) == 0, each.published)
            << each.login << " " << each.scope;
        // A refused row has no stored scope to compare, and the newest "Spring walk" would be that
        // of an earlier row.
        if (each.published) {
            EXPECT_EQ(stored("class_id || '/' || school_id || '/' || area_id"), each.where) << each.scope;
        }
    }
}

TEST_F(DemoCampaignPublishRoutesTest, BadCampaignsAreRefusedAndStoreNothing) {
    const std::string scope = R"("limit_zone":[601])";
    // Each of the first four rows spoils one thing in a campaign that is otherwise valid. The end
    // time 1830003599 leaves 3599 seconds after the start, one less than the valid campaign has.
    // Campaign returns the same text for the same arguments, so a position found in one copy fits
    // the other. The last row is 307200 characters long and goes out without the inner encoding.
    const struct {
        std::string json;
        bool encodedTwice;
    } cases[] = {
        {Campaign(scope, R"({\"list\":[{\"type\":20,\"rsc\":\"/etc/passwd\"}]})"), true},
        {Campaign(scope, R"(not json)"), true},
        {Campaign(scope).replace(Campaign(scope).find("1830003600"), 10, "1830003599"), true},
        {Campaign(scope).replace(Campaign(scope).find("\"join_role\":1"), 13, "\"join_role\":0"), true},
        {"{not json", true},
        {std::string(300 * 1024, 'x'), false},
    };
    for (const auto& each : cases) {
        vqJson reply;
        const std::string field = each.encodedTwice ? vq_url_encode(each.json, true) : each.json;
        // The message is cut to 80 characters, or a failure of the oversized row would print all
        // of it.
        EXPECT_NE(users.as("teacher.wang").post("/rest/activity/publish.ashx", {{"data", field}}, &reply), 0)
            << each.json.substr(0, 80);
    }
    // Must run before the accepted publish below, which adds a row of this name.
    EXPECT_EQ(stored("COUNT(*)"), "0");
    // The counterpart of the first refused row: the same type 20 entry passes once its address
    // lies under the platform's own base URL, so it was the path that caused the refusal and not
    // the type.
    EXPECT_EQ(send("teacher.wang", "/rest/activity/publish.ashx",
                   Campaign(scope, R"({\"list\":[{\"type\":20,\"rsc\":\")" + platform.baseUrl() + R"(/rest/dl/a.png\"}]})")),
              0)
        << "a picture of the store";
}

TEST_F(DemoCampaignPublishRoutesTest, ACampaignIsChangedByItsCreatorOrAManagerOfItsScope) {
    const struct {
        const char* login;
        int campaign;
        bool changed;
    } cases[] = {
        {"teacher.sun", 7, false},   // another school's teacher
        {"pupil01", 7, false},
        {"teacher.wang", 999, false},  // no such campaign
        {"teacher.wang", 7, true},   // her own
        {"teacher.li", 7, true},     // the school's administrator
    };
    // Remembers that campaign 7 has been renamed by some earlier row. The first three rows expect
    // "Reading week"; the fourth sets the flag, and from then on the name stays "Spring walk".
    bool changed = false;
    for (const auto& each : cases) {
        // The active_id passed as extra is what names the campaign to change; the trailing comma
        // joins it to the members that follow.
        const std::string json =
            Campaign(R"("limit_zone":[601])", R"({\"list\":[]})",
                     "\"active_id\":" + std::to_string(each.campaign) + ",");
        EXPECT_EQ(send(each.login, "/rest/activity/modify.ashx", json) == 0, each.changed) << each.login;
        changed = changed || (each.changed && each.campaign == 7);
        EXPECT_EQ(platform.db().selectOne("SELECT name FROM campaigns WHERE id = 7", {}),
                  changed ? "Spring walk" : "Reading week")
            << each.login;
    }
    // The last change came from teacher.li, yet creator_id is still 1001, so a manager's edit does
    // not take the campaign over.
    EXPECT_EQ(platform.db().selectOne("SELECT name || '/' || creator_id FROM campaigns WHERE id = 7", {}),
              "Spring walk/1001")
        << "the creator stays";
}

}  // namespace
