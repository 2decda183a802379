/*
 * Posts flower calls to one gift address and feedback forms to another, and checks both the reply
 * and what is left in the database. For flowers, call() wraps a method name and ready-made JSON
 * arguments in an envelope, signs the named user in and returns the reply's status as text.
 * records() and give() build the longer arguments, while given() reads the stored gifts back. The
 * tests are tables of users and arguments, and where a test changes data the order of its steps
 * matters, because later checks rely on what earlier ones stored or left alone.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>
#include <vector>

namespace {

class DemoFlowerRoutes : public vqtest::DemoHttpFixture {
protected:
    // The envelope is joined from text without escaping, so args must already be valid JSON.
    // Method get_class_zone_gift with {"class_zone_id":601} becomes
    // {"m":"get_class_zone_gift","rid":"r1","v":{"class_zone_id":601}}. The user is signed in anew
    // on each call, with a password chosen by the prefix of his login.
    std::string call(const std::string& method, const std::string& args, const std::string& who, vqJson* reply) {
        const char* password = who.rfind("teacher", 0) == 0  ? "teach123"
                               : who.rfind("parent", 0) == 0 ? "parent123"
                                                             : "pupil123";
        const std::string envelope = R"({"m":")" + method + R"(","rid":"r1","v":)" + args + "}";
        return remoteCall("/gift/gift.ashx", envelope, signIn(who, password), reply);
    }
    // Only the pupil, page and size vary. Page numbers start at 1, and the table below expects
    // page 0 to be refused.
    static std::string records(int pupil, int page, int size) {
        return R"({"user_id":)" + std::to_string(pupil) + R"(,"is_owner":1,"gift_type":1,"page_index":)" +
               std::to_string(page) + R"(,"page_size":)" + std::to_string(size) + R"(,"status":0})";
    }
    // The pupils are passed as the text of a JSON array, such as [2002,2003], and land unquoted in
    // v2. The remark goes in unescaped, so a quote or backslash in it would break the body.
    static std::string give(int count, const std::string& remark, const std::string& pupils) {
        return R"({"v1":{"gift_id":1,"gift_type":1,"gift_num":)" + std::to_string(count) +
               R"(,"reason":"Good work","remark":")" + remark + R"(","subid":1057,"subkey":"x"},"v2":)" + pupils +
               "}";
    }
    // Counts records, not flowers: one gift of three flowers to a pupil gives "1". The reason is
    // the one give() writes, which keeps other records of the pupil out of the count.
    std::string given(int pupil) {
        return platform.db().selectOne("SELECT COUNT(*) FROM flower_records WHERE dest_user = ? AND src_user = 1001 "
                                       "AND reason = 'Good work'",
                                       {int64_t{pupil}});
    }
};

// A pupil's records go to him, his parents and his class's teachers, a page at a time within bounds.
TEST_F(DemoFlowerRoutes, RecordsOnlyForThePupilHisParentsAndHisTeachers) {
    // total is the number of records the pupil has and rows the number on the page asked for. With
    // two records and a page size of 1, page 2 still reports a total of 2 but carries 1 row.
    struct Case {
        const char* name;
        const char* who;
        std::string args;
        const char* status;
        int total;
        size_t rows;
    } cases[] = {
        {"the pupil himself", "pupil01", records(2001, 1, 4), "200", 2, 2},
        {"his parent", "parent01", records(2001, 1, 4), "200", 2, 2},
        {"a teacher of his class", "teacher.zhao", records(2001, 1, 1), "200", 2, 1},
        {"the second page", "teacher.wang", records(2001, 2, 1), "200", 2, 1},
        {"a classmate", "pupil02", records(2001, 1, 4), "600", 0, 0},
        {"another parent", "parent02", records(2001, 1, 4), "600", 0, 0},
        {"another class's teacher", "teacher.li", records(2001, 1, 4), "600", 0, 0},
        {"page 0", "pupil01", records(2001, 0, 4), "600", 0, 0},
        {"a huge page size", "pupil01", records(2001, 1, 100000), "600", 0, 0},
        {"no user", "pupil01", records(0, 1, 4), "600", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(call("get_user_gift", c.args, c.who, &reply), c.status);
        EXPECT_EQ(reply.getChildInt("v", "v1", 0), c.total);
        vqJson* v = reply.getObject("v", false);
        // A reply without v or without its list counts as no rows, so the refused cases can be
        // checked by the same lines as the others.
        std::vector<vqJsonNode*>* rows = v ? v->getArray("v2") : nullptr;
        EXPECT_EQ(rows ? rows->size() : 0u, c.rows);
    }
}

// Rankings are the class members'; clearing is its teachers' and takes the flowers out of every ranking.
TEST_F(DemoFlowerRoutes, RankingsForMembersAndClearingForTeachers) {
    const std::string klass = R"({"class_zone_id":601})";
    struct Case {
        const char* name;
        const char* who;
        const char* method;
        std::string args;
        const char* status;
    } cases[] = {
        {"a pupil of the class, overall", "pupil02", "get_class_zone_gift", klass, "200"},
        {"a parent of the class, this term", "parent01", "get_period_rank", R"({"class_zone_id":601,"rank_type":"term"})",
         "200"},
        {"an unknown period", "pupil02", "get_period_rank", R"({"class_zone_id":601,"rank_type":"year"})", "600"},
        {"a pupil of another class", "pupil16", "get_class_zone_gift", klass, "600"},
        {"another class's teacher", "teacher.li", "get_class_zone_gift", klass, "600"},
        {"a pupil clears", "pupil01", "reset_zone_gift_num", R"({"v1":601})", "600"},
        {"another class's teacher clears", "teacher.li", "reset_zone_gift_num", R"({"v1":601})", "600"},
    };
    // The refused attempts to clear run before the ranking is read. The four flowers expected of
    // pupil 2001 below therefore also show that those attempts took nothing away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(call(c.method, c.args, c.who, &reply), c.status);
    }
    vqJson ranking;
    ASSERT_EQ(call("get_class_zone_gift", klass, "pupil02", &ranking), "200");
    std::vector<vqJsonNode*>* entries = ranking.getArray("v");
    // The ranking must hold entries before the clearing, otherwise finding it empty afterwards
    // would prove nothing.
    ASSERT_TRUE(entries && !entries->empty());
    vqJson* first = (*entries)[0]->getObject();
    EXPECT_EQ(first->getInt("user_id", 0), 2001) << "most flowers first";
    EXPECT_EQ(first->getInt("gift_count", 0), 4);

    vqJson cleared;
    ASSERT_EQ(call("reset_zone_gift_num", R"({"v1":601})", "teacher.zhao", &cleared), "200");
    EXPECT_NE(cleared.getChildInt("v", "v1", 0), 0);
    vqJson after;
    ASSERT_EQ(call("get_class_zone_gift", klass, "pupil02", &after), "200");
    // A cleared ranking may come back without a list or with an empty one, and both are accepted.
    EXPECT_TRUE(after.getArray("v") == nullptr || after.getArray("v")->empty());
    vqJson other;
    // Read as pupil16 because a ranking is open to members of the class only, and pupil02 belongs
    // to 601.
    ASSERT_EQ(call("get_class_zone_gift", R"({"class_zone_id":602})", "pupil16", &other), "200");
    EXPECT_FALSE(other.getArray("v")->empty()) << "another class keeps its flowers";
}

// Only a teacher of every pupil's class gives, one to three flowers with a short remark; one pupil the
// teacher may not reward refuses the whole gift.
TEST_F(DemoFlowerRoutes, GivingChecksTheGiverTheCountAndEveryPupil) {
    // The rows share one database state, so the gift that succeeds has to stay last: the rows
    // before it expect "0" stored. The row with [2002,2016] shows that a gift is refused as a
    // whole, since 2002 gets nothing although teacher.wang may reward him.
    struct Case {
        const char* name;
        const char* who;
        std::string args;
        const char* status;
        const char* stored;  // flowers given 2002 by teacher.wang afterwards
    } cases[] = {
        {"a pupil gives", "pupil01", give(1, "hi", "[2002]"), "600", "0"},
        {"another class's teacher", "teacher.li", give(1, "hi", "[2002]"), "600", "0"},
        {"one pupil of another class among them", "teacher.wang", give(1, "hi", "[2002,2016]"), "600", "0"},
        {"twenty-one flowers", "teacher.wang", give(21, "hi", "[2002]"), "600", "0"},
        {"no flower", "teacher.wang", give(0, "hi", "[2002]"), "600", "0"},
        {"twenty-one taken", "teacher.wang", give(-21, "hi", "[2002]"), "600", "0"},
        {"no pupil", "teacher.wang", give(1, "hi", "[]"), "600", "0"},
        {"the class's teacher", "teacher.wang", give(3, "hi", "[2002,2003]"), "200", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(call("give_gifts", c.args, c.who, &reply), c.status);
        EXPECT_EQ(given(2002), c.stored);
    }
    // The same gift named two pupils, and each of them gets a record of his own.
    EXPECT_EQ(given(2003), "1");
    vqJson count;
    ASSERT_EQ(call("get_user_gift_count", R"({"gift_type":1,"user_id":2002})", "pupil02", &count), "200");
    // This count adds up flowers, whereas given() counts records: 2 + 3 = 5, although the gift of
    // three is a single record.
    EXPECT_EQ(count.getChildInt("v", "v1", 0), 5) << "two seeded and three given";
}

}  // namespace

namespace {

// Feedback is kept for the signed-in user only, as one of three kinds with a bounded body.
TEST_F(DemoFlowerRoutes, FeedbackIsKeptOnlyAsOneOfThreeKindsWithABoundedBody) {
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    // The table points to the session, so pupil must outlive it, and a null session stands for a
    // request without sign-in. kept is the stored row as one text, or "(none)". A bad form is
    // answered with 1, a lacking session with 10101.
    struct Case {
        const char* name;
        const httplib::Headers* session;
        httplib::Params form;
        int result;
        const char* kept;
    } cases[] = {
        {"a bug report", &pupil, {{"type", "2"}, {"content", "It froze"}}, 0, "2001 2 It froze"},
        {"no kind", &pupil, {{"content", "It froze"}}, 1, "(none)"},
        {"kind 4", &pupil, {{"type", "4"}, {"content", "It froze"}}, 1, "(none)"},
        {"kind 0", &pupil, {{"type", "0"}, {"content", "It froze"}}, 1, "(none)"},
        {"an empty body", &pupil, {{"type", "1"}, {"content", ""}}, 1, "(none)"},
        {"a body over 64 KB", &pupil, {{"type", "1"}, {"content", std::string(64 * 1024 + 1, 'a')}}, 1, "(none)"},
        {"nobody signed in", nullptr, {{"type", "1"}, {"content", "Hello"}}, 10101, "(none)"},
    };
    const httplib::Headers nobody;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each row, as the report stored by the first row would otherwise be found
        // again by the rows that expect "(none)".
        platform.db().run("DELETE FROM feedback", {});
        vqJson reply;
        EXPECT_EQ(postForm("/rest/feedback/add.ashx", c.form, c.session ? *c.session : nobody, &reply), c.result);
        // Joining the columns checks user, kind and body in one comparison, as in "2001 2 It
        // froze".
        EXPECT_EQ(platform.db().selectOne("SELECT user_id || ' ' || type || ' ' || content FROM feedback", {},
                                          "(none)"),
                  c.kept);
    }
}

}  // namespace
