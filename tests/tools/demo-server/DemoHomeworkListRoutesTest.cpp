#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoHomeworkListRoutes : public vqtest::DemoHttpFixture {
protected:
    static std::vector<std::string> ids(vqJson& reply) {
        std::vector<std::string> found;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            found.push_back((*data)[i]->getObject()->getString("hw_id", ""));
        return found;
    }
};

TEST_F(DemoHomeworkListRoutes, APupilPagesThroughTheOwnClassesHomeworkNewestFirst) {
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    vqJson first, second;
    ASSERT_EQ(get("/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=1&pagesize=10&during=2", pupil, &first), 0);
    ASSERT_EQ(get("/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=2&pagesize=10&during=2", pupil, &second), 0);
    EXPECT_EQ(ids(first).size(), 10u);
    EXPECT_EQ(ids(first)[0], "9002");
    EXPECT_EQ(ids(second), (std::vector<std::string>{"9006", "9005", "9004", "9003"}));
    vqJson* answered = (*second.getArray("data"))[1]->getObject();
    EXPECT_EQ(answered->getInt("submitstate", 0), 1);
    EXPECT_EQ(answered->getInt("readestate", 0), 1);
    EXPECT_EQ(answered->getInt("isRedflower", 0), 1);
    // The deadline as the wall clock shows it, in seconds.
    EXPECT_EQ(answered->getInt64("expire_time", 0), 1814385600);
}

TEST_F(DemoHomeworkListRoutes, AskersReadOnlyTheirOwnOrTheirChildrensHomework) {
    struct Case {
        const char* name;
        const char* login;
        const char* password;
        std::string path;
        bool answered;
    };
    const Case cases[] = {
        {"the pupil", "pupil01", "pupil123",
         "/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=1&pagesize=10&during=2", true},
        {"another pupil", "pupil02", "pupil123",
         "/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=1&pagesize=10&during=2", false},
        {"the pupil's parent", "parent01", "parent123",
         "/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=1&pagesize=10&during=2", true},
        {"a teacher", "teacher.wang", "teach123",
         "/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=1&pagesize=10&during=2", false},
        {"a page size past the bound", "pupil01", "pupil123",
         "/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=1&pagesize=5000&during=2", false},
        {"a page that is no number", "pupil01", "pupil123",
         "/hw3/rest/hwlist/stuhwlist?uid=2001&pagenum=1%20OR%201&pagesize=10&during=2", false},
        {"the whole homework", "pupil01", "pupil123", "/hw3/rest/hwlist/stuhwinfo?hw_id=9005&uid=2001", true},
        {"homework of another class", "pupil01", "pupil123", "/hw3/rest/hwlist/stuhwinfo?hw_id=9015&uid=2001",
         false},
        {"another child's statistics", "parent01", "parent123",
         "/hw3/rest/teacher/list_hw_class_statistic?class_id=-1&uid=2016", false},
        {"a class's statistics", "pupil01", "pupil123",
         "/hw3/rest/teacher/list_hw_class_statistic?class_id=601&uid=2001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(get(c.path, signIn(c.login, c.password), &reply) == 0, c.answered);
    }
}

TEST_F(DemoHomeworkListRoutes, TheWholeHomeworkCarriesItsItemsAndFirstReaders) {
    vqJson reply;
    ASSERT_EQ(get("/hw3/rest/hwlist/stuhwinfo?hw_id=9001&uid=2001", signIn("pupil01", "pupil123"), &reply),
              0);
    vqJson* data = reply.getObject("data", false);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->getArray("item_array"), nullptr);
    EXPECT_EQ(data->getArray("item_array")->size(), 1u);
    std::vector<int> readers;
    data->getIntVector("readtop5", &readers);
    EXPECT_EQ(readers, (std::vector<int>{2002, 2003}));
}

TEST_F(DemoHomeworkListRoutes, AParentHearsEachChildsUnansweredHomework) {
    vqJson reply;
    ASSERT_EQ(postForm("/hw3/rest/parent/GetMychildHwList", {}, signIn("parent11", "parent123"), &reply), 0);
    std::vector<vqJsonNode*>* data = reply.getArray("data");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->size(), 2u);
    EXPECT_EQ((*data)[0]->getObject()->getInt("uid", 0), 2016);
    EXPECT_EQ((*data)[0]->getObject()->getInt("hw_count", 0), 1);
    EXPECT_EQ((*data)[1]->getObject()->getInt("uid", 0), 2017);
    EXPECT_EQ((*data)[1]->getObject()->getInt("hw_count", 0), 2);
}

TEST_F(DemoHomeworkListRoutes, APupilsStatisticsListTheRatesInHomeworkOrder) {
    vqJson reply;
    ASSERT_EQ(get("/hw3/rest/teacher/list_hw_class_statistic?class_id=-1&uid=2001",
                  signIn("pupil01", "pupil123"), &reply),
              0);
    std::vector<vqJsonNode*>* data = reply.getArray("data");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->size(), 1u);
    vqJson* entry = (*data)[0]->getObject();
    EXPECT_EQ(entry->getInt("key", 0), 2001);
    EXPECT_EQ(entry->getInt("cnt", 0), 6);
    std::vector<int> rates;
    entry->getIntVector("rate", &rates);
    EXPECT_EQ(rates, (std::vector<int>{40, 55, 73}));
}

}  // namespace
