#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The name look-ups of the client's name fetcher over HTTP, signed in as a pupil.
class DemoPeopleRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    }
    // The names a reply's list gives, by id.
    static std::map<std::string, std::string> namesOf(vqJson& reply, const char* list, const char* id,
                                                      const char* name) {
        std::map<std::string, std::string> names;
        std::vector<vqJsonNode*>* nodes = reply.getArray(list);
        for (vqJsonNode* node : nodes ? *nodes : std::vector<vqJsonNode*>())
            names[std::to_string(node->getObject()->getInt(id, 0))] = node->getObject()->getString(name, "");
        return names;
    }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUser pupil{platform.baseUrl()};
};

// Every seeded user and zone (classes, schools, bureaus and institution groups) is named in one batch of ids
// joined by "_", as the fetcher asks.
TEST_F(DemoPeopleRoutesTest, EverySeededUserAndZoneIsNamedInOneBatch) {
    struct Case {
        const char* path;
        const char* field;
        const char* sql;
        const char* list;
        const char* id;
        const char* name;
    } const cases[] = {
        {"/rest/userinfo/simple/1", "uid_post", "SELECT id, name FROM users", "uig", "uid", "uname"},
        {"/rest/zone/info.ashx", "zone_id",
         "SELECT id, name FROM classes UNION ALL SELECT id, name FROM schools UNION ALL SELECT id, name FROM "
         "doc_institutions WHERE id NOT IN (SELECT id FROM classes UNION SELECT id FROM schools)",
         "data", "zone_id", "zone_name"},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> seeded;
        std::string ids;
        for (const auto& row : platform.db().select(c.sql)) {
            seeded[row[0]] = row[1];
            ids += (ids.empty() ? "" : "_") + row[0];
        }
        ASSERT_GT(seeded.size(), 2u) << c.path;
        vqJson reply;
        ASSERT_EQ(pupil.post(c.path, {{c.field, ids}}, &reply), 0) << c.path;
        EXPECT_EQ(namesOf(reply, c.list, c.id, c.name), seeded) << c.path;
    }
}

// A pupil's parents are parents (103), a parent's children class friends (201): relation 1001 is for
// customer-service accounts, which the client lists apart and opens the service window for.
TEST_F(DemoPeopleRoutesTest, AFamilysFriendsCarryTheirRelationsAndNoneIsCustomerService) {
    struct Case {
        const char* login;
        const char* password;
        const char* sql;
        int relation;
    } const cases[] = {
        {"pupil01", "pupil123", "SELECT parent_id FROM parents WHERE child_id = 2001", 103},
        {"parent01", "parent123", "SELECT child_id FROM parents WHERE parent_id = 3001", 201},
    };
    for (const Case& c : cases) {
        vqtest::DemoPlatformUser user{platform.baseUrl()};
        ASSERT_TRUE(user.signIn(c.login, c.password)) << c.login;
        vqJson reply;
        ASSERT_EQ(user.get("/rest/userinfo/closefriend2.ashx", &reply), 0) << c.login;
        std::map<int, int> relations;
        std::vector<vqJsonNode*>* nodes = reply.getArray("uis");
        for (vqJsonNode* node : nodes ? *nodes : std::vector<vqJsonNode*>())
            relations[node->getObject()->getInt("uid", 0)] = node->getObject()->getInt("rel_mode", -1);
        const auto family = platform.db().select(c.sql);
        ASSERT_FALSE(family.empty()) << c.login;
        for (const auto& row : family) {
            const auto found = relations.find(std::stoi(row[0]));
            ASSERT_NE(found, relations.end()) << c.login << " " << row[0];
            EXPECT_EQ(found->second, c.relation) << c.login << " " << row[0];
        }
        for (const auto& [id, relation] : relations)
            EXPECT_NE(relation, 1001) << c.login << " " << id;
    }
}

// A list that is no list of ids, or longer than a batch, is refused; without a session nothing is named.
TEST_F(DemoPeopleRoutesTest, ABadOrOverlongListIsRefusedAndNobodyIsNamedWithoutASession) {
    std::string overlong = "1";
    for (int i = 0; i < 200; ++i)
        overlong += "_1";
    for (const std::string& ids : {std::string(""), std::string("1003_x"), std::string("1003__1001"),
                                   std::string("-5"), overlong}) {
        vqJson reply;
        EXPECT_EQ(pupil.post("/rest/userinfo/simple/1", {{"uid_post", ids}}, &reply), 1) << ids;
        EXPECT_EQ(reply.getArray("uig"), nullptr) << ids;
    }
    vqtest::DemoPlatformUser stranger{platform.baseUrl()};
    vqJson reply;
    EXPECT_EQ(stranger.post("/rest/userinfo/simple/1", {{"uid_post", "1003"}}, &reply), 10101);
    EXPECT_EQ(reply.getArray("uig"), nullptr);
}

}  // namespace
