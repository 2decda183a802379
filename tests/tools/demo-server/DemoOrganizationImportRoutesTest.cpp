#include "base/vqJson.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"
#include "tools/demo-server/DemoOssObjects.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// The adding of teachers to a school asked straight over HTTP: by the school's administrator (teacher.li
// of 501), by its other staff and by strangers, who must be refused.
class DemoOrganizationImportRoutesTest : public vqtest::DemoHttpFixture {
protected:
    std::string value(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }
};

TEST_F(DemoOrganizationImportRoutesTest, OnlyAnAdministratorLearnsWhoseNumberItIsAndCallersWithoutASessionAreThrottled) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers staff = signIn("teacher.zhao", "teach123");
    struct Case {
        const httplib::Headers* session;
        std::string phone;
        int result;
        int64_t data;  // -1: no "data"
    } const cases[] = {
        {&admin, "13700001014", 110, 1014},
        {&admin, "+8613700001014", 110, 1014},
        {&admin, "13712340000", 0, -1},
        {&admin, "", 1, -1},
        {&admin, std::string(21, '1'), 1, -1},
        {&staff, "13700001014", 110, -1},
        {nullptr, "13700001014", 110, -1},
        {nullptr, "13712340000", 0, -1},
    };
    const httplib::Headers none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        vqJson reply;
        EXPECT_EQ(postForm("/platform/register/checkphoneexist", {{"phone", c.phone}}, c.session ? *c.session : none,
                           &reply),
                  c.result);
        EXPECT_EQ(reply.getInt64("data", -1), c.data);
    }
    // Callers without a session have a bounded number of checks; an administrator is not held back.
    int refused = 0;
    for (int i = 0; i < 40; ++i) {
        vqJson reply;
        refused += postForm("/platform/register/checkphoneexist", {{"phone", "13712340000"}}, none, &reply) != 0;
    }
    EXPECT_GT(refused, 0);
    vqJson reply;
    EXPECT_EQ(postForm("/platform/register/checkphoneexist", {{"phone", "13700001014"}}, admin, &reply), 110);
}

TEST_F(DemoOrganizationImportRoutesTest, AKnownTeacherOfNoSchoolIsAddedByTheAdministratorOnly) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers staff = signIn("teacher.zhao", "teach123");
    struct Lookup {
        const httplib::Headers* session;
        const char* userId;
        int result;
        int64_t zone;  // 0: no school_info
    } const lookups[] = {
        {&admin, "1014", 0, 0},     // of no school
        {&admin, "1003", 0, 501},   // of this school
        {&admin, "1010", 0, -1},    // another school, not named
        {&admin, "2001", 10404, 0},  // a pupil
        {&admin, "x", 10404, 0},
        {&staff, "1014", 10301, 0},
    };
    for (const Lookup& c : lookups) {
        SCOPED_TRACE(c.userId);
        vqJson reply;
        EXPECT_EQ(postForm("/platform/school/getteacherschoolinfo", {{"user_id", c.userId}}, *c.session, &reply),
                  c.result);
        EXPECT_EQ(reply.getObjectPath("data", "school_info", false)
                      ? reply.getObjectPath("data", "school_info", false)->getInt64("zone_id", 0)
                      : 0,
                  c.zone);
    }
    struct Add {
        const httplib::Headers* session;
        const char* zone;
        const char* userId;
        int result;
    } const adds[] = {
        {&staff, "501", "1014", 10301},
        {&admin, "502", "1014", 10301},
        {&admin, "501", "1010", 10301},  // a teacher of another school stays there
        {&admin, "501", "2001", 10301},
        {&admin, "501", "1014", 0},
        {&admin, "501", "1014", 10301},  // added once
    };
    for (const Add& c : adds) {
        SCOPED_TRACE(std::string(c.zone) + "/" + c.userId);
        vqJson reply;
        EXPECT_EQ(postForm("/platform/school/addteachertoschool", {{"zone_id", c.zone}, {"user_id", c.userId}},
                           *c.session, &reply),
                  c.result);
    }
    EXPECT_EQ(value("SELECT school_id FROM users WHERE id = 1014"), "501");
    EXPECT_EQ(value("SELECT school_id FROM org_members WHERE user_id = 1014"), "501");
    EXPECT_EQ(value("SELECT school_id FROM users WHERE id = 1010"), "502");
}

