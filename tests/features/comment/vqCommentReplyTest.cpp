/*
 * Sends comment replies through vqCommentFeature to a fake HTTP server and checks the posted form,
 * the replies refused before sending, and what the caller hears. SetUp launches the app, signs in
 * and fills the settings with values that can be sent, so a test changes just the part it is
 * about. Send hands over the text with a callback on RecordingTarget, and Answered steps the
 * harness until enough answers have been recorded. The last two tests end the caller or the
 * feature while a reply is still under way.
 */
#include "app/public/vqApiSvr.h"
#include "base/vqJson.h"
#include "features/comment/vqCommentFeature.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kPath = "/cmt/api.ashx";
constexpr int kMe = 1001;
constexpr int kWriter = 2003;

// What the replies answer.
class RecordingTarget : public cocos2d::CCObject {
public:
    void OnReplied(bool stored) { answers.push_back(stored); }
    std::vector<bool> answers;
};

// A caller that forgets its replies as it goes, as a real one does.
class GoingTarget : public RecordingTarget {
public:
    explicit GoingTarget(vqCommentServices* comments) : m_comments(comments) {}
    // Runs on the last release, so the feature drops this caller's replies before the object is
    // gone and no callback is left pointing at it.
    ~GoingTarget() override { m_comments->ForgetCommentReplies(this); }

private:
    vqCommentServices* m_comments;
};

class CommentReply : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A failed ASSERT inside a helper returns from that helper alone; the wrapper makes SetUp
        // stop too, before it uses an app that did not start.
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        ASSERT_NE(app.GetApiSvr()->GetApiSocket(), nullptr);
        signIn(app, {.id = kMe});
        runScene();
        ASSERT_TRUE(config.parse(R"({"method":[{"method":"AddComment","url":"/cmt/api.ashx"},
                                                {"method":"GetComments","url":"/other.ashx"}]})"));
        settings.appId = 1104;
        settings.contentId = "a1";
        settings.actions = *config.getArray("method");
        settings.context = {7, 0, kWriter, "the comment"};
        Answer(R"({"result":0,"ret":{"comment":{"id":50,"comment":"thanks","val":9}}})");
    }
    void Answer(const std::string& body, int status = 200) {
        server.on("POST", kPath, vqtest::jsonReply(body, status));
    }
    bool Send(RecordingTarget* to, const std::string& text = "Thanks") {
        return comments.SendCommentReply(settings, text, to,
                                         static_cast<SEL_CommentReplied>(&RecordingTarget::OnReplied));
    }
    bool Answered(size_t count) {
        return harness.stepUntil([&] { return target.answers.size() >= count; });
    }

    // Members are destroyed from the last to the first, so the feature goes before the app and the
    // server that its requests use.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqCommentFeature comments;
    vqJson config;
    vqCommentBlockSettings settings;
    RecordingTarget target;
};

TEST_F(CommentReply, PostsTheReplyToTheContextCommentAndTellsItWasStored) {
    struct Case {
        int subId;
        std::string repliedTo;
    };
    // With sub id 0 the reply goes to the context's own comment, 7; with sub id 9 it goes to 9.
    const Case cases[] = {{0, "7"}, {9, "9"}};
    for (const Case& c : cases) {
        settings.context.subId = c.subId;
        // An ampersand separates the fields of a URL-encoded form, so this text shows whether the
        // comment arrives whole.
        ASSERT_TRUE(Send(&target, "Thanks & more"));
    }
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(target.answers, (std::vector<bool>{true, true}));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kPath);
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> repliedTo;
    for (const vqtest::RecordedRequest& request : sent) {
        EXPECT_EQ(request.formValue("m"), "add_comment");
        EXPECT_EQ(request.formValue("app_id"), "1104");
        EXPECT_EQ(request.formValue("content_id"), "a1");
        EXPECT_EQ(request.formValue("to_user"), std::to_string(kWriter));
        EXPECT_EQ(request.formValue("from_user"), std::to_string(kMe));
        EXPECT_EQ(request.formValue("comment"), "Thanks & more");
        EXPECT_EQ(request.formValue("level"), "1");
        repliedTo.push_back(request.formValue("comment_id"));
    }
    // Both replies are under way at once and may reach the server in either order, so the ids are
    // sorted before they are compared.
    std::sort(repliedTo.begin(), repliedTo.end());
    EXPECT_EQ(repliedTo, (std::vector<std::string>{"7", "9"})) << "a sub id takes the place of the comment";
}

