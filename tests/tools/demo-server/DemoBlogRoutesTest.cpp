/*
 * Drives the blog routes as pupils, teachers and a parent: listing, reading, following,
 * collecting, awarding, posting and changing blogs. The fixture starts a platform with the seeded
 * blogs for each test and hands out users by login, so one test can act as several people in turn.
 * Most checks read the effect back through the list route, as the person concerned would see it,
 * and some look at the blog table for what a list does not show. Within a test the calls build on
 * each other, so their order is part of the expectation.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNotAllowed = 10301;
// Also the answer for a blog that exists but that the user may not read: pupil01 gets it for 43,
// private to pupil03, and for the removed 44.
constexpr int kNotFound = 10404;

// The seeded blogs: 41 private of pupil01, 42 public of pupil02, 43 private of pupil03, 44 removed, 45
// recommended of teacher.wang, 46 public of pupil03, 47 public of pupil04; pupil02 and teacher.wang follow
// each other, pupil03 follows pupil02 and collected 45.
class DemoBlogRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The ids of a list reply, or the refusal's result negated.
    std::vector<int> list(const std::string& login, httplib::Params form) {
        // Params is a multimap, so adding the default without looking first would send page_size
        // twice when a case sets its own.
        if (form.find("page_size") == form.end())
            form.emplace("page_size", "20");
        vqJson reply;
        // The ids are positive, so a negated result cannot be mistaken for a blog: a refusal with
        // 10301 comes back as {-10301}, while an allowed list without blogs is {}.
        const int result = users.as(login).post("/rest/blog/gettalent.ashx", form, &reply);
        if (result != 0)
            return {-result};
        std::vector<int> ids;
        for (vqJsonNode* node : *reply.getArray("data"))
            ids.push_back(node->getObject()->getInt("talent_id", 0));
        return ids;
    }

    // Must stay ahead of users, which is built from this platform's address; members are
    // initialised in the order they are declared.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoBlogRoutesTest, ListsShowWhatTheUserMayReadByTheQuery) {
    // The tag is a set of bits: 1 public, 2 private, 8 recommended, 16 deleted by a manager. A
    // query for 3 therefore asks for public and private blogs, yet another user's private ones
    // stay out: 2003 has 43 and 46, and pupil01 gets 46. The ids are compared in order; with three
    // to a page, 47, 46 and 45 fill page 1 and leave 42 for page 2. Asking for a private blog by
    // id gives an empty list, not a refusal.
    struct Case {
        const char* name;
        const char* login;
        httplib::Params form;
        std::vector<int> ids;
    } const cases[] = {
        {"the public blogs", "pupil01", {{"tag", "1"}}, {47, 46, 45, 42}},
        {"the recommended ones", "pupil01", {{"tag", "8"}}, {45}},
        {"the own blogs, private too", "pupil01", {{"user_id", "2001"}, {"tag", "3"}}, {41}},
        {"another's blogs, public only", "pupil01", {{"user_id", "2003"}, {"tag", "3"}}, {46}},
        {"the followed writers", "pupil02", {{"follow", "1"}}, {45}},
        {"another user's followed writers",
         "pupil01",
         {{"user_id", "2002"}, {"follow", "1"}},
         {-kNotAllowed}},
        {"the favourites", "pupil03", {{"collect", "1"}}, {45}},
        {"a class", "pupil01", {{"class_id", "[601]"}, {"tag", "1"}}, {47, 46, 42}},
        {"one blog", "pupil01", {{"talent_id", "46"}}, {46}},
        {"another's private blog by id", "pupil01", {{"talent_id", "43"}}, {}},
        {"a second page", "pupil01", {{"tag", "1"}, {"page_index", "2"}, {"page_size", "3"}}, {42}},
        {"a page out of range", "pupil01", {{"page_index", "0"}}, {-1}},
        {"classes that are no list", "pupil01", {{"class_id", "601 OR 1=1"}}, {-kNotAllowed}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.login, c.form), c.ids) << c.name;
}

TEST_F(DemoBlogRoutesTest, TheBodyAndTheViewOfABlogAreForThoseWhoMayReadIt) {
    vqJson reply;
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/cont.ashx?talent_id=46", &reply), 0);
    EXPECT_NE(std::string(reply.getString("msg", "")).find("The rain taps"), std::string::npos);
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/cont.ashx?talent_id=43"), kNotFound);
    EXPECT_EQ(users.as("pupil03").get("/rest/blog/cont.ashx?talent_id=43"), 0) << "the writer reads it";
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/view.ashx?talent_id=46"), 0);
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/view.ashx?talent_id=44"), kNotFound);
    // An exact figure that includes the accepted view just above, so another view of 46 added to
    // this test has to be counted in.
    EXPECT_EQ(platform.db().selectOne("SELECT cnt_view FROM blog WHERE id = 46", {}), "4");
}

TEST_F(DemoBlogRoutesTest, LabelsAnswerEveryWriterAskedAndRefuseAnythingButAListOfIds) {
    vqJson reply;
    // The repeated 1001 is deliberate to the check: three ids asked give three entries, so
    // duplicates are not merged.
    EXPECT_EQ(users.as("pupil01").postBody("/Users/Labels?appId=1093", "[1001,2002,1001]", "application/json",
                                           &reply),
              0);
    ASSERT_NE(reply.getArray("data"), nullptr);
    EXPECT_EQ(reply.getArray("data")->size(), 3u);
    EXPECT_NE(users.as("pupil01").postBody("/Users/Labels?appId=1093", R"({"a":1})", "application/json"), 0);
}

}  // namespace

namespace {

TEST_F(DemoBlogRoutesTest, FollowsAndFavouritesAreTheUsersOwnAndBounded) {
    // Following 2003 brings up 46 but not 43, as a follow gives no right to private blogs. The
    // removal has to empty the list again before the refused follows are tried.
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/addfollow?opp_user_id=2003"), 0);
    EXPECT_EQ(list("pupil01", {{"follow", "1"}}), (std::vector<int>{46}));
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/removefollow?opp_user_id=2003"), 0);
    EXPECT_EQ(list("pupil01", {{"follow", "1"}}), (std::vector<int>{}));
    EXPECT_NE(users.as("pupil01").get("/rest/blog/addfollow?opp_user_id=2001"), 0) << "not oneself";
    EXPECT_NE(users.as("pupil01").get("/rest/blog/addfollow?opp_user_id=99999"), 0) << "no such user";
    // %20 is an encoded space, so the route receives "1 OR 1=1" and has to refuse it as no user
    // id.
    EXPECT_NE(users.as("pupil01").get("/rest/blog/addfollow?opp_user_id=1%20OR%201=1"), 0);

    // act=1 adds a favourite, act=2 takes it away and any other value tried here, 3, is refused.
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/collect.ashx?talent_id=46&act=1"), 0);
    EXPECT_EQ(list("pupil01", {{"collect", "1"}}), (std::vector<int>{46}));
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/collect.ashx?talent_id=46&act=2"), 0);
    EXPECT_EQ(list("pupil01", {{"collect", "1"}}), (std::vector<int>{}));
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/collect.ashx?talent_id=43&act=1"), kNotFound)
        << "another's private blog";
    EXPECT_NE(users.as("pupil01").get("/rest/blog/collect.ashx?talent_id=46&act=3"), 0);
}

TEST_F(DemoBlogRoutesTest, OnlyTheWriterRemovesABlogAndOnlyTeachersOfItsClassManageIt) {
    // The rows run in order on the same blogs: 46 must get its award before its writer removes it
    // in the last row. In setaward, detail names the giver and has to be the signed-in user, so
    // teacher.wang succeeds with 1001 and fails with 1003. In uptag, tag=16 with up=0 marks 47 as
    // deleted, whereas setting the recommended bit is beyond a class teacher.
    struct Case {
        const char* name;
        const char* login;
        std::string path;
        int result;
    } const cases[] = {
        {"another pupil removes", "pupil01", "/rest/blog/removetalent.ashx?talent_id=46", kNotAllowed},
        {"a pupil awards", "pupil01", "/rest/blog/setaward.ashx?talent_id=46&detail=2001&type=1",
         kNotAllowed},
        {"a teacher awards for another", "teacher.wang",
         "/rest/blog/setaward.ashx?talent_id=46&detail=1003&type=1", kNotAllowed},
        {"a parent awards", "parent01", "/rest/blog/setaward.ashx?talent_id=46&detail=3001&type=1",
         kNotAllowed},
        {"the class's teacher awards", "teacher.wang",
         "/rest/blog/setaward.ashx?talent_id=46&detail=1001&type=1", 0},
        {"a teacher recommends", "teacher.wang", "/rest/blog/uptag.ashx?talent_id=46&tag=9&up=1",
         kNotAllowed},
        {"a tag out of range", "teacher.wang", "/rest/blog/uptag.ashx?talent_id=46&tag=65536&up=0", 1},
        {"the class's teacher deletes", "teacher.wang", "/rest/blog/uptag.ashx?talent_id=47&tag=16&up=0", 0},
        {"the writer removes", "pupil03", "/rest/blog/removetalent.ashx?talent_id=46", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(users.as(c.login).get(c.path), c.result) << c.name;
    // The award stays on the row of 46 after the removal; it is the del column that keeps the blog
    // out of the lists below.
    EXPECT_EQ(platform.db().selectOne("SELECT is_award FROM blog WHERE id = 46", {}), "1");
    EXPECT_EQ(platform.db().selectOne("SELECT del FROM blog WHERE id = 46", {}), "1");
    EXPECT_EQ(list("pupil01", {{"tag", "1"}}), (std::vector<int>{45, 42})) << "neither blog shows any more";
    // 17 is 1 + 16, public and deleted. The writer has to ask for the deleted bit to see 47.
    EXPECT_EQ(list("pupil04", {{"user_id", "2004"}, {"tag", "17"}}), (std::vector<int>{47}))
        << "the writer still sees the blog a manager deleted";
    EXPECT_EQ(list("pupil04", {{"user_id", "2004"}, {"tag", "1"}}), (std::vector<int>{}))
        << "but not in a list that does not ask for it";
    EXPECT_EQ(list("pupil01", {{"award", "1"}}), (std::vector<int>{})) << "the flowered blog was removed";
}

TEST_F(DemoBlogRoutesTest, ABlogsRedFlowerGoesFromItsClassTeacherToItsWriter) {
    const auto give = [&](const char* login, int blog, int writer) {
        vqJson gift;
        gift.setInt("gift_id", 1);
        gift.setInt("gift_type", 1);
        gift.setInt("dest_user", writer);
        gift.setInt("gift_num", 1);
        gift.setInt("subid", 1093);
        gift.setStdString("subkey", "vqshell://blog?id=" + std::to_string(blog));
        vqJson args;
        args.setString("m", "give_gift");
        // A clone is handed over because gift itself lives on this function's stack.
        args.setObject("v", gift.clone(), true);
        std::string text;
        args.toString(&text);
        vqJson reply;
        users.as(login).post("/gift/gift.ashx", {{"args", text}}, &reply);
        return reply.getInt("c", 0);
    };
    EXPECT_EQ(give("teacher.wang", 46, 2003), 200);
    EXPECT_NE(give("teacher.wang", 46, 2004), 200) << "to another than the writer";
    EXPECT_NE(give("pupil01", 46, 2003), 200) << "from a pupil";
    EXPECT_NE(give("teacher.wang", 43, 2003), 200) << "for a private blog the teacher cannot read";
}

}  // namespace

namespace {

// Builds the form for a new blog; target is a user's id or a class's. The headline is pasted into
// the JSON unescaped, so it must hold no quotes or backslashes. An empty headline gives "title":""
// for the refused case, and an empty proxy leaves the field out instead of sending it blank.
httplib::Params Post(const std::string& target, int tag, const std::string& headline = "My kite",
                     const std::string& content = R"({"list":[{"type":10,"text":"It flew."}]})",
                     const std::string& proxy = "") {
    httplib::Params form{{"title", R"({"title":")" + headline + R"(","summary":"It flew.","img":{"image":"k.png"}})"},
                         {"user_id", target},
                         {"tag", std::to_string(tag)},
                         {"content", content},
                         {"type", "0"}};
    if (!proxy.empty())
        form.emplace("proxy_user_id", proxy);
    return form;
}

// For a class post user_id carries the class, so the writer has to be named separately: 2001 is
// pupil01, the user who sends these forms.
httplib::Params ForClass(const std::string& classId, int tag) {
    return Post(classId, tag, "Our kite", R"({"list":[{"type":10,"text":"It flew."}]})", "2001");
}

TEST_F(DemoBlogRoutesTest, ABlogGoesIntoTheWritersOwnSpaceOrPublicIntoOneOfHisClasses) {
    // Exactly one of the bits 1 and 2 must be set: 4 has neither and 3 has both, and either gives
    // 1. The three accepted rows leave blogs behind that the counts at the end of the test rely
    // on.
    const struct Case {
        const char* name;
        httplib::Params form;
        int result;
    } cases[] = {
        {"own space, public", Post("2001", 1), 0},
        {"own space, private", Post("2001", 2), 0},
        {"his class, public", ForClass("601", 1), 0},
        {"his class, private", ForClass("601", 2), kNotAllowed},
        {"a class he is not in", ForClass("602", 1), kNotAllowed},
        {"another's space", Post("2002", 1), kNotAllowed},
        {"neither visibility", Post("2001", 4), 1},
        {"both visibilities", Post("2001", 3), 1},
        {"no title", Post("2001", 1, ""), 1},
        {"content that is no list", Post("2001", 1, "Kite", R"({"text":"x"})"), 1},
        {"content that is no JSON", Post("2001", 1, "Kite", "list: 1 OR 1=1"), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(users.as("pupil01").post("/rest/blog/addtalent.ashx", c.form), c.result) << c.name;
    vqJson reply;
    // 1 | 8 | 16 is 25, and just the public bit is stored. The class 601 is filled in although the
    // form names none.
    ASSERT_EQ(users.as("pupil01").post("/rest/blog/addtalent.ashx", Post("2001", 1 | 8 | 16), &reply), 0);
    const int64_t id = reply.getInt64("talent_id", 0);
    EXPECT_EQ(platform.db().selectOne("SELECT tag || ' ' || class_id FROM blog WHERE id = ?", {id}), "1 601")
        << "a writer neither recommends nor deletes his own blog; it is his class's to award";
    // Three rows of the table and the post above make four, and the seeded 41 makes five; the
    // class post counts as the writer's. For pupil02 the private post and 41 drop out, which
    // leaves three.
    EXPECT_EQ(list("pupil01", {{"user_id", "2001"}, {"tag", "3"}}).size(), 5u)
        << "the four new blogs and the seeded one";
    EXPECT_EQ(list("pupil02", {{"user_id", "2001"}, {"tag", "3"}}).size(), 3u) << "others see the public ones";
}

TEST_F(DemoBlogRoutesTest, OnlyItsWriterChangesABlogAndARecommendationStaysWhileItIsPublic) {
    // Makes a change form by adding the blog's id to a new post's form. Its user_id, 2005, is not
    // the writer of 45, and the change of 45 is accepted all the same, so that field does not
    // decide who may write.
    auto change = [](const char* id, int tag, const std::string& headline) {
        httplib::Params form = Post("2005", tag, headline);
        form.emplace("talent_id", id);
        return form;
    };
    // 46 is public, so pupil01 may know of it and is told that the change is not allowed; 43 is
    // private and is answered as not found.
    EXPECT_EQ(users.as("pupil01").post("/rest/blog/modifyblog.ashx", change("46", 1, "Mine now")), kNotAllowed);
    EXPECT_EQ(users.as("pupil01").post("/rest/blog/modifyblog.ashx", change("43", 1, "Seen")), kNotFound)
        << "another's private blog";
    EXPECT_EQ(users.as("teacher.wang").post("/rest/blog/modifyblog.ashx", change("45", 1, "Spring, again")), 0);
    // The form sent tag 1 and the row holds 9, which is 1 + 8: an edit that stays public keeps the
    // recommendation. The next change depends on this, as it has to start from a recommended blog
    // to show the bit being dropped.
    EXPECT_EQ(platform.db().selectOne("SELECT title || ' ' || tag FROM blog WHERE id = 45", {}), "Spring, again 9");
    EXPECT_EQ(users.as("teacher.wang").post("/rest/blog/modifyblog.ashx", change("45", 2, "Hidden")), 0);
    EXPECT_EQ(platform.db().selectOne("SELECT tag || ' ' || is_private FROM blog WHERE id = 45", {}), "2 1")
        << "a private blog is no longer recommended";
    EXPECT_EQ(users.as("teacher.wang").post("/rest/blog/modifyblog.ashx", change("45", 1, "")), 1);
}

}  // namespace
