/*
 * Drives the reading-blog routes of a running demo platform over HTTP and checks who may list,
 * read, tag, reward, remove, collect, publish and change an entry. Requests go out through the
 * shared table of users by login name, and a helper reduces a list reply to its ids so that whole
 * lists can be compared. Blog tags are bit sets: 1 marks a public entry, 8 a recommended one, 256
 * a tutor-recommended one. Some tests build on their own earlier requests, so the order of calls
 * inside a test matters, while googletest gives each test its own fixture object.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNotAllowed = 10301;
// Also the answer for a private entry of someone else, so the reader gets the same code as for an
// entry that was removed.
constexpr int kNotFound = 10404;

// The seeded reading blogs of book 301: 61 of pupil02 (recommended, collected by him), 62 of pupil03
// (tutor-recommended), 63 of pupil04, 64 private of pupil03; 65 of pupil02 is about book 302. All are of
// class 601 in school 501.
class DemoReadingBlogRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The ids of a list reply, or the refusal's result negated.
    std::vector<int> list(const std::string& login, httplib::Params form) {
        // The form is a multimap, so adding a default without looking first would put a second
        // page_size beside the caller's own. The case with a page size of 2 relies on its value
        // being the one sent.
        if (form.find("page_size") == form.end())
            form.emplace("page_size", "20");
        if (form.find("page_index") == form.end())
            form.emplace("page_index", "1");
        vqJson reply;
        const int result = users.as(login).post("/reader/react/gettalent.ashx", form, &reply);
        // A refusal becomes a single negative number: result 1 gives {-1} and 10301 gives
        // {-10301}. An empty vector therefore means an accepted request that matched nothing, and
        // the two can't be confused.
        if (result != 0)
            return {-result};
        std::vector<int> ids;
        // The order of the reply is kept, so comparing vectors checks the sorting as well as the
        // contents. An entry without an id shows up as 0.
        for (vqJsonNode* node : *reply.getArray("data"))
            ids.push_back(node->getObject()->getInt("talent_id", 0));
        return ids;
    }

    // Must stay declared before the users: members are initialised in declaration order, and the
    // users take their address from this object.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoReadingBlogRoutesTest, ListsShowWhatTheUserMayReadByBookAndChannel) {
    struct Case {
        const char* name;
        const char* login;
        httplib::Params form;
        // Expected ids in reply order, newest first, or one negated result for a refusal. With
        // three entries of book 301 and a page size of 2, page 1 holds 63 and 62, which leaves 61
        // for page 2.
        std::vector<int> ids;
    } const cases[] = {
        {"one book's newest", "pupil01", {{"type", "301"}, {"tag", "1"}}, {63, 62, 61}},
        {"one book's recommended", "pupil01", {{"type", "301"}, {"tag", "8"}}, {61}},
        {"one book's tutor-recommended", "pupil01", {{"type", "301"}, {"tag", "256"}}, {62}},
        {"the own reading blogs, private too", "pupil03", {{"user_id", "2003"}}, {64, 62}},
        {"another's, public only", "pupil01", {{"user_id", "2003"}}, {62}},
        {"the favourites", "pupil02", {{"collect", "1"}}, {61}},
        {"another's favourites are none of his", "pupil01", {{"collect", "1"}}, {}},
        {"a class", "pupil01", {{"class_id", "[601]"}, {"tag", "1"}}, {65, 63, 62, 61}},
        {"one reading blog", "pupil01", {{"talent_id", "62"}}, {62}},
        {"another's private one by id", "pupil01", {{"talent_id", "64"}}, {}},
        {"a second page", "pupil01", {{"type", "301"}, {"page_index", "2"}, {"page_size", "2"}}, {61}},
        {"a page out of range", "pupil01", {{"page_index", "0"}}, {-1}},
        {"a book that is no number", "pupil01", {{"type", "301 OR 1=1"}}, {-kNotAllowed}},
        {"classes that are no list", "pupil01", {{"class_id", "601 OR 1=1"}}, {-kNotAllowed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The non-fatal check lets the remaining cases run, and the trace names the case that
        // failed. These cases only read, so their order doesn't matter.
        EXPECT_EQ(list(c.login, c.form), c.ids);
    }
}

TEST_F(DemoReadingBlogRoutesTest, ListedItemsCarryTheBookAndTheUsersCollection) {
    vqJson reply;
    ASSERT_EQ(users.as("pupil02").post("/reader/react/gettalent.ashx",
                                       {{"talent_id", "61"}, {"page_index", "1"}, {"page_size", "20"}}, &reply),
              0);
    vqJson* item = reply.getArray("data")->at(0)->getObject();
    // The type of an entry is the number of its book, the same value the list filter takes under
    // that name.
    EXPECT_EQ(item->getInt("type", 0), 301);
    // The request comes from pupil02, the collector of 61. The flag is about the user who asks,
    // while the next field is a count, so both are 1 here.
    EXPECT_EQ(item->getInt("is_collect", 0), 1);
    EXPECT_EQ(item->getInt("cnt_collect", 0), 1);
    vqJson title;
    // The title field is JSON text inside the JSON reply and needs a second parse to reach the
    // book and the real title.
    ASSERT_TRUE(title.parse(item->getString("title", "")));
    EXPECT_EQ(std::string(title.getString("book", "")), "Charlotte's Web");
    EXPECT_EQ(std::string(title.getString("title", "")), "A pig and a spider");
}

TEST_F(DemoReadingBlogRoutesTest, BodiesAndViewsOnlyOfReadableReadingBlogsAndOnlyWithASession) {
    vqJson body;
    ASSERT_EQ(users.as("pupil01").get("/reader/react/cont.ashx?talent_id=63", &body), 0);
    EXPECT_NE(std::string(body.getString("msg", "")).find("Templeton"), std::string::npos);
    // The same private entry is refused to pupil01 and given to its writer pupil03 on the next
    // line, which shows that the refusal depends on the reader and not on the entry.
    EXPECT_EQ(users.as("pupil01").get("/reader/react/cont.ashx?talent_id=64"), kNotFound);
    EXPECT_EQ(users.as("pupil03").get("/reader/react/cont.ashx?talent_id=64"), 0);
    EXPECT_NE(users.as("pupil01").get("/reader/react/cont.ashx?talent_id=abc"), 0);
    ASSERT_EQ(users.as("pupil01").get("/reader/react/view.ashx?talent_id=63"), 0);
    vqJson reply;
    ASSERT_EQ(users.as("pupil01").post("/reader/react/gettalent.ashx",
                                       {{"talent_id", "63"}, {"page_index", "1"}, {"page_size", "20"}}, &reply),
              0);
    // One view was reported, so the count is 1. The body of 63 was also fetched at the start of
    // the test, hence fetching a body must not count as a view.
    EXPECT_EQ(reply.getArray("data")->at(0)->getObject()->getInt("cnt_view", 0), 1);
    EXPECT_EQ(users.as("pupil01").get("/reader/react/view.ashx?talent_id=64"), kNotFound);
    // This user never signs in, so the readable entry 63 and a plain list must both be refused.
    // Only a non-zero result is required, not a particular code.
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_NE(stranger.get("/reader/react/cont.ashx?talent_id=63"), 0);
    EXPECT_NE(stranger.post("/reader/react/gettalent.ashx", {{"page_index", "1"}, {"page_size", "20"}}), 0);
}

}  // namespace

namespace {

constexpr int kBadRequest = 1;

// The managers' calls in their order, each seeing what the earlier ones left: teacher.wang teaches class
// 601, teacher.zhao also holds the reading-blog app over the whole country.
TEST_F(DemoReadingBlogRoutesTest, OnlyTheAllowedChangeTagsFlowersRemovalsAndFavourites) {
    // The tag sent with up=1 is the whole new set, compared with the current one. Entry 63 starts
    // at 1, so 257 (256 + 1) changes one bit. From 257, the value 9 (8 + 1) drops 256 and adds 8,
    // which is two changes and refused even to the manager. The pupil's 265 (256 + 8 + 1) adds
    // just one bit, so that refusal is about who asks.
    const struct Step {
        const char* name;
        const char* login;
        const char* path;
        int result;
    } steps[] = {
        {"a class teacher may not choose for the tutor", "teacher.wang", "uptag.ashx?talent_id=63&tag=257&up=1",
         kNotAllowed},
        {"the app's manager chooses", "teacher.zhao", "uptag.ashx?talent_id=63&tag=257&up=1", 0},
        {"two changes at once", "teacher.zhao", "uptag.ashx?talent_id=63&tag=9&up=1", kNotAllowed},
        {"a pupil recommends", "pupil01", "uptag.ashx?talent_id=63&tag=265&up=1", kNotAllowed},
        {"a parent deletes", "parent02", "uptag.ashx?talent_id=62&tag=16&up=0", kNotAllowed},
        {"the class teacher deletes", "teacher.wang", "uptag.ashx?talent_id=62&tag=16&up=0", 0},
        {"a tag out of range", "teacher.zhao", "uptag.ashx?talent_id=61&tag=4096&up=0", kBadRequest},
        {"a flower in another's name", "teacher.wang", "setaward.ashx?talent_id=61&detail=1003&type=1",
         kNotAllowed},
        {"a pupil's flower", "pupil01", "setaward.ashx?talent_id=61&detail=2001&type=1", kNotAllowed},
        {"the class teacher's flower", "teacher.wang", "setaward.ashx?talent_id=61&detail=1001&type=1", 0},
        {"another's removal", "pupil03", "removetalent.ashx?talent_id=63", kNotAllowed},
        {"the writer's removal", "pupil04", "removetalent.ashx?talent_id=63", 0},
        {"a removed one is gone", "pupil01", "collect.ashx?talent_id=63&act=1", kNotFound},
        {"neither keep nor let go", "pupil01", "collect.ashx?talent_id=61&act=3", kBadRequest},
        {"kept", "pupil01", "collect.ashx?talent_id=61&act=1", 0},
    };
    // Order is part of the test: the removal of 63 has to come after its tagging and before the
    // attempt to collect it. A failed step doesn't stop the loop, so later failures may only be
    // consequences of the first.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(users.as(step.login).get(std::string("/reader/react/") + step.path), step.result);
    }
    // Entry 62 was seeded as tutor-recommended and 63 became so in the second step. An empty list
    // proves that both kinds of removal take an entry out of the lists.
    EXPECT_EQ(list("pupil01", {{"type", "301"}, {"tag", "256"}}), (std::vector<int>{})) << "62 deleted, 63 removed";
    // Three flowers were tried on 61 and one was accepted. The award filter finds the entry
    // through that one.
    EXPECT_EQ(list("pupil01", {{"award", "1"}}), (std::vector<int>{61}));
    // The refused calls, on the removed 63 and with act=3, must leave no trace among the
    // favourites.
    EXPECT_EQ(list("pupil01", {{"collect", "1"}}), (std::vector<int>{61}));
}

// Builds the form for publishing, which also serves for changing once a talent_id is added. The
// book is pasted into the JSON text unescaped, so it must not contain quotes or backslashes. An
// empty book still yields valid JSON, with an empty name in it.
httplib::Params Post(const std::string& writer, int tag, const std::string& book = "Charlotte's Web") {
    return {{"title", R"({"title":"Wilbur again","summary":"More","book":")" + book + R"("})"},
            {"type", "301"},
            {"user_id", writer},
            {"tag", std::to_string(tag)},
            {"content", R"({"list":[{"type":10,"text":"Some pig."}]})"}};
}

TEST_F(DemoReadingBlogRoutesTest, AReadingBlogIsPublishedAndChangedOnlyByItsWriterWithoutTheManagersBits) {
    const struct Case {
        const char* name;
        httplib::Params form;
        int result;
    } cases[] = {
        {"in another's name", Post("2002", 1), kNotAllowed},
        {"without a book", Post("2001", 1, ""), kBadRequest},
        {"neither public nor private", Post("2001", 4), kBadRequest},
    };
    // The forms are sent by pupil01, whose id is 2001. The first case differs only in the writer's
    // id, the second only in the book and the third only in the tag, so each refusal has a single
    // cause.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(users.as("pupil01").post("/reader/react/addtalent.ashx", c.form), c.result);
    }
    vqJson added;
    // Asks for 1 + 8 + 256 = 265. The request is accepted, and the managers' bits are left out
    // instead of causing a refusal, which the list of recommended entries below confirms.
    ASSERT_EQ(users.as("pupil01").post("/reader/react/addtalent.ashx", Post("2001", 1 | 8 | 0x100), &added), 0);
    const int id = added.getInt("talent_id", 0);
    // Lists run newest first, so the new entry must lead. Had the list been refused, the front
    // would be a negative number and the check would fail.
    EXPECT_EQ(list("pupil01", {{"type", "301"}, {"tag", "1"}}).front(), id);
    EXPECT_EQ(list("pupil01", {{"type", "301"}, {"tag", "8"}}), (std::vector<int>{61})) << "no self-recommendation";

    // The form names writer 2002 and tag 1, without the recommendation bit that 61 already has.
    // The same form is sent by pupil03, who is refused, and then by pupil02, so the sender is the
    // only difference.
    httplib::Params change = Post("2002", 1);
    change.emplace("talent_id", "61");
    EXPECT_EQ(users.as("pupil03").post("/reader/react/modifyblog.ashx", change), kNotAllowed);
    ASSERT_EQ(users.as("pupil02").post("/reader/react/modifyblog.ashx", change), 0);
    // The change carried tag 1 only, yet 61 stays recommended: a writer can neither set the
    // managers' bit nor clear it by leaving it out.
    EXPECT_EQ(list("pupil01", {{"type", "301"}, {"tag", "8"}}), (std::vector<int>{61})) << "the recommendation stays";
}

TEST_F(DemoReadingBlogRoutesTest, AReadingBlogsRedFlowerGoesFromItsClassTeacherToItsWriter) {
    // Sends one gift and returns the code inside the reply, where 200 means given. The return
    // value of the post itself isn't used, and a reply without a code gives 0, which counts as
    // refused.
    const auto give = [&](const char* login, const std::string& subKey, int writer) {
        vqJson gift;
        gift.setInt("gift_id", 1);
        gift.setInt("gift_type", 1);
        gift.setInt("dest_user", writer);
        gift.setInt("gift_num", 1);
        gift.setInt("subid", 1133);
        gift.setStdString("subkey", subKey);
        vqJson args;
        args.setString("m", "give_gift");
        args.setObject("v", gift.clone(), true);
        std::string text;
        args.toString(&text);
        vqJson reply;
        users.as(login).post("/gift/gift.ashx", {{"args", text}}, &reply);
        return reply.getInt("c", 0);
    };
    // The accepted gift is the pattern for the refusals below. Three of them alter one thing: the
    // receiver, the giver or the kind of link. The one for entry 64 names its real writer, 2003,
    // so it fails on readability and not on a wrong receiver.
    EXPECT_EQ(give("teacher.wang", "vqshell://bookblog?id=63", 2004), 200);
    EXPECT_NE(give("teacher.wang", "vqshell://bookblog?id=63", 2003), 200) << "to another than the writer";
    EXPECT_NE(give("pupil01", "vqshell://bookblog?id=63", 2004), 200) << "from a pupil";
    EXPECT_NE(give("teacher.wang", "vqshell://bookblog?id=64", 2003), 200) << "a private one he cannot read";
    EXPECT_NE(give("teacher.wang", "vqshell://blog?id=63", 2004), 200) << "a blog's link";
}

}  // namespace
