/*
 * Checks the steps that turn service replies into what the class feed shows: post and
 * activity-work items, picture lists and grids, request codes and dates, counts, class records,
 * visibility flags, comment rules and the look of check-ins. Most tests feed a table of small JSON
 * texts or values through one function and compare the results row by row. Two larger tests read
 * the same content text with and without a byte order mark and require equal outcomes, through
 * ItemText() and WorkReading(). Tests that depend on local time set a zone first.
 */
#include "features/classmoments/vqClassFeedItems.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/public/CArtShowAttachmentInformation.h"
#include "features/classmoments/CClassMomentsActivityInfo.h"
#include "features/classmoments/FormatPublishTime.h"
#include "features/classmoments/vqClassFeedCache.h"
#include "features/classmoments/vqClassMomentsCommentText.h"
#include "features/classmoments/vqClassMomentsPictureGrid.h"
#include "features/classmoments/vqClassRoomInfo.h"
#include "testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A text that does not parse fails the test but still returns an object, so the caller never gets
// null.
std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Needs an item with an "object" array whose elements are objects, since neither is checked here.
std::vector<int> ObjectTypes(vqJson* item) {
    std::vector<int> types;
    for (vqJsonNode* node : *item->getArray("object"))
        types.push_back(node->getObject()->getInt("type", 0));
    return types;
}

TEST(ClassFeedPostItem, KeepsThePostsKeysAndOrdersTextVideoPictures) {
    auto post =
        Parsed(R"({"row_id": 77, "user_id": 2002, "class_id": 601, "in_time": "2026-12-01 10:00:00.123",
        "thumb_up_num": 2, "thumb_up_list": [2001, "x", 2003], "comments_num": 4, "category": 201,
        "content_value": "{\"content\":\"Sports day\",\"img\":\"a.png,100,200|b.png,300,300\",\"video\":{\"rsc\":\"v.mp4\"}}"})");
    std::unique_ptr<vqJson> item = vqClassFeed::MakePostItem(post.get());
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(77, item->getInt("row_id", 0));
    EXPECT_EQ(2002, item->getInt("user_id", 0));
    EXPECT_EQ(601, item->getInt("class_id", 0));
    // The time is cut at its dot, so ".123" goes.
    EXPECT_STREQ("2026-12-01 10:00:00", item->getString("publish_time", ""));
    std::vector<int> likers;
    item->getIntVector("thumb_up_list", &likers);
    // The likers are a list of ids; the text "x" among them is skipped, and the ids on either side
    // of it stay.
    EXPECT_EQ((std::vector<int>{2001, 2003}), likers);
    EXPECT_EQ(4, item->getInt("cnt_comment", 0));
    EXPECT_EQ(201, item->getInt("category", 0));
    // Type 1 is the text, 6 the video and 2 the pictures. The order is fixed by the item and not
    // by the content, where "img" stands before "video".
    EXPECT_EQ((std::vector<int>{1, 6, 2}), ObjectTypes(item.get()));
    vqJson* pictures = (*item->getArray("object"))[2]->getObject();
    EXPECT_STREQ("a.png,100,200|b.png,300,300", pictures->getString("images", ""));
    // The post's text is repeated in the picture entry, so that entry can be used without looking
    // up the text entry.
    EXPECT_STREQ("Sports day", pictures->getString("text", ""));
}

// Quotes, line breaks and backslashes have to survive two rounds of JSON, once for the content
// text and once for the post around it.
TEST(ClassFeedPostItem, TextsAndIdsComeThroughAsThePostGaveThem) {
    vqJson content;
    content.setString("content", "Line \"one\"\nback\\slash </b> ok");
    content.setString("img", "dir/a \"b\".png,10,20");
    // With true as second argument the missing "video" object is created inside the content, so it
    // can be filled in place.
    content.getObject("video", true)->setString("rsc", "v\"1\".mp4");
    std::string contentText;
    content.toString(&contentText);
    vqJson post;
    // This is 2^53 + 1, the first whole number a double cannot hold. Had the id passed through
    // one, it would come back as 9007199254740992.
    post.setInt64("row_id", 9007199254740993LL);
    post.setInt("user_id", 5);
    post.setStdString("content_value", contentText);
    std::unique_ptr<vqJson> item = vqClassFeed::MakePostItem(&post);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(9007199254740993LL, item->getInt64("row_id", 0));
    for (vqJsonNode* node : *item->getArray("object"))
        EXPECT_STREQ("Line \"one\"\nback\\slash </b> ok", node->getObject()->getString("text", ""));
    vqJson* video = (*item->getArray("object"))[1]->getObject();
    vqJson videoObject;
    // The video sits in the item as JSON text, so its fields are reached by parsing it again.
    ASSERT_TRUE(videoObject.parse(video->getString("video", "")));
    EXPECT_STREQ("v\"1\".mp4", videoObject.getString("rsc", ""));
    EXPECT_STREQ("dir/a \"b\".png,10,20",
                 (*item->getArray("object"))[2]->getObject()->getString("images", ""));
}

