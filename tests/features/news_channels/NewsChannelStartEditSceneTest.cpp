/*
 * Checks the screen that frames a channel's start picture for several picture ratios. Each test
 * writes a real PNG where the picture's reference resolves to, opens the screen with a saved JSON
 * text and compares the JSON it builds or sends. Members turns that JSON into short lines, so
 * layout arithmetic is compared to a hundredth. The home is opened first with the user as manager
 * of channel 7, the channel all the screens here edit.
 */
#include "app/public/CResourceRef.h"
#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelStartEditScene.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/features/news_channels/ChannelSettingsFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vqtest;
using Start = vqNewsChannelStartEditScene;

namespace {

// The rectangles below follow from this size: a 16x9 frame over the full width of 400 is 225 high,
// and centred in 300 it leaves (300 - 225) / 2 = 37.5 above. A 4x3 frame covers the whole picture.
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 300;

class ChannelStartPicture : public ChannelSettingsFixture {
protected:
    void SetUp() override {
        ChannelSettingsFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenHome(true));
        // Must be set before a test saves or deletes, as both send this request.
        news.Reply("updChannel", R"({"result":0})");
    }
    // A picture of the channel as the download folder keeps it.
    std::string Cached(const char* reference) {
        // The file goes where the reference resolves to, while the reference itself is returned,
        // because that is what the saved JSON names.
        const std::string path = CResourceRef(reference, CResourceRef::Origin::Outside).GetLocalPath();
        // The stream below creates the file but not its folders.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const std::vector<std::uint8_t> png =
            enginetest::makePng(kPictureWidth, kPictureHeight, [](int x, int) {
                return enginetest::Rgba{static_cast<std::uint8_t>(x), 80, 120, 255};
            });
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a screen opens it. Binary mode keeps the bytes unchanged on each
        // platform.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return reference;
    }
    // The ratio is the number ViewOf takes as well: 1 for 16x9 and 2 for 4x3.
    Start* Open(const std::string& text, int ratio = 1) {
        Start* screen = Push<Start>(Start::scene(7, text, false, ratio));
        harness.steps(2);
        return screen;
    }
    // The saved members as "ratio file x y w h", numbers rounded to a hundredth.
    static std::vector<std::string> Members(const std::string& text) {
        // An empty text and one that does not parse both give an empty list; a test that has to
        // tell them apart must look at the text itself.
        std::vector<std::string> members;
        vqJson json;
        if (text.empty() || !json.parse(text.c_str()))
            return members;
        // Lines follow the order of kRatioNames, not the order of the members in the text.
        for (const char* name : Start::kRatioNames)
            if (vqJson* m = json.getObject(name, false)) {
                std::string line = std::string(name) + " " + m->getString("file", "");
                for (const char* key : {"x", "y", "w", "h"}) {
                    char number[32];
                    // A missing number shows as -1.00. Rounding absorbs the small float errors of
                    // scaling, so 37.5 and 37.5001 both print as 37.50.
                    snprintf(number, sizeof number, " %.2f", std::round(m->getFloat(key, -1) * 100) / 100);
                    line += number;
                }
                members.push_back(line);
            }
        return members;
    }
    // Holds the updates of the whole test, including those of earlier cases in a loop.
    std::vector<RecordedRequest> Updates() { return server.requestsTo("/edunews/updChannel.ashx"); }
};