TEST_F(CommentReply, SendsNothingWithoutTextCommentWriterOrContent) {
    struct Case {
        const char* name;
        std::string text;
        vqCommentBlockSettings::Context context;
        std::string contentId;
    };
    // Each case spoils one value of a reply that could be sent. A sub id of 0 means none and is
    // fine, while -1 stops the reply.
    const Case cases[] = {
        {"empty text", "", {7, 0, kWriter, ""}, "a1"}, {"no comment", "Hi", {0, 0, kWriter, ""}, "a1"},
        {"no writer", "Hi", {7, 0, 0, ""}, "a1"},      {"negative sub id", "Hi", {7, -1, kWriter, ""}, "a1"},
        {"no content", "Hi", {7, 0, kWriter, ""}, ""},
    };
    for (const Case& c : cases) {
        settings.context = c.context;
        settings.contentId = c.contentId;
        EXPECT_FALSE(Send(&target, c.text)) << c.name;
    }
    // The context and content id are made good again, so the missing AddComment action alone is
    // the reason for this refusal.
    settings.actions.clear();
    settings.context = {7, 0, kWriter, ""};
    settings.contentId = "a1";
    EXPECT_FALSE(Send(&target)) << "no path to add comments";

    ASSERT_TRUE(config.parse(R"({"method":[{"method":"AddComment","url":"/cmt/api.ashx"}]})"));
    settings.actions = *config.getArray("method");
    ASSERT_TRUE(Send(&target));
    ASSERT_TRUE(Answered(1));
    // A refused reply that had been posted after all would show here as a second request.
    EXPECT_EQ(server.requestsTo(kPath).size(), 1u) << "only the last reply went out";
}

TEST_F(CommentReply, AFailedReplyIsAnsweredAsNotStored) {
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // Result 0 is not enough to count as stored: the answer must also bring the comment back. The
    // other cases fail by result code, by body and by HTTP status.
    const Case cases[] = {
        {"refused", R"({"result":3,"msg":"closed"})", 200},
        {"no comment back", R"({"result":0,"ret":{}})", 200},
        {"not json", "<html>", 200},
        {"server error", "{}", 500},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        Answer(c.body, c.status);
        ASSERT_TRUE(Send(&target)) << c.name;
        // Waiting for one more answer each round makes sure that back() belongs to this case and
        // not to the one before.
        ASSERT_TRUE(Answered(++count)) << c.name;
        EXPECT_FALSE(target.answers.back()) << c.name;
    }
}

TEST_F(CommentReply, ACallerGoneBeforeTheAnswerHearsNothing) {
    Answer(R"({"result":3,"msg":"closed"})");
    auto* going = new GoingTarget(&comments);
    ASSERT_TRUE(Send(going));
    going->release();
    // The failure is shown just before the answer would go out; the one still here is told after it.
    ASSERT_TRUE(Send(&target));
    ASSERT_TRUE(Answered(1));
    ASSERT_TRUE(server.waitForRequests(2));
    // Both failures are shown to the user, the one of the caller that has gone included. A message
    // may come as a box or as a toast, so the two are added up.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() + dialogs.texts.size() >= 2; }));
    EXPECT_EQ(target.answers, std::vector<bool>{false});
}

TEST_F(CommentReply, TheCommentsGoingDropTheRepliesStillWaiting) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0,"ret":{"comment":{"id":51}}})");
    held.holdUntilReleased = true;
    server.on("POST", kPath, held);
    {
        vqCommentFeature going;
        ASSERT_TRUE(going.SendCommentReply(settings, "Thanks", &target,
                                           static_cast<SEL_CommentReplied>(&RecordingTarget::OnReplied)));
        // The request must have reached the server before the scope ends, or the feature would go
        // with nothing in flight.
        ASSERT_TRUE(server.waitForRequests(1));
    }
    server.release();
    // The reply and its request are gone with the comments: nothing is left to answer or to leak.
    harness.steps(3);
    EXPECT_TRUE(target.answers.empty());
}

}  // namespace
