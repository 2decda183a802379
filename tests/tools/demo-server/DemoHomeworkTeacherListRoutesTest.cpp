#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPublished =
    "/hw3/rest/teacher/gethwlistbytype?classid=0&during=2&pagesize=10&hwtype=0&pagenum=";
constexpr const char* kClass =
    "/hw3/rest/teacher/getmasterhwlist?during=0&pagenum=1&pagesize=10&timed=0&tid=0&classid=";
constexpr const char* kDelete = "/hw3/rest/teacher/delhw";

class DemoHomeworkTeacherListRoutes : public vqtest::DemoHttpFixture {
protected:
    int64_t count(const char* sql) { return std::stoll(platform.db().selectOne(sql, {}, "-1")); }
    static size_t sizeOf(vqJson& reply) {
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        return data ? data->size() : 0;
    }
};

TEST_F(DemoHomeworkTeacherListRoutes, EachListAnswersOnlyWhoMaySeeIt) {
    struct Case {
        const char* name;
        const char* login;
        const char* password;
        std::string path;
        int result;
        size_t size;
    };
    const Case cases[] = {
        {"the teacher's own", "teacher.wang", "teach123", std::string(kPublished) + "1", 0, 10},
        {"the teacher's second page", "teacher.wang", "teach123", std::string(kPublished) + "2", 0, 4},
        {"a pupil", "pupil01", "pupil123", std::string(kPublished) + "1", demo::kResultNotAllowed, 0},
        {"a page that is no number", "teacher.wang", "teach123", std::string(kPublished) + "1 OR 1",
         demo::kResultBadRequest, 0},
        {"the headed class, closed", "teacher.wang", "teach123", std::string(kClass) + "601", 0, 2},
        {"a class not headed", "teacher.wang", "teach123", std::string(kClass) + "602",
         demo::kResultNotAllowed, 0},
        {"a teacher heading no class", "teacher.zhao", "teach123", std::string(kClass) + "0",
         demo::kResultNotAllowed, 0},
        {"a school not managed", "teacher.wang", "teach123",
         "/hw3/rest/teacher/getschwlist?schid=501&during=2&pagenum=1&pagesize=10&hwtype=0",
         demo::kResultNotAllowed, 0},
        {"the managed school", "teacher.li", "teach123",
         "/hw3/rest/teacher/getschwlist?schid=501&during=2&pagenum=1&pagesize=10&hwtype=0", 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(get(c.path, signIn(c.login, c.password), &reply), c.result);
        EXPECT_EQ(sizeOf(reply), c.size);
    }
}

TEST_F(DemoHomeworkTeacherListRoutes, OnlyTheOwnerDeletesAHomeworkAndItsTraces) {
    const int64_t before = count("SELECT COUNT(*) FROM homework");
    struct Refused {
        const char* name;
        const char* login;
        httplib::Params form;
        int result;
    };
    const Refused refused[] = {
        {"another teacher", "teacher.li", {{"hwid", "9003"}, {"owner", "1001"}}, demo::kResultNotAllowed},
        {"an owner named falsely",
         "teacher.li",
         {{"hwid", "9003"}, {"owner", "1002"}},
         demo::kResultNotAllowed},
        {"no number", "teacher.wang", {{"hwid", "9003;"}, {"owner", "1001"}}, demo::kResultBadRequest},
    };
    vqJson reply;
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(postForm(kDelete, c.form, signIn(c.login, "teach123"), &reply), c.result);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework"), before);
    ASSERT_EQ(
        postForm(kDelete, {{"hwid", "9003"}, {"owner", "1001"}}, signIn("teacher.wang", "teach123"), &reply),
        0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework"), before - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_classes WHERE homework_id = 9003"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_results WHERE homework_id = 9003"), 0);
}

}  // namespace
