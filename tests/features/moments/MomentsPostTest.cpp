/*
 * Builds feed entries and comment replies as JSON text, runs them through vqMomentsPost,
 * ReadMomentsPictures and vqMomentsPostCache, and checks what comes out. Entry and CommentEntry
 * write the text, Parsed turns it into a vqJson, and ObjectOf reaches the one object an item
 * shows. The parsed entry is a temporary that is gone before the item is read, so an item has to
 * hold its own values. Tests that look at a post's timestamp fix the time zone first, because the
 * entry's time is read as local time.
 */
#include "features/moments/records/vqMomentsPictureList.h"
#include "features/moments/records/vqMomentsPost.h"

#include "base/vqJson.h"
#include "testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Text that does not
// parse is reported in full, and the caller still gets a non-null object.
std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A post entry as the service writes it, its content a JSON text of its own.
std::string Entry(int type, const std::string& content, const std::string& inTime = "1700000000",
                  int postId = 7, int userId = 3001) {
    // The JSON writer does the escaping: the holder becomes {"c":...}, and the cut drops the five
    // characters before the value and the closing brace. For content a the text {"c":"a"} has 9
    // characters, so substr(5, 3) leaves "a" with its quotes. This counts on the writer adding no
    // spaces.
    vqJson holder;
    holder.setStdString("c", content);
    std::string quoted;
    holder.toString(&quoted);
    quoted = quoted.substr(5, quoted.size() - 6);
    // inTime is pasted in as it is, so a caller can pass a bare number or a string that brings its
    // own quotes, such as the /Date(...)/ form.
    return R"({"sns_id":)" + std::to_string(postId) + R"(,"user_id":)" + std::to_string(userId) +
           R"(,"sns_type":)" + std::to_string(type) + R"(,"sns_cont":)" + quoted + R"(,"in_time":)" + inTime +
           R"(,"cnt_comment":2,"cnt_good":4,"scope":1,"device_type":3,"good_uids":[5,6]})";
}

// Gives null for a null item, a missing array, or an array that does not hold exactly one object,
// so a test can assert on the result before reading it.
vqJson* ObjectOf(vqJson* item) {
    std::vector<vqJsonNode*>* objects = item ? item->getArray("object") : nullptr;
    return objects && objects->size() == 1 ? (*objects)[0]->value.object : nullptr;
}

