/*
 * Sends signed-in requests to a running demo platform with a plain HTTP client and checks result
 * codes, reply data and some numbers read from the database. The fixture keeps one session at a
 * time: signIn replaces its headers, and get, post and postJson send whatever is current, so a
 * test changes its user by signing in again. Order matters where a document is sent, signed and
 * passed on, or an administrator is set, because later checks read what earlier requests stored.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// The document service over HTTP as the seeded bureau users: the city bureau (teacher.li), the county
// bureau (teacher.wang, teacher.zhao), and a pupil who acts for no institution.
class DemoOfficialDocRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() { return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17))); }
    // The password goes out in the form that DemoPasswords::AsSent makes of it. The assertion
    // leaves only this function, not the calling test, and the earlier session then stays in
    // place.
    void signIn(const std::string& loginName, const std::string& password = "teach123") {
        httplib::Params form = {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}};
        auto login = client().Post("/user/sso", form);
        ASSERT_TRUE(login);
        const std::string cookie = login->get_header_value("Set-Cookie");
        // Only the name and value go back to the server, without the cookie's attributes: "a=b;
        // Path=/" becomes "a=b". With no semicolon, find gives npos and the whole text is kept.
        session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    }
    // No answer, a body that can't be parsed and a reply without a result all give -1, which no
    // case here expects, so each of them fails the comparison. The HTTP status is not looked at.
    int get(const std::string& path, vqJson* reply) {
        auto answer = client().Get(path, session);
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    int post(const std::string& path, const httplib::Params& form, vqJson* reply) {
        auto answer = client().Post(path, session, form);
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    // Sends the body as JSON, where post sends form fields; failures are reported as in get.
    int postJson(const std::string& path, const std::string& body, vqJson* reply) {
        auto answer = client().Post(path, session, body, "application/json");
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }

    vqtest::DemoPlatform platform;
    // Empty until the first signIn, so a request made before it carries no cookie.
    httplib::Headers session;
};

TEST_F(DemoOfficialDocRoutesTest, EveryRouteActsOnlyForTheCallersOwnInstitution) {
    signIn("teacher.wang");
    // The form is used only by the POST cases. The codes tell failures apart: 1 for an id that is
    // not a number, 10301 for a well-formed id outside the caller's reach. In "1003,x" one bad
    // element spoils the list, although 1003 is a number.
    struct Case {
        const char* name;
        std::string path;
        bool isPost;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"own institution", "/doc/getuseradmininst?user_id=1001", false, {}, 0},
        {"another user's institution", "/doc/getuseradmininst?user_id=1002", false, {}, 10301},
        {"read list of a received document", "/doc/getreadlist?doc_id=2", false, {}, 0},
        {"read list of a document never seen", "/doc/getreadlist?doc_id=999", false, {}, 10301},
        {"sign a document not sent here", "/doc/read?doc_id=3", false, {}, 10404},
        {"sign with no number", "/doc/read?doc_id=x", false, {}, 1},
        {"groups of another bureau", "/platform/institutiongroup/getgrouplist", true,
         {{"inst_id", "440100"}, {"inst_type", "1"}}, 10301},
        {"own sub-bureaus", "/platform/bureau/getsubedus", true, {{"zone_id", "440106"}}, 0},
        {"schools of a bad area", "/platform/school/getschoollistbyarea", true, {{"area_id", "-1"}}, 10301},
        {"supplement to a stranger", "/rest/document/sendoc_supplement.ashx", true,
         {{"ref_doc_id", "2"}, {"user_id", "2001"}, {"cont", "{}"}}, 10301},
        {"supplement of bad ids", "/rest/document/sendoc_supplement.ashx", true,
         {{"ref_doc_id", "2"}, {"user_id", "1003,x"}, {"cont", "{}"}}, 1},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.isPost ? post(c.path, c.form, &reply) : get(c.path, &reply), c.result) << c.name;
    }
    vqJson reply;
    signIn("pupil01", "pupil123");
    // Asking is allowed here, so the result is 0 and the missing data object is the answer. The
    // list of sent documents, by contrast, is refused outright.
    EXPECT_EQ(get("/doc/getuseradmininst?user_id=2001", &reply), 0);
    EXPECT_EQ(reply.getObject("data", false), nullptr) << "a pupil acts for no institution";
    vqJson sent;
    EXPECT_EQ(get("/doc/getsendlist", &sent), 10301);
}

// The bureau's custom-group list shows only groups with members, so each group says how many it has.
TEST_F(DemoOfficialDocRoutesTest, ABureausGroupsCountTheirMembers) {
    signIn("teacher.li");
    vqJson reply;
    ASSERT_EQ(post("/platform/institutiongroup/getgrouplist", {{"inst_id", "440100"}, {"inst_type", "1"}}, &reply), 0);
    vqJson* data = reply.getObject("data", false);
    // The fatal checks come before each use of the pointer, so a reply without the data ends the
    // test instead of crashing it.
    ASSERT_NE(nullptr, data);
    const auto* groups = data->getArray("group_infos");
    ASSERT_NE(nullptr, groups);
    ASSERT_EQ(1u, groups->size());
    vqJson* group = (*groups)[0]->getObject();
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(880, group->getInt("group_id", 0));
    // The expected number is counted in the table, so it follows the seeded members. A reply
    // without the field reads as -1, which no count can equal.
    EXPECT_EQ(std::stoi(platform.db().selectOne("SELECT COUNT(*) FROM bureau_members WHERE area_id = 440100", {})),
              group->getInt("member_num", -1));
}

// One document goes from the city bureau to the county bureau and on to a reader there, with a new
// sign-in for each hand it passes through. The replies have separate variables because pointers
// into them are kept.
TEST_F(DemoOfficialDocRoutesTest, ABureauSendsAndTheReceiverSignsAndPassesItOn) {
    signIn("teacher.li");
    vqJson r1, r2, r3, r4, r5, r6, r7, r8, r9;
    // This is JSON inside a JSON string: the backslashes are part of the raw literal and reach the
    // server, which after parsing the body finds {"cont":"{}", ...} as the text of the content.
    const std::string content = R"({\"cont\":\"{}\",\"attach\":\"{}\",\"tag\":\"\",\"prefix\":\"\"})";
    // One unknown destination, 777, refuses the whole document, even though 440106 beside it is
    // known.
    EXPECT_EQ(postJson("/doc/createdoc", R"({"title":"Holiday","ref_doc_id":0,"content":")" + content +
                                             R"(","dest_insts":[{"type":1,"id":440106},{"type":2,"id":777}]})",
                       &r1),
              1)
        << "an institution the platform does not know";
    EXPECT_EQ(postJson("/doc/createdoc", R"({"title":"","content":"{}","dest_insts":[{"type":1,"id":440106}]})",
                       &r2),
              1)
        << "no title";
    // Naming the same bureau twice is accepted, but must count once, as the receipts further down
    // show.
    ASSERT_EQ(postJson("/doc/createdoc", R"({"title":"Holiday","ref_doc_id":0,"content":")" + content +
                                             R"(","dest_insts":[{"type":1,"id":440106},{"type":1,"id":440106}]})",
                       &r3),
              0);
    const int docId = r3.getChildInt("data", "doc_id", 0);
    // A reply without an id reads as 0 and fails here too.
    ASSERT_GT(docId, 3);

    signIn("teacher.wang");
    ASSERT_EQ(get("/doc/getuserdoclist", &r4), 0);
    const auto* received = r4.getArray("data");
    ASSERT_NE(received, nullptr);
    // Includes the new document once. An entry from a refused attempt, or a second one for the
    // repeated destination, would raise the number.
    EXPECT_EQ(received->size(), 3u);
    EXPECT_EQ(get("/doc/read?doc_id=" + std::to_string(docId), &r5), 0);
    EXPECT_EQ(postJson("/doc/sendtoread", R"({"doc_id":)" + std::to_string(docId) + R"(,"user_ids":[2001]})", &r6),
              10301)
        << "a pupil is no reader of the bureau";
    EXPECT_EQ(postJson("/doc/sendtoread", R"({"doc_id":)" + std::to_string(docId) + R"(,"user_ids":[1003]})", &r7),
              0);
    ASSERT_EQ(get("/doc/getreadlist?doc_id=" + std::to_string(docId), &r8), 0);
    const auto* receipts = r8.getArray("data");
    ASSERT_NE(receipts, nullptr);
    // The refused pass to pupil 2001 must leave no receipt, so only the bureau and reader 1003
    // remain.
    ASSERT_EQ(receipts->size(), 2u) << "the county bureau, once, and its reader";
    // The bureau's receipt names who signed for it: teacher.wang, user 1001, through the read
    // request above.
    EXPECT_EQ((*receipts)[0]->getObject()->getInt("check_user", 0), 1001);

    signIn("teacher.zhao");
    ASSERT_EQ(get("/doc/getuserdoclist", &r9), 0);
    bool passedOn = false;
    // Both conditions must hold for the same entry; a different document that was passed on, or
    // this one listed with another relation, is not enough.
    for (vqJsonNode* element : *r9.getArray("data"))
        passedOn = passedOn || (element->getObject()->getInt("rel_type", 0) == 2 &&
                                element->getObject()->getChildInt("doc_info", "doc_id", 0) == docId);
    EXPECT_TRUE(passedOn) << "the reader finds it as passed on";
}

TEST_F(DemoOfficialDocRoutesTest, AdministratorsAreSetOnlyByTheInstitutionsHeadsAndAmongItsMembers) {
    signIn("teacher.wang");
    vqJson refused, members;
    EXPECT_EQ(postJson("/doc/getinstdocadmin", R"([{"type":2,"id":501}])", &refused), 10301)
        << "staff of a bureau administer no school";
    // The route takes a school's id as a group id: teacher.li reads the school's teachers below
    // with the same 501.
    EXPECT_EQ(post("/platform/institutiongroup/getgroupmemberlist", {{"group_id", "501"}}, &members), 10301);

    signIn("teacher.li");
    // Type and id are checked as a pair: 880 is accepted as type 3 and refused as type 2. A body
    // that is no array gives 1, but an array with a bare number in it gives 10301.
    struct Case {
        const char* name;
        std::string body;
        int result;
    } const lists[] = {
        {"nothing", "[]", 0},
        {"the bureau, its group and the school",
         R"([{"type":1,"id":440100},{"type":3,"id":880},{"type":2,"id":501}])", 0},
        {"a bureau of another head", R"([{"type":1,"id":440106}])", 10301},
        {"a group named as a school", R"([{"type":2,"id":880}])", 10301},
        {"not an array", R"({"type":2})", 1},
        {"elements that are not objects", "[7]", 10301},
    };
    for (const Case& c : lists) {
        vqJson reply;
        EXPECT_EQ(postJson("/doc/getinstdocadmin", c.body, &reply), c.result) << c.name;
    }
    vqJson schoolMembers;
    // A page size of 0 brings the three members here, not an empty page.
    ASSERT_EQ(post("/platform/institutiongroup/getgroupmemberlist",
                   {{"group_id", "501"}, {"page_index", "0"}, {"page_size", "0"}}, &schoolMembers),
              0);
    ASSERT_NE(schoolMembers.getObject("data", false), nullptr);
    EXPECT_EQ(schoolMembers.getObject("data", false)->getArray("members")->size(), 3u)
        << "the school's teachers";

    // The accepted change comes last, and the query after the loop reads what it left behind.
    struct Change {
        const char* name;
        std::string query;
        int result;
    } const changes[] = {
        {"a pupil", "inst_id=501&inst_type=2&user_id=2001", 10301},
        {"a kind that is not the institution's", "inst_id=501&inst_type=1&user_id=1001", 10301},
        {"no user", "inst_id=501&inst_type=2&user_id=x", 1},
        {"a teacher of the school", "inst_id=501&inst_type=2&user_id=1001", 0},
    };
    for (const Change& c : changes) {
        vqJson reply;
        EXPECT_EQ(get("/doc/setdocadmin?" + c.query, &reply), c.result) << c.name;
    }
    vqJson admins;
    ASSERT_EQ(postJson("/doc/getinstdocadmin", R"([{"type":2,"id":501},{"type":3,"id":880}])", &admins), 0);
    const auto* data = admins.getArray("data");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->size(), 2u);
    // The answers come in the order of the request, the school first and the group second.
    EXPECT_EQ((*data)[0]->getObject()->getInt("user_id", -1), 1001);
    // With -1 as the default, a missing field fails; the reply has to say 0 itself for an
    // institution without an administrator.
    EXPECT_EQ((*data)[1]->getObject()->getInt("user_id", -1), 0) << "the group has none yet";
}

TEST_F(DemoOfficialDocRoutesTest, ABureausGroupsTellTheirMemberCounts) {
    signIn("teacher.li");
    vqJson reply;
    ASSERT_EQ(0, post("/platform/institutiongroup/getgrouplist", {{"inst_id", "440100"}, {"inst_type", "1"}}, &reply));
    std::vector<vqJsonNode*>* groups = reply.getObject("data", false)->getArray("group_infos");
    ASSERT_NE(nullptr, groups);
    ASSERT_EQ(1u, groups->size());
    vqJson* group = (*groups)[0]->getObject();
    EXPECT_EQ(880, group->getInt("group_id", 0));
    const std::string members =
        platform.db().selectOne("SELECT COUNT(*) FROM bureau_members WHERE area_id = 440100", {});
    // Without this, an empty table and a reported count of 0 would agree and prove nothing.
    EXPECT_NE("0", members);
    EXPECT_EQ(std::stoi(members), group->getInt("member_num", -1));
}

}  // namespace
