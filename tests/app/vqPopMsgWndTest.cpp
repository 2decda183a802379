#include "app/popups/vqPopMsgWnd.h"

#include "app/public/vqUriOrigin.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records what the windows run, with the origin they give.
class RunnerApp : public vqtest::TestAppBase {
public:
    bool RunURIFrom(const char* uri, vqUriOrigin origin) override {
        ran.push_back(uri ? uri : "");
        origins.push_back(origin);
        return runnerAnswer;
    }
    std::vector<std::string> ran;
    std::vector<vqUriOrigin> origins;
    bool runnerAnswer = true;
};

// The platform's boxes and promotion windows; a box may answer at once, from inside the call.
class BoxPlatform : public vqtest::RecordingPlatform {
public:
    int ShowMessageBox(const std::string& description) override {
        const int id = RecordingPlatform::ShowMessageBox(description);
        if (answerAtOnce && id >= 0)
            GetReturnBufServices().PostReturnBuf(22, id, 0, 0, static_cast<int>(answerAtOnce->size()),
                                                 answerAtOnce->c_str());
        return id;
    }
    int ShowPromoteBox(const std::string& description) override {
        promotions.push_back(description);
        return nextPromoteId;
    }
    const std::string* answerAtOnce = nullptr;
    std::vector<std::string> promotions;
    int nextPromoteId = 70;
};

class PopMsgWindow : public vqtest::AppTestFixture {
protected:
    PopMsgWindow() {
        installTextTables(R"({"RscStrings":{"btntxt_ok":"OK"}})");
    }
    void answer(int type, int id, const std::string& text) {
        app.GetReturnBufs().PostReturnBuf(type, id, 0, 0, static_cast<int>(text.size()), text.c_str());
        harness.step();
    }
    static std::string buttons(int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"text":"B)" + std::to_string(i) + R"(","url":"vqshell://b)" +
                    std::to_string(i) + "\"}";
        return R"({"poptype":1,"textstyle":{"title":"T","message":"M","icon":3,"btns":[)" + list + "]}}";
    }

    BoxPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    RunnerApp app;
};

TEST_F(PopMsgWindow, APlainTextShowsOneOkButtonWhoseAnswerOpensNothing) {
    EXPECT_TRUE(vqPopMsgWnd::Show("School closes at noon"));
    ASSERT_EQ(1u, platform.boxes.size());
    EXPECT_EQ(R"({"msg":"School closes at noon","icon":2,"bEdit":false,"btns":[{"id":20001,"text":"OK"}]})",
              platform.boxes[0]);
    answer(22, platform.openBoxes[0], R"({"btnid":20001,"editcontent":""})");
    EXPECT_TRUE(app.ran.empty());
}