TEST_F(DemoOrganizationImportRoutesTest, ANewTeacherIsCreatedUnderTheNumberWithBoundedFields) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers staff = signIn("teacher.zhao", "teach123");
    struct Case {
        const httplib::Headers* session;
        std::string name;
        const char* phone;
        const char* gender;
        int result;
    } const cases[] = {
        {&staff, "ZhouLi", "13712340001", "1", 10301},
        {&admin, "", "13712340001", "1", 1},
        {&admin, std::string(61, 'a'), "13712340001", "1", 1},
        {&admin, "Zhou\x01Li", "13712340001", "1", 1},
        {&admin, "ZhouLi", "1371234", "1", 1},
        {&admin, "ZhouLi", "13700001014", "1", 1},  // the number is an account's
        {&admin, "ZhouLi", "13712340001", "7", 1},
        {&admin, "ZhouLi", "+8613712340001", "2", 0},
        {&admin, "ZhouLi", "13712340001", "2", 1},  // created once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.phone);
        vqJson reply;
        EXPECT_EQ(postForm("/platform/import/importteachertoschool",
                           {{"zone_id", "501"}, {"name", c.name}, {"phone", c.phone}, {"gender", c.gender}},
                           *c.session, &reply),
                  c.result);
        if (c.result == 0) {
            const int64_t id = reply.getObjectPath("data", "teacher_info", false)->getInt64("id", 0);
            EXPECT_EQ(value("SELECT login_name || ',' || school_id || ',' || gender FROM users WHERE id = " +
                            std::to_string(id)),
                      "13712340001,501,2");
            EXPECT_EQ(value("SELECT school_id FROM org_members WHERE user_id = " + std::to_string(id)), "501")
                << "a member of the organisation";
        }
    }
    vqJson reply;
    EXPECT_EQ(postForm("/platform/register/checkphoneexist", {{"phone", "13712340001"}}, admin, &reply), 110);
}

TEST_F(DemoOrganizationImportRoutesTest, TheTemplateIsImportedRowByRowFromTheAdministratorsOwnUpload) {
    const httplib::Headers admin = signIn("teacher.li", "teach123");
    const httplib::Headers staff = signIn("teacher.zhao", "teach123");
    vqJson reply;
    ASSERT_EQ(postForm("/platform/import/getteacherfilename", {}, admin, &reply), 0);
    const std::string address = reply.getChildString("data", "filename", "");
    ASSERT_NE(address.find("/rest/dl/teacher-import-template.xlsx"), std::string::npos);
    const auto tmpl = client().Get(address.substr(address.find("/rest/")));
    ASSERT_TRUE(tmpl && tmpl->status == 200);
    EXPECT_EQ(postForm("/platform/import/getteacherfilename", {}, staff, &reply), 10301);

    demo::DemoOssObjects objects(platform.db());
    ASSERT_TRUE(objects.save("file-im", "rest/dl/teachers.xlsx",
                             vqtest::XlsxOfRows({{"Name", "Mobile", "Gender"},
                                                 {" ZhouLi ", "13712340002", "2"},
                                                 {"XuJie", "13700001014", ""},
                                                 {"SunHao", "13900001010", "1"},
                                                 {"", "13712340003", "1"},
                                                 {"Wrong", "12345", "1"}}),
                             1002));
    ASSERT_TRUE(objects.save("file-im", "rest/dl/zhaos.xlsx", vqtest::XlsxOfRows({{"Name"}, {"A", "13712340009"}}),
                             1003));
    ASSERT_TRUE(objects.save("file-im", "rest/dl/template.xlsx", tmpl->body, 1002));
    struct Case {
        const httplib::Headers* session;
        const char* file;
        int result;
        std::vector<int> codes;
    } const cases[] = {
        {&staff, "zhaos.xlsx", 10301, {}},
        {&admin, "zhaos.xlsx", 10404, {}},
        {&admin, "../teachers.xlsx", 10404, {}},
        {&admin, "template.xlsx", 0, {}},
        {&admin, "teachers.xlsx", 0, {0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vqJson rows;
        EXPECT_EQ(postForm("/platform/import/importteacherexceltoschool", {{"zone_id", "501"}, {"filename", c.file}},
                           *c.session, &rows),
                  c.result);
        std::vector<int> codes;
        vqJson* data = rows.getObject("data", false);
        std::vector<vqJsonNode*>* items = data ? data->getArray("result") : nullptr;
        for (size_t i = 0; items && i < items->size(); ++i)
            codes.push_back((*items)[i]->getObject()->getInt("code", -1));
        EXPECT_EQ(codes, c.codes);
    }
    EXPECT_EQ(value("SELECT school_id || ',' || gender FROM users WHERE login_name = '13712340002'"), "501,2");
    EXPECT_EQ(value("SELECT school_id FROM users WHERE id = 1014"), "501");
    EXPECT_EQ(value("SELECT school_id FROM users WHERE id = 1010"), "502");
}

}  // namespace
