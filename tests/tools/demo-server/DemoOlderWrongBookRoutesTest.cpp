/*
 * Exercises the routes around pupils' wrong questions: listing, collecting, copying, adding,
 * commenting, changing and explaining them, by people inside and outside the class. Signing in
 * returns session headers that are handed to each request, so one test can hold several users side
 * by side and let them act in turn. A refusal is any result other than 0, while lists and stored
 * rows are compared exactly. Steps within a test build on each other, and an attempt that must
 * fail often comes just before the one that succeeds on the same item.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoOlderWrongBookRoutes : public vqtest::DemoHttpFixture {
protected:
    // Returns the ids in the order of the reply, so comparisons check the sorting too. A failed or
    // refused request gives {-1}, which keeps it apart from an empty list, the result of an
    // accepted request that found nothing.
    std::vector<int> listed(const httplib::Params& form, const httplib::Headers& session) {
        vqJson reply;
        std::vector<int> ids;
        if (postForm("/rest/wrong/read.ashx", form, session, &reply) != 0)
            return {-1};
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            ids.push_back((*data)[i]->getObject()->getInt("comm_id", 0));
        return ids;
    }
};

TEST_F(DemoOlderWrongBookRoutes, ListsGoToThePupilTheParentsAndTheClass) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    const httplib::Params page{{"page_index", "1"}, {"page_size", "20"}};
    // The parameters are a multimap, so insert adds the page fields without replacing any; the
    // extra fields must not name a page themselves. Taking them by value leaves the shared page
    // untouched for the next call.
    auto with = [&](httplib::Params extra) {
        extra.insert(page.begin(), page.end());
        return extra;
    };
    // The user id narrows the class list to Ada's own questions, 702 and 701. Without it the next
    // request also brings 703, which belongs to a classmate, and asking for state 3 leaves only
    // that one.
    EXPECT_EQ(listed(with({{"uid", "2001"}, {"cls", "601"}, {"range", "2"}}), ada),
              (std::vector<int>{702, 701}));
    EXPECT_EQ(listed(with({{"cls", "601"}, {"range", "2"}}), ada), (std::vector<int>{703, 702, 701}));
    EXPECT_EQ(listed(with({{"cls", "601"}, {"state", "3"}}), ada), (std::vector<int>{703}));
    EXPECT_EQ(listed(with({{"cls", "601"}}), signIn("teacher.wang", "teach123")),
              (std::vector<int>{703, 702, 701}));
    // The request itself is refused, which is more than getting an empty list.
    EXPECT_EQ(listed(with({{"cls", "601"}}), signIn("teacher.li", "teach123")), std::vector<int>{-1})
        << "a teacher of another class";
    // The other class has a question of its own, for its teacher and its pupil.
    EXPECT_EQ(listed(with({{"cls", "602"}}), signIn("teacher.li", "teach123")), std::vector<int>{704});
    EXPECT_EQ(listed(with({{"uid", "2016"}, {"cls", "602"}, {"range", "2"}}), signIn("pupil16", "pupil123")),
              std::vector<int>{704});
    EXPECT_EQ(listed(with({{"uid", "2001"}}), signIn("pupil16", "pupil123")), std::vector<int>{-1})
        << "a pupil of another class";
    // A parser that stops at the first non-digit would read the first two as class 601, which Ada
    // may see, so the whole text has to be checked. The last is a number but names no class.
    for (const char* bad : {"601-x", "601;1", "0"})
        EXPECT_EQ(listed(with({{"cls", bad}}), ada), std::vector<int>{-1}) << bad;
}

// A shared question asked for by its id, as its content reference does.
TEST_F(DemoOlderWrongBookRoutes, OneQuestionComesByItsIdToWhoMayReadIt) {
    // A question the user may not read, such as 701 for teacher.li, and one that doesn't exist,
    // 799, both give an empty list, so the answer does not tell them apart. Only a malformed or
    // zero id is refused.
    struct Case {
        const char* login;
        const char* commId;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"pupil01", "701", {701}}, {"teacher.wang", "703", {703}}, {"teacher.li", "701", {}},
        {"pupil16", "701", {}},    {"pupil01", "799", {}},         {"pupil01", "7x", {-1}},
        {"pupil01", "0", {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.commId);
        const char* password = std::string(c.login).rfind("pupil", 0) == 0 ? "pupil123" : "teach123";
        // The page index is 0 here and 1 in the lists above; both must lead to the first page.
        EXPECT_EQ(listed({{"page_index", "0"}, {"page_size", "1"}, {"comm_id", c.commId}},
                         signIn(c.login, password)),
                  c.listed);
    }
}

TEST_F(DemoOlderWrongBookRoutes, CollectionsDeletionsAndCopiesCheckWhoAsks) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    const httplib::Headers bo = signIn("pupil02", "pupil123");
    vqJson reply;
    ASSERT_EQ(get("/rest/wrong/collect.ashx?id=703", ada, &reply), 0);
    // The id of the new favourite comes back in Msg and is needed to delete it, so the test can't
    // go on without it.
    const std::string collection = reply.getString("Msg", "");
    ASSERT_FALSE(collection.empty());
    EXPECT_NE(get("/rest/wrong/collect.ashx?id=703", signIn("pupil16", "pupil123"), &reply), 0)
        << "a pupil of another class";
    // Bo tries while the favourite still exists. After Ada's own deletion a refusal could simply
    // mean that nothing was there.
    EXPECT_NE(get("/rest/common/deletecomm.ashx?id=" + collection + "&range=2&src_id=703", bo, &reply), 0)
        << "another user's favourite";
    EXPECT_EQ(get("/rest/common/deletecomm.ashx?id=" + collection + "&range=2&src_id=703", ada, &reply), 0);
    // Without range and src_id the same route takes the id as that of the question itself. Again
    // the classmate's attempt has to come before the owner's, which removes the question.
    EXPECT_NE(get("/rest/common/deletecomm.ashx?id=703", ada, &reply), 0) << "a classmate's question";
    EXPECT_EQ(get("/rest/common/deletecomm.ashx?id=703", bo, &reply), 0);

    const httplib::Params copy{{"course", "10002"},
                               {"type", "5"},
                               {"class_id", "601"},
                               {"state", "1"},
                               {"content", R"({"main":{"type":10,"content":"Copied"}})"},
                               {"content_ext", ""}};
    EXPECT_NE(postForm("/rest/wrong/add.ashx", copy, signIn("pupil16", "pupil123"), &reply), 0)
        << "a pupil of another class";
    EXPECT_EQ(postForm("/rest/wrong/add.ashx", copy, signIn("teacher.wang", "teach123"), &reply), 0);
    httplib::Params broken = copy;
    // Erasing comes first because the parameters are a multimap: emplace alone would add a second
    // content beside the valid one.
    broken.erase("content");
    broken.emplace("content", "not json");
    EXPECT_NE(postForm("/rest/wrong/add.ashx", broken, signIn("teacher.wang", "teach123"), &reply), 0);
}

TEST_F(DemoOlderWrongBookRoutes, NewQuestionsGoToOwnClassesTheUserOrTheirChildren) {
    // A question goes to a user or to a class, and 0 marks the one that is not meant. The user and
    // class ids come from the request, so the route has to check them against the session: pupil01
    // may name 2001 but not 2002.
    struct Case {
        const char* login;
        const char* password;
        const char* userId;
        const char* classId;
        bool kept;
        const char* why;
    };
    const Case cases[] = {
        {"pupil01", "pupil123", "2001", "0", true, "the pupil's own book"},
        {"pupil01", "pupil123", "0", "601", true, "the pupil's class"},
        {"pupil01", "pupil123", "2002", "0", false, "a classmate's book"},
        {"pupil01", "pupil123", "0", "602", false, "another class"},
        {"parent01", "parent123", "2001", "0", true, "the parent's child"},
        {"parent01", "parent123", "2002", "0", false, "another parent's child"},
        {"teacher.wang", "teach123", "0", "601", true, "a class she teaches"},
        {"teacher.wang", "teach123", "0", "x", false, "a class that is not a number"},
    };
    for (const Case& c : cases) {
        const httplib::Params form{{"course", "10002"},
                                   {"type", "1"},
                                   {"user_id", c.userId},
                                   {"proxy_user_id", "0"},
                                   {"class_id", c.classId},
                                   {"state", "3"},
                                   {"content", R"({"main":{"type":23,"image":"q.png","w":4,"h":3}})"}};
        vqJson reply;
        // Any code other than 0 counts as not kept, so the table doesn't depend on which refusal a
        // case gets.
        EXPECT_EQ(postForm("/rest/wrong/add.ashx", form, signIn(c.login, c.password), &reply) == 0, c.kept)
            << c.why;
    }
    // Four of the eight cases are kept. Two of them go to class 601 and are left out by class_id =
    // 0, which leaves the pupil's own and the parent's.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM older_wrong_questions WHERE ext_state = 3 AND "
                                      "user_id = 2001 AND class_id = 0",
                                      {}, "?"),
              "2")
        << "the pupil's own question and the parent's one for the child";
}

TEST_F(DemoOlderWrongBookRoutes, CommentsAreForWhoMayReadTheQuestionAndDeletedByTheirWriterOrItsOwner) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    const httplib::Headers bo = signIn("pupil02", "pupil123");
    vqJson reply;
    // The seeded comment is counted before the test adds one, so the total is still 1.
    ASSERT_EQ(get("/rest/common/listreply.ashx?app_id=1032&id=703&page=1&page_size=10", ada, &reply), 0);
    EXPECT_EQ(reply.getInt("totals", -1), 1);
    for (const char* refused :
         {"app_id=1032&id=703&page=1&page_size=10", "app_id=1033&id=703&page=1&page_size=10",
          "app_id=1032&id=x&page=1&page_size=10"})
        EXPECT_NE(
            get(std::string("/rest/common/listreply.ashx?") + refused, signIn("pupil16", "pupil123"), &reply),
            0)
            << refused;
    EXPECT_NE(postForm("/rest/common/newreply.ashx?app_id=1032&id=703&session_user=2002", {{"body", ""}}, ada,
                       &reply),
              0)
        << "an empty comment";
    // Reading the question is enough to comment on it: Ada writes under 703, which belongs to Bo.
    EXPECT_EQ(postForm("/rest/common/newreply.ashx?app_id=1032&id=703&session_user=2002",
                       {{"body", "Half an hour is 30 minutes."}}, ada, &reply),
              0);
    // Being allowed to comment gives no right to delete what others wrote. This attempt comes
    // before Bo's, while comment 801 is still there to be refused.
    EXPECT_NE(get("/rest/mbs/del_reply.ashx?app_id=1032&topic_id=703&reply_id=801", ada, &reply), 0)
        << "a teacher's comment on a classmate's question";
    EXPECT_EQ(get("/rest/mbs/del_reply.ashx?app_id=1032&topic_id=703&reply_id=801", bo, &reply), 0)
        << "the question's pupil";
    // SQLite's group_concat joins the bodies with commas, so a leftover teacher's comment or a
    // stored empty one would change the text. Only Ada's may remain.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT group_concat(body) FROM older_wrong_replies WHERE comm_id = 703", {}, "?"),
              "Half an hour is 30 minutes.");
}

TEST_F(DemoOlderWrongBookRoutes, StatusReasonAndSubjectChangeOnlyForThePupilOrWhoEnteredIt) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    vqJson reply;
    // The query ends in "&", so the route has to cope with an empty last parameter.
    EXPECT_EQ(get("/rest/wrong/setstate.ashx?id=701&state=3&", ada, &reply), 0);
    EXPECT_EQ(
        get("/rest/common/modifycommtype.ashx?id=702&type=4&", signIn("teacher.wang", "teach123"), &reply), 0)
        << "who entered it";
    EXPECT_EQ(get("/rest/wrong/setcourse.ashx?id=701&course=10001&", ada, &reply), 0);
    EXPECT_NE(get("/rest/wrong/setstate.ashx?id=703&state=2&", ada, &reply), 0) << "a classmate's question";
    // A state out of range, one that is no number, a bad question id and a missing state are each
    // refused. They come after the valid change, so the query below would show a value that one of
    // them had written.
    for (const char* bad : {"id=701&state=4&", "id=701&state=x&", "id=abc&state=1&", "id=701&"})
        EXPECT_NE(get(std::string("/rest/wrong/setstate.ashx?") + bad, ada, &reply), 0) << bad;
    // Joining both columns checks them with one query: a stored state of 4 would read "4/10001".
    EXPECT_EQ(
        platform.db().selectOne(
            "SELECT ext_state || '/' || course FROM older_wrong_questions WHERE comm_id = 701", {}, "?"),
        "3/10001");
}

}  // namespace

TEST_F(DemoOlderWrongBookRoutes, ExplanationsAreForWhoMayReadTheQuestionAndRatedOnceByItsOwner) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    const httplib::Headers bo = signIn("pupil02", "pupil123");
    const httplib::Headers outsider = signIn("pupil16", "pupil123");
    vqJson reply;
    ASSERT_EQ(get("/rest/wrong/getexplain.ashx?comm_id=701&page=1&page_size=5", ada, &reply), 0);
    // The total counts the explanations of the question, not those of the page: 6 exist while the
    // page of 5 is full.
    EXPECT_EQ(reply.getInt("total", -1), 6);
    ASSERT_NE(reply.getArray("data"), nullptr);
    EXPECT_EQ(reply.getArray("data")->size(), 5u);
    EXPECT_NE(get("/rest/wrong/getexplain.ashx?comm_id=701&page=1&page_size=5", outsider, &reply), 0);

    const httplib::Params explanation{{"comm_id", "701"}, {"note", R"({"note":"Count in sevens."})"}};
    EXPECT_NE(postForm("/rest/wrong/addexplain.ashx", explanation, outsider, &reply), 0) << "another class";
    // Bo may add an explanation, as the next request shows, so this refusal is due to the note,
    // which has to be JSON.
    EXPECT_NE(postForm("/rest/wrong/addexplain.ashx", {{"comm_id", "701"}, {"note", "not json"}}, bo, &reply),
              0);
    EXPECT_EQ(postForm("/rest/wrong/addexplain.ashx", explanation, bo, &reply), 0) << "a classmate";
    // The reply carries the new explanation's id as a number; a missing one reads as 0 and fails.
    EXPECT_GT(reply.getInt("data", 0), 906);

    struct Step {
        const char* what;
        const char* query;
        // A reference to one of the sessions above, which outlive the table, so the headers are
        // not copied for each step.
        const httplib::Headers& who;
        bool accepted;
    };
    // The order carries meaning. The owner's 8 must be refused neither because of the classmate's
    // attempt nor because of the 11 before it, and it closes the rating, so the 9 is turned away.
    // Bo fails to remove 903 while it still exists, and only then does the owner remove it.
    const Step steps[] = {
        {"a classmate rates", "graded.ashx?ext_id=901&score=8", bo, false},
        {"a score above ten", "graded.ashx?ext_id=901&score=11", ada, false},
        {"the owner rates", "graded.ashx?ext_id=901&score=8", ada, true},
        {"the owner rates again", "graded.ashx?ext_id=901&score=9", ada, false},
        {"a classmate deletes a teacher's", "removeexplain.ashx?ext_id=903", bo, false},
        {"a writer deletes their own", "removeexplain.ashx?ext_id=902", bo, true},
        {"the owner deletes a teacher's", "removeexplain.ashx?ext_id=903", ada, true},
        {"another class deletes", "removeexplain.ashx?ext_id=904", outsider, false},
    };
    for (const Step& step : steps)
        EXPECT_EQ(get(std::string("/rest/wrong/") + step.query, step.who, &reply) == 0, step.accepted)
            << step.what;
    // Still 8, so neither the 11 nor the second rating of 9 was stored.
    EXPECT_EQ(platform.db().selectOne("SELECT score FROM older_wrong_explanations WHERE id = 901", {}, "?"),
              "8");
    // Checks both ways to delete: 902 went through its writer, 903 through the owner of the
    // question.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM older_wrong_explanations WHERE id IN (902, 903)",
                                      {}, "?"),
              "0");
}
