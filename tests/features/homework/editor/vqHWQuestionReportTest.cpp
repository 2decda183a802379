/*
 * Checks how a report on a question is sent: the question's resource id, its index there and the
 * remark are put into the query of a POST that has no form fields. One test compares the built
 * path alone, the other sends a report through a signed-in app to a local server. The waiting box
 * spans the time from sending to the reply.
 */
#include "features/homework/editor/vqHWQuestionReport.h"

#include "features/homework/topics/vqTopicObject.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class QuestionReport : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", vqHWQuestionReport::kPath,
                  [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})"); });
        // A fatal failure inside the helper would only return from the helper; the wrapper ends
        // the set-up too.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001)));
    }
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// A space becomes a plus and an ampersand %26, as a bare ampersand would end the remark parameter.
// The cut counts characters: 69 letters and one three-byte character make 70, though they are 72
// bytes.
TEST_F(QuestionReport, TheRemarkTravelsEncodedInTheQueryCutAtACharacter) {
    struct Case {
        std::string remark;
        std::string encoded;
    } cases[] = {
        {"The answer is B & C", "The+answer+is+B+%26+C"},
        // 69 letters and a three-byte character fill the box; the next character is cut off.
        {std::string(69, 'a') + "\xE9\x94\x99" + "x", std::string(69, 'a') + "%E9%94%99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vqHWQuestionReport::PathFor(42, 3, c.remark),
                  std::string(vqHWQuestionReport::kPath) + "?resid=42&resindex=3&remark=" + c.encoded);
    }
}

TEST_F(QuestionReport, APostWithoutFieldsShowsTheWaitingBoxUntilAnyReply) {
    vqTopicObject* question = vqTopicObject::Create(vqTopicObject::kSingleChoice);
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(vqHWQuestionReport::Send(*question, "Option C is right as well"))
        << "a question of the teacher's own has nothing to report to";
    // A question with a resource id can be reported; the same question was refused before it had
    // one.
    question->referId = 42;
    question->referIndex = 3;
    ASSERT_TRUE(vqHWQuestionReport::Send(*question, "Option C is right as well"));
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(server.waitForRequests(1));
    // The server having seen the request is not enough: the reply takes effect in the app's own
    // steps.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    const vqtest::RecordedRequest sent = server.requests().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.queryValue("resid"), "42");
    EXPECT_EQ(sent.queryValue("resindex"), "3");
    EXPECT_EQ(sent.queryValue("remark"), "Option C is right as well");
    EXPECT_TRUE(sent.form.empty());
}

}  // namespace
