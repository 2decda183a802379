#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// School management asked straight over HTTP, by the school's staff and by callers who must be refused.
class DemoSchoolManagementRoutesTest : public vqtest::DemoHttpFixture {
protected:
    static std::vector<int64_t> zonesOf(vqJson& reply, const char* key) {
        std::vector<int64_t> zones;
        std::vector<vqJsonNode*>* entries = reply.getObject("data", true)->getArray(key);
        for (vqJsonNode* entry : entries ? *entries : std::vector<vqJsonNode*>{})
            zones.push_back(entry->getObject()->getInt64("zone_id", 0));
        return zones;
    }
};

TEST_F(DemoSchoolManagementRoutesTest, BranchSchoolsGoOnlyToTheSchoolsStaff) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers otherSchool = signIn("teacher.sun", "teach123");
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    struct Case {
        const char* what;
        const httplib::Headers* session;
        std::string zone;
        int result;
        std::vector<int64_t> zones;
    } cases[] = {
        {"the school's administrator", &admin, "501", 0, {502}},
        {"a teacher of another school", &otherSchool, "501", 10301, {}},
        {"a pupil of the school", &pupil, "501", 10301, {}},
        {"a school of no branches", &otherSchool, "502", 0, {}},
        {"no number", &admin, "501 OR 1=1", 10301, {}},
        {"a huge number", &admin, "99999999999999999999", 10301, {}},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result,
                  postForm("/platform/school/getbranchschoollist", {{"zone_id", c.zone}}, *c.session, &reply))
            << c.what;
        if (c.result == 0) {
            EXPECT_EQ(c.zones, zonesOf(reply, "school_infos")) << c.what;
        }
    }
    vqJson reply;
    EXPECT_EQ(10101, postForm("/platform/school/getbranchschoollist", {{"zone_id", "501"}}, {}, &reply));
}

TEST_F(DemoSchoolManagementRoutesTest, ABranchSchoolNamesItsCentreAndArea) {
    vqJson reply;
    ASSERT_EQ(0, postForm("/platform/school/getbranchschoollist", {{"zone_id", "501"}},
                          signIn("teacher.wang", "teach123"), &reply));
    vqJson* school = (*reply.getObject("data", false)->getArray("school_infos"))[0]->getObject();
    EXPECT_STREQ("Quillan Demo School, East Campus", school->getString("name", ""));
    EXPECT_EQ(501, school->getInt("parent_center_school_id", 0));
    EXPECT_EQ(440103, school->getChildInt("area", "county", 0));
    EXPECT_EQ(3, school->getInt("member_count", 0));
}

}  // namespace