TEST(MomentsPost, AnEntryGivesTheContentItsKindCanShowOrNoPost) {
    const std::string link = R"("extra":{"name":"i.png","title":"Read this","key":"vqshell://news?id=3"})";
    // The entry's type limits which parts of the content count, and object is the type the item's
    // single object must then have. Types 3 and 6 with pictures both give 2, even with a link
    // beside them, while type 1 with pictures alone gives no post.
    const struct {
        const char* name;
        int type;
        std::string content;
        int object;  // 0: no post
        const char* text;
    } cases[] = {
        {"text", 1, R"({"cont":"Hello"})", 1, "Hello"},
        {"text with tags", 1, R"({"cont":"a<b>b</b>d"})", 1, "abd"},
        {"an unclosed tag keeps the rest", 1, R"({"cont":"a<b"})", 1, "a<b"},
        {"text empty without its tags", 1, R"({"cont":"<br>"})", 0, nullptr},
        {"pictures and text", 3, R"({"cont":"Look","mume":"a,640,480"})", 2, "Look"},
        {"pictures beside a link", 6, R"({"cont":"","mume":"a,640,480",)" + link + "}", 2, ""},
        {"no pictures and no link", 2, R"({"cont":"x","mume":""})", 0, nullptr},
        {"a link", 4, R"({"cont":"See",)" + link + "}", 4, "See"},
        {"a text kind with pictures only", 1, R"({"cont":"","mume":"a,1,1"})", 0, nullptr},
    };
    for (const auto& c : cases) {
        std::unique_ptr<vqJson> item = vqMomentsPost::FromEntry(Parsed(Entry(c.type, c.content)).get());
        if (c.object == 0) {
            EXPECT_EQ(item, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.name;
        vqJson* object = ObjectOf(item.get());
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->getInt("type", 0), c.object) << c.name;
        // The default differs from every expected text, so a missing text cannot pass for an empty
        // one.
        EXPECT_STREQ(object->getString("text", "(none)"), c.text) << c.name;
    }
    // A link needs no text of its own: here the content holds nothing but the extra object, and
    // its key and title still reach the item.
    std::unique_ptr<vqJson> linked = vqMomentsPost::FromEntry(Parsed(Entry(4, "{" + link + "}")).get());
    ASSERT_NE(linked, nullptr);
    EXPECT_STREQ(ObjectOf(linked.get())->getString("key", ""), "vqshell://news?id=3");
    EXPECT_STREQ(ObjectOf(linked.get())->getString("title", ""), "Read this");
}

TEST(MomentsPost, TheItemCarriesTheEntrysFiguresAndItsLocalTime) {
    // The zone is 8 hours ahead of UTC, so an in_time of 1700000000, read as local time, must come
    // out as 1700000000 - 28800 = 1699971200.
    vqtest::ScopedTimeZone zone("Asia/Shanghai");
    std::unique_ptr<vqJson> item =
        vqMomentsPost::FromEntry(Parsed(Entry(1, R"({"cont":"Hi"})", "1700000000", 9, 3002)).get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getInt("mid", 0), 9);
    EXPECT_EQ(item->getInt("uid", 0), 3002);
    EXPECT_EQ(item->getInt("comments", 0), 2);
    EXPECT_EQ(item->getInt("likes", 0), 4);
    EXPECT_EQ(item->getInt("scope", 0), 1);
    EXPECT_EQ(item->getInt("device_type", 0), 3);
    EXPECT_EQ(item->getInt64("timestamp", 0), 1700000000 - 8 * 3600);
    std::vector<int> likers;
    item->getIntVector("like_uids", &likers);
    EXPECT_EQ(likers, (std::vector<int>{5, 6}));
}

TEST(MomentsPost, TimesAndIdsThatAreNotThereDropTheEntry) {
    // A /Date(...)/ value is in milliseconds and loses its remainder: 1700000000123 gives
    // 1700000000, while 999 gives 0 seconds and is dropped like a plain 0. Text before the slash,
    // or a number too long for 64 bits, drops the entry too, as does a zero post or user id.
    const struct {
        const char* inTime;
        int postId, userId;
        bool kept;
        int64_t seconds;
    } cases[] = {
        {"1700000000", 7, 1, true, 1700000000},
        {R"("/Date(1700000000123)/")", 7, 1, true, 1700000000},
        {R"("/Date(999)/")", 7, 1, false, 0},
        {R"("x/Date(1700000000123)/")", 7, 1, false, 0},
        {R"("/Date(123456789012345678901234567890)/")", 7, 1, false, 0},
        {"0", 7, 1, false, 0},
        {"1700000000", 0, 1, false, 0},
        {"1700000000", 7, 0, false, 0},
    };
    // In UTC the local time offset is zero, so the seconds can be compared with the input
    // directly.
    vqtest::ScopedTimeZone zone("UTC");
    for (const auto& c : cases) {
        std::unique_ptr<vqJson> item = vqMomentsPost::FromEntry(
            Parsed(Entry(1, R"({"cont":"Hi"})", c.inTime, c.postId, c.userId)).get());
        ASSERT_EQ(item != nullptr, c.kept) << c.inTime << " " << c.postId << " " << c.userId;
        if (item) {
            EXPECT_EQ(item->getInt64("timestamp", 0), c.seconds) << c.inTime;
        }
    }
    // Ids and time are valid here, so it is the unreadable content alone that drops the entry.
    EXPECT_EQ(vqMomentsPost::FromEntry(Parsed(R"({"sns_id":7,"user_id":1,"sns_type":1,"in_time":5,)"
                                              R"("sns_cont":"not json"})")
                                           .get()),
              nullptr);
}

TEST(MomentsPictures, ReadingStopsAtAnEntryWithoutTwoCommasAndAfterOneWithoutASize) {
    struct Picture {
        std::string path;
        int width, height;
        bool operator==(const Picture&) const = default;
    };
    // The last two commas split an entry, so a path may hold commas itself. A number with stray
    // characters reads as 0: 640x gives width 0. An entry with a zero size is kept but ends the
    // reading, while one with a negative size does not, so b after a,-5,10 is still read.
    const struct {
        const char* text;
        std::vector<Picture> pictures;
    } cases[] = {
        {"a,640,480|b,480,640", {{"a", 640, 480}, {"b", 480, 640}}},
        {"a,640,480|b480,640|c,1,1", {{"a", 640, 480}}},
        {"a,0,480|b,480,640", {{"a", 0, 480}}},
        {"a,640,x|b,1,1", {{"a", 640, 0}}},
        {"a,640x,480|b,1,1", {{"a", 0, 480}}},
        {"http://h/p,q.png,10,20", {{"http://h/p,q.png", 10, 20}}},
        {"a,-5,10|b,1,1", {{"a", -5, 10}, {"b", 1, 1}}},
        {"", {}},
        {"a,1,1|", {{"a", 1, 1}}},
    };
    for (const auto& c : cases) {
        std::vector<Picture> read;
        for (const vqMomentsPicture& picture : ReadMomentsPictures(c.text))
            read.push_back({picture.path, picture.width, picture.height});
        EXPECT_EQ(read, c.pictures) << c.text;
    }
    // All 10000 entries are well formed, so only the limit can end the reading.
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "p,1,1|";
    EXPECT_EQ(ReadMomentsPictures(many).size(), kMostMomentsPictures);
    // A negative size does not stop the reading, yet it is no size to lay a picture out with.
    EXPECT_FALSE((vqMomentsPicture{"a", -5, 10}.HasSize()));
}

// The same call likes and takes the like back, depending on whether the user is already among the
// likers. The entry starts with 4 likes and likers 5 and 6, so user 42 lands at index 2 with 5
// likes, and the second call restores both.
TEST(MomentsPost, TwoLikesInARowBringTheCountAndTheLikersBack) {
    std::unique_ptr<vqJson> item = vqMomentsPost::FromEntry(Parsed(Entry(1, R"({"cont":"Hi"})")).get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(vqMomentsPost::LikerIndex(item.get(), 42), -1);
    vqMomentsPost::ApplyLikeTaken(item.get(), 42);
    EXPECT_EQ(item->getInt("likes", 0), 5);
    EXPECT_EQ(vqMomentsPost::LikerIndex(item.get(), 42), 2);
    vqMomentsPost::ApplyLikeTaken(item.get(), 42);
    EXPECT_EQ(item->getInt("likes", 0), 4);
    std::vector<int> likers;
    item->getIntVector("like_uids", &likers);
    EXPECT_EQ(likers, (std::vector<int>{5, 6}));
}

// The content is quoted with the same cut as in Entry and is not checked, so text that is no JSON
// can be sent inside a valid comment entry.
std::string CommentEntry(int id, const std::string& content) {
    vqJson holder;
    holder.setStdString("c", content);
    std::string quoted;
    holder.toString(&quoted);
    quoted = quoted.substr(5, quoted.size() - 6);
    return R"({"cmt_id":)" + std::to_string(id) + R"(,"sns_id":7,"from_user_id":5,"to_user_id":3001,)"
                                                 R"("is_read":1,"in_time":1700000000,"sns_cmt":)" +
           quoted + "}";
}

TEST(MomentsPost, ACommentPageKeepsTheEntriesThatReadAndPageOneReplaces) {
    std::string page = R"({"data":[)";
    // Of the 15 entries, number 4 has unreadable content and number 9 is empty once its tags are
    // gone, which leaves 13.
    for (int i = 1; i <= 15; ++i) {
        const std::string content = i == 4 ? "not json" : i == 9 ? R"({"cont":"<i></i>"})" : R"({"cont":"c)" +
                                                                                                std::to_string(i) +
                                                                                                R"("})";
        page += (i > 1 ? "," : "") + CommentEntry(i, content);
    }
    page += "]}";
    std::unique_ptr<vqJson> item = vqMomentsPost::FromEntry(Parsed(Entry(1, R"({"cont":"Hi"})")).get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(vqMomentsPost::ApplyCommentPage(item.get(), Parsed(page).get(), 1), 13);
    EXPECT_EQ(item->getInt("cnt_comment", 0), 13);
    vqJson* first = (*item->getArray("comment"))[0]->value.object;
    EXPECT_EQ(first->getInt("cid", 0), 1);
    EXPECT_EQ(first->getInt("fuid", 0), 5);
    EXPECT_EQ(first->getInt("tuid", 0), 3001);
    EXPECT_STREQ(first->getString("content", ""), "c1");
    EXPECT_EQ(first->getInt64("time", 0), 1700000000);

    // The same page is applied again as page 2, and nothing is matched by id: 13 + 13 = 26.
    EXPECT_EQ(vqMomentsPost::ApplyCommentPage(item.get(), Parsed(page).get(), 2), 13);
    EXPECT_EQ(item->getArray("comment")->size(), 26u) << "a later page appends";
    EXPECT_EQ(vqMomentsPost::ApplyCommentPage(item.get(), Parsed(R"({"data":[)" + CommentEntry(99, R"({"cont":"x"})") + "]}").get(), 1), 1);
    EXPECT_EQ(item->getArray("comment")->size(), 1u) << "page 1 replaces";
    // A reply without a data array counts as an empty first page. The default of -1 below shows
    // that the count was really written as 0.
    EXPECT_EQ(vqMomentsPost::ApplyCommentPage(item.get(), Parsed(R"({"result":0})").get(), 1), 0);
    EXPECT_EQ(item->getInt("cnt_comment", -1), 0);
}