TEST(ClassFeedPostItem, NeedsAnAuthorAndPicturesOrVideo) {
    // Each post fails for one reason: author 0, text without media, content that is not JSON,
    // content that breaks off, and no content at all. An item needs an author together with
    // pictures or a video.
    const char* posts[] = {
        R"({"row_id": 1, "user_id": 0, "content_value": "{\"img\":\"a.png,1,1\"}"})",
        R"({"row_id": 2, "user_id": 5, "content_value": "{\"content\":\"only text\"}"})",
        R"({"row_id": 3, "user_id": 5, "content_value": "not json"})",
        // Pictures read before the text breaks off are no pictures.
        R"({"row_id": 6, "user_id": 5, "content_value": "{\"img\":\"a.png,1,1\",\"content\":"})",
        R"({"row_id": 4, "user_id": 5})",
    };
    for (const char* text : posts)
        EXPECT_EQ(nullptr, vqClassFeed::MakePostItem(Parsed(text).get())) << text;
    auto noDot = Parsed(
        R"({"row_id": 5, "user_id": 5, "in_time": "2026-12-01 10:00", "content_value": "{\"img\":\"a,1,1\"}"})");
    // With no dot in the time there is nothing to cut, and "2026-12-01 10:00" stays whole.
    EXPECT_STREQ("2026-12-01 10:00", vqClassFeed::MakePostItem(noDot.get())->getString("publish_time", ""));
}

// The block destroys the reply before anything is compared. Text, video and picture path must
// therefore belong to the item and not point into the reply.
TEST(ClassFeedPostItem, KeepsItsTextsAfterTheReplyIsGone) {
    std::unique_ptr<vqJson> item;
    {
        auto reply = Parsed(R"({"v": {"v1": [{"row_id": 8, "user_id": 5,
            "content_value": "{\"content\":\"Kites\",\"img\":\"k.png,40,30\",\"video\":{\"rsc\":\"k.mp4\"}}"}]}})");
        item = vqClassFeed::MakePostItem((*reply->getObject("v", false)->getArray("v1"))[0]->getObject());
    }
    ASSERT_NE(nullptr, item);
    std::vector<vqJsonNode*>* objects = item->getArray("object");
    ASSERT_EQ(3u, objects->size());
    EXPECT_STREQ("Kites", (*objects)[0]->getObject()->getString("text", ""));
    vqJson video;
    ASSERT_TRUE(video.parse((*objects)[1]->getObject()->getString("video", "")));
    EXPECT_STREQ("k.mp4", video.getString("rsc", ""));
    const vqFeedPictureList pictures =
        vqClassFeed::ParsePictures((*objects)[2]->getObject()->getString("images", ""));
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ("k.png", pictures[0].path);
}

// A byte order mark changes nothing a document reads but is never read plainly, so a content text with
// one before it is read the whole document's way: the items of both must be the same.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Content texts plain, odd and broken, for both the posts' and the works' readings.
const char* const kOddContentEnds[] = {
    "", "not json", "{", "[]", "{} x", "{}{}", "\"text\"",
};

std::string ItemText(const vqJson* item) {
    std::string text;
    if (item)
        item->toString(&text);
    return item ? text : "<none>";
}

// The rows state no expected items. What is required is that two readings of the same text agree,
// on good input as well as on repeated keys, keys in other letter cases, wrong value types, huge
// numbers, trailing characters and 100 nested arrays. A change to one reading alone shows up as a
// difference here.
TEST(ClassFeedPostItem, ReadsEveryContentTextAsTheWholeDocumentWould) {
    std::vector<std::string> contents = {
        R"({"content":"Sports day","img":"a.png,1,2|b.png,3,4"})",
        R"({ "img" : "a.png,1,2" , "other": [1, -2.5, {"x": null, "y": [true, false]}] })",
        R"({"content":"Line \"one\"\n\ttab \u4e2d\/","img":"dir\/a.png,10,20"})",
        R"({"content":"pair \ud83d\ude00","img":"a.png,1,2"})",
        R"({"content":"cut \u0000 here","img":"a.png,1,2"})",
        R"({"content":"sep \u001c","img":"a.png,1,2"})",
        R"({"img":"a.png,1,2","IMG":"b.png,3,4"})",
        R"({"content":"x","Content":"y","img":"a.png,1,2"})",
        R"({"img":"a.png,1,2","img":null})",
        R"({"img":null,"content":"x"})",
        R"({"img":5,"content":"x"})",
        R"({"img":["a.png,1,2"],"img":"b.png,3,4"})",
        R"({"img":"b.png,3,4","img":["a.png,1,2"]})",
        R"({"content":"v","video":{"rsc":"v.mp4","d":3000}})",
        R"({"content":"v","VIDEO":{"rsc":"v.mp4"},"img":"a.png,1,2"})",
        R"({"video":"not an object","img":"a.png,1,2"})",
        R"({"other":{"img":"a.png,1,2"},"content":"x"})",
        R"({"n":123456789012345678901234,"img":"a.png,1,2"})",
        R"({"n":1e400,"img":"a.png,1,2"})",
        R"({"img":"a.png,1,2",})",
        R"({"img":"a.png,1,2"} x)",
        R"([{"img":"a.png,1,2"}])",
        std::string(R"({"img":"a.png,1,2","deep":)") + std::string(100, '[') + std::string(100, ']') + "}",
    };
    contents.insert(contents.end(), std::begin(kOddContentEnds), std::end(kOddContentEnds));
    for (const std::string& content : contents) {
        // The two posts differ just in the mark at the start of the content, so a difference in
        // the items comes from the way the content was read.
        vqJson plain;
        plain.setInt("user_id", 5);
        plain.setStdString("content_value", content);
        vqJson whole;
        whole.setInt("user_id", 5);
        whole.setStdString("content_value", kByteOrderMark + content);
        EXPECT_EQ(ItemText(vqClassFeed::MakePostItem(&whole).get()),
                  ItemText(vqClassFeed::MakePostItem(&plain).get()))
            << content;
    }
    vqJson post;
    post.setInt("user_id", 5);
    post.setString("content_value", R"({"content":"Tab\there","img":"a.png,1,2"})");
    std::unique_ptr<vqJson> item = vqClassFeed::MakePostItem(&post);
    ASSERT_NE(nullptr, item);
    // The content holds the JSON escape \t, and the item's text has a blank in its place. The post
    // has no video, so the pictures come at index 1, right after the text entry.
    EXPECT_STREQ("Tab here", (*item->getArray("object"))[1]->getObject()->getString("text", ""));
    EXPECT_STREQ("a.png,1,2", (*item->getArray("object"))[1]->getObject()->getString("images", ""));
}

