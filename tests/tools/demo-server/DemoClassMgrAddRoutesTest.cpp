#include "base/vqJson.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// Class management's adding, moving and dissolving asked straight over HTTP, as the head teacher and as
// callers who must be refused.
class DemoClassMgrAddRoutesTest : public vqtest::DemoHttpFixture {
protected:
    std::string count(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }
};

TEST_F(DemoClassMgrAddRoutesTest, OnlyTheClassManagersAddMembersAndBadFieldsAreRefused) {
    const httplib::Headers head = signIn("teacher.wang", "teach123");
    const httplib::Headers other = signIn("teacher.zhao", "teach123");
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    struct Case {
        const char* what;
        const httplib::Headers* session;
        const char* path;
        httplib::Params form;
        int result;
    };
    const Case cases[] = {
        {"a pupil by hand",
         &head,
         "/platform/import/importstudenttoclass",
         {{"zone_id", "601"}, {"name", "Xiaohong"}, {"gender", "2"}, {"mother_phone", "+8613912345678"}},
         0},
        {"no guardian's phone",
         &head,
         "/platform/import/importstudenttoclass",
         {{"zone_id", "601"}, {"name", "Xiaohong"}, {"gender", "2"}},
         1},
        {"a phone that is no mobile number",
         &head,
         "/platform/import/importstudenttoclass",
         {{"zone_id", "601"}, {"name", "Xiaohong"}, {"gender", "2"}, {"father_phone", "12345"}},
         1},
        {"a name of 61 bytes",
         &head,
         "/platform/import/importteachertoclass",
         {{"zone_id", "601"}, {"name", std::string(61, 'a')}, {"gender", "1"}, {"phone", "13700001111"}},
         1},
        {"a teacher of another class",
         &other,
         "/platform/import/importteachertoclass",
         {{"zone_id", "601"}, {"name", "Zhaoyu"}, {"gender", "1"}, {"phone", "13700001111"}},
         10301},
        {"a pupil adds",
         &pupil,
         "/platform/class/addteacher",
         {{"zone_id", "601"}, {"users", "[1002]"}},
         10301},
        {"21 teachers",
         &head,
         "/platform/class/addteacher",
         {{"zone_id", "601"}, {"users", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21]"}},
         1},
        {"a pupil picked as a teacher",
         &head,
         "/platform/class/addteacher",
         {{"zone_id", "601"}, {"users", "[2001]"}},
         1},
        {"a teacher of the school",
         &head,
         "/platform/class/addteacher",
         {{"zone_id", "601"}, {"users", "[1002]"}},
         0},
        {"a teacher moves pupils into another's class",
         &other,
         "/platform/class/changestudentclass",
         {{"zone_id", "601"}, {"users", "[2001]"}},
         10301},
        {"users that are no JSON array",
         &head,
         "/platform/class/changestudentclass",
         {{"zone_id", "601"}, {"users", "2001); DROP TABLE users"}},
         1},
        {"dissolving without a code", &head, "/platform/class/deleteclass", {{"zone_id", "601"}}, 10002},
        {"dissolving another's class", &other, "/platform/class/deleteclass", {{"zone_id", "601"}}, 10301},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, postForm(c.path, c.form, *c.session, &reply)) << c.what;
    }
    EXPECT_EQ("1",
              count("SELECT COUNT(*) FROM users WHERE name = 'Xiaohong' AND class_id = 601 AND role = 1"));
    EXPECT_EQ("1", count("SELECT COUNT(*) FROM parents p JOIN users u ON u.id = p.parent_id "
                         "WHERE u.phone = '+8613912345678'"));
    EXPECT_EQ("0", count("SELECT COUNT(*) FROM users WHERE name = 'Zhaoyu'"));
    EXPECT_EQ("1", count("SELECT COUNT(*) FROM teaching WHERE teacher_id = 1002 AND class_id = 601"));
    EXPECT_EQ("1", count("SELECT COUNT(*) FROM classes WHERE id = 601"));
}

}  // namespace