TEST(MomentsPostCache, APostTakenOutStaysWholeForWhoeverStillShowsIt) {
    vqMomentsPostCache cache;
    // The array holds posts 7 and 8, a number, a string and post 7 once more, so two posts are
    // taken and the rest is passed over.
    const std::string reply = R"({"result":0,"data":[)" + Entry(1, R"({"cont":"a"})", "5", 7) + "," +
                              Entry(1, R"({"cont":"b"})", "5", 8) + R"(,3,"x",)" + Entry(1, R"({"cont":"c"})", "5", 7) +
                              "]}";
    EXPECT_EQ(cache.AppendReply(Parsed(reply).get()), 2) << "a post already held is not taken twice";
    // The caller's Item shares ownership with the cache, so removing the post only ends the
    // cache's share.
    vqMomentsPostCache::Item shown = cache.Find(8);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(cache.Remove(8));
    EXPECT_FALSE(cache.Remove(8));
    EXPECT_EQ(cache.Find(8), nullptr);
    EXPECT_EQ(shown->getInt("mid", 0), 8) << "the cell's item outlives the cache's";

    vqMomentsPostCache detail;
    EXPECT_EQ(detail.AppendReply(Parsed(reply).get(), 8), 1) << "the detail takes only the post it asked for";
    EXPECT_EQ(detail.Items()[0]->getInt("mid", 0), 8);
}

}  // namespace