// Reading stops at the first bad entry and keeps those before it. "b.png30,40" has one comma too
// few, so b and the well-formed c after it are both lost. Width and height are the last two
// fields, which is why "a,b.png,10,20" has the path "a,b.png". A size that is zero, negative, not
// a number or too large for an int makes the entry bad.
TEST(ClassFeedPictures, StopAtTheFirstMalformedOrEmptyEntry) {
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"a.png,10,20|b.png,30,40", {"a.png", "b.png"}},
        {"a.png,10,20|b.png30,40|c.png,1,1", {"a.png"}},
        {"a.png,10,20|b.png,0,40|c.png,1,1", {"a.png"}},
        {"a.png,-3,20", {}},
        {"a.png,10,x", {}},
        {"a,b.png,10,20", {"a,b.png"}},
        {"a.png,99999999999,20", {}},
        {"", {}},
        {"[\"class/spring1.jpg\"]", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths;
        for (const vqFeedPicture picture : vqClassFeed::ParsePictures(c.text))
            paths.emplace_back(picture.path);
        EXPECT_EQ(c.paths, paths) << c.text;
    }
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += (i ? "|" : "") + std::string("p.png,10,10");
    // 10000 good entries give exactly the upper limit: the rest are dropped, and the list as a
    // whole is not refused.
    EXPECT_EQ(vqClassFeed::kMaxPictures, vqClassFeed::ParsePictures(many).size());
}

TEST(ClassFeedPictures, AListKeepsEveryPathWholeAsItGrowsIsCopiedAndMoves) {
    vqFeedPictureList pictures;
    std::vector<std::string> added;
    for (int i = 0; i < 40; ++i) {
        // Path lengths run from 20 to 59 characters and the sizes differ from entry to entry (1 by
        // 1, 2 by 3, up to 40 by 79), so a path cut short or paired with the wrong sizes would be
        // noticed.
        added.push_back("class/601/photo-" + std::string(static_cast<size_t>(i), 'x') + ".jpg");
        pictures.Add(added.back(), i + 1, 2 * i + 1);
    }
    // The copy is made before the move and checked after it, so it must not lean on storage that
    // the move takes away.
    const vqFeedPictureList copy = pictures;
    const vqFeedPictureList moved = std::move(pictures);
    for (const vqFeedPictureList* list : {&copy, &moved}) {
        ASSERT_EQ(added.size(), list->size());
        size_t i = 0;
        for (const vqFeedPicture picture : *list) {
            EXPECT_EQ(added[i], picture.path);
            EXPECT_EQ(static_cast<int>(i) + 1, picture.width);
            EXPECT_EQ(2 * static_cast<int>(i) + 1, picture.height);
            ++i;
        }
    }
    // One short path is a case of its own: common std::string implementations keep so few
    // characters inside the string object, so a move changes their address, and a pointer kept to
    // the old place would no longer be good.
    vqFeedPictureList small;
    small.Add("a.png", 1, 1);
    const vqFeedPictureList smallMoved = std::move(small);
    EXPECT_EQ("a.png", smallMoved.front().path);
}