// A saved rectangle comes back under the frame, and saving it untouched gives it again.
TEST_F(ChannelStartPicture, SavedRectanglesComeBackUnderTheFrame) {
    const std::string file = Cached("imfile:start-a.jpg");
    // Widths give the zoom: 200 of 400 pixels is zoom 2. The last rectangle starts 40 pixels left
    // of the picture and has to come back as it was, not moved inside.
    struct Case {
        const char* name;
        const char* rect;  // x, y, w, h in the picture's pixels
        std::vector<std::string> saved;
    } cases[] = {
        {"the whole width at zoom 1",
         R"("x":0,"y":37.5,"w":400,"h":225)",
         {"16x9 imfile:start-a.jpg 0.00 37.50 400.00 225.00"}},
        {"half of it at zoom 2",
         R"("x":100,"y":50,"w":200,"h":112.5)",
         {"16x9 imfile:start-a.jpg 100.00 50.00 200.00 112.50"}},
        {"a rectangle off the picture",
         R"("x":-40,"y":10,"w":160,"h":90)",
         {"16x9 imfile:start-a.jpg -40.00 10.00 160.00 90.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"({"16x9":{"file":")") + file + "\"," + c.rect + "}}";
        Start* screen = Open(text);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->ViewOf(1), nullptr);
        EXPECT_EQ(Members(screen->buildStartPictureJson()), c.saved);
        // Each case leaves its screen again, so the next one opens over the same scenes.
        harness.director().popScene();
        harness.step();
    }
}

// Ratios without a member, or whose member names a file of this computer, get no view and are not saved.
TEST_F(ChannelStartPicture, OnlyRatiosWithAPictureOfTheChannelAreShownAndSaved) {
    const std::string file = Cached("imfile:start-b.jpg");
    const std::string text =
        std::string(R"({"16x9":{"file":")") + file +
        R"(","x":0,"y":37.5,"w":400,"h":225},"3x2":{"file":"/etc/hostname","x":0,"y":0,"w":3,"h":2}})";
    Start* screen = Open(text);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->ViewOf(1), nullptr);
    EXPECT_EQ(screen->ViewOf(2), nullptr);
    EXPECT_EQ(screen->ViewOf(3), nullptr);
    tap("Button_22_0");
    // Waits for the request and for the message, since the message appears only after the reply
    // was handled.
    ASSERT_TRUE(harness.stepUntil([&] { return Updates().size() == 1 && !dialogs.boxes.empty(); }));
    const NameValues form = Updates().back().form;
    // The second field tells which part of the channel is changed and the third carries the JSON
    // text. Only the 16x9 member may be in it; the 3x2 one names a path of this computer.
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"cobjt", "cfimg"}));
    EXPECT_EQ(Members(form[2].second),
              std::vector<std::string>{"16x9 imfile:start-b.jpg 0.00 37.50 400.00 225.00"});
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_set_home_pic_success"});
    // The channel's record takes over exactly the text that was sent, so the next opening starts
    // from what was saved.
    EXPECT_EQ(vqNewsChannelEditScene::Record(7)->startImage, form[2].second);
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(OnTop<Start>(), nullptr) << "the OK of the message closes the screen";
}

TEST_F(ChannelStartPicture, SavingNeedsTheWidePicture) {
    const std::string file = Cached("imfile:start-c.jpg");
    Start* screen = Open(std::string(R"({"4x3":{"file":")") + file + R"(","x":0,"y":0,"w":400,"h":300}})", 2);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->ViewOf(2), nullptr);
    tap("Button_22_0");
    // Gives a wrongly sent request time to show up before the list of updates is checked to be
    // empty.
    harness.steps(2);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_mast_have_pic16x9"});
    EXPECT_TRUE(Updates().empty());
}

// Deleting one ratio keeps the others; deleting the only one sends an empty text.
TEST_F(ChannelStartPicture, DeletingARatioSendsTheOthers) {
    const std::string file = Cached("imfile:start-d.jpg");
    const std::string both = std::string(R"({"16x9":{"file":")") + file +
                             R"(","x":0,"y":37.5,"w":400,"h":225},)" + R"("4x3":{"file":")" + file +
                             R"(","x":0,"y":0,"w":400,"h":300}})";
    struct Case {
        const char* name;
        std::string text;
        int ratio;
        std::vector<std::string> sent;
    } cases[] = {
        {"the 4x3 of two", both, 2, {"16x9 imfile:start-d.jpg 0.00 37.50 400.00 225.00"}},
        {"the only one",
         std::string(R"({"16x9":{"file":")") + file + R"(","x":0,"y":37.5,"w":400,"h":225}})",
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and updates of the first case are still there in the second, so the messages
        // are cleared and the updates are counted from where they stood.
        dialogs.boxes.clear();
        const size_t sent = Updates().size();
        Start* screen = Open(c.text, c.ratio);
        ASSERT_NE(screen, nullptr);
        // The first tap opens a popup and the second, on a button in it, confirms; only then is
        // the update sent.
        TapLater("Button_19_3");
        ASSERT_NE(screen->GetPopup(), nullptr);
        TapLater("Button_5");
        ASSERT_TRUE(
            harness.stepUntil([&] { return Updates().size() == sent + 1 && !dialogs.boxes.empty(); }));
        const std::string text = Updates().back().form.back().second;
        EXPECT_EQ(Members(text), c.sent);
        // Members gives an empty list for "{}" too, so this line makes sure that deleting the last
        // ratio sends a truly empty text.
        EXPECT_EQ(text.empty(), c.sent.empty());
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_del_home_pic_success"});
        dialogs.press(DialogAnswer::Ok);
        harness.step();
    }
}

}  // namespace
