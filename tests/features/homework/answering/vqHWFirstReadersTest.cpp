/*
 * Opens a homework page whose JSON lists the ids of its first readers and checks the names shown
 * in its row of five panels. The fixture's fake server answers one name request per user id, and
 * the replies reach the labels while the harness is stepped, so a check on a name has to wait for
 * it first. The tests read the labels back from the widget tree and count the name requests the
 * server recorded.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "engine/core/CCImage.h"
#include "features/homework/answering/vqHWFirstReaders.h"
#include "ui/widgets/base/CLCBase.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

constexpr const char* kPanels[] = {"Panel_120", "Panel_120_0", "Panel_120_1", "Panel_120_2", "Panel_120_3"};

class FirstReaders : public AnsweringFixture {
protected:
    void SetUp() override {
        AnsweringFixture::SetUp();
        for (const auto& [uid, name] :
             std::vector<std::pair<int, std::string>>{{5, "六个汉字名字"}, {7, "Ann"}}) {
            // The reply carries uid 1 whichever reader was asked for, so the expected names do not
            // depend on the id inside it.
            server.on(
                "GET", "/rest/userinfo/simple/" + std::to_string(uid),
                [name](const vqtest::RecordedRequest&) {
                    return vqtest::jsonReply(R"({"result":0,"uig":[{"uid":1,"uname":")" + name + R"("}]})");
                });
        }
        // Reader 6 fails with status 500, which gives a panel that has a reader but no name.
        server.on("GET", "/rest/userinfo/simple/6",
                  [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})", 500); });
    }
    // The names shown in the five panels of the readers' row.
    std::vector<std::string> Names(vqHWTopicScene* screen) {
        std::vector<std::string> names;
        cocos2d::CCNode* row = named("Panel_125", screen);
        for (const char* panel : kPanels) {
            // A missing row, panel or label yields "(missing)" rather than a crash, and the list
            // keeps its five entries, so an index still means a panel.
            cocos2d::CCNode* shown = row ? named(panel, row) : nullptr;
            auto* name = shown ? dynamic_cast<CLCText*>(named("_UserNickName", shown)) : nullptr;
            names.push_back(name ? name->GetDisplayText() : "(missing)");
        }
        return names;
    }
    size_t NameRequests() {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path.rfind("/rest/userinfo/simple/", 0) == 0;
        return count;
    }
    // A picture with some opaque pixel that is not near white.
    static bool SeenOnWhite(const std::string& path) {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCImage picture;
        if (path.empty() ||
            !picture.initWithImageFile(
                (path[0] == '/' ? path : std::string(source ? source : ".") + "/res/" + path).c_str()))
            return false;
        const unsigned char* rgba = picture.getData();
        // Four bytes make a pixel, alpha last. An opaque (240, 240, 200) counts because one
        // channel is below 230; (235, 235, 235) does not, nor does a dark pixel with alpha 128 or
        // less.
        for (int i = 0; rgba && i + 3 < picture.getDataLen(); i += 4) {
            if (rgba[i + 3] > 128 && (rgba[i] < 230 || rgba[i + 1] < 230 || rgba[i + 2] < 230))
                return true;
        }
        return false;
    }
    // The name label's text in the layout.
    std::string LayoutText() { return "@hw_txt_reader_empty"; }
};

TEST_F(FirstReaders, TwoReadersFillTheFirstPanelsAndTheOthersKeepTheLayoutsLook) {
    vqHomework* homework = OnlineHomework("hw-1", R"("readtop5":[5,6],"readestate":1)");
    vqHWTopicScene* screen = Open(1, homework);
    // Both conditions are needed: the second request is the one that fails and changes no label,
    // so only its count shows that it was sent. The further steps leave time for its reply.
    ASSERT_TRUE(harness.stepUntil([&] { return NameRequests() >= 2 && Names(screen)[0] != LayoutText(); }));
    harness.steps(5);
    const std::string layout = LayoutText();
    // The name served for reader 5 has six characters of three UTF-8 bytes each; the label keeps
    // the first four, 12 bytes, so a cut must not fall inside a character.
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"六个汉字", layout, layout, layout, layout}))
        << "four whole characters; a failed name keeps the layout's text";
    // The seats without a reader show the layout's empty seat, which can be seen on the page's white.
    cocos2d::CCNode* row = named("Panel_125", screen);
    ASSERT_NE(row, nullptr);
    for (const char* panel : {kPanels[2], kPanels[3], kPanels[4]}) {
        auto* seat = dynamic_cast<CLCImage*>(named("_userImage", named(panel, row)));
        ASSERT_NE(seat, nullptr) << panel;
        EXPECT_TRUE(SeenOnWhite(seat->path)) << panel << ": " << seat->path;
    }
}

TEST_F(FirstReaders, RefreshesAddNewReadersOnceAndKeepTheOthers) {
    // The reply drops 6, adds 7 and changes the order, so a plain replacement of the list and a
    // merge give different results.
    server.on("GET", vqHWFirstReaders::kTop5Path, [](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(R"({"result":0,"data":{"readtop5":[7,5]}})");
    });
    vqHomework* homework = OnlineHomework("hw-1", R"("readtop5":[5,6],"readestate":1)");
    vqHWTopicScene* screen = Open(1, homework);
    // Two requests bring the same reply twice, and 7 must still be added once.
    screen->RequestTop5();
    screen->RequestTop5();
    ASSERT_TRUE(harness.stepUntil([&] { return Names(screen)[2] == "Ann"; }));
    EXPECT_EQ(screen->GetTopReaders(), (std::vector<int>{5, 6, 7})) << "6 left the reply and stays";
    // The homework record takes the reply as it came, while the screen's own list above is the
    // merged one.
    EXPECT_EQ(homework->readTop5, (std::vector<int>{7, 5}));
    harness.steps(5);
    // The three are 5, 6 and 7; the failed request for 6 is not repeated by a refresh either.
    EXPECT_EQ(NameRequests(), 3u) << "each reader's name asked for once";
}

TEST_F(FirstReaders, AThousandReadersAskForFiveNames) {
    std::string ids;
    for (int id = 1; id <= 1000; ++id)
        ids += (id > 1 ? "," : "") + std::to_string(id);
    Open(1, OnlineHomework("hw-1", R"("readestate":1,"readtop5":[)" + ids + "]"));
    ASSERT_TRUE(harness.stepUntil([&] { return NameRequests() >= 5; }));
    // Stepping on after the fifth request gives a sixth the chance to show up before the exact
    // count is checked.
    harness.steps(5);
    EXPECT_EQ(NameRequests(), 5u);
}

}  // namespace