// For kind 100 a growth label is added to the code, so label 7 gives 107. Kind 1 depends on the
// ticked options: option n brings 200 + n, in the order of ticking, and some plain codes may come
// along. Ticking {8, 2} gives 1, 2, 208, 202, with 208 before 202. Option 0 stands for the full
// list. The other kinds listed give their own number.
TEST(ClassFeedRequest, CategoryCodesFollowTheKindAndTheTickedPhotoOptions) {
    struct Case {
        int kind;
        int growthLabel;
        std::vector<int> ticked;
        // False passes a null pointer instead of the ticked list. The two differ: null means the
        // full list of codes, while an empty list means no codes.
        bool built;
        std::vector<int> codes;
    };
    const std::vector<int> all{1, 3, 2, 201, 202, 203, 204, 205, 206, 207, 208};
    const Case cases[] = {
        {100, 0, {}, false, {100}},
        {100, 7, {}, false, {107}},
        {1, 0, {}, false, all},
        {1, 0, {}, true, {}},
        {1, 0, {0}, true, all},
        {1, 0, {1, 4}, true, {201, 3, 204}},
        {1, 0, {8, 2}, true, {1, 2, 208, 202}},
        {4, 0, {}, false, {4}},
        {3, 0, {}, false, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.codes, vqClassFeed::CategoryCodes(c.kind, c.growthLabel, c.built ? &c.ticked : nullptr))
            << c.kind << "/" << c.ticked.size();
}

TEST(ClassFeedRequest, DatesHaveTwoBlanksBeforeTheLocalYear) {
    vqtest::ScopedTimeZone zone("Asia/Shanghai");
    // This instant is 16:00 UTC on the 30th, so the result shows that the local day is used; by
    // UTC the date would be a day earlier.
    EXPECT_EQ("  2026-12-31", vqClassFeed::FormatRequestDate(1798646400));  // 2026-12-31 00:00 local
    EXPECT_EQ("  1970-01-01", vqClassFeed::FormatRequestDate(0));
}

// Zero and negative counts give an empty text. 99 is the last number written out, and from 100 on
// the text is "99+".
TEST(ClassFeedCounts, HideZeroAndCapAtNinetyNine) {
    const std::pair<int, const char*> cases[] = {{0, ""},    {-2, ""},     {1, "1"},
                                                 {99, "99"}, {100, "99+"}, {5000, "99+"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(text, vqClassFeed::FormatCount(count)) << count;
}

// The level objects are optional in part: what a level lacks stays empty, as with the name of the
// previous one. Note that "per_level" fills previousLevel and "exp_value" fills threshold.
TEST(ClassRoomRecord, FillsEveryFieldAndTheThreeLevels) {
    auto v =
        Parsed(R"({"province_id": 44, "city_id": 4401, "area_id": 440106, "school_id": 9, "class_id": 601,
        "all_value": 1234, "idx": 3, "all_add_value": 50, "last_day_add_value": 7,
        "current_level": {"exp_level": 2, "exp_value": 1000, "level_name": "Sprout", "pic_path": "http://p/2.png",
                          "bg_path": "http://p/bg2.png"},
        "next_level": {"exp_level": 3, "exp_value": 2000, "level_name": "Tree"},
        "per_level": {"exp_level": 1}})");
    vqClassRoomInfo info;
    info.Fill(v.get());
    EXPECT_EQ(44, info.province);
    EXPECT_EQ(4401, info.city);
    EXPECT_EQ(440106, info.area);
    EXPECT_EQ(9, info.schoolId);
    EXPECT_EQ(601, info.classId);
    EXPECT_EQ(1234, info.totalValue);
    EXPECT_EQ(3, info.rank);
    EXPECT_EQ(50, info.totalAdded);
    EXPECT_EQ(7, info.addedYesterday);
    EXPECT_EQ(2, info.currentLevel.level);
    EXPECT_EQ(1000, info.currentLevel.threshold);
    EXPECT_EQ("Sprout", info.currentLevel.name);
    EXPECT_EQ("http://p/2.png", info.currentLevel.badgePicture);
    EXPECT_EQ("http://p/bg2.png", info.currentLevel.backgroundPicture);
    EXPECT_EQ(3, info.nextLevel.level);
    EXPECT_EQ("Tree", info.nextLevel.name);
    EXPECT_EQ(1, info.previousLevel.level);
    EXPECT_EQ("", info.previousLevel.name);
}

// An empty text and a text without flags are different cases. The empty one shows art, blog and
// daka; "{}", an array or broken JSON shows daka alone. Photo and video appear just when their
// flags are set, and daka goes when its flag is false.
TEST(ClassMomentsVisibility, PrivateFlagTexts) {
    struct Case {
        const char* text;
        bool art, blog, daka, photo, video;
    };
    const Case cases[] = {
        {"", true, true, true, false, false},
        {"{}", false, false, true, false, false},
        {R"({"IsShowPhoto": true, "IsShowVideo": true, "IsShowDaka": false})", false, false, false, true,
         true},
        {"not json", false, false, true, false, false},
        {"[1, 2]", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        vqClassMomentsVisibility flags;
        flags.Parse(c.text);
        EXPECT_EQ(c.art, flags.IsShowArt) << c.text;
        EXPECT_EQ(c.blog, flags.IsShowBlog) << c.text;
        EXPECT_EQ(c.daka, flags.IsShowDaka) << c.text;
        EXPECT_EQ(c.photo, flags.IsShowPhoto) << c.text;
        // Video is asked for through its kind number, which covers ShowsKind() along with the flag
        // behind it.
        EXPECT_EQ(c.video, flags.ShowsKind(8)) << c.text;
    }
}

// The pictures form one list with the main picture first. tiny.png is left out because its width
// of 5 is below the smallest size of 10. The flags come from "good" here, since the work has no
// "action_flag".
TEST(ClassActivityWork, PictureWorkListsTheMainPictureThenItsAttachments) {
    vqtest::ScopedTimeZone zone("America/New_York");
    auto work = Parsed(R"({"ua_id": 31, "active_id": 7, "user_id": 2002, "good": 3, "cnt_comment": 1,
        "active_name": "Spring", "submit_time": 1798711200,
        "ua_content": "{\"name\":\"My garden\",\"main\":{\"type\":20,\"rsc\":\"m.png\",\"w\":300,\"h\":200},\"attachment\":{\"imagelist\":[{\"rsc\":\"a.png\",\"w\":50,\"h\":60},{\"rsc\":\"tiny.png\",\"w\":5,\"h\":60},{\"rsc\":\"b.png\",\"w\":70,\"h\":80}]}}"})");
    CClassMomentsActivityInfo info;
    ASSERT_TRUE(info.ParseJson(work.get()));
    EXPECT_EQ(3, info.actionFlags);
    EXPECT_FALSE(info.finished);
    EXPECT_EQ("My garden", info.workName);
    vqJson* item = info.Item();
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(31, item->getInt("ua_id", 0));
    EXPECT_EQ(5, item->getInt("seltype", 0));
    EXPECT_EQ(7, item->getInt("CampaignID", 0));
    EXPECT_EQ(3, item->getInt("action_flag", 0));
    // The clock reading of the service, whatever this machine's zone.
    EXPECT_STREQ("2026-12-31 10:00:00", item->getString("publish_time", ""));
    vqJson* object = (*item->getArray("object"))[0]->getObject();
    EXPECT_EQ(2, object->getInt("type", 0));
    EXPECT_STREQ("m.png,300,200|a.png,50,60|b.png,70,80", object->getString("images", ""));
    EXPECT_STREQ("My garden", object->getString("note", ""));
    EXPECT_NE(nullptr, object->getObject("share", false));
}

// Zone Tokyo is nine hours ahead, so a conversion to local time would show 09:00 for 0. The
// readings cover the second before 1970, which must round down to 23:59:59 of the day before, the
// leap day of 2000, a year below 1000 padded to four digits, and the step from 9999 to a
// five-digit year.
TEST(ClassActivityWork, TheSubmitTimeIsTheServicesClockReadingAtEveryDistance) {
    vqtest::ScopedTimeZone zone("Asia/Tokyo");
    struct Case {
        int64_t reading;
        const char* shown;
    };
    const Case cases[] = {
        {0, "1970-01-01 00:00:00"},
        {-1, "1969-12-31 23:59:59"},
        {951782400, "2000-02-29 00:00:00"},
        {-33000000000, "0924-04-09 13:20:00"},
        {253402300799, "9999-12-31 23:59:59"},
        {253402300800, "10000-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        auto work = Parsed(R"({"ua_id": 31, "active_id": 7, "user_id": 2002, "submit_time": )" +
                           std::to_string(c.reading) +
                           R"(, "ua_content": "{\"main\":{\"type\":20,\"rsc\":\"m.png\"}}"})");
        CClassMomentsActivityInfo info;
        ASSERT_TRUE(info.ParseJson(work.get())) << c.reading;
        ASSERT_NE(nullptr, info.Item()) << c.reading;
        EXPECT_STREQ(c.shown, info.Item()->getString("publish_time", "")) << c.reading;
    }
}

// Main type 21 becomes entry type 2, 22 becomes 3 and 10 becomes 7. The list of a type 21 work
// comes before the attachment, while the voice and text works show the attachment alone.
TEST(ClassActivityWork, EachWorkTypeGivesItsEntryKindPicturesAndContent) {
    struct Case {
        const char* main;
        int type;
        const char* images;
        // Null where the entry keeps no text form of the main content under a key of its own.
        const char* contentKey;
    };
    const Case cases[] = {
        {R"({"type":21,"imagelist":[{"rsc":"l1.png","w":20,"h":30},{"rsc":"l2.png","w":40,"h":50}]})", 2,
         "l1.png,20,30|l2.png,40,50|a.png,50,60", nullptr},
        {R"({"type":22,"rsc":"talk.mp3","d":2500})", 3, "a.png,50,60", "voice"},
        {R"({"type":10,"note":"a \"quoted\" text"})", 7, "a.png,50,60", "edit"},
    };
    for (const Case& c : cases) {
        vqJson content;
        // Parses into the "main" object that was just created inside the content, so the content
        // needs no assembling by hand.
        ASSERT_TRUE(content.getObject("main", true)->parse(c.main)) << c.main;
        vqJson* list = content.getObject("attachment", true);
        list->setEmptyArray("imagelist");
        auto* picture = new vqJson();
        picture->parse(R"({"rsc":"a.png","w":50,"h":60})");
        list->appendObjectToArray("imagelist", picture, true);
        vqJson work;
        work.setInt("ua_id", 40);
        work.setInt("active_id", 7);
        std::string contentText;
        content.toString(&contentText);
        work.setStdString("ua_content", contentText);
        CClassMomentsActivityInfo info;
        ASSERT_TRUE(info.ParseJson(&work)) << c.main;
        vqJson* object = (*info.Item()->getArray("object"))[0]->getObject();
        EXPECT_EQ(c.type, object->getInt("type", 0)) << c.main;
        EXPECT_STREQ(c.images, object->getString("images", "")) << c.main;
        // The expected text takes the same way through parsing and writing, so spacing or escapes
        // in the table cannot cause a difference.
        vqJson expected;
        expected.parse(c.main);
        std::string expectedText;
        expected.toString(&expectedText);
        if (c.contentKey) {
            EXPECT_EQ(expectedText, object->getString(c.contentKey, "")) << c.main;
        }
        std::string shared;
        ASSERT_NE(nullptr, object->getObject("share", false)) << c.main;
        // "share" holds the main content as an object, whereas "voice" and "edit" hold it as text;
        // both must match the original.
        object->getObject("share", false)->toString(&shared);
        EXPECT_EQ(expectedText, shared) << c.main;
    }
}

// Main type 30 becomes entry type 6, and active_state 3 marks the work as finished. An
// "action_flag" in the work is taken as it is.
TEST(ClassActivityWork, VideoWithoutAttachmentsCarriesItsVideoOnly) {
    auto work = Parsed(R"({"ua_id": 32, "active_id": 7, "action_flag": 1, "active_state": 3,
        "ua_content": "{\"main\":{\"type\":30,\"rsc\":\"v.mp4\",\"w\":640,\"h\":360}}"})");
    CClassMomentsActivityInfo info;
    ASSERT_TRUE(info.ParseJson(work.get()));
    EXPECT_TRUE(info.finished);
    vqJson* item = info.Item();
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(1, item->getInt("action_flag", 0));
    vqJson* object = (*item->getArray("object"))[0]->getObject();
    EXPECT_EQ(6, object->getInt("type", 0));
    // The key is absent, not present with an empty text, so a reader can tell by looking for the
    // node.
    EXPECT_EQ(nullptr, object->findNode("images", false));
    vqJson video;
    ASSERT_TRUE(video.parse(object->getString("video", "")));
    EXPECT_STREQ("v.mp4", video.getString("rsc", ""));
}

// The work itself is the cache entry. It is parsed while the reply exists and then moved into the
// cache, so its content must be its own by the time ItemAt() has the item written.
TEST(ClassActivityWork, TheSharedContentOutlivesTheReply) {
    vqClassFeedCache cache;
    {
        auto reply = Parsed(R"({"data": [{"ua_id": 33, "active_id": 7,
            "ua_content": "{\"name\":\"Kites\",\"main\":{\"type\":30,\"rsc\":\"v.mp4\",\"preview\":\"p.jpg\",\"w\":640,\"h\":360}}"}]})");
        auto info = std::make_unique<CClassMomentsActivityInfo>();
        ASSERT_TRUE(info->ParseJson((*reply->getArray("data"))[0]->getObject()));
        cache.Append(std::move(info));
    }
    // The item is written only now, with the reply gone.
    ASSERT_NE(nullptr, cache.ItemAt(0));
    vqJson* object = (*cache.ItemAt(0)->getArray("object"))[0]->getObject();
    vqJson* share = object->getObject("share", false);
    ASSERT_NE(nullptr, share);
    EXPECT_STREQ("v.mp4", share->getString("rsc", ""));
    EXPECT_STREQ("p.jpg", share->getString("preview", ""));
    EXPECT_EQ(360, share->getInt("h", 0));
    vqJson video;
    ASSERT_TRUE(video.parse(object->getString("video", "")));
    // The preview has to arrive by both ways, in the shared object above and in the video text
    // here.
    EXPECT_STREQ("p.jpg", video.getString("preview", ""));
}

