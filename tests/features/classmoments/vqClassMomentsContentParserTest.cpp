#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "base/vqJson.h"
#include "features/classmoments/share/vqClassMomentsContentParser.h"
#include "features/classmoments/share/vqClassMomentsShareScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

class RecordingRequester : public cocos2d::CCObject {
public:
    void OnParsed(int result, const char*, void* data, void*) {
        results.push_back(result);
        if (data)
            record.reset(vqClassMomentsContentParser::MakeRecord(static_cast<vqJson*>(data)));
    }
    std::vector<int> results;
    std::unique_ptr<vqJson> record;
};

constexpr const char* kPost =
    R"({"c":200,"v":{"row_id":12,"user_id":2002,"class_id":34,"in_time":"2026-12-01","category":1,)"
    R"("comments_num":3,"content_value":"{\"content\":\"Trip\",\"img\":\"a.png,1,2|b.png,3,4\"}"}})";

class ClassMomentsContentParser : public ClassMomentsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start({.id = 2002, .role = 1}));
        parser = vqClassMomentsContentParser::create();
        parser->retain();
    }
    void TearDown() override { parser->release(); }
    bool Fetch(const std::string& reference) {
        return parser->RequestContent(vqAppContentParser::kKindItem, reference, &requester,
                                      contentparsed_selector(RecordingRequester::OnParsed), nullptr);
    }

    RecordingRequester requester;
    vqClassMomentsContentParser* parser = nullptr;
};

// "<post>_<class>" or "<post>-<class>"; anything else names no post and asks nothing.
TEST_F(ClassMomentsContentParser, TheReferenceNamesThePostAndItsClass) {
    setMethod("get_content_by_id", [](vqJson&) { return std::string(kPost); });
    struct Case {
        const char* reference;
        bool accepted;
    };
    const Case cases[] = {{"12_34", true}, {"12-34", true},    {"1234", false}, {"_34", false},
                          {"12_x", false}, {"12_34_5", false}, {"", false}};
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(Fetch(c.reference), c.accepted);
        // The shared post's page asks for the post too.
        EXPECT_EQ(parser->OpenContentScene(c.reference, 0, 0, 0, ""), c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(parser->ReplyComment(c.reference, 1, 0, 5, "", "Hi"));
            continue;
        }
        asked += 2;
        ASSERT_TRUE(waitForCalls("get_content_by_id", asked));
        ASSERT_TRUE(harness.stepUntil([&] { return requester.results.size() == asked / 2; }));
        // The page has its post.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.director().popScene();
        harness.step();
    }
    for (const auto& call : calls("get_content_by_id")) {
        EXPECT_EQ(call.v->getInt("v1", 0), 34);
        EXPECT_EQ(call.v->getInt("v2", 0), 12);
    }
}

TEST_F(ClassMomentsContentParser, APostGivesItsRecordTitleAndPicture) {
    setMethod("get_content_by_id", [](vqJson&) { return std::string(kPost); });
    ASSERT_TRUE(Fetch("12_34"));
    ASSERT_TRUE(harness.stepUntil([&] { return !requester.results.empty(); }));
    EXPECT_EQ(requester.results, (std::vector<int>{0}));
    ASSERT_NE(requester.record, nullptr);
    EXPECT_EQ(requester.record->getInt("cnt_comment", 0), 3);
    EXPECT_EQ(requester.record->getArray("object")->size(), 2u);
    EXPECT_EQ(parser->GetTitle(requester.record.get()), "");
    // Two pictures of one comma-separated text: "a.png,1,2|b.png,3,4" holds at least two commas.
    EXPECT_EQ(parser->GetImage(requester.record.get()), "a.png");

    setMethod("get_content_by_id", [](vqJson&) { return std::string(R"({"c":200})"); });
    ASSERT_TRUE(Fetch("12_34"));
    ASSERT_TRUE(harness.stepUntil([&] { return requester.results.size() == 2; }));
    EXPECT_EQ(requester.results.back(), -1);
}

TEST_F(ClassMomentsContentParser, RecordsAndPicturesFollowThePost) {
    struct Case {
        const char* post;
        const char* picture;  // null: no record
    };
    const Case cases[] = {
        {R"({"user_id":0,"content_value":"{\"img\":\"a,1,2\"}"})", nullptr},
        {R"({"user_id":5,"content_value":"{\"content\":\"Only words\"}"})", nullptr},
        {R"({"user_id":5,"content_value":"not json"})", nullptr},
        {R"({"user_id":5,"content_value":"{\"img\":\"x,y\"}"})", ""},
        {R"({"user_id":5,"content_value":"{\"img\":\"x,y,z\"}"})", "x"},
        {R"({"user_id":5,"content_value":"{\"img\":\"x,y,z\",\"video\":{\"preview\":\"v.jpg\"}}"})", "v.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        vqJson post;
        ASSERT_TRUE(post.parse(c.post));
        std::unique_ptr<vqJson> record(vqClassMomentsContentParser::MakeRecord(&post));
        EXPECT_EQ(record != nullptr, c.picture != nullptr);
        if (record && c.picture) {
            EXPECT_EQ(vqClassMomentsContentParser::PictureOf(record.get()), c.picture);
        }
    }
}

// A reply names the comment it answers: its sub comment when there is one. Each reply ends in what the
// user is told (the class space saving nothing here), so the test waits on that.
TEST_F(ClassMomentsContentParser, AReplyAnswersTheCommentOrItsSubComment) {
    setMethod("get_content_by_id", [](vqJson&) { return std::string(kPost); });
    setMethod("save_content_comments", [](vqJson&) { return std::string(); });
    struct Case {
        int subId;
        int toRow;
    };
    const Case cases[] = {{0, 7}, {5, 5}};
    size_t sent = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(parser->ReplyComment("12_34", 7, c.subId, 2003, "", "Thanks"));
        ++sent;
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() == sent; }));
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_share_addcommentfail");
        const auto saved = calls("save_content_comments");
        ASSERT_EQ(saved.size(), sent);
        const vqJson& v = *saved.back().v;
        EXPECT_EQ(const_cast<vqJson&>(v).getInt("to_row_id", 0), c.toRow);
        EXPECT_EQ(const_cast<vqJson&>(v).getInt("room_content_id", 0), 12);
        EXPECT_EQ(const_cast<vqJson&>(v).getInt("class_id", 0), 34);
        EXPECT_EQ(std::string(const_cast<vqJson&>(v).getString("comments", "")).find("Reply@"), 0u);
    }
    setMethod("get_content_by_id", [](vqJson&) { return std::string(R"({"c":200})"); });
    ASSERT_TRUE(parser->ReplyComment("12_34", 7, 0, 2003, "", "Thanks"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() == sent + 1; }));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_classspace_no_exist");
    EXPECT_EQ(calls("save_content_comments").size(), sent);
}

}  // namespace
