/*
 * Publishes notices with a board picture as a teaching tool would and checks which ones the demo
 * server keeps. Notice builds the body, and a table of refused requests varies one part of it at a
 * time: the groups, the caller, the picture, the name or the size. Only after these have left the
 * homework count unchanged is a valid notice sent and its stored row read back.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPublish = "/hw4/teacher/publish";

// A notice as the teaching tools send it, to the groups given (a JSON array text).
std::string Notice(const std::string& groups, const std::string& res = "b0a1.jpg",
                   const std::string& name = "课堂板书 270101-093000") {
    // The arguments are joined into the text unescaped, so they must already be valid inside JSON.
    // The name and the picture each appear twice, so the picture name of 70000 characters makes a
    // body of more than 140000 bytes.
    return R"({"end_time":1798800000,"start_time":0,"p_name":")" + name + R"(","homework":{"hw_name":")" +
           name +
           R"(","hw_content":{"type":"offline","subtype":"学习/通知","data":[{"type":"select","data":{}},)"
           R"({"type":"image","data":{"images":[{"res":")" +
           res + R"(","name":")" + res + R"("}]}}],"exam_list":[]}},"groups":)" + groups + "}";
}

class DemoTeachToolPublishRoutes : public vqtest::DemoHttpFixture {
protected:
    int64_t count(const char* sql) {
        // The query's single value arrives as text and is converted to a number here.
        return demo::DemoDatabase::toInt(platform.db().selectOne(sql, {}, "0"));
    }
};

// A teacher publishes a board picture to an own class; other classes, callers and malformed notices are
// refused and keep nothing.
TEST_F(DemoTeachToolPublishRoutes, TeachersPublishPicturesToTheirOwnClasses) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const int64_t before = count("SELECT COUNT(*) FROM homework");
    struct Refused {
        const char* name;
        httplib::Headers who;
        std::string body;
        int result;
    };
    // A single class that is not taught refuses the whole notice: 601 is accepted alone at the
    // end, but not together with 602.
    const Refused refused[] = {
        {"another teacher's class", wang, Notice(R"([{"group_id":602,"group_type":201}])"),
         demo::kResultNotAllowed},
        {"one class of two not taught", wang,
         Notice(R"([{"group_id":601,"group_type":201},{"group_id":602,"group_type":201}])"),
         demo::kResultNotAllowed},
        {"a group that is no class", wang, Notice(R"([{"group_id":601,"group_type":5}])"),
         demo::kResultNotAllowed},
        {"no group", wang, Notice("[]"), demo::kResultNotAllowed},
        {"a pupil", signIn("pupil01", "pupil123"), Notice(R"([{"group_id":601,"group_type":201}])"),
         demo::kResultNotAllowed},
        {"nobody signed in", {}, Notice(R"([{"group_id":601,"group_type":201}])"), demo::kResultNotLoggedIn},
        {"no picture", wang, Notice(R"([{"group_id":601,"group_type":201}])", ""), demo::kResultBadRequest},
        {"no name", wang, Notice(R"([{"group_id":601,"group_type":201}])", "b0a1.jpg", ""),
         demo::kResultBadRequest},
        {"not JSON", wang, "group_id=601", demo::kResultBadRequest},
        {"too large", wang, Notice(R"([{"group_id":601,"group_type":201}])", std::string(70000, 'a')),
         demo::kResultBadRequest},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        vqJson reply;
        EXPECT_EQ(postJson(kPublish, r.body, r.who, &reply), r.result);
    }
    // One comparison after the loop covers every refused case, as any of them storing a row would
    // have raised the count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework"), before);

    vqJson reply;
    postJson(kPublish, Notice(R"([{"group_id":601,"group_type":201}])"), wang, &reply);
    // Success is read from the reply's "code"; the default of -1 keeps a reply without one from
    // passing.
    EXPECT_EQ(reply.getInt("code", -1), 0);
    EXPECT_EQ(
        platform.db().selectOne("SELECT h.name || ' ' || h.hw_type || ' ' || c.class_id FROM homework h "
                                "JOIN homework_classes c ON c.homework_id = h.id WHERE h.owner_id = 1001 "
                                "ORDER BY h.id DESC LIMIT 1",
                                {}, ""),
        "课堂板书 270101-093000 1 601");
}

}  // namespace
