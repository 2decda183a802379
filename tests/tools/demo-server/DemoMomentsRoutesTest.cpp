/*
 * Drives the moments routes of a demo platform over HTTP as several signed-in users and compares
 * both the result code and the rows of each reply. Every test gets its own fixture object, which
 * starts a platform in its constructor, so a test may delete posts or clear notices and the next
 * still counts on the seeded ids. Requests go through as(), replies land in documents kept by the
 * fixture, and ids() reduces a list to one integer column. Within a test the order matters, since
 * later expectations build on what earlier requests stored or removed.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The moments service over HTTP, signed in as the seeded users: teacher.wang and the pupils of Primary 3,
// Class 1 are one another's circle; pupil16 is of another class.
class DemoMomentsRoutesTest : public ::testing::Test {
protected:
    // ASSERT in SetUp keeps the test body from running when the platform did not start, so a start
    // failure shows once and not as a row of failed requests.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    vqtest::DemoPlatformUser& as(const std::string& login) { return users.as(login); }
    // Picks one integer column out of the data array, in reply order. A reply without the array
    // and one with an empty array both give an empty vector, and a row without the key gives 0.
    std::vector<int> ids(vqJson& reply, const char* key = "sns_id") {
        std::vector<int> found;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            found.push_back((*data)[i]->value.object->getInt(key, 0));
        return found;
    }
    // A new document for each reply: a document read into again keeps what it held.
    vqJson* fresh() {
        // The vector holds pointers, so a document stays at its address when the vector grows.
        // Nodes taken from an earlier reply remain valid until the fixture is destroyed.
        replies.push_back(std::make_unique<vqJson>());
        return replies.back().get();
    }
    // Expects result 0 before it reads the ids, so it suits only lists the service grants, empty
    // ones included. Refusals are tested by calling as() directly.
    std::vector<int> page(const std::string& login, const std::string& query) {
        vqJson reply;
        EXPECT_EQ(as(login).get("/rest/sns/gsns.ashx?" + query, &reply), 0) << login << " " << query;
        return ids(reply);
    }

    // Must stay above users: members are initialised in declaration order and users takes its base
    // URL from the platform. Destruction runs the other way round, so the clients go first.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
    std::vector<std::unique_ptr<vqJson>> replies;
};

TEST_F(DemoMomentsRoutesTest, TheCircleReadsItsPostsNewestFirstByPagesBelowTheTag) {
    EXPECT_EQ(page("pupil01", "user_id=2001&owner=0&tag=0&page=1&page_size=15"), (std::vector<int>{5, 4, 3, 2, 1}));
    // The tag is an upper bound that includes the tagged post, and tag 0 sets none. With tag 4 and
    // pages of two, page 1 holds 4 and 3 and page 2 holds 2 and 1; post 5 appears on neither.
    EXPECT_EQ(page("pupil01", "user_id=2001&owner=0&tag=4&page=1&page_size=2"), (std::vector<int>{4, 3}));
    EXPECT_EQ(page("pupil01", "user_id=2001&owner=0&tag=4&page=2&page_size=2"), (std::vector<int>{2, 1}));
    // With owner=1 the user_id names the author whose posts are wanted; with owner=0 it names the
    // reader whose circle is listed.
    EXPECT_EQ(page("pupil01", "user_id=1001&owner=1&tag=0&page=1&page_size=15"), (std::vector<int>{3, 1}));
    EXPECT_TRUE(page("pupil16", "user_id=2016&owner=0&tag=0&page=1&page_size=15").empty())
        << "another class's pupil is nobody's circle here";

    vqJson* reply = nullptr;
    // The assignment inside the argument list runs before the request does, so reply already
    // points at the new document that the request fills.
    EXPECT_NE(as("pupil16").get("/rest/sns/gsns.ashx?user_id=2001&owner=0&tag=0&page=1&page_size=15", reply = fresh()), 0)
        << "nobody reads another user's circle";
    EXPECT_NE(as("pupil16").get("/rest/sns/gsns.ashx?user_id=1001&owner=1&tag=0&page=1&page_size=15", reply = fresh()), 0)
        << "nor the posts of someone outside his own";

    ASSERT_EQ(as("pupil01").get("/rest/sns/gsns.ashx?sns_id=2", reply = fresh()), 0);
    // Has to be fatal: the next statement dereferences the array and takes its first row.
    ASSERT_EQ(ids(*reply), std::vector<int>{2});
    vqJson* post = (*reply->getArray("data"))[0]->value.object;
    EXPECT_EQ(post->getInt("cnt_comment", 0), 2);
    EXPECT_EQ(post->getInt("cnt_good", 0), 2);
    // The post's content is a JSON document carried as a string within the reply, so it needs a
    // parse of its own.
    vqJson content;
    ASSERT_TRUE(content.parse(post->getString("sns_cont", "")));
    EXPECT_EQ(std::string(content.getString("mume", "")).find("{base}"), std::string::npos);
    vqJson gone;
    // Asking for a single post differs from asking for a list: the outsider gets result 0 without
    // a data array, where the lists above answer with an error.
    EXPECT_EQ(as("pupil16").get("/rest/sns/gsns.ashx?sns_id=2", &gone), 0);
    EXPECT_EQ(gone.getArray("data"), nullptr) << "a post outside the circle reads as gone";
}

TEST_F(DemoMomentsRoutesTest, TheCircleLikesAndCommentsAndOnlyAuthorsRemove) {
    vqJson* reply = nullptr;
    // Act 1 likes and act 2 takes the like back; the count of 1 after two likes shows that the
    // repeat added nothing.
    EXPECT_EQ(as("pupil02").post("/rest/sns/good.ashx", {{"sns_id", "1"}, {"act", "1"}, {"to_id", "1001"}}, reply = fresh()), 0);
    EXPECT_EQ(as("pupil02").post("/rest/sns/good.ashx", {{"sns_id", "1"}, {"act", "1"}, {"to_id", "1001"}}, reply = fresh()), 0)
        << "a second like is the same like";
    as("pupil02").get("/rest/sns/gsns.ashx?sns_id=1", reply = fresh());
    EXPECT_EQ((*reply->getArray("data"))[0]->value.object->getInt("cnt_good", 0), 1);
    EXPECT_EQ(as("pupil02").post("/rest/sns/good.ashx", {{"sns_id", "1"}, {"act", "2"}, {"to_id", "1001"}}, reply = fresh()), 0);
    // An outsider's like is refused, though the post and the form are the ones that worked for a
    // pupil of the circle.
    EXPECT_NE(as("pupil16").post("/rest/sns/good.ashx", {{"sns_id", "1"}, {"act", "1"}, {"to_id", "1001"}}, reply = fresh()), 0);
    EXPECT_NE(as("pupil02").post("/rest/sns/good.ashx", {{"sns_id", "1"}, {"act", "3"}}, reply = fresh()), 0);

    ASSERT_EQ(as("pupil02").post("/rest/sns/addcomment.ashx", {{"sns_id", "1"}, {"to_user_id", "1001"}, {"cont", "Thank you!"}}, reply = fresh()), 0);
    // Kept as text because the forms below send it as a field; it is turned back into a number to
    // compare with the listed ids.
    const std::string commentId = std::to_string(reply->getInt("cmt_id", 0));
    EXPECT_NE(as("pupil16").post("/rest/sns/addcomment.ashx", {{"sns_id", "1"}, {"to_user_id", "1001"}, {"cont", "Hi"}}, reply = fresh()), 0);
    EXPECT_NE(as("pupil02").post("/rest/sns/addcomment.ashx", {{"sns_id", "1"}, {"to_user_id", "1001"}, {"cont", ""}}, reply = fresh()), 0);
    // A comment's limit is lower than a post's: 2000 single-byte characters are too many here,
    // while a post of 2000 characters is accepted in the last test.
    EXPECT_NE(as("pupil02").post("/rest/sns/addcomment.ashx", {{"sns_id", "1"}, {"to_user_id", "1001"}, {"cont", std::string(2000, 'a')}}, reply = fresh()), 0);

    ASSERT_EQ(as("pupil01").post("/rest/sns/gcomment.ashx", {{"sns_id", "1"}, {"page", "1"}, {"page_size", "15"}}, reply = fresh()), 0);
    // Exactly one id proves two things: the post had no comments before, and the three refused
    // ones were not stored.
    ASSERT_EQ(ids(*reply, "cmt_id"), std::vector<int>{std::stoi(commentId)});
    vqJson comment;
    ASSERT_TRUE(comment.parse((*reply->getArray("data"))[0]->value.object->getString("sns_cmt", "")));
    EXPECT_STREQ(comment.getString("cont", ""), "Thank you!");

    // The refusal comes before the permitted removal, while the comment still exists; afterwards a
    // refusal could just as well mean that it was gone.
    EXPECT_NE(as("pupil03").post("/rest/sns/rcomment.ashx", {{"sns_id", "1"}, {"cmt_id", commentId}}, reply = fresh()), 0)
        << "neither the writer nor the post's author";
    // The teacher did not write this comment but is the author of the post, which is enough to
    // remove it.
    EXPECT_EQ(as("teacher.wang").post("/rest/sns/rcomment.ashx", {{"sns_id", "1"}, {"cmt_id", commentId}}, reply = fresh()), 0);
    as("pupil01").post("/rest/sns/gcomment.ashx", {{"sns_id", "1"}, {"page", "1"}, {"page_size", "15"}}, reply = fresh());
    EXPECT_TRUE(ids(*reply, "cmt_id").empty());

    EXPECT_NE(as("pupil01").post("/rest/sns/remove.ashx", {{"sns_id", "1"}}, reply = fresh()), 0) << "not his post";
    EXPECT_EQ(as("teacher.wang").post("/rest/sns/remove.ashx", {{"sns_id", "1"}}, reply = fresh()), 0);
    // Only post 1 leaves the list; the others keep their ids and order.
    EXPECT_EQ(page("pupil01", "user_id=2001&owner=0&tag=0&page=1&page_size=15"), (std::vector<int>{5, 4, 3, 2}));
    // Removing is not repeatable the way liking is: the second attempt is an error.
    EXPECT_NE(as("teacher.wang").post("/rest/sns/remove.ashx", {{"sns_id", "1"}}, reply = fresh()), 0) << "gone already";
}

TEST_F(DemoMomentsRoutesTest, EachUserReadsOnlyHisOwnNoticesNewestCommentFirst) {
    vqJson* reply = nullptr;
    ASSERT_EQ(as("pupil01").get("/rest/sns/msg.ashx?user_id=2001&page=1&page_size=15", reply = fresh()), 0);
    EXPECT_EQ(ids(*reply, "from_user_id"), (std::vector<int>{2002, 1001, 2002, 1001}))
        << "two comments on his snowman, then its two likes";
    // Type 2 is a comment and type 1 a like. All comments come ahead of the likes, so the rows are
    // not in one common order of time.
    EXPECT_EQ(ids(*reply, "type"), (std::vector<int>{2, 2, 1, 1}));
    ASSERT_EQ(as("pupil01").get("/rest/sns/msg.ashx?user_id=2001&page=1&page_size=1", reply = fresh()), 0);
    EXPECT_EQ(ids(*reply, "from_user_id"), std::vector<int>{2002});
    ASSERT_EQ(as("pupil02").get("/rest/sns/msg.ashx?user_id=2002&page=1&page_size=15", reply = fresh()), 0);
    EXPECT_EQ(ids(*reply, "from_user_id"), (std::vector<int>{1001, 2001})) << "his own comment is no notice";
    EXPECT_NE(as("pupil02").get("/rest/sns/msg.ashx?user_id=2001&page=1&page_size=15", reply = fresh()), 0)
        << "nobody reads another user's notices";
    // Pages count from 1, so page 0 is refused even to the owner of the notices.
    EXPECT_NE(as("pupil01").get("/rest/sns/msg.ashx?user_id=2001&page=0&page_size=15", reply = fresh()), 0);
}

// The notification list's pages carry each notice's comment and the post it is about; clearing hides
// what the user had, not what comes later, and nobody else's.
TEST_F(DemoMomentsRoutesTest, TheNoticeListShowsCommentsAndLikesWithTheirPostsUntilCleared) {
    vqJson* reply = nullptr;
    // The same path answers GET and POST with different rows: the GET rows carry the kind as type,
    // the POST rows as msg_type together with the texts.
    ASSERT_EQ(as("pupil02").post("/rest/sns/msg.ashx", {{"user_id", "2002"}, {"page", "1"}, {"page_size", "15"}}, reply = fresh()), 0);
    EXPECT_EQ(ids(*reply, "from_user_id"), (std::vector<int>{1001, 2001}));
    EXPECT_EQ(ids(*reply, "msg_type"), (std::vector<int>{2, 1}));
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // Fatal, because both rows are indexed below and the id comparisons above do not stop the
    // test.
    ASSERT_EQ(data->size(), 2u);
    // Two documents, one for each nested text, so that nothing of the comment is left when the
    // post is read.
    vqJson said;
    vqJson post;
    ASSERT_TRUE(said.parse((*data)[0]->value.object->getString("sns_cont", "")));
    EXPECT_STREQ(said.getString("cont", ""), "Well done, keep reading.");
    // Row 1 is the like. It brings the content of the liked post, and the bold tags in that text
    // arrive unchanged.
    ASSERT_TRUE(post.parse((*data)[1]->value.object->getString("pyq_cont", "")));
    EXPECT_STREQ(post.getString("cont", ""), "I finished my <b>reading</b> book!");
    EXPECT_GT((*data)[1]->value.object->getInt("in_time", 0), 0) << "a like has its time";
    EXPECT_NE(as("pupil01").post("/rest/sns/msg.ashx", {{"user_id", "2002"}, {"page", "1"}, {"page_size", "15"}}, reply = fresh()), 0);
    // A page size of 0 is refused, not answered with an empty page.
    EXPECT_NE(as("pupil02").post("/rest/sns/msg.ashx", {{"user_id", "2002"}, {"page", "1"}, {"page_size", "0"}}, reply = fresh()), 0);

    // The request names no user; the notices cleared are those of the signed-in one.
    ASSERT_EQ(as("pupil02").get("/rest/sns/clean.ashx", reply = fresh()), 0);
    as("pupil02").post("/rest/sns/msg.ashx", {{"user_id", "2002"}, {"page", "1"}, {"page_size", "15"}}, reply = fresh());
    EXPECT_TRUE(ids(*reply, "from_user_id").empty());
    as("pupil02").get("/rest/sns/msg.ashx?user_id=2002&page=1&page_size=15", reply = fresh());
    EXPECT_TRUE(ids(*reply, "from_user_id").empty()) << "the feed's count reads the same notices";
    as("pupil01").post("/rest/sns/msg.ashx", {{"user_id", "2001"}, {"page", "1"}, {"page_size", "15"}}, reply = fresh());
    EXPECT_EQ(ids(*reply, "from_user_id").size(), 4u) << "another user's notices stay";

    // Post 4 belongs to pupil02, so the teacher's comment gives him a new notice. The following
    // list must hold this one alone, without the two cleared before.
    ASSERT_EQ(as("teacher.wang").post("/rest/sns/addcomment.ashx", {{"sns_id", "4"}, {"to_user_id", "2002"}, {"cont", "Which book?"}}, reply = fresh()), 0);
    as("pupil02").post("/rest/sns/msg.ashx", {{"user_id", "2002"}, {"page", "1"}, {"page_size", "15"}}, reply = fresh());
    EXPECT_EQ(ids(*reply, "from_user_id"), std::vector<int>{1001}) << "a comment after the clearing";
}

// A post is the asker's own, of text, pictures he names by resource and size, or a link; the service
// refuses what the client must not send.
TEST_F(DemoMomentsRoutesTest, APostIsPublishedWithinItsBoundsAndTheCircleReadsIt) {
    vqJson* reply = nullptr;
    // Pictures are joined by a bar, each as a name and two sizes separated by commas. The form
    // names no author: the 2002 expected below comes from the sign-in.
    ASSERT_EQ(as("pupil02").post("/rest/sns/add.ashx", {{"cont", "Snow!"}, {"device", "5000"}, {"from", "1"}, {"mume", "a.jpg,64,48|b.jpg,48,64"}}, reply = fresh()), 0);
    const int posted = reply->getInt("sns_id", 0);
    // The seeded posts end at 5, so a new id must be greater; the default 0 of a reply without an
    // id fails here too.
    ASSERT_GT(posted, 5);
    ASSERT_EQ(as("pupil01").get("/rest/sns/gsns.ashx?sns_id=" + std::to_string(posted), reply = fresh()), 0);
    ASSERT_EQ(ids(*reply), std::vector<int>{posted});
    vqJson* entry = (*reply->getArray("data"))[0]->value.object;
    EXPECT_EQ(entry->getInt("user_id", 0), 2002);
    // The service derives the type from the fields sent: text with pictures gives 3, and the link
    // posted below gives 4.
    EXPECT_EQ(entry->getInt("sns_type", 0), 3);
    vqJson content;
    ASSERT_TRUE(content.parse(entry->getString("sns_cont", "")));
    EXPECT_STREQ(content.getString("mume", ""), "a.jpg,64,48|b.jpg,48,64");

    ASSERT_EQ(as("pupil02").post("/rest/sns/add.ashx", {{"device", "5000"}, {"from", "1"}, {"name", "p.png"}, {"title", "News"}, {"key", "https://example.org/"}}, reply = fresh()), 0);
    const int link = reply->getInt("sns_id", 0);
    as("pupil02").get("/rest/sns/gsns.ashx?sns_id=" + std::to_string(link), reply = fresh());
    ASSERT_EQ(ids(*reply).size(), 1u);
    EXPECT_EQ((*reply->getArray("data"))[0]->value.object->getInt("sns_type", 0), 4);

    // The limit counts characters and not bytes: this text is 6000 bytes long but 2000 characters,
    // and must pass. The first refused row has one character more.
    std::string utf8Text;
    for (int i = 0; i < 2000; ++i)
        utf8Text += "\xe4\xb8\xad";
    EXPECT_EQ(as("pupil02").post("/rest/sns/add.ashx", {{"cont", utf8Text}, {"from", "1"}}, reply = fresh()), 0)
        << "2000 characters of three bytes each";
    // Nine is the largest number of pictures, and they need no text beside them. The refused table
    // adds a tenth to this same string.
    const std::string nine = "a,1,1|b,1,1|c,1,1|d,1,1|e,1,1|f,1,1|g,1,1|h,1,1|i,1,1";
    EXPECT_EQ(as("pupil02").post("/rest/sns/add.ashx", {{"mume", nine}, {"from", "1"}}, reply = fresh()), 0);
    const std::vector<std::pair<std::string, httplib::Params>> refused = {
        {"2001 characters", {{"cont", std::string(2001, 'a')}}},
        {"ten pictures", {{"mume", nine + "|j,1,1"}}},
        {"a picture without a size", {{"mume", "a.jpg,64"}}},
        {"a picture of size 0", {{"mume", "a.jpg,0,48"}}},
        {"a picture named by a path", {{"mume", "../a.jpg,64,48"}}},
        {"an empty list entry", {{"mume", "a.jpg,1,1|"}}},
        {"a link without its address", {{"name", "p.png"}, {"key", ""}}},
        {"nothing at all", {{"from", "1"}}},
    };
    // The first element only labels a failure, so each row should say in words what is wrong with
    // its form.
    for (const auto& [why, form] : refused)
        EXPECT_NE(as("pupil02").post("/rest/sns/add.ashx", form, reply = fresh()), 0) << why;
}

}  // namespace