// Each row lacks one thing: the work's id, the activity's id, the "main" object, or content that
// parses.
TEST(ClassActivityWork, WorkWithoutIdsOrMainMakesNoItem) {
    const char* works[] = {
        R"({"ua_id": 0, "active_id": 7, "ua_content": "{\"main\":{\"type\":20}}"})",
        R"({"ua_id": 3, "active_id": 0, "ua_content": "{\"main\":{\"type\":20}}"})",
        R"({"ua_id": 3, "active_id": 7, "ua_content": "{\"name\":\"x\"}"})",
        R"({"ua_id": 3, "active_id": 7, "ua_content": "not json"})",
    };
    for (const char* text : works) {
        CClassMomentsActivityInfo info;
        EXPECT_FALSE(info.ParseJson(Parsed(text).get())) << text;
    }
}

// A work read from its reply with the given content text: whether it counts, its name and attachments,
// and its feed item.
std::string WorkReading(const std::string& content) {
    vqJson work;
    work.setInt("ua_id", 3);
    work.setInt("active_id", 7);
    work.setInt("user_id", 2002);
    work.setStdString("ua_content", content);
    CClassMomentsActivityInfo info;
    // `main` is dereferenced further down, which holds just for a work that was accepted, so a
    // refused one leaves here.
    if (!info.ParseJson(&work))
        return "<refused>";
    std::string text = info.workName + ";";
    // Attachments are listed before the main fields, each as path,width,height, so a difference in
    // their number or order changes the text.
    for (const auto& picture : info.attachments)
        text += picture.rsc + "," + std::to_string(picture.w) + "," + std::to_string(picture.h) + ";";
    const CClassMomentsActivityMainInfo& main = *info.main;
    text += main.name + ";" + main.image + ";" + main.voice + ";" + main.resource + ";" + main.note + ";" +
            std::to_string(main.width) + ";" + std::to_string(main.height) + ";" + std::to_string(main.type) +
            ";" + std::to_string(main.duration) + ";";
    return text + ItemText(info.Item());
}

