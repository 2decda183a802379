#include "app/public/vqClassSpaceReply.h"
#include "base/vqUrl.h"
#include "features/news/references/vqDakaContentParser.h"
#include "features/news/references/vqTeacherToolContentParser.h"
#include "tests/features/news/ReferenceParserFixture.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The class space's remote calls as the test answers them, each recorded with its values.
class ClassSpaceReferenceParsers : public vqtest::NewsFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~ClassSpaceReferenceParsers() override { server.stop(); }
    void SetUp() override {
        NewsFixture::SetUp();
        runScene();
        server.on("POST", vqClassSpaceReply::kSpacePath, [this](const vqtest::RecordedRequest& request) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            std::lock_guard<std::mutex> lock(mutex);
            const std::string method = call.getString("m", "");
            std::string values;
            if (vqJson* v = call.getObject("v", false))
                v->toString(&values);
            calls.push_back(method + " " + values);
            if (method == "get_content_by_id")
                return vqtest::jsonReply(post);
            return vqtest::jsonReply(saveFails ? "" : R"({"c":200,"v":{}})", saveFails ? 500 : 200);
        });
    }
    std::vector<std::string> callsSoFar() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    bool waitForCalls(size_t count) {
        return harness.stepUntil([&] { return callsSoFar().size() >= count; });
    }
    // Holds the reply while it goes on, and lets go of it once it let go of itself.
    bool waitForEnd(vqClassSpaceReply* reply) {
        if (!reply)
            return false;
        reply->retain();
        const bool ended = harness.stepUntil([&] { return reply->retainCount() == 1; });
        reply->release();
        return ended;
    }

    std::mutex mutex;
    std::vector<std::string> calls;
    std::string post = R"({"c":200,"v":{"row_id":12,"user_id":2002,"class_id":34,"category":1}})";
    bool saveFails = false;
    vqtest::ReferenceRequester requester;
};

// Both parsers answer at once: the check-in with its own item, the teaching tools with nothing.
TEST_F(ClassSpaceReferenceParsers, CheckInsAndToolsAnswerAtOnce) {
    auto* checkIns = vqDakaContentParser::create();
    requester.parser = checkIns;
    struct Case {
        std::string reference;
        const char* title;
        const char* picture;
    };
    const Case cases[] = {
        {R"({"q_name":"Reading week","img":"r.png","object_id":"o-1"})", "Reading week", "r.png"},
        {"not json", "", ""},
        {std::string(1 << 20, '['), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference.substr(0, 20));
        requester.answers.clear();
        ASSERT_TRUE(checkIns->RequestContent(vqAppContentParser::kKindItem, c.reference, &requester,
                                             contentparsed_selector(vqtest::ReferenceRequester::OnParsed),
                                             nullptr));
        EXPECT_EQ(requester.answers, (std::vector<std::string>{"0 "}));
        EXPECT_TRUE(requester.made);
        EXPECT_EQ(requester.title, c.title);
        EXPECT_EQ(requester.picture, c.picture);
    }

    auto* tools = vqTeacherToolContentParser::create();
    requester.parser = tools;
    requester.answers.clear();
    ASSERT_TRUE(tools->RequestContent(vqAppContentParser::kKindItem, "anything", &requester,
                                      contentparsed_selector(vqtest::ReferenceRequester::OnParsed), nullptr));
    EXPECT_EQ(requester.answers, (std::vector<std::string>{"0 "}));
    EXPECT_FALSE(requester.made);
    EXPECT_TRUE(tools->OpenContentScene("anything", 0, 0, 0, ""));
    EXPECT_TRUE(callsSoFar().empty());
}

// The check-in page of the item's object, its id encoded; an item without one has nothing to open.
TEST_F(ClassSpaceReferenceParsers, ACheckInOpensThePageOfItsObject) {
    auto* checkIns = vqDakaContentParser::create();
    struct Case {
        const char* reference;
        const char* link;
    };
    const Case cases[] = {
        {R"({"object_id":"o-1"})", "vqshell://vqapp?appid=1200&_reactParam=/content?from=cs_s:object_id=o-1"},
        {R"({"object_id":"a&appid=9"})",
         "vqshell://vqapp?appid=1200&_reactParam=/content?from=cs_s:object_id=a%26appid%3D9"},
        {R"({"q_name":"no object"})", ""},
        {"not json", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkIns->GetLinkUri(c.reference, 0, 0, 0, ""), c.link) << c.reference;
    EXPECT_TRUE(checkIns->OpenContentScene("not json", 0, 0, 0, ""));
}

// A reply names the comment it answers (its sub comment when there is one) beside the fetched post.
TEST_F(ClassSpaceReferenceParsers, RepliesAreSavedBesideTheComment) {
    struct Case {
        const char* reference;
        int subId;
        int toRow;
    };
    const Case cases[] = {{"12_34", 0, 7}, {"12-34", 5, 5}};
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        ASSERT_TRUE(waitForEnd(vqClassSpaceReply::Start(c.reference, {7, c.subId, 2003}, "Thanks")));
        sent += 2;
        const std::vector<std::string> made = callsSoFar();
        ASSERT_EQ(made.size(), sent);
        EXPECT_EQ(made[sent - 2], R"(get_content_by_id {"v1":34,"v2":12})");
        EXPECT_EQ(made[sent - 1].substr(0, made[sent - 1].find(' ')), "save_content_comments");
        vqJson saved;
        ASSERT_TRUE(saved.parse(made[sent - 1].substr(made[sent - 1].find('{')).c_str()));
        EXPECT_EQ(saved.getInt("to_row_id", 0), c.toRow);
        EXPECT_EQ(saved.getInt("to_user_id", 0), 2003);
        EXPECT_EQ(saved.getInt("class_id", 0), 34);
        EXPECT_EQ(saved.getInt("room_content_id", 0), 12);
        EXPECT_EQ(saved.getInt("user_id", 0), 2002);
        EXPECT_EQ(saved.getInt("category", 0), 1);
        EXPECT_NE(std::string(saved.getString("comments", "")).find("Thanks"), std::string::npos);
    }
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// Both parsers reply so, also after they are gone; a reference without its post and class sends nothing.
TEST_F(ClassSpaceReferenceParsers, CheckInsAndToolsReplyThroughTheClassSpace) {
    saveFails = true;
    size_t failures = 0;
    for (bool checkIn : {true, false}) {
        // Made for the frame, as the references' services make them.
        vqAppContentParser* parser = checkIn ? static_cast<vqAppContentParser*>(vqDakaContentParser::create())
                                             : vqTeacherToolContentParser::create();
        for (const char* refused : {"1234", "{\"object_id\":\"o-1\"}", "12_x", ""})
            EXPECT_FALSE(parser->ReplyComment(refused, 7, 0, 2003, "", "Thanks")) << refused;
        ASSERT_TRUE(parser->ReplyComment("12_34", 7, 0, 2003, "", "Thanks"));
        // A failed save is told once the service answered.
        ++failures;
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() == failures; }));
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_share_addcommentfail");
    }
    EXPECT_EQ(callsSoFar().size(), 4u);
}

TEST_F(ClassSpaceReferenceParsers, AReplyToAPostThatIsGoneSaysSo) {
    post = R"({"c":200})";
    ASSERT_TRUE(waitForEnd(vqClassSpaceReply::Start("12_34", {7, 0, 2003}, "Thanks")));
    EXPECT_EQ(callsSoFar().size(), 1u);
    EXPECT_EQ(dialogs.boxTexts().front(), "@msg_classspace_no_exist");
}

}  // namespace
