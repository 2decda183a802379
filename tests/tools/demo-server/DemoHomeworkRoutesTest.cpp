#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoHomeworkRoutes : public vqtest::DemoHttpFixture {
protected:
    static httplib::Params Publish(const std::string& receivers, const std::string& items = "[{\"item_type\":1}]",
                                   const std::string& state = "200") {
        return {{"hw_name", "Reading"}, {"hw_type", "1"}, {"tag_share", "0"}, {"tag_behf", "33"},
                {"tag_comment", "1"},   {"check_score_max", "5"}, {"recv_range", "1"}, {"hw_submit_type", "0"},
                {"hwstate", state},     {"redflower_tag", "0"}, {"grade", receivers}, {"jitem_array", items},
                {"start_time", "2026-12-30 09:00:00"}, {"expire_hours", "2026-12-31 08:00:00"}};
    }
    std::string homework(const std::string& id, const char* column) {
        return platform.db().selectOne((std::string("SELECT ") + column + " FROM homework WHERE id = ?").c_str(),
                                       {std::stoll(id)}, "(none)");
    }
    httplib::Params answers(const std::string& uid, const std::string& classId, const std::string& subid,
                            const std::string& items = "[]", const std::string& homeworkId = "9001") {
        return {{"hwid", homeworkId},
                {"classid", classId},
                {"uid", uid},
                {"answers", "[{\"subid\":" + subid + ",\"answer_items\":" + items + "}]"}};
    }
};

TEST_F(DemoHomeworkRoutes, TeachersPublishAndEditOnlyForTheirClasses) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    vqJson reply;
    ASSERT_EQ(postForm("/hw3/rest/teacher/pubhomework", Publish("[601]"), wang, &reply), 0);
    const std::string id = reply.getString("data", "");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(homework(id, "owner_id || '/' || state || '/' || items"), "1001/200/[{\"item_type\":1}]");

    struct Refused {
        const char* name;
        httplib::Params form;
    };
    const Refused refused[] = {
        {"a class she does not teach", Publish("[602]")},
        {"receivers that are no ids", Publish("[\"601\"]")},
        {"no receivers", Publish("[]")},
        {"published without items", Publish("[601]", "[]")},
        {"items that are no objects", Publish("[601]", "[1,2]")},
        {"an unknown state", Publish("[601]", "[{}]", "7")},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(postForm("/hw3/rest/teacher/pubhomework", c.form, wang, &reply), 0);
    }
    EXPECT_EQ(postForm("/hw3/rest/teacher/pubhomework", Publish("[601]", "[]", "-1"), wang, &reply), 0)
        << "a draft may have no items";

    httplib::Params edit = Publish("[601]", "[{\"item_type\":2}]");
    edit.emplace("hw_id", id);
    EXPECT_EQ(postForm("/hw3/rest/teacher/Edithw", edit, signIn("teacher.li", "teach123"), &reply),
              demo::kResultNotFound)
        << "another teacher's homework";
    EXPECT_EQ(postForm("/hw3/rest/teacher/Edithw", edit, wang, &reply), 0);
    EXPECT_EQ(homework(id, "items || '/' || edit_count"), "[{\"item_type\":2}]/1");
    EXPECT_NE(postForm("/hw3/rest/teacher/pubhomework", Publish("[601]"), signIn("pupil01", "pupil123"), &reply), 0)
        << "pupils publish nothing";
}

TEST_F(DemoHomeworkRoutes, PupilsAndTheirParentsSubmitAnswersOfHomeworkOfTheirClass) {
    vqJson reply;
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    EXPECT_EQ(postForm("/hw3/rest/student/SubmitHw", answers("2001", "601", "9001"), pupil, &reply), 0);
    EXPECT_EQ(platform.db().selectOne("SELECT answers FROM homework_answers WHERE homework_id = 9001 AND user_id = 2001",
                                      {}),
              "[{\"subid\":9001,\"answer_items\":[]}]");
    struct Refused {
        const char* name;
        httplib::Params form;
    };
    const Refused refused[] = {
        {"another pupil's answers", answers("2002", "601", "9001")},
        {"a class that is not the pupil's", answers("2001", "602", "9001")},
        {"answers of another homework", answers("2001", "601", "9002")},
        {"an id with quotes", answers("2001", "601", "\"9001\\\"\"")},
        {"no answers", {{"hwid", "9001"}, {"classid", "601"}, {"uid", "2001"}, {"answers", "[]"}}},
        {"no homework id", {{"classid", "601"}, {"uid", "2001"}, {"answers", "[{\"subid\":9001}]"}}},
        {"an answer to another homework's item",
         answers("2001", "601", "9001",
                 R"([{"item_id":90011,"answer_body":"a"},{"item_id":90021,"answer_body":"b"}])")},
        {"an answer naming no item", answers("2001", "601", "9001", R"([{"answer_body":"a"}])")},
        {"an answer that is no object", answers("2001", "601", "9001", "[90011]")},
        {"an element without answers or an item",
         {{"hwid", "9001"}, {"classid", "601"}, {"uid", "2001"}, {"answers", "[{\"subid\":9001}]"}}},
        {"a homework the pupil's class was not given",
         answers("2001", "601", "9016", R"([{"item_id":90161,"answer_body":"a"}])", "9016")},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(postForm("/hw3/rest/student/SubmitHw", c.form, pupil, &reply), 0);
    }
    EXPECT_EQ(postForm("/hw3/rest/student/SubmitHw", answers("2001", "601", "\"9001\""), pupil, &reply), 0)
        << "the id as its text";
    EXPECT_EQ(postForm("/hw3/rest/student/SubmitHw",
                       answers("2001", "601", "9001", R"([{"item_id":90011,"answer_body":"My house"}])"),
                       pupil, &reply),
              0)
        << "an answer to the homework's own item";
}

TEST_F(DemoHomeworkRoutes, ReadingProgressIsAPercentageOfAHomeworkOfThePupilsClass) {
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    vqJson reply;
    const std::string base = "/hw3/rest/student/ReadingProcess?hwid=9002&classid=601&uid=2001&process=";
    EXPECT_EQ(get(base + "12.34", pupil, &reply), 0);
    EXPECT_EQ(platform.db().selectOne("SELECT hundredths FROM homework_progress WHERE user_id = 2001", {}), "1234");
    for (const char* process : {"-1", "100.5", "abc", "1e400", ""}) {
        SCOPED_TRACE(process);
        EXPECT_NE(get(base + process, pupil, &reply), 0);
    }
    EXPECT_NE(get("/hw3/rest/student/ReadingProcess?hwid=9002&classid=601&uid=2002&process=5", pupil, &reply), 0);
    EXPECT_EQ(get("/hw3/rest/student/ReadingProcess?hwid=9002&classid=601&uid=2001&process=5", httplib::Headers{},
                  &reply),
              demo::kResultNotLoggedIn);
}

}  // namespace