// As with the posts, the rows state no results but require both readings to agree. They cover
// repeated and differently cased keys, lists with elements that are no objects, sizes given as
// text or fractions, a width past the int range, unknown types, and text after the end of the
// object.
TEST(ClassActivityWork, ReadsEveryContentTextAsTheWholeDocumentWould) {
    const std::string main = R"("main":{"type":20,"rsc":"m.png","w":300,"h":200})";
    const std::string list =
        R"("attachment":{"imagelist":[{"rsc":"a.png","w":50,"h":60},{"rsc":"b.png","w":70,"h":80}]})";
    std::vector<std::string> contents = {
        "{\"name\":\"My garden\"," + main + "," + list + "}",
        "{ " + list + " , " + main + " , \"name\" : \"Line \\\"one\\\"\\n\\ttab \\u4e2d\" }",
        "{" + main + "}",
        R"({"Name":"n","MAIN":{"type":20,"rsc":"m.png","w":300,"h":200},"Attachment":{"ImageList":[{"RSC":"a.png","W":50,"H":60}]}})",
        R"({"name":"n","x":[1,{"y":null}],"z":-0.5e3,"main":{"type":21,"imagelist":[{"rsc":"i.png","w":20,"h":30}]}})",
        R"({"name":"v","main":{"type":30,"video":{"rsc":"v.mp4","d":3000},"note":"tab\there"}})",
        R"({"main":{"type":20,"TYPE":30,"rsc":"m.png","rsc":"n.png","w":10,"h":10}})",
        R"({"name":"a","name":"b","main":{"type":20,"rsc":"m.png"}})",
        R"({"main":{"type":20,"rsc":"m.png"},"main":{"type":30}})",
        R"({"main":{"type":21,"imagelist":[1,{"rsc":"i.png","w":20,"h":30}]}})",
        R"({"main":{"type":21,"imagelist":{"rsc":"i.png"}}})",
        R"({"main":{"type":21,"imagelist":[{"w":20},{"rsc":"i.png","w":20,"h":30,"x":[]}]}})",
        R"({"main":{"type":"20","rsc":"m.png","w":12,"h":12}})",
        R"({"main":{"type":20,"rsc":"m.png","d":1500.5,"w":12,"h":12}})",
        R"({"main":{"type":20,"rsc":"m.png","d":1500,"w":12,"h":12,"note":"n","voice":"v","image":"i","name":"mn"}})",
        R"({"main":{"type":20,"rsc":"m.png","w":2147483648,"h":-5,"Rsc":"n.png"}})",
        R"({"main":{"type":99,"rsc":"m.png","w":12,"h":12}})",
        R"({"main":{"type":99}})",
        R"({"main":{"type":10,"edit":"x"}})",
        R"({"main":{"type":51,"doclist":[{"rsc":"d.pdf"}]}})",
        R"({"main":{}})",
        R"({"main":"not an object"})",
        R"({"main":null})",
        R"({"name":"no main"})",
        R"({"name":5,"main":{"type":20,"rsc":"m.png"}})",
        "{" + main + R"(,"attachment":[1,2]})",
        "{" + main + R"(,"attachment":{"imagelist":"a.png"}})",
        "{" + main + R"(,"attachment":{"imagelist":[1,{"rsc":"a.png","w":50,"h":60}]}})",
        "{" + main + R"(,"attachment":{"imagelist":[{"rsc":"a.png","w":"50","h":60}]}})",
        "{" + main + R"(,"attachment":{"imagelist":[{"rsc":"a.png","w":50.5,"h":60}]}})",
        "{" + main + R"(,"attachment":{"imagelist":[{"rsc":"a.png","w":50,"w":5,"h":60}]}})",
        "{" + main +
            R"(,"attachment":{"imagelist":[{"rsc":null,"w":50,"h":60},{"rsc":"tiny.png","w":5,"h":60}]}})",
        "{" + main + R"(,"attachment":{"imagelist":[{"rsc":"a.png","w":50,"h":60}]},"attachment":{}})",
        "{" + main + R"(,"attachment":{"imagelist":[],"imagelist":[{"rsc":"a.png","w":50,"h":60}]}})",
        "{" + main + R"(,"n":1e400})",
        "{" + main + ",}",
        "{" + main + "} x",
        "[{" + main + "}]",
    };
    contents.insert(contents.end(), std::begin(kOddContentEnds), std::end(kOddContentEnds));
    // The marked text is given as the expected side, so a failure message shows the whole
    // document's reading first.
    for (const std::string& content : contents)
        EXPECT_EQ(WorkReading(kByteOrderMark + content), WorkReading(content)) << content;
    // Equal readings could both be "<refused>", so the first content is also held to a known
    // start: the name, two attachments, three empty fields, m.png, an empty note, then 300, 200
    // and type 20. rfind with position 0 tests just the beginning, which leaves the duration and
    // the item open.
    EXPECT_EQ(0u,
              WorkReading(contents[0]).rfind("My garden;a.png,50,60;b.png,70,80;;;;m.png;;300;200;20;", 0));
}

