#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>

namespace {

class DemoOlderManagementRoutes : public vqtest::DemoHttpFixture {
protected:
    std::string call(const std::string& method, const std::string& args, const std::string& who, vqJson* reply) {
        const std::string envelope = R"({"m":")" + method + R"(","rid":"r1","v":)" + args + "}";
        return remoteCall("/rest/school/client.ashx", envelope, signIn(who, "teach123"), reply);
    }
    // The reply's entries as "teacher:week:row" (lessons) or "teacher" (candidates), joined by spaces.
    static std::string entries(vqJson& reply) {
        std::string text;
        std::vector<vqJsonNode*>* v = reply.getArray("v");
        for (size_t i = 0; v && i < v->size(); ++i) {
            vqJson* item = (*v)[i]->getObject();
            text += (text.empty() ? "" : " ") + std::to_string(item->getInt("teacher_id", 0));
            if (item->findNode("week_id", false))
                text += ":" + std::to_string(item->getInt("week_id", 0)) + ":" +
                        std::to_string(item->getInt("course_seq_id", 0));
        }
        return text;
    }
};

// Zhao's English of class 602 on Monday, row 3: Li's two lessons are free both ways, Wang's Tuesday lesson
// falls on Zhao's own Tuesday lesson. Only the school's administrator asks; a lesson that is not there, or
// values that are no lesson, are refused.
TEST_F(DemoOlderManagementRoutes, LookUpsOfferWhatIsFreeAndOnlyToTheSchoolsAdministrator) {
    const std::string zhaoMonday = R"({"range":16,"course_seq_id":3,"week_id":1,"teacher_id":1003})";
    struct Case {
        const char* who;
        const char* method;
        std::string args;
        const char* status;
        const char* entries;
    } const cases[] = {
        {"teacher.li", "view_enable_exchage", zhaoMonday, "200", "1002:2:2 1002:3:1"},
        {"teacher.li", "view_enable_takepalce", zhaoMonday, "200", "1001 1002"},
        {"teacher.wang", "view_enable_exchage", zhaoMonday, "600", ""},
        {"teacher.wang", "view_enable_takepalce", zhaoMonday, "600", ""},
        {"teacher.li", "view_enable_exchage", R"({"range":16,"course_seq_id":4,"week_id":1,"teacher_id":1003})",
         "600", ""},
        {"teacher.li", "view_enable_exchage", R"({"range":16,"course_seq_id":3,"week_id":8,"teacher_id":1003})",
         "600", ""},
        {"teacher.li", "view_enable_takepalce", R"({"range":16,"course_seq_id":"3","week_id":1,"teacher_id":1003})",
         "600", ""},
        {"teacher.li", "view_enable_takepalce", R"({"range":16,"course_seq_id":3,"week_id":1})", "600", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.method + " " + c.args);
        vqJson reply;
        EXPECT_EQ(c.status, call(c.method, c.args, c.who, &reply));
        EXPECT_EQ(c.entries, entries(reply));
    }
}

}  // namespace
