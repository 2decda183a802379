#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Seeded: teacher.wang (1001) writes 9101, 9103, 9104, 9108 (rejected), 9110 (private); teacher.li (1002)
// audits the library; teacher.zhao (1003) has 9107 in audit.
class DemoTeachingResourceRoutes : public vqtest::DemoHttpFixture {
protected:
    std::vector<int> listed(httplib::Params form, const httplib::Headers& session) {
        form.insert({"p", "1"});
        form.insert({"size", "50"});
        vqJson reply;
        if (postForm("/rest/hwtemplate/gettemplate.ashx", form, session, &reply) != 0)
            return {-1};
        std::vector<int> ids;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            ids.push_back((*data)[i]->getObject()->getInt("template_id", 0));
        return ids;
    }
};

TEST_F(DemoTeachingResourceRoutes, ListsShowWhatTheScopeAndTheListKindLetTheTeacherSee) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers li = signIn("teacher.li", "teach123");
    struct Case {
        const char* what;
        httplib::Params form;
        const httplib::Headers* who;
        std::vector<int> ids;
    } cases[] = {
        {"worked examples and lessons",
         {{"template_type", "4608"}, {"order", "1"}},
         &wang,
         {9103, 9104, 9102}},
        {"one node's homework", {{"template_type", "256"}, {"node_section", "501"}}, &wang, {9101, 9105}},
        {"private only in the private scope", {{"template_type", "128"}}, &wang, {}},
        {"the private scope", {{"template_type", "128"}, {"tag_open", "4"}}, &wang, {9110}},
        {"own uploads in every state",
         {{"template_type", "4096"}, {"type", "2"}, {"user_id", "1001"}},
         &wang,
         {9108}},
        {"another's uploads", {{"template_type", "8176"}, {"type", "2"}, {"user_id", "1002"}}, &wang, {-1}},
        {"downloads", {{"template_type", "8176"}, {"type", "3"}, {"user_id", "1001"}}, &wang, {9101}},
        {"audit list for a teacher", {{"template_type", "8176"}, {"type", "5"}}, &wang, {-1}},
        {"audit list for the auditor", {{"template_type", "8176"}, {"type", "5"}}, &li, {9107}},
        {"rejected for the auditor", {{"template_type", "8176"}, {"type", "6"}}, &li, {9108}},
        {"a mask out of range", {{"template_type", "0"}}, &wang, {-1}},
        {"a node that is no number", {{"template_type", "16"}, {"course", "2;1"}}, &wang, {-1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.form, *c.who), c.ids) << c.what;
    EXPECT_EQ(listed({{"template_type", "8176"}}, signIn("pupil01", "pupil123")), std::vector<int>{-1})
        << "pupils do not use the library";
}

TEST_F(DemoTeachingResourceRoutes, ContentUsesAndPinsCheckWhoAsks) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    vqJson reply;
    ASSERT_EQ(get("/rest/hwtemplate/problem.ashx?template_id=9101", zhao, &reply), 0);
    vqJson content;
    ASSERT_TRUE(content.parse(reply.getString("msg", "")));
    EXPECT_NE(content.getObject("zuoye", false), nullptr);
    EXPECT_NE(get("/rest/hwtemplate/problem.ashx?template_id=9110", zhao, &reply), 0) << "another's private";
    EXPECT_NE(get("/rest/hwtemplate/problem.ashx?template_id=9107", wang, &reply), 0) << "another's in audit";
    EXPECT_EQ(get("/rest/hwtemplate/problem.ashx?template_id=9110", wang, &reply), 0) << "own private";
    EXPECT_NE(get("/rest/hwtemplate/hwaction.ashx?template_id=9102&action=4", wang, &reply), 0);
    EXPECT_NE(get("/rest/hwtemplate/top.ashx?template_id=9102&is_top=1", wang, &reply), 0)
        << "not an auditor";
    EXPECT_EQ(
        get("/rest/hwtemplate/top.ashx?template_id=9102&is_top=1", signIn("teacher.li", "teach123"), &reply),
        0);
    EXPECT_EQ(get("/rest/hwtemplate/rescourse/findbyuser.ashx?user_id=1003", zhao, &reply), 0);
    EXPECT_EQ(reply.getArray("data")->size(), 1u);
    EXPECT_NE(get("/rest/hwtemplate/rescourse/findbyuser.ashx?user_id=1003", wang, &reply), 0) << "another's";
    EXPECT_EQ(get("/rest/zone/fullinfo.ashx?zone_id=501", wang, &reply), 0);
    EXPECT_EQ(reply.getObject("data", false)->getInt("zone_id", 0), 501);
    EXPECT_NE(get("/rest/zone/fullinfo.ashx?zone_id=502", wang, &reply), 0) << "a school she has no part in";
}

TEST_F(DemoTeachingResourceRoutes, FindingByIdsAnswersOnlyWhatTheTeacherMaySee) {
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    vqJson reply;
    ASSERT_EQ(postForm("/rest/hwtemplate/findbyres.ashx", {{"template_id", "9101,9110,9107"}}, zhao, &reply),
              0);
    std::vector<int> ids;
    for (vqJsonNode* node : *reply.getArray("data"))
        ids.push_back(node->getObject()->getInt("template_id", 0));
    EXPECT_EQ(ids, (std::vector<int>{9101, 9107}));
    EXPECT_NE(postForm("/rest/hwtemplate/findbyres.ashx", {{"template_id", "9101,x"}}, zhao, &reply), 0);
}

}  // namespace
