#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kList = "/hw3/rest/teacher/gethwlist?classid=0&during=1&pagesize=8&pagenum=1&hwstate=";

class DemoHomeworkOutboxRoutes : public vqtest::DemoHttpFixture {};

TEST_F(DemoHomeworkOutboxRoutes, ATeacherListsOnlyTheOwnDraftsAndTimedHomework) {
    ASSERT_TRUE(
        platform.db().run("INSERT INTO homework (id, owner_id, hw_type, name, state, start_time) VALUES "
                          "(9201, 1002, 1, 'Li draft', -1, "
                          "'2027-01-02 08:00:00'), (9202, 1001, 1, 'Wang timed', 0, '2027-01-03 08:00:00')"));
    ASSERT_TRUE(platform.db().run("INSERT INTO homework_classes (homework_id, class_id) VALUES (9202, 601)"));
    struct Case {
        const char* name;
        const char* login;
        const char* password;
        std::string state;
        int result;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"the drafts", "teacher.wang", "teach123", "-1", 0, {"9017"}},
        {"the timed homework", "teacher.wang", "teach123", "0", 0, {"9202"}},
        {"another teacher's drafts", "teacher.li", "teach123", "-1", 0, {"9201"}},
        {"a pupil", "pupil01", "pupil123", "-1", demo::kResultNotAllowed, {}},
        {"published homework is not listed here",
         "teacher.wang",
         "teach123",
         "200",
         demo::kResultBadRequest,
         {}},
        {"a state that is no number", "teacher.wang", "teach123", "0 OR 1", demo::kResultBadRequest, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(get(kList + c.state, signIn(c.login, c.password), &reply), c.result);
        std::vector<std::string> ids;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            ids.push_back((*data)[i]->getObject()->getObject("hwmain", false)->getString("hw_id", ""));
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(DemoHomeworkOutboxRoutes, AnEntryCarriesTheWholeRecordAndItsClasses) {
    vqJson reply;
    ASSERT_EQ(get(std::string(kList) + "-1", signIn("teacher.wang", "teach123"), &reply), 0);
    vqJson* element = reply.getArray("data")->at(0)->getObject();
    vqJson* main = element->getObject("hwmain", false);
    ASSERT_NE(main, nullptr);
    EXPECT_STREQ(main->getString("hw_name", ""), "Museum trip");
    EXPECT_EQ(main->getInt("owner_user", 0), 1001);
    ASSERT_NE(main->getArray("item_array"), nullptr);
    EXPECT_EQ(main->getArray("item_array")->size(), 1u);
    ASSERT_NE(element->getArray("classarray"), nullptr);
    EXPECT_EQ(element->getArray("classarray")->at(0)->getObject()->getInt("class_id", 0), 601);
}

}  // namespace
