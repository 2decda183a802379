/*
 * Drives the teaching-resource routes of the demo server over HTTP and checks the replies together
 * with the rows they leave in the database. A test signs in as one or more seeded users, sends
 * requests with those sessions, and takes a result of 0 as accepted and another value as refused.
 * Where a reply does not show the effect, the test reads the table directly through the platform's
 * database handle. Requests within a test share that database, so many steps and table rows depend
 * on what earlier ones stored. The expected ids, counts and authors come from the seeded data, and
 * a change to the seed changes what these tests expect.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Seeded: teacher.wang (1001) writes 9101, 9103, 9104, 9108 (rejected), 9110 (private); teacher.li (1002)
// audits the library; teacher.zhao (1003) has 9107 in audit.
class DemoTeachingResourceRoutes : public vqtest::DemoHttpFixture {
protected:
    // Returns the template ids in the order the server lists them, so a comparison with a plain
    // vector also checks the sorting. A refused request gives {-1}, which keeps it apart from an
    // accepted one that finds nothing and gives {}. The form is taken by value because the paging
    // fields are added to this copy.
    std::vector<int> listed(httplib::Params form, const httplib::Headers& session) {
        // Asks for the first page with 50 entries, so that a short expected list is the whole
        // answer and not the first part of a longer one.
        form.insert({"p", "1"});
        form.insert({"size", "50"});
        vqJson reply;
        if (postForm("/rest/hwtemplate/gettemplate.ashx", form, session, &reply) != 0)
            return {-1};
        std::vector<int> ids;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        // A reply without a "data" array leaves the pointer null and counts as an empty list. An
        // entry without a template_id shows up as 0, which matches no expected id.
        for (size_t i = 0; data && i < data->size(); ++i)
            ids.push_back((*data)[i]->getObject()->getInt("template_id", 0));
        return ids;
    }
    // Reads one value straight from the database, past the routes, as text. Nothing is bound here,
    // so the ids and column names have to be written into the SQL by the caller, and numbers are
    // compared as strings such as "0" or converted with std::stoi.
    std::string dbValue(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }
};

// Runs one listing per row and compares ids and order. The template_type values from 16 upwards
// combine by addition: 4608 is 4096 + 512, and 8176 is the sum of the powers of two from 16 to
// 4096. The rows with 4 and 5 are asked for on their own and are not part of 8176.
TEST_F(DemoTeachingResourceRoutes, ListsShowWhatTheScopeAndTheListKindLetTheTeacherSee) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers li = signIn("teacher.li", "teach123");
    struct Case {
        const char* what;
        httplib::Params form;
        // Points at a session declared above the table, so the headers have to stay alive until
        // the loop is done.
        const httplib::Headers* who;
        // The exact answer in order: {} means accepted but empty, {-1} means refused. The row for
        // type 128 without a scope expects {}, while the row with tag_open 4 finds the private
        // 9110.
        std::vector<int> ids;
    } cases[] = {
        {"worked examples and lessons",
         {{"template_type", "4608"}, {"order", "1"}},
         &wang,
         {9103, 9104, 9102}},
        {"one node's homework", {{"template_type", "256"}, {"node_section", "501"}}, &wang, {9101, 9105}},
        {"private only in the private scope", {{"template_type", "128"}}, &wang, {}},
        {"the private scope", {{"template_type", "128"}, {"tag_open", "4"}}, &wang, {9110}},
        {"own uploads in every state",
         {{"template_type", "4096"}, {"type", "2"}, {"user_id", "1001"}},
         &wang,
         {9108}},
        {"another's uploads", {{"template_type", "8176"}, {"type", "2"}, {"user_id", "1002"}}, &wang, {-1}},
        {"downloads", {{"template_type", "8176"}, {"type", "3"}, {"user_id", "1001"}}, &wang, {9101}},
        {"audit list for a teacher", {{"template_type", "8176"}, {"type", "5"}}, &wang, {-1}},
        {"audit list for the auditor", {{"template_type", "8176"}, {"type", "5"}}, &li, {9107}},
        {"rejected for the auditor", {{"template_type", "8176"}, {"type", "6"}}, &li, {9108}},
        {"the older library's micro-lectures", {{"template_type", "4"}}, &li, {9116}},
        {"the older library's survey templates", {{"template_type", "5"}}, &li, {9114}},
        {"a mask out of range", {{"template_type", "0"}}, &wang, {-1}},
        {"a node that is no number", {{"template_type", "16"}, {"course", "2;1"}}, &wang, {-1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.form, *c.who), c.ids) << c.what;
    // Signs in separately because this is the one listing here by a user who is no teacher. The
    // widest mask is used, so the refusal cannot come from a type that is out of range.
    EXPECT_EQ(listed({{"template_type", "8176"}}, signIn("pupil01", "pupil123")), std::vector<int>{-1})
        << "pupils do not use the library";
}

// Sends the same kinds of request under different sessions, so that a differing result can be put
// down to who asks. Template 9110 is refused to zhao and given to wang, its author, and the pin on
// 9102 is refused to wang and accepted from li.
TEST_F(DemoTeachingResourceRoutes, ContentUsesAndPinsCheckWhoAsks) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    vqJson reply;
    ASSERT_EQ(get("/rest/hwtemplate/problem.ashx?template_id=9101", zhao, &reply), 0);
    vqJson content;
    // The content arrives as JSON text inside the "msg" string of the reply, so it takes a second
    // parse into its own document before its fields can be read.
    ASSERT_TRUE(content.parse(reply.getString("msg", "")));
    EXPECT_NE(content.getObject("zuoye", false), nullptr);
    EXPECT_NE(get("/rest/hwtemplate/problem.ashx?template_id=9110", zhao, &reply), 0) << "another's private";
    EXPECT_NE(get("/rest/hwtemplate/problem.ashx?template_id=9107", wang, &reply), 0) << "another's in audit";
    EXPECT_EQ(get("/rest/hwtemplate/problem.ashx?template_id=9110", wang, &reply), 0) << "own private";
    // An action number the route does not take is refused, even though 9102 is a resource this
    // teacher can list.
    EXPECT_NE(get("/rest/hwtemplate/hwaction.ashx?template_id=9102&action=9", wang, &reply), 0);
    EXPECT_NE(get("/rest/hwtemplate/top.ashx?template_id=9102&is_top=1", wang, &reply), 0)
        << "not an auditor";
    // Repeats the refused request word for word with the auditor's session, which shows that the
    // refusal above was about the user and not about the template or the is_top value.
    EXPECT_EQ(
        get("/rest/hwtemplate/top.ashx?template_id=9102&is_top=1", signIn("teacher.li", "teach123"), &reply),
        0);
    EXPECT_EQ(get("/rest/hwtemplate/rescourse/findbyuser.ashx?user_id=1003", zhao, &reply), 0);
    // Relies on the seed giving user 1003 exactly one entry here. The next request asks for the
    // same user_id from another session and is refused, so the id in the query has to be the
    // signed-in user's own.
    EXPECT_EQ(reply.getArray("data")->size(), 1u);
    EXPECT_NE(get("/rest/hwtemplate/rescourse/findbyuser.ashx?user_id=1003", wang, &reply), 0) << "another's";
    EXPECT_EQ(get("/rest/zone/fullinfo.ashx?zone_id=501", wang, &reply), 0);
    EXPECT_EQ(reply.getObject("data", false)->getInt("zone_id", 0), 501);
    EXPECT_NE(get("/rest/zone/fullinfo.ashx?zone_id=502", wang, &reply), 0) << "a school she has no part in";
}

// Ids the teacher may not see are dropped without failing the request, whereas an id that is no
// number fails it as a whole. Of 9101, 9110 and 9107, zhao gets 9101, which is published, and
// 9107, which is zhao's own in audit; wang's private 9110 is left out.
TEST_F(DemoTeachingResourceRoutes, FindingByIdsAnswersOnlyWhatTheTeacherMaySee) {
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    vqJson reply;
    // Has to be an ASSERT: the loop below dereferences the "data" array, which a refused reply
    // need not carry.
    ASSERT_EQ(postForm("/rest/hwtemplate/findbyres.ashx", {{"template_id", "9101,9110,9107"}}, zhao, &reply),
              0);
    std::vector<int> ids;
    for (vqJsonNode* node : *reply.getArray("data"))
        ids.push_back(node->getObject()->getInt("template_id", 0));
    EXPECT_EQ(ids, (std::vector<int>{9101, 9107}));
    EXPECT_NE(postForm("/rest/hwtemplate/findbyres.ashx", {{"template_id", "9101,x"}}, zhao, &reply), 0);
}

// The rows run in order against template 9101 and build on each other. With a starting cnt_collect
// of N, the first action=2 makes it N+1, the second leaves it there, and the cancel brings it back
// to N. Had the repeat counted too, the single cancel would end at N+1 and the comparison after
// the loop would fail.
TEST_F(DemoTeachingResourceRoutes, ActionsCountOncePerTeacherAndAnswerTheirCounter) {
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    struct Case {
        const char* query;
        bool accepted;
        // Null for the refused rows, which have no counter to compare.
        const char* column;  // the counter "total" answers
    } cases[] = {
        {"action=3", true, "cnt_view"},          {"action=2", true, "cnt_collect"},
        {"action=2", true, "cnt_collect"},       {"action=2&cancel=1", true, "cnt_collect"},
        {"action=5", true, "cnt_buy"},           {"action=5", true, "cnt_buy"},
        {"action=4&score=8", true, "cnt_score"}, {"action=4&score=6", false, nullptr},
        {"action=4&score=11", false, nullptr},
    };
    // Remembered rather than written as a number, so the test does not depend on the seeded count.
    const std::string before = dbValue("SELECT cnt_collect FROM resource_templates WHERE id = 9101");
    for (const Case& c : cases) {
        vqJson reply;
        const int result =
            get(std::string("/rest/hwtemplate/hwaction.ashx?template_id=9101&") + c.query, zhao, &reply);
        EXPECT_EQ(result == 0, c.accepted) << c.query;
        if (c.column) {
            // Compares the answered total with the stored column after each action, so a reply
            // that gives a stale or wrong counter fails. A reply without "total" reads as -1 and
            // fails as well.
            EXPECT_EQ(std::to_string(reply.getInt("total", -1)),
                      dbValue(std::string("SELECT ") + c.column + " FROM resource_templates WHERE id = 9101"))
                << c.query;
        }
    }
    EXPECT_EQ(dbValue("SELECT cnt_collect FROM resource_templates WHERE id = 9101"), before)
        << "a favourite given twice and taken back leaves the count as it was";
    vqJson reply;
    ASSERT_EQ(get("/rest/hwtemplate/scored.ashx?template_id=9101", zhao, &reply), 0);
    // The fallback is the opposite of the expected value, here 0 where 1 is expected and below 1
    // where 0 is expected, so a reply that lacks "scored" fails both checks. The second reader has
    // not scored 9101, which shows that the answer is per teacher.
    EXPECT_EQ(reply.getInt("scored", 0), 1);
    ASSERT_EQ(
        get("/rest/hwtemplate/scored.ashx?template_id=9101", signIn("teacher.wang", "teach123"), &reply), 0);
    EXPECT_EQ(reply.getInt("scored", 1), 0);
}

// Follows resources through removal, creation, modification and correction. The order matters: the
// refused removal of 9101 has to come before the author's, since afterwards the row is gone, and
// the later steps work on the row created in between.
TEST_F(DemoTeachingResourceRoutes, OnlyTheAuthorChangesAndOnlyAnAuditorCorrectsOrRemovesOthersResources) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    vqJson reply;
    EXPECT_NE(get("/rest/hwtemplate/removetemplate.ashx?template_id=9101", zhao, &reply), 0) << "not hers";
    EXPECT_EQ(get("/rest/hwtemplate/removetemplate.ashx?template_id=9101", wang, &reply), 0);
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM resource_templates WHERE id = 9101"), "0");
    EXPECT_EQ(get("/rest/hwtemplate/removetemplate.ashx?template_id=9107", signIn("teacher.li", "teach123"),
                  &reply),
              0)
        << "an auditor";
    const httplib::Params copy = {{"template_type", "256"},
                                  {"title", "My copy"},
                                  {"content", "{}"},
                                  {"course", "1"},
                                  {"tag_open", "4"}};
    ASSERT_EQ(postForm("/rest/hwtemplate/addtemplate.ashx", copy, zhao, &reply), 0);
    // Joins the columns with slashes so that one query checks several of them. The author is 1003
    // although the form names none, so it is taken from the session.
    EXPECT_EQ(dbValue("SELECT tag_open || '/' || author FROM resource_templates WHERE title = 'My copy'"),
              "4/1003");
    httplib::Params shared = copy;
    // Params is a multimap, so inserting alone would send tag_open twice, with 4 and with 2. The
    // old value has to be erased first, and the same goes for the other forms derived from a copy.
    shared.erase("tag_open");
    shared.insert({"tag_open", "2"});
    EXPECT_NE(postForm("/rest/hwtemplate/addtemplate.ashx", shared, zhao, &reply), 0)
        << "no such sharing scope";

    // The server gives the new row its id, so it is looked up by title. That works because the
    // title is unique here: the refused request above must not have stored a second 'My copy'.
    const std::string mine = dbValue("SELECT id FROM resource_templates WHERE title = 'My copy'");
    httplib::Params changed = copy;
    changed.erase("title");
    changed.insert({"title", "My lesson"});
    changed.insert({"revise_note", "renamed"});
    const std::string modify = "/rest/hwtemplate/modifytemplate.ashx?template_id=" + mine;
    EXPECT_NE(postForm(modify, changed, wang, &reply), 0) << "not his";
    ASSERT_EQ(postForm(modify, changed, zhao, &reply), 0);
    // The reply carries the time as text in "msg". A missing "msg" falls back to "0" and fails the
    // comparison.
    EXPECT_GT(std::stoll(reply.getString("msg", "0")), 0) << "the revision time";
    // Exactly one revision is expected: the other teacher's refused attempt must neither count nor
    // change the title.
    EXPECT_EQ(
        dbValue(
            "SELECT title || '/' || cnt_revise || '/' || revise_user_id FROM resource_templates WHERE id = " +
            mine),
        "My lesson/1/1003");
    httplib::Params corrected = changed;
    // This route takes the template id as a form field, while modifytemplate above takes it in the
    // query.
    corrected.insert({"template_id", mine});
    EXPECT_NE(postForm("/rest/hwtemplate/foolish/revise", corrected, zhao, &reply), 0) << "not an auditor";
    EXPECT_EQ(
        postForm("/rest/hwtemplate/foolish/revise", corrected, signIn("teacher.li", "teach123"), &reply), 0);
    // One request names two documents separated by a comma, and each becomes a row of its own,
    // hence the count of 2 below.
    EXPECT_EQ(postForm("/rest/resource/register.ashx", {{"res_id", "d/a.doc,d/b.pdf"}}, zhao, &reply), 0);
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM document_conversions WHERE res_id IN ('d/a.doc', 'd/b.pdf')"),
              "2");
    EXPECT_NE(postForm("/rest/resource/register.ashx", {{"res_id", ""}}, zhao, &reply), 0);
}

}  // namespace

namespace {

// Checks the count as a difference from the seeded value. Of the first two requests only the
// author's is accepted, so cnt_revise has to grow by exactly 1.
TEST_F(DemoTeachingResourceRoutes, TheAuthorOrAnAuditorModifiesAndEachModificationCountsARevision) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    const httplib::Headers li = signIn("teacher.li", "teach123");
    const std::string before = dbValue("SELECT cnt_revise FROM resource_templates WHERE id = 9101");
    const httplib::Params changed = {{"template_type", "16"}, {"title", "Changed"}, {"content", "{}"},
                                     {"course", "1"},         {"tag_open", "4"},    {"node_id", "0"}};
    vqJson reply;
    EXPECT_NE(postForm("/rest/hwtemplate/modifytemplate.ashx?template_id=9101", changed, zhao, &reply), 0)
        << "not hers";
    ASSERT_EQ(postForm("/rest/hwtemplate/modifytemplate.ashx?template_id=9101", changed, wang, &reply), 0);
    EXPECT_EQ(dbValue("SELECT title || '/' || revise_user_id FROM resource_templates WHERE id = 9101"),
              "Changed/1001");
    EXPECT_EQ(std::stoi(dbValue("SELECT cnt_revise FROM resource_templates WHERE id = 9101")),
              std::stoi(before) + 1);
    httplib::Params national = changed;
    national.erase("tag_open");
    // The next three requests send this same form and depend on their order. The author may not
    // raise the scope to 3, the auditor may, and after that the author's form is accepted because
    // it only keeps the scope the resource already has.
    national.insert({"tag_open", "3"});
    EXPECT_NE(postForm("/rest/hwtemplate/modifytemplate.ashx?template_id=9101", national, wang, &reply), 0)
        << "the nation needs the library's power";
    EXPECT_EQ(postForm("/rest/hwtemplate/modifytemplate.ashx?template_id=9101", national, li, &reply), 0);
    EXPECT_EQ(postForm("/rest/hwtemplate/modifytemplate.ashx?template_id=9101", national, wang, &reply), 0)
        << "the scope it has now";
    httplib::Params untitled = changed;
    untitled.erase("title");
    EXPECT_NE(postForm("/rest/hwtemplate/modifytemplate.ashx?template_id=9101", untitled, wang, &reply), 0);
}

// A survey template names no scope: it is the author's school's, and keeps its grades, keywords and
// question count within their bounds.
TEST_F(DemoTeachingResourceRoutes, ATemplateWithoutAScopeIsTheSchoolsAndKeepsItsGrades) {
    // The form leaves out tag_open and the stored row shows 1 for it. The other fields come back
    // unchanged as 65537, food and 2.
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Params survey = {{"template_type", "5"}, {"title", "Breakfast"},  {"content", "{}"},
                                    {"course", "10010002"}, {"grade_code", "65537"}, {"key_word", "food"},
                                    {"problem_cnt", "2"}};
    vqJson reply;
    ASSERT_EQ(postForm("/rest/hwtemplate/addtemplate.ashx", survey, wang, &reply), 0);
    EXPECT_EQ(dbValue("SELECT tag_open || '/' || grade_code || '/' || key_word || '/' || problem_cnt FROM "
                      "resource_templates WHERE title = 'Breakfast'"),
              "1/65537/food/2");
    struct Case {
        const char* field;
        const char* value;
    };
    // Each row spoils one field of a form that was accepted just before, so the refusal can be put
    // down to that field. A grade_code of 65537 is taken while 33554432, which is 2 to the power
    // of 25, is not; a problem_cnt of 2 is taken and 10001 is not.
    const Case refused[] = {{"grade_code", "-1"}, {"grade_code", "33554432"}, {"problem_cnt", "10001"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.field);
        httplib::Params wrong = survey;
        // Erased before the insert so that the wrong value replaces the good one instead of being
        // sent next to it.
        wrong.erase(c.field);
        wrong.insert({c.field, c.value});
        EXPECT_NE(postForm("/rest/hwtemplate/addtemplate.ashx", wrong, wang, &reply), 0);
    }
}

// Covers a plain list, one that is too long, one with an empty entry between two commas, and a
// request without a session. The empty entry refuses the whole list, including the well-formed
// names around it.
TEST_F(DemoTeachingResourceRoutes, RegisteringTakesABoundedListOfDocuments) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    vqJson reply;
    EXPECT_EQ(postForm("/rest/resource/register.ashx", {{"res_id", "a.doc,b.pptx"}}, wang, &reply), 0);
    std::string many;
    // Builds "0,1,2" and so on up to 200, which is 201 entries, with no comma before the first so
    // that the length is the thing at fault.
    for (int i = 0; i < 201; ++i)
        many += (i ? "," : "") + std::to_string(i);
    EXPECT_NE(postForm("/rest/resource/register.ashx", {{"res_id", many}}, wang, &reply), 0);
    EXPECT_NE(postForm("/rest/resource/register.ashx", {{"res_id", "a.doc,,b.doc"}}, wang, &reply), 0);
    EXPECT_NE(postForm("/rest/resource/register.ashx", {{"res_id", "x"}}, httplib::Headers(), &reply), 0);
}

}  // namespace

// Stands outside the unnamed namespace, yet it can use the fixture because names from an unnamed
// namespace are visible in the rest of the same source file.
TEST_F(DemoTeachingResourceRoutes, TheReviewLogIsForTheAuthorAndTheReviewers) {
    vqJson reply;
    for (const char* who : {"teacher.wang", "teacher.li"}) {
        SCOPED_TRACE(who);
        ASSERT_EQ(get("/rest/hwtemplate/auditlog.ashx?template_id=9101", signIn(who, "teach123"), &reply), 0);
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        ASSERT_NE(data, nullptr);
        // Both indexes below depend on this size, so it has to stop the test rather than just
        // report.
        ASSERT_EQ(data->size(), 2u);
        EXPECT_EQ((*data)[0]->getObject()->getInt("op_state", 0), 2) << "the oldest first";
        EXPECT_EQ((*data)[1]->getObject()->getInt("op_state", 0), 200);
        // Together with the states 2 and then 200, the strictly growing times show that the log is
        // sorted by time and not just stored in a lucky order.
        EXPECT_GT((*data)[1]->getObject()->getInt64("in_time", 0),
                  (*data)[0]->getObject()->getInt64("in_time", 0));
    }
    EXPECT_NE(
        get("/rest/hwtemplate/auditlog.ashx?template_id=9101", signIn("teacher.zhao", "teach123"), &reply), 0)
        << "another teacher";
    EXPECT_NE(get("/rest/hwtemplate/auditlog.ashx?template_id=9101", signIn("pupil01", "pupil123"), &reply),
              0);
    // Sent by the reviewer, who was just allowed to read the log of 9101, so it is the trailing
    // letter that gets it refused: an id has to be a number to its last character.
    EXPECT_NE(
        get("/rest/hwtemplate/auditlog.ashx?template_id=9101x", signIn("teacher.li", "teach123"), &reply), 0);
}

// A look at a resource counts once, whether the viewer fetched its content first (and then reports the
// view, as the older viewer does), only reports the view, or only fetches the content.
TEST_F(DemoTeachingResourceRoutes, AViewCountsOnceWhetherTheContentWasFetchedFirstOrNot) {
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    const char* views = "SELECT cnt_view FROM resource_templates WHERE id = 9101";
    const char* fetch = "/rest/hwtemplate/problem.ashx?template_id=9101";
    const char* view = "/rest/hwtemplate/hwaction.ashx?template_id=9101&action=3";
    const std::vector<std::vector<const char*>> looks = {{fetch, view}, {view}, {fetch, view}, {fetch}};
    for (const std::vector<const char*>& look : looks) {
        // Read again for each look, so that a miscount in one does not carry over into the next.
        const int before = std::stoi(dbValue(views));
        for (const char* path : look) {
            vqJson reply;
            ASSERT_EQ(get(path, zhao, &reply), 0) << path;
        }
        EXPECT_EQ(std::stoi(dbValue(views)), before + 1) << look.size();
    }
}

// Only reviewers audit and keep authors off; what they send is held to its form.
TEST_F(DemoTeachingResourceRoutes, ReviewsAndTheBlackListAreTheReviewersAndHeldToTheirForm) {
    const httplib::Headers li = signIn("teacher.li", "teach123");
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    // A reason of 201 characters is refused, while the short one in the accepted row is taken.
    const std::string longReason(201, 'x');
    struct Case {
        const char* what;
        const char* path;
        httplib::Params form;
        const httplib::Headers* who;
        bool accepted;
    } cases[] = {
        {"a teacher's review",
         "/rest/hwtemplate/auditpass.ashx",
         {{"type", "1"}, {"template_id", "9107"}},
         &wang,
         false},
        {"a rejection without reason",
         "/rest/hwtemplate/auditpass.ashx",
         {{"type", "2"}, {"template_id", "9107"}},
         &li,
         false},
        {"a reason too long",
         "/rest/hwtemplate/auditpass.ashx",
         {{"type", "2"}, {"template_id", "9107"}, {"reject", longReason}},
         &li,
         false},
        {"an unknown review",
         "/rest/hwtemplate/auditpass.ashx",
         {{"type", "3"}, {"template_id", "9107"}},
         &li,
         false},
        {"a rejection",
         "/rest/hwtemplate/auditpass.ashx",
         {{"type", "2"}, {"template_id", "9107"}, {"reject", "Blurred pages"}},
         &li,
         true},
        {"a teacher's black list",
         "/rest/hwtemplate/black/add.ashx",
         {{"user_id", "1003"}, {"reason", "r"}, {"release_day", "7"}},
         &wang,
         false},
        {"a duration not offered",
         "/rest/hwtemplate/black/add.ashx",
         {{"user_id", "1003"}, {"reason", "r"}, {"release_day", "8"}},
         &li,
         false},
        {"oneself",
         "/rest/hwtemplate/black/add.ashx",
         {{"user_id", "1002"}, {"reason", "r"}, {"release_day", "7"}},
         &li,
         false},
        {"no reason",
         "/rest/hwtemplate/black/add.ashx",
         {{"user_id", "1003"}, {"release_day", "7"}},
         &li,
         false},
        {"an entry",
         "/rest/hwtemplate/black/add.ashx",
         {{"user_id", "1003"}, {"reason", "Copied work"}, {"release_day", "30"}},
         &li,
         true},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(postForm(c.path, c.form, *c.who, &reply) == 0, c.accepted) << c.what;
    }
    EXPECT_EQ(dbValue("SELECT state || '/' || reject FROM resource_templates WHERE id = 9107"),
              "2/Blurred pages");
    EXPECT_EQ(dbValue("SELECT op_state FROM resource_audits WHERE template_id = 9107"), "2");
    EXPECT_EQ(dbValue("SELECT reason || '/' || release_day FROM resource_blacklist WHERE user_id = 1003"),
              "Copied work/30");
}

// A node is given by its course, narrowed by bv and vol. Course 10002 with bv 201 and vol 301
// finds one master, and with bv 202 none. Leaving out the course is refused, as is a vol that is
// not a number.
TEST_F(DemoTeachingResourceRoutes, TheMastersOfANodeAreThoseOfItsCourseReachingIt) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    struct Case {
        httplib::Params form;
        int masters;  // -1: refused
    } cases[] = {
        {{{"course", "10002"}, {"bv", "201"}, {"vol", "301"}}, 1},
        {{{"course", "10002"}, {"bv", "202"}}, 0},
        {{{"course", "10003"}}, 0},
        {{{"bv", "201"}}, -1},
        {{{"course", "10002"}, {"vol", "3x"}}, -1},
    };
    for (const Case& c : cases) {
        vqJson reply;
        const int result = postForm("/rest/hwtemplate/rescourse/findbycourse.ashx", c.form, wang, &reply);
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        // Folds three outcomes into one number: -1 when refused, the array's size when there is
        // one, and 0 when the request was accepted without a "data" array.
        EXPECT_EQ(result != 0 ? -1 : data ? static_cast<int>(data->size()) : 0, c.masters);
    }
}

namespace {

// An explanation that does not exist is not an error: sub_id 4 is answered with an empty text,
// while a wrong act, an app_id that is no number or a missing session is refused.
TEST_F(DemoTeachingResourceRoutes, AnExplanationIsReadBySignedInUsersForItsAppAndSubId) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    struct Case {
        const char* query;
        const httplib::Headers* session;
        bool answered;
        bool text;
    };
    const httplib::Headers none;
    const Case cases[] = {
        {"act=3&app_id=1010&sub_id=3", &wang, true, true},
        {"act=3&app_id=1010&sub_id=4", &wang, true, false},
        {"act=2&app_id=1010&sub_id=3", &wang, false, false},
        {"act=3&app_id=x&sub_id=3", &wang, false, false},
        {"act=3&app_id=1010&sub_id=3", &none, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        vqJson reply;
        const int result = get(std::string("/rest/common/appexplain.ashx?") + c.query, *c.session, &reply);
        EXPECT_EQ(result == 0, c.answered);
        // The text is judged only for answered requests; what "msg" holds in a refusal is left
        // open.
        if (c.answered) {
            EXPECT_EQ(std::string(reply.getString("msg", "")).empty(), !c.text);
        }
    }
}

}  // namespace

namespace {

// Seeded campaign templates: 9117 by teacher.wang (published), 9118 by teacher.li (a draft), 9119 by
// teacher.zhao (in audit).
TEST_F(DemoTeachingResourceRoutes, CampaignTemplatesNameStoredObjectsAndChangeOnlyByAuthorOrReviewer) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers zhao = signIn("teacher.zhao", "teach123");
    const httplib::Headers li = signIn("teacher.li", "teach123");
    // Puts the ids in ascending order, since the request names no order and the test is not about
    // one.
    auto sorted = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(listed({{"template_type", "6"}}, wang)), (std::vector<int>{9117, 9118}));
    EXPECT_EQ(listed({{"template_type", "6"}, {"type", "5"}}, li), (std::vector<int>{9119})) << "to audit";

    // Keeps the other fields fixed, so that the content alone decides whether a row is accepted.
    auto form = [](const std::string& content) {
        return httplib::Params{{"template_type", "6"}, {"template_sub_type", "0"}, {"title", "Kites"},
                               {"course", "10002"},    {"grade_code", "0"},        {"content", content}};
    };
    struct Case {
        const char* what;
        // The rich content is JSON held in a string of the outer JSON, so it is escaped twice. In
        // the raw literal the path has four backslashes after the drive; reading the outer
        // document leaves two, and reading content_detail leaves the single one of a real disk
        // path.
        const char* content;
        bool taken;
    } cases[] = {
        {"uploaded objects",
         R"({"poster":"up/p1.png","content_detail":"{\"list\":[{\"type\":23,\"rsc\":\"up/a.jpg\"}]}","works_type":2})",
         true},
        {"no media", R"({"poster":"","works_type":1})", true},
        {"a poster of the author's disk", R"({"poster":"/home/wang/p.png","works_type":2})", false},
        {"an item of the author's disk",
         R"({"poster":"","content_detail":"{\"list\":[{\"type\":30,\"rsc\":\"C:\\\\v.mp4\"}]}"})", false},
        {"rich content that is no JSON", R"({"poster":"","content_detail":"{list"})", false},
        {"no JSON at all", "poster", false},
    };
    vqJson reply;
    for (const Case& c : cases) {
        EXPECT_EQ(postForm("/rest/hwtemplate/addtemplate.ashx", form(c.content), wang, &reply) == 0, c.taken)
            << c.what;
    }
    const std::string modify = "/rest/hwtemplate/modifytemplate.ashx?template_id=9117";
    const httplib::Params changed = form(R"({"poster":"","works_type":4})");
    EXPECT_NE(postForm(modify, changed, zhao, &reply), 0) << "not hers";
    EXPECT_EQ(postForm(modify, changed, wang, &reply), 0);
    EXPECT_EQ(postForm(modify, changed, li, &reply), 0) << "a reviewer";
    // Title and type are read after both accepted changes. The type is still 6, and the title is
    // the one the form gives.
    EXPECT_EQ(dbValue("SELECT title || '/' || type FROM resource_templates WHERE id = 9117"), "Kites/6");
}

}  // namespace
