#pragma once

#include "runtime/vqAppContentParser.h"
#include "testing/RecordingComments.h"
#include "tests/features/news/NewsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqtest {

// Takes the title and picture of each answer while its data lives, as the message centre does.
class ReferenceRequester : public cocos2d::CCObject {
public:
    void OnParsed(int result, const char* message, void* data, void*) {
        answers.push_back(std::to_string(result) + " " + (message ? message : "(null)"));
        void* record = parser->ParseContent(vqAppContentParser::kKindItem, data);
        made = record != nullptr;
        title = parser->GetTitle(record);
        picture = parser->GetImage(record);
        parser->FreeContent(record);
    }
    vqAppContentParser* parser = nullptr;
    std::vector<std::string> answers;
    bool made = false;
    std::string title, picture;
};

// One feature's content parser against the loopback service, with replies recorded.
template <class Parser>
class ReferenceParserFixture : public NewsFixture {
protected:
    // One reply of the feature's service and what the parser makes of it.
    struct ReplyCase {
        std::string reply;
        const char* answer;
        const char* title = "";
        const char* picture = "";
        int status = 200;
    };

    void SetUp() override {
        NewsFixture::SetUp();
        runScene();
        parser = Parser::create();
        parser->retain();
        requester.parser = parser;
    }
    void TearDown() override {
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        parser->release();
    }
    void answer(const std::string& body, int status = 200) {
        server.on("POST", Parser::kPath, jsonReply(body, status));
    }
    // The one answer of a fetch, "not sent" when none was asked for.
    std::string FetchAnswer(const std::string& reference) {
        requester.answers.clear();
        if (!parser->RequestContent(vqAppContentParser::kKindItem, reference, &requester,
                                    contentparsed_selector(ReferenceRequester::OnParsed), nullptr))
            return "not sent";
        harness.stepUntil([&] { return !requester.answers.empty(); });
        harness.steps(2);
        return requester.answers.size() == 1 ? requester.answers.front()
                                             : std::to_string(requester.answers.size()) + " answers";
    }
    // Each reply's answer, title and picture.
    void ExpectReplies(const std::vector<ReplyCase>& cases, const std::string& reference) {
        for (const ReplyCase& c : cases) {
            SCOPED_TRACE(c.reply);
            answer(c.reply, c.status);
            EXPECT_EQ(FetchAnswer(reference), c.answer);
            EXPECT_EQ(requester.title, c.title);
            EXPECT_EQ(requester.picture, c.picture);
        }
    }
    // The form of each fetch the parser sent.
    std::vector<RecordedRequest> fetches() const { return server.requestsTo(Parser::kPath); }

    Parser* parser = nullptr;
    ReferenceRequester requester;
    RecordingComments comments;
    ScopedService<vqCommentServices> commentsRegistered{comments};
};

}  // namespace vqtest
