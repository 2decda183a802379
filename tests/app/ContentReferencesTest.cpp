#include "app/public/vqContentReferences.h"
#include "runtime/vqAppContentParser.h"
#include "engine/core/CCNode.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parser of app 1104's references that keeps the fetches it was asked for and answers them when told.
class FakeParser : public vqAppContentParser {
public:
    bool RequestContent(int kind, const std::string& reference, Handler handler) override {
        fetches.push_back(std::to_string(kind) + ":" + reference);
        if (!accepts)
            return false;
        pending.push_back(std::move(handler));
        return true;
    }
    void* ParseContent(int kind, const std::string& content) override {
        parsedKinds.push_back(kind);
        return content == "broken" ? nullptr : new std::string(content);
    }
    void FreeContent(void* item) override {
        ++freed;
        delete static_cast<std::string*>(item);
    }
    std::string GetTitle(void* item) override { return "title of " + *static_cast<std::string*>(item); }
    std::string GetImagesJson(void*) override { return R"(["a.png"])"; }
    cocos2d::CCNode* CreateContentView(void*, int width, int height, int value) override {
        cocos2d::CCNode* view = cocos2d::CCNode::create();
        view->setContentSize(cocos2d::CCSize(static_cast<float>(width), static_cast<float>(height)));
        view->setTag(value);
        return view;
    }
    bool Open(const std::string& reference) override {
        opened.push_back(reference);
        return true;
    }
    bool OpenComments(const std::string& reference) override {
        opened.push_back("comments " + reference);
        return true;
    }

    bool accepts = true;
    std::vector<std::string> fetches;
    std::vector<Handler> pending;
    std::vector<int> parsedKinds;
    int freed = 0;
    std::vector<std::string> opened;
};

class FakeParsers : public vqContentParserServices {
public:
    ~FakeParsers() override { parser->release(); }
    // The one parser, held here for the test to look into.
    vqAppContentParser* CreateForApp(int appId) override { return appId == 1104 ? parser : nullptr; }
    FakeParser* parser = new FakeParser();
};

// A screen waiting for content.
class Caller : public cocos2d::CCObject {
public:
    void OnContent(int status, int value, const std::string& title, const std::string& images,
                   cocos2d::CCNode* view, int userData) {
        answers.push_back(
            std::to_string(status) + "/" + std::to_string(value) + "/" + title + "/" + images + "/" +
            (view ? std::to_string(view->getContentSize().width) + "x" +
                        std::to_string(view->getContentSize().height) + "#" + std::to_string(view->getTag())
                  : "-") +
            "/" + std::to_string(userData));
    }
    std::vector<std::string> answers;
};

// A screen closed before its answer came; only the request still holds it.
class ClosedScreen : public cocos2d::CCObject {
public:
    void OnContent(int, int, const std::string&, const std::string&, cocos2d::CCNode*, int) { ++answers; }
    static inline int answers = 0;
};

class ContentReferences : public ::testing::Test {
protected:
    ~ContentReferences() override { caller->release(); }

    FakeParsers parsers;
    FakeParser& parser = *parsers.parser;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    Caller* caller = new Caller();
};

// A summary answers the item's title and pictures, an information request a view of the asked size; the
// waiting box shows until the answer, and an answer without content or one that does not parse has none.
TEST_F(ContentReferences, AnswersCarryWhatTheParserMadeOfTheItem) {
    ASSERT_TRUE(vqContentReferences::RequestContentSummary(1104, caller, content_selector(Caller::OnContent),
                                                           7, true, "ref-1"));
    vqContentReferences::View view{3, 9, 320, 180};
    ASSERT_TRUE(vqContentReferences::RequestContentInfo(
        1104, view, caller, content_selector(Caller::OnContent), 8, false, "ref-2"));
    ASSERT_TRUE(vqContentReferences::RequestContentSummary(1104, caller, content_selector(Caller::OnContent),
                                                           9, false, "ref-3"));
    EXPECT_EQ(parser.fetches, (std::vector<std::string>{"1:ref-1", "3:ref-2", "1:ref-3"}));
    EXPECT_EQ(dialogs.waitingShows, 1);
    ASSERT_EQ(parser.pending.size(), 3u);

    parser.pending[0](0, 1, "item one");
    EXPECT_EQ(dialogs.waitingHides, 1);
    parser.pending[1](0, 2, "item two");
    parser.pending[2](500, 0, "");
    EXPECT_EQ(caller->answers, (std::vector<std::string>{R"(0/1/title of item one/["a.png"]/-/7)",
                                                         "0/2///320.000000x180.000000#9/8", "500/0///-/9"}));
    EXPECT_EQ(parser.parsedKinds, (std::vector<int>{1, 3}));
    EXPECT_EQ(parser.freed, 2);
    parser.pending.clear();
}

// A refused fetch, an app without a parser and a caller that went away are never answered.
TEST_F(ContentReferences, OnlyAStartedRequestOfALiveCallerIsAnswered) {
    parser.accepts = false;
    EXPECT_FALSE(vqContentReferences::RequestContentSummary(1104, caller, content_selector(Caller::OnContent),
                                                            1, true, "ref"));
    EXPECT_EQ(dialogs.waitingShows, dialogs.waitingHides);
    EXPECT_FALSE(vqContentReferences::RequestContentSummary(1005, caller, content_selector(Caller::OnContent),
                                                            1, false, "ref"));
    EXPECT_FALSE(vqContentReferences::OpenContentReference(1005, "ref"));

    parser.accepts = true;
    auto* closed = new ClosedScreen();
    ASSERT_TRUE(vqContentReferences::RequestContentSummary(
        1104, closed, content_selector(ClosedScreen::OnContent), 1, false, "ref"));
    closed->release();
    ASSERT_EQ(parser.pending.size(), 1u);
    parser.pending[0](0, 0, "late");
    parser.pending.clear();
    EXPECT_EQ(ClosedScreen::answers, 0);
    EXPECT_TRUE(caller->answers.empty());

    EXPECT_TRUE(vqContentReferences::OpenContentReference(1104, "ref"));
    EXPECT_TRUE(vqContentReferences::OpenContentComments(1104, "ref"));
    EXPECT_EQ(parser.opened, (std::vector<std::string>{"ref", "comments ref"}));
}

}  // namespace
