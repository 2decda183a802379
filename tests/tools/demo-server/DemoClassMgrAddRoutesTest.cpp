/*
 * Posts to the routes that add members to a class, move pupils, hand the class over, dissolve it
 * and import pupils from a spreadsheet, then queries the database for what was really written.
 * Each test runs a table of callers and forms in order on one platform, so a row can depend on
 * what earlier rows changed. Result 0 means done and the other codes are refusals. The import also
 * needs its files stored under an owner before its table runs.
 */
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"
#include "tools/demo-server/DemoOssObjects.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// Class management's adding, moving and dissolving asked straight over HTTP, as the head teacher and as
// callers who must be refused.
class DemoClassMgrAddRoutesTest : public vqtest::DemoHttpFixture {
protected:
    // Returns the selected value as text, so callers compare with "1" rather than 1. A query for
    // one value of another kind works too, such as a teacher id or a joined list of names.
    std::string count(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }
};

TEST_F(DemoClassMgrAddRoutesTest, OnlyTheClassManagersAddMembersAndBadFieldsAreRefused) {
    const httplib::Headers head = signIn("teacher.wang", "teach123");
    const httplib::Headers other = signIn("teacher.zhao", "teach123");
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    struct Case {
        const char* what;
        // Points at a Headers object of the test, which must outlive the table.
        const httplib::Headers* session;
        const char* path;
        httplib::Params form;
        int result;
    };
    // Code 1 answers bad fields, 10301 a caller without rights over the class, and 10002 a missing
    // code. The other teacher also sends no code when dissolving the class yet gets 10301, so the
    // right is checked before the code. The two accepted rows, a pupil by hand and a teacher of
    // the school, are what the queries after the loop look for.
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
    // Three forms name Xiaohong and one is accepted, so a count of 1 shows that the two refused
    // forms left no pupil behind.
    EXPECT_EQ("1",
              count("SELECT COUNT(*) FROM users WHERE name = 'Xiaohong' AND class_id = 601 AND role = 1"));
    // The mother's phone of the accepted form must have produced a parent who is linked to a
    // child, not just a user.
    EXPECT_EQ("1", count("SELECT COUNT(*) FROM parents p JOIN users u ON u.id = p.parent_id "
                         "WHERE u.phone = '+8613912345678'"));
    // This name occurs only in the form that was refused for want of rights.
    EXPECT_EQ("0", count("SELECT COUNT(*) FROM users WHERE name = 'Zhaoyu'"));
    EXPECT_EQ("1", count("SELECT COUNT(*) FROM teaching WHERE teacher_id = 1002 AND class_id = 601"));
    // The class must have survived both attempts to dissolve it.
    EXPECT_EQ("1", count("SELECT COUNT(*) FROM classes WHERE id = 601"));
}

// Only the head teacher hands a class over, to another teacher of the school, with the code sent for it.
TEST_F(DemoClassMgrAddRoutesTest, OnlyTheHeadTeacherHandsTheClassOverWithTheCode) {
    const httplib::Headers head = signIn("13800001234", "teach123");
    const httplib::Headers teacher = signIn("teacher.sun", "teach123");
    // An MD5 digest takes 32 hex digits, and the last byte is for the terminating null.
    char digest[33];
    vqJson sent;
    // The digested text begins with the same 1 that vcode carries, and the explicit length of 9
    // must match that text. Changing one of them means changing the others, or the request for a
    // code no longer fits its digest.
    ASSERT_EQ(0, postForm("/api/sendvericode1.ashx",
                          {{"phone", "13800001234"},
                           {"op", "changeclassmaster"},
                           {"check_phoneno", "1"},
                           {"vcode", "1"},
                           {"md5", vq_md5_hex("1demo-slt", 9, digest)}},
                          {}, &sent));
    // The code is taken from the platform's database, so it can be read only after the request
    // above has succeeded.
    const std::string code = platform.db().meta("sms_check_code");
    struct Case {
        const char* what;
        const httplib::Headers* session;
        const char* teacherId;
        std::string code;
        int result;
    };
    // The order matters. The first four rows must change neither the class nor the code, since the
    // fifth uses that same code to hand the class to 1010. The last row then gets 10301 with the
    // session that succeeded just before, because its user is no longer the head teacher.
    const Case cases[] = {
        {"a teacher who is not the head", &teacher, "1010", code, 10301},
        {"a teacher of another school", &head, "1002", code, 1},
        {"the head teacher himself", &head, "1009", code, 1},
        {"a wrong code", &head, "1010", "0000", 10004},
        {"the code sent", &head, "1010", code, 0},
        {"the former head teacher again", &head, "1011", code, 10301},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, postForm("/platform/class/changeclassmaster",
                                     {{"zone_id", "603"}, {"user_id", c.teacherId}, {"code", c.code}},
                                     *c.session, &reply))
            << c.what;
    }
    // The mark must sit with 1010 from the accepted row and not with 1011, whom the former head
    // teacher named afterwards.
    EXPECT_EQ("1010", count("SELECT teacher_id FROM teaching WHERE class_id = 603 AND master = 1"));
}