TEST_F(PopMsgWindow, TextStyleButtonsRunTheirOwnAddressOnlyForTheirOwnBox) {
    ASSERT_TRUE(vqPopMsgWnd::Show(buttons(3).c_str()));
    ASSERT_EQ(1u, platform.boxes.size());
    EXPECT_EQ(R"({"title":"T","msg":"M","icon":3,"bEdit":false,"btns":[{"text":"B0","id":20000},)"
              R"({"text":"B1","id":20001},{"text":"B2","id":20002}]})",
              platform.boxes[0]);
    ASSERT_TRUE(vqPopMsgWnd::Show(R"({"poptype":1,"textstyle":{"btns":[{"text":"X","url":"vqshell://other"}]}})"));
    ASSERT_EQ(2u, platform.openBoxes.size());

    // The second box's answer comes first; each window hears only its own box.
    answer(22, platform.openBoxes[1], R"({"btnid":20000})");
    EXPECT_EQ(std::vector<std::string>{"vqshell://other"}, app.ran);
    answer(22, platform.openBoxes[0], R"({"btnid":20001})");
    EXPECT_EQ((std::vector<std::string>{"vqshell://other", "vqshell://b1"}), app.ran);
    EXPECT_EQ((std::vector<vqUriOrigin>{vqUriOrigin::Message, vqUriOrigin::Message}), app.origins);

    answer(22, platform.openBoxes[0], R"({"btnid":20002})");
    EXPECT_EQ(2u, app.ran.size()) << "a window answered once is gone";
}

TEST_F(PopMsgWindow, AnswersOutsideTheButtonsOrWithoutAnAddressRunNothing) {
    const char* answers[] = {
        R"({"btnid":19999})", R"({"btnid":20003})", R"({"btnid":-2147483648})", R"({"btnid":2147483647})",
        R"({"btnid":"20000"})", "not json", "",
    };
    for (const char* text : answers) {
        ASSERT_TRUE(vqPopMsgWnd::Show(buttons(3).c_str()));
        answer(22, platform.openBoxes.back(), text);
        EXPECT_TRUE(app.ran.empty()) << text;
    }
    ASSERT_TRUE(vqPopMsgWnd::Show(R"({"poptype":1,"textstyle":{"btns":[{"text":"A","url":""},{"text":"B","url":7}]}})"));
    answer(22, platform.openBoxes.back(), R"({"btnid":20000})");
    ASSERT_TRUE(vqPopMsgWnd::Show(R"({"poptype":1,"textstyle":{"btns":[{"text":"A","url":""},{"text":"B","url":7}]}})"));
    answer(22, platform.openBoxes.back(), R"({"btnid":20001})");
    EXPECT_TRUE(app.ran.empty()) << "empty and non-text addresses run nothing";
}

TEST_F(PopMsgWindow, AnAnswerPostedWhileTheBoxOpensStillReachesItsWindow) {
    const std::string early = R"({"btnid":20002})";
    platform.answerAtOnce = &early;
    ASSERT_TRUE(vqPopMsgWnd::Show(buttons(3).c_str()));
    harness.step();
    EXPECT_EQ(std::vector<std::string>{"vqshell://b2"}, app.ran);
}

TEST_F(PopMsgWindow, TheResultSaysWhetherTheMessageWasHandled) {
    const struct {
        const char* text;
        bool handled;
        size_t boxes;
    } cases[] = {
        {"", false, 0},
        {R"({"poptype":1)", false, 0},
        {R"({"poptype":9})", false, 0},
        {R"({"url":"vqshell://x"})", false, 0},
        {R"({"poptype":1})", true, 0},
        {R"({"poptype":1,"textstyle":"no object"})", true, 0},
        {R"({"poptype":1,"textstyle":{"title":"no buttons"}})", true, 0},
        {R"({"poptype":2})", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.handled, vqPopMsgWnd::Show(c.text)) << c.text;
        EXPECT_EQ(c.boxes, platform.boxes.size()) << c.text;
    }
    EXPECT_FALSE(vqPopMsgWnd::Show(nullptr));
    platform.nextBoxId = -1;
    EXPECT_FALSE(vqPopMsgWnd::Show("refused")) << "a box the platform refuses";
    EXPECT_TRUE(app.ran.empty());
}

TEST_F(PopMsgWindow, AnAddressMessageRunsItAndReturnsTheRunnersAnswer) {
    app.runnerAnswer = false;
    EXPECT_FALSE(vqPopMsgWnd::Show(R"({"poptype":0,"url":"file:///etc/passwd"})"));
    app.runnerAnswer = true;
    EXPECT_TRUE(vqPopMsgWnd::Show(R"({"poptype":0,"url":"vqshell://news"})"));
    EXPECT_EQ((std::vector<std::string>{"file:///etc/passwd", "vqshell://news"}), app.ran);
    EXPECT_EQ((std::vector<vqUriOrigin>{vqUriOrigin::Message, vqUriOrigin::Message}), app.origins)
        << "the runner decides, as for any message's address";
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(PopMsgWindow, AHugeButtonListShowsNoMoreButtonsThanTheBoxCanHold) {
    ASSERT_TRUE(vqPopMsgWnd::Show(buttons(10000).c_str()));
    ASSERT_EQ(1u, platform.boxes.size());
    EXPECT_NE(std::string::npos, platform.boxes[0].find(R"("id":20007)"));
    EXPECT_EQ(std::string::npos, platform.boxes[0].find(R"("id":20008)"));
    answer(22, platform.openBoxes[0], R"({"btnid":20007})");
    EXPECT_EQ(std::vector<std::string>{"vqshell://b7"}, app.ran);
}

TEST_F(PopMsgWindow, AnImageStyleWaitsForItsPictureAndNeverFetchesOneOffTheWeb) {
    const char* message =
        R"({"poptype":2,"imagestyle":{"content":"https://files.test/promo.png","size":{"width":600,"height":400},"clickClose":1}})";
    ASSERT_TRUE(vqPopMsgWnd::Show(message));
    EXPECT_TRUE(platform.promotions.empty()) << "nothing is shown before the picture is here";

    ASSERT_TRUE(vqPopMsgWnd::Show(R"({"poptype":2,"imagestyle":{"content":"file:///etc/hosts"}})"))
        << "handled, though a picture off the web is never fetched";
    EXPECT_TRUE(platform.promotions.empty());
}

}  // namespace
