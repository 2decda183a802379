/*
 * Runs one set of tests against two live-lesson parsers, so behaviour they share is written once
 * and the differences are picked by type at run time. The fixture supplies the parser, canned
 * replies, recorded requests, a requester and recorded comment replies, while scene openings and
 * embedded lists go to recorders local to a test. Lessons travel through a network fetch to a
 * parsed answer, whereas lists are answered without a fetch and later turned into a view.
 */
#include "tests/features/news/ReferenceParserFixture.h"

#include "base/vqUrl.h"
#include "app/public/vqLegacyLiveListServices.h"
#include "features/news/references/vqLiveContentParser.h"
#include "ui/widgets/base/CLCLayout.h"
#include "testing/RecordingAppEntries.h"

#include <gtest/gtest.h>

namespace {

// The lesson id each "getLiveinfo" call asked for.
std::vector<std::string> AskedLessons(const std::vector<vqtest::RecordedRequest>& calls) {
    // Each request carries its call as URL-encoded JSON in "args", so it is decoded before
    // parsing. The method "m" and the lesson "v.v1" are joined, giving for example
    // "getLiveinfo:L-7"; a missing value leaves its side of the colon empty.
    std::vector<std::string> lessons;
    for (const auto& request : calls) {
        vqJson call;
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        lessons.push_back(std::string(call.getString("m", "")) + ":" + call.getChildString("v", "v1", ""));
    }
    return lessons;
}

// The base depends on the template parameter, so the tests must reach fixture members through
// "this->" or they won't compile.
template <class Parser>
class LiveParserTest : public vqtest::ReferenceParserFixture<Parser> {};

using Designs = ::testing::Types<vqLiveContentParser, vqLiveV2ContentParser>;
TYPED_TEST_SUITE(LiveParserTest, Designs);

// Both designs: the lesson's basic values name it, anything else is a read failure.
TYPED_TEST(LiveParserTest, ALessonGivesItsNameAndPicture) {
    // An answer is the result code, a space and the message. Here code 1 goes with a message key.
    const char* failed = "1 @cam_n_m_read_fail";
    // Each row holds the reply body, the expected answer, the name, the picture and the HTTP
    // status. An object in "v1" without "basic_tag" still succeeds with an empty name, but an
    // array there, a missing "v1" or a code other than 200 in these rows fails.
    this->ExpectReplies(
        {
            {R"({"c":200,"v":{"v1":{"basic_tag":{"name":"Chemistry live","img":"c.png"}}}})", "0 ",
             "Chemistry live", "c.png"},
            {R"({"c":200,"v":{"v1":{"name":"no basic values"}}})", "0 "},
            {R"({"c":200,"v":{"v1":[]}})", failed},
            {R"({"c":200,"v":{}})", failed},
            {R"({"c":500,"v":{"v1":{}}})", failed},
            {"not json", failed},
            {"", failed, "", "", 500},
        },
        "L-7");
    EXPECT_EQ(AskedLessons(this->fetches()).front(), "getLiveinfo:L-7");
    // An empty reference, one with a space and one holding JSON are turned down before any request
    // goes out.
    for (const char* refused : {"", "a b", "{\"x\":1}"})
        EXPECT_EQ(this->FetchAnswer(refused), "not sent") << refused;
}

TYPED_TEST(LiveParserTest, OpeningPushesTheDesignsLessonScreen) {
    // The recorder is set up with the first design's app id for both types, so the second design's
    // opening has to arrive under that same id.
    vqtest::RecordingAppEntries entries({vqLiveContentParser::kAppId});
    ASSERT_TRUE(this->parser->OpenContentScene("L-7", 0, 0, 0, ""));
    // The space makes this reference invalid. It must push nothing, which is why exactly one call
    // is expected below.
    EXPECT_FALSE(this->parser->OpenContentScene("L 7", 0, 0, 0, ""));
    ASSERT_EQ(entries.calls.size(), 1u);
    const bool second = std::is_same_v<TypeParam, vqLiveV2ContentParser>;
    EXPECT_EQ(entries.calls.front().entry.entry,
              second ? "vqLiveVideoV2::CreateLiveScene" : "CreateLegacyLiveScene");
    EXPECT_EQ(entries.calls.front().entry.text, "L-7");
    // The second design hands its scene a single 3, the first a single 0.
    EXPECT_EQ(entries.calls.front().entry.numbers, (std::vector<int>{second ? 3 : 0}));
    this->session.setCommentConfig(R"({"config":{},"method":[]})");
    ASSERT_TRUE(this->parser->ReplyComment("L-7", 5, 0, 9, "", "Thanks"));
    EXPECT_EQ(this->comments.replies.front().settings.appId, 1068);
}

// Only the first design takes live lists, answered at once with their description.
TYPED_TEST(LiveParserTest, ALiveListIsAnsweredAtOnce) {
    const bool takesLists = std::is_same_v<TypeParam, vqLiveContentParser>;
    EXPECT_EQ(this->parser->RequestContent(
                  vqAppContentParser::kKindList, R"({"appid":1068,"subtag":2})", &this->requester,
                  contentparsed_selector(vqtest::ReferenceRequester::OnParsed), nullptr),
              takesLists);
    // No event loop step comes between the request and this check, so the answer must have been
    // delivered inside the call itself. Code 0 with no message text reads "0 (null)".
    EXPECT_EQ(this->requester.answers,
              takesLists ? std::vector<std::string>{"0 (null)"} : std::vector<std::string>{});
    // A description without an app id and with no requester is refused by both designs.
    EXPECT_FALSE(
        this->parser->RequestContent(vqAppContentParser::kKindList, "{}", nullptr, nullptr, nullptr));
    EXPECT_TRUE(this->fetches().empty());
}

// The first design's embedded list, recording what it was asked to fill.
class RecordingLiveLists : public vqLegacyLiveListServices {
public:
    // Returning true reports the list as embedded. The layout pointer is kept only to be compared
    // with the returned view.
    bool EmbedLiveList(CLCLayout* layout, int appId, int subtag, int type) override {
        asked.push_back({layout, appId, subtag, type});
        return true;
    }
    struct Call {
        CLCLayout* layout;
        int appId, subtag, type;
    };
    std::vector<Call> asked;
};

// A live list's view is the first design's list embedded in a layout of the asked size; a lesson, the
// second design or a missing list make no view.
TYPED_TEST(LiveParserTest, ALiveListsViewEmbedsTheFirstDesignsList) {
    vqJson description;
    ASSERT_TRUE(description.parse(R"({"appid":1068,"subtag":2,"type":3})"));
    void* list = this->parser->ParseContent(vqAppContentParser::kKindList, &description);
    vqJson lessonData;
    ASSERT_TRUE(lessonData.parse(R"({"basic_tag":{"name":"Chemistry live"}})"));
    void* lesson = this->parser->ParseContent(vqAppContentParser::kKindItem, &lessonData);
    // No list service is registered yet, so even a valid list description gives no view.
    EXPECT_EQ(this->parser->CreateContentView(list, 640, 400, 0), nullptr) << "no list to embed";

    // Locals are destroyed in reverse order, so the registration ends before the recorder it
    // points to.
    RecordingLiveLists lists;
    vqtest::ScopedService<vqLegacyLiveListServices> registered{lists};
    EXPECT_EQ(this->parser->CreateContentView(lesson, 640, 400, 0), nullptr);
    EXPECT_EQ(this->parser->CreateContentView(nullptr, 640, 400, 0), nullptr);
    cocos2d::CCNode* view = this->parser->CreateContentView(list, 640, 400, 0);
    // This is an ordinary run-time branch, so both sides must compile for both designs.
    if (std::is_same_v<TypeParam, vqLiveV2ContentParser>) {
        EXPECT_EQ(view, nullptr);
        EXPECT_TRUE(lists.asked.empty());
    } else {
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(lists.asked.size(), 1u);
        // The view handed back is the very layout that was passed to the service, not a wrapper
        // around it.
        EXPECT_EQ(lists.asked.front().layout, view);
        EXPECT_EQ(view->getContentSize().width, 640);
        EXPECT_EQ(view->getContentSize().height, 400);
        EXPECT_EQ(view->getAnchorPoint().x, 0);
        EXPECT_EQ(view->getAnchorPoint().y, 0);
        EXPECT_EQ(lists.asked.front().appId, 1068);
        EXPECT_EQ(lists.asked.front().subtag, 2);
        EXPECT_EQ(lists.asked.front().type, 3);
    }
    // What ParseContent returned belongs to the caller and is given back through the same parser,
    // once no more views are made from it.
    this->parser->FreeContent(list);
    this->parser->FreeContent(lesson);
}

}  // namespace