// Ten is still accepted and nine is not. An empty resource and a missing one are refused alike,
// whatever the size.
TEST(ArtShowAttachment, NeedsAResourceOfAtLeastTenByTen) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"rsc": "a.png", "w": 10, "h": 10})", true},
        {R"({"rsc": "a.png", "w": 9, "h": 10})", false},
        {R"({"rsc": "", "w": 100, "h": 100})", false},
        {R"({"w": 100, "h": 100})", false},
    };
    for (const auto& [text, valid] : cases) {
        CArtShowAttachmentInformation attachment;
        EXPECT_EQ(valid, attachment.ParseJson(Parsed(text).get())) << text;
    }
}

// On the same day just the time is left, in the same year the month, day and time, and in another
// year the date without the time. 2025-12-31 is exactly a year back, so matching month and day
// alone must not count as today.
TEST(PublishTimeText, ShortensBySameDayAndYear) {
    vqtest::ScopedTimeZone zone("Asia/Shanghai");
    const long long now = 1798711200;  // 2026-12-31 18:00 local
    EXPECT_EQ("09:05", FormatPublishTime("2026-12-31 09:05", now));
    EXPECT_EQ("03-02 09:05", FormatPublishTime("2026-03-02 09:05", now));
    EXPECT_EQ("2025-12-31", FormatPublishTime("2025-12-31 09:05", now));
}

// From 4 to 256 characters are accepted, both ends included. The emoji take four bytes each: three
// of them make 12 bytes and are still too short, and four make 16 bytes and pass. Counting bytes
// would let the three through.
TEST(CommentText, LengthRulesCountWholeCharacters) {
    using vqClassMomentsCommentText::Check;
    const std::pair<std::string, Check> cases[] = {
        {"", Check::Empty},
        {"abc", Check::TooShort},
        {"abcd", Check::Ok},
        {std::string(256, 'a'), Check::Ok},
        {std::string(257, 'a'), Check::TooLong},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", Check::TooShort},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", Check::Ok},
    };
    for (const auto& [text, check] : cases)
        EXPECT_EQ(check, vqClassMomentsCommentText::CheckLength(text)) << text.size();
}