// The pupil import reads the caller's own uploaded spreadsheet and adds its rows one by one.
TEST_F(DemoClassMgrAddRoutesTest, AnUploadedSpreadsheetIsImportedRowByRowForItsUploaderOnly) {
    const httplib::Headers head = signIn("teacher.wang", "teach123");
    const httplib::Headers other = signIn("teacher.zhao", "teach123");
    demo::DemoOssObjects objects(platform.db());
    // Stores bytes under the path that uploaded files are served from, with owner as the uploader.
    // The lambda returns nothing, as ASSERT_TRUE requires.
    auto upload = [&](const std::string& name, const std::string& bytes, int64_t owner) {
        ASSERT_TRUE(objects.save("file-im", "rest/dl/" + name, bytes, owner)) << name;
    };
    // The four pupil rows give the codes {0, 1, 1, 0}. Xiaoming has a father's phone, Xiaoyu has
    // only 12345 for a phone, Xiaolan has gender 3, and Xiaofang has only a guardian's phone,
    // which is enough. The heading row yields no code, and the blanks around Xiaoming must be gone
    // from the stored name.
    upload("filled.xlsx",
           vqtest::XlsxOfRows({{"Name", "Gender", "Father", "Mother", "Guardian"},
                               {" Xiaoming ", "1", "13911112222"},
                               {"Xiaoyu", "2", "", "12345"},
                               {"Xiaolan", "3", "", "13922223333"},
                               {"Xiaofang", "2", "", "", "+8613933334444"}}),
           1001);
    upload("zhaos.xlsx", vqtest::XlsxOfRows({{"Name"}, {"Stranger", "1", "13911112222"}}), 1003);
    // Plain text under an .xlsx name is found but cannot be read as a spreadsheet, hence result 1.
    // The .xls file is turned down with 10404 instead.
    upload("notes.xlsx", "Name,Gender\nLi,1\n", 1001);
    upload("old.xls", "binary", 1001);
    // The platform's own template is fetched and stored again unchanged. It has no pupils, so
    // importing it succeeds with no row codes. The result is tested before its status because it
    // holds no response when the request fails.
    const auto tmpl = client().Get("/rest/dl/pupil-import-template.xlsx");
    ASSERT_TRUE(tmpl && tmpl->status == 200);
    upload("template.xlsx", tmpl->body, 1001);

    struct Case {
        const char* what;
        const httplib::Headers* session;
        const char* file;
        int result;
        std::vector<int> codes;
    };
    // The first row offers zhaos.xlsx to the teacher without rights, so its 10301 comes from the
    // class. The second offers the same file to the head teacher, who has the rights but did not
    // upload it, and gets 10404.
    const Case cases[] = {
        {"a teacher of another class", &other, "zhaos.xlsx", 10301, {}},
        {"another's upload", &head, "zhaos.xlsx", 10404, {}},
        {"a name that leaves the uploads", &head, "../filled.xlsx", 10404, {}},
        {"the older binary format", &head, "old.xls", 10404, {}},
        {"a file that is no spreadsheet", &head, "notes.xlsx", 1, {}},
        {"the empty template", &head, "template.xlsx", 0, {}},
        {"the filled-in template", &head, "filled.xlsx", 0, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, postForm("/platform/import/importstudentexceltoclass",
                                     {{"class_id", "601"}, {"filename", c.file}}, *c.session, &reply))
            << c.what;
        std::vector<int> codes;
        // A refused import may carry no data or no result array; codes then stays empty and
        // matches the {} of its case. A row without a code would add -1, which no case expects.
        vqJson* data = reply.getObject("data", false);
        std::vector<vqJsonNode*>* rows = data ? data->getArray("result") : nullptr;
        for (size_t i = 0; rows && i < rows->size(); ++i)
            codes.push_back((*rows)[i]->getObject()->getInt("code", -1));
        EXPECT_EQ(c.codes, codes) << c.what;
    }
    // The pattern covers the four names of the filled-in file, so the result also shows that
    // Xiaoyu and Xiaolan were not added. The inner ORDER BY puts Xiaofang before Xiaoming in the
    // joined text.
    EXPECT_EQ(
        "Xiaofang,Xiaoming",
        count("SELECT GROUP_CONCAT(name) FROM (SELECT name FROM users WHERE class_id = 601 AND role = 1 "
              "AND name LIKE 'Xiao%' ORDER BY name)"));
    // Checks the whole link for the row with only a guardian's phone: that phone's user must be
    // the parent of Xiaofang herself.
    EXPECT_EQ(
        "1",
        count("SELECT COUNT(*) FROM parents p JOIN users u ON u.id = p.parent_id "
              "JOIN users c ON c.id = p.child_id WHERE u.phone = '+8613933334444' AND c.name = 'Xiaofang'"));
    // Stranger stands only in zhaos.xlsx, which neither caller could import.
    EXPECT_EQ("0", count("SELECT COUNT(*) FROM users WHERE name = 'Stranger'"));
}

}  // namespace