TEST(CommentText, ReplyIsFoundByAnAtFollowedLaterByAColon) {
    std::string rest;
    EXPECT_TRUE(vqClassMomentsCommentText::SplitReply("Reply@Lin:well done", &rest));
    // The rest begins at the colon and includes it.
    EXPECT_EQ(":well done", rest);
    // No colon follows the "@" here, and in the next text the colon stands before it, so neither
    // counts as a reply.
    EXPECT_FALSE(vqClassMomentsCommentText::SplitReply("mail me@home", &rest));
    EXPECT_FALSE(vqClassMomentsCommentText::SplitReply("time: 10@school", &rest));
    // The prefix has the "@" and the later colon that SplitReply() looks for, so the two must
    // change together.
    EXPECT_EQ("Reply@Lin:", vqClassMomentsCommentText::ReplyPrefix("Reply", "Lin"));
}

TEST(PictureGrid, TileCountsAndSizes) {
    struct Case {
        int count;
        int width, height;
        bool inFeed;
        int tiles;
        float tileWidth, tileHeight;
        int rows;
    };
    const float cell = 1080, margin = 150;
    // The width left for pictures is 1080 - 2 * 130 = 820, and the tile sizes below are worked out
    // from it.
    const float w = cell - 2 * (margin - 20);  // 820
    // Three columns give tiles of (820 - 80) / 3, about 246.7. Two or four pictures use two
    // columns with tiles of (820 - 60) / 2.5 = 304. A single picture has its longer side set to
    // 410 and keeps its shape, so 100 by 400 becomes 102.5 by 410. At 10 by 4000 the width would
    // be about 1, and it is raised to 30. In the feed at most 9 tiles are shown; outside it all 12
    // are, in 4 rows.
    const Case cases[] = {
        {12, 10, 10, true, 9, (w - 80) / 3, (w - 80) / 3, 3},
        {12, 10, 10, false, 12, (w - 80) / 3, (w - 80) / 3, 4},
        {10, 10, 10, true, 9, (w - 80) / 3, (w - 80) / 3, 3},
        {9, 10, 10, true, 9, (w - 80) / 3, (w - 80) / 3, 3},
        {3, 10, 10, true, 3, (w - 80) / 3, (w - 80) / 3, 1},
        {2, 10, 10, true, 2, (w - 60) / 2.5f, (w - 60) / 2.5f, 1},
        {4, 10, 10, true, 4, (w - 60) / 2.5f, (w - 60) / 2.5f, 2},
        {1, 100, 400, true, 1, w / 8, w / 2, 1},
        {1, 400, 100, true, 1, w / 2, w / 8, 1},
        {1, 10, 4000, true, 1, 30, w / 2, 1},
    };
    for (const Case& c : cases) {
        vqFeedPictureList pictures;
        for (int i = 0; i < c.count; ++i)
            pictures.Add("p.png", c.width, c.height);
        const vqPictureGridSize grid = MeasurePictureGrid(pictures, cell, margin, c.inFeed);
        EXPECT_EQ(c.tiles, grid.tiles) << c.count;
        EXPECT_FLOAT_EQ(c.tileWidth, grid.tile.width) << c.count << " " << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(c.tileHeight, grid.tile.height) << c.count << " " << c.width << "x" << c.height;
        EXPECT_EQ(c.rows, grid.rows) << c.count;
        // Gaps of 20 lie between rows and not after the last: four pictures give 2 * 304 + 20 =
        // 628.
        EXPECT_FLOAT_EQ(c.rows * c.tileHeight + (c.rows - 1) * 20, grid.height) << c.count;
    }
    // An empty list has to be measurable too, with no first picture to take a size from.
    EXPECT_EQ(0, MeasurePictureGrid({}, cell, margin, true).tiles);
}

// The first entry chooses the look, and a second one can change it: "edit" alone gives kind 1,
// with an image after it 2, and with a document after it 8 in the other panel. An audio entry
// stays 3 even with an image behind it. A record with stype 10 needs no content. There is no cell
// for an unknown type, an empty or misplaced list, or a first element that is no object, even if
// an image follows it.
TEST(ClassFeedCheckIn, TemplateAndCellKindFollowTheFirstContentEntry) {
    struct Case {
        const char* record;
        const char* panel;  // null: no cell
        int cellKind;
    };
    const Case cases[] = {
        {R"({"stype":10})", "Panel_huodong", 2},
        {R"({"basicinfo":{"content":[{"type":"edit"},{"type":"image"}]}})", "Panel_huodong", 2},
        {R"({"basicinfo":{"content":[{"type":"edit"}]}})", "Panel_huodong", 1},
        {R"({"basicinfo":{"content":[{"type":"audio"},{"type":"image"}]}})", "Panel_sp", 3},
        {R"({"basicinfo":{"content":[{"type":"video"}]}})", "Panel_sp", 6},
        {R"({"basicinfo":{"content":[{"type":"edit"},{"type":"document"}]}})", "Panel_sp", 8},
        {R"({"basicinfo":{"content":[{"type":"poll"}]}})", nullptr, 0},
        {R"({"basicinfo":{"content":[]}})", nullptr, 0},
        {R"({"basicinfo":{"content":"image"}})", nullptr, 0},
        {R"({"basicinfo":{}})", nullptr, 0},
        {R"({"content":[{"type":"image"}]})", nullptr, 0},
        {R"({"basicinfo":{"content":[7,{"type":"image"}]}})", nullptr, 0},
    };
    for (const Case& c : cases) {
        const vqClassFeed::vqCheckInLook look = vqClassFeed::CheckInLookOf(Parsed(c.record).get());
        // EXPECT_STREQ takes null pointers and treats two of them as equal, so the rows without a
        // cell need no branch of their own.
        EXPECT_STREQ(c.panel, look.panel) << c.record;
        EXPECT_EQ(c.cellKind, look.cellKind) << c.record;
    }
}

}  // namespace
