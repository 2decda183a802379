/*
 * Drives the channel editing screen over a home that already holds channels 7 and 31, and checks
 * that the record and the labels change only when the server accepts an update. The home is opened
 * first because the screen finds its record there, and the tests read and alter that same record.
 * A typical case scripts the reply, taps, waits for both the request and its visible effect, then
 * compares the form, the record and the screen. Cases in a table run on one open screen, so later
 * rows build on what earlier ones left.
 */
#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "tests/features/news_channels/ChannelSettingsFixture.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace vqtest;
using Edit = vqNewsChannelEditScene;

namespace {

// The managed channel 31 of a county with a synopsis and a start picture for 16:9 screens, and a school's
// channel 7 without either.
constexpr const char* kManagedChannels =
    R"({"result":0,"data":[{"channel_id":7,"channel_name":"Seven","channel_type":3,"attention":1},)"
    R"({"channel_id":31,"channel_name":"@news_all_news","channel_type":1,"province":44,"city":4401,)"
    R"("county":440106,"channel_synopsis":"District news","attention":1,)"
    R"("channel_firstimg":"{\"16x9\":{\"file\":\"s.jpg\",\"x\":0,\"y\":0,\"w\":160,\"h\":90}}"}]})";

class ChannelEditing : public ChannelSettingsFixture {
protected:
    // Opens the home before anything else, since without its channels there is no record to edit.
    // Both hooks capture this and return empty scenes, so the tests see the arguments without
    // building the real screens; TearDown clears them again.
    void SetUp() override {
        ChannelSettingsFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenHome(true, kManagedChannels, 2));
        vqNewsChannelScreens::startPicture = [this](int channel, const std::string& source, bool fresh,
                                                    int ratio) {
            startPictures.emplace_back(channel, source, fresh, ratio);
            return cocos2d::CCScene::create();
        };
        vqNewsChannelScreens::columnManage = [this](int channel, const std::string& name) {
            columnScreens.push_back(std::to_string(channel) + " " + name);
            return cocos2d::CCScene::create();
        };
    }
    void TearDown() override {
        vqNewsChannelScreens::startPicture = nullptr;
        vqNewsChannelScreens::columnManage = nullptr;
        ChannelSettingsFixture::TearDown();
    }
    Edit* OpenEditing(int channel = 31) { return Push<Edit>(Edit::scene(channel)); }
    // Returns the live record by reference, so a test can change the channel by assigning to it.
    // If the channel is unknown, a shared blank record is returned and the checks fail on values
    // instead of dereferencing null.
    vqNewsChannelInfo& Record(int channel = 31) {
        static vqNewsChannelInfo none;
        vqNewsChannelInfo* record = Edit::Record(channel);
        return record ? *record : none;
    }
    std::string Title(const char* button) {
        auto* control = dynamic_cast<CLCButton*>(named(button));
        // The marker keeps a missing button apart from one whose title is empty.
        return control ? control->title : "<none>";
    }
    bool Shown(const char* name) {
        cocos2d::CCNode* node = named(name);
        // A missing node counts as hidden. Only the node's own flag is read, not whether a parent
        // is hidden.
        return node && node->isVisible();
    }
    bool Switched() {
        auto* box = dynamic_cast<CLCCheckButton*>(named("CheckBox_375"));
        return box && box->checked;
    }
    std::string Cover() {
        auto* image = dynamic_cast<CLCImage*>(named("_userImage"));
        return image ? image->path : "<none>";
    }
    // Answers the update with the reply, runs the request and waits until its waiting box went.
    std::vector<RecordedRequest> Updates() { return server.requestsTo("/edunews/updChannel.ashx"); }
    // Other replies of the session may hide the one waiting box meanwhile: the reply is waited for by what it
    // does on the screen.
    void WaitForUpdate(size_t count, const std::function<bool()>& handled) {
        // The count must match exactly, so a duplicate request fails the wait. The assertion
        // returns only from this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(harness.stepUntil([&] { return Updates().size() == count && handled(); }));
    }

    // Channel, source, fresh flag and ratio number, one tuple for each opening.
    std::vector<std::tuple<int, std::string, bool, int>> startPictures;
    std::vector<std::string> columnScreens;
};

TEST_F(ChannelEditing, EntryShowsTheRecordAndItsStartPictureRatios) {
    ASSERT_NE(OpenEditing(), nullptr);
    // Server texts are shown as they stand, never looked up.
    EXPECT_EQ(Label("_UserNickName"), "@news_all_news");
    EXPECT_EQ(Label("Label_43"), "District news");
    // The record has a county and no cover of its own, so the area's picture is shown. Only part
    // of the path is compared, because the image may hold a longer one.
    EXPECT_NE(Cover().find("ui/NewsScene/qu.png"), std::string::npos) << Cover();
    EXPECT_TRUE(Switched());
    EXPECT_TRUE(Shown("Panel_376"));
    // The start picture text has an entry for 16x9 alone, so that ratio offers a change and the
    // other two offer a first picture.
    EXPECT_EQ(Title("Button_16x9"), "Change the 16x9 picture");
    EXPECT_EQ(Title("Button_4x3"), "Set the 4x3 picture");
    EXPECT_EQ(Title("Button_3x2"), "Set the 3x2 picture");
}

TEST_F(ChannelEditing, AChannelTheHomeDoesNotKnowClosesTheScreen) {
    // Remembered before opening, so the check shows that the screen removed itself and uncovered
    // the same scene.
    cocos2d::CCScene* below = harness.director().getSceneStackTopScene();
    OpenEditing(99);
    harness.steps(2);
    EXPECT_EQ(harness.director().getSceneStackTopScene(), below);
}

// The editing editors save at once: an empty name is refused here, an empty synopsis saved; a refusal of
// the server keeps the typed text and the record.
TEST_F(ChannelEditing, TheEditorsSaveTheirTextOnTheServer) {
    ASSERT_NE(OpenEditing(), nullptr);
    struct Case {
        const char* row;
        std::string typed;
        const char* reply;  // null: nothing is sent
        std::vector<std::string> told;
        // The field name sent as cobjt; it also selects which record member and label are compared
        // below.
        std::string field;
        // The value expected afterwards, which depends on the rows before it: "Refused" leaves
        // "Tianhe news", saved by the previous row.
        std::string kept;
    } cases[] = {
        {"Button_13", "", nullptr, {"@msg_news_enter_channle_name"}, "cname", "@news_all_news"},
        {"Button_13", "Tianhe news", R"({"result":0})", {}, "cname", "Tianhe news"},
        {"Button_13", "Refused", R"({"result":1,"msg":"Taken"})", {"Taken"}, "cname", "Tianhe news"},
        {"Button_41", "", R"({"result":0})", {}, "csyno", ""},
        {"Button_41", "Back again", R"({"result":0})", {}, "csyno", "Back again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " '" + c.typed + "'");
        dialogs.boxes.clear();
        const size_t sent = Updates().size();
        TapLater(c.row);
        ASSERT_NE(OnTop<vqNewsChannelTextEditor>(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Type(c.typed));
        // Scripted before the confirming tap, because that tap sends the update straight away.
        if (c.reply)
            news.Reply("updChannel", c.reply);
        TapLater("Button_22_0");
        if (c.reply) {
            // Success shows as the editor closing and refusal as a box, so either one ends the
            // wait.
            ASSERT_NO_FATAL_FAILURE(WaitForUpdate(sent + 1, [&] {
                return OnTop<vqNewsChannelTextEditor>() == nullptr || !dialogs.boxes.empty();
            }));
            EXPECT_EQ(Updates().back().form,
                      (NameValues{{"chaid", "31"}, {"cobjt", c.field}, {"cobjv", c.typed}}));
        } else {
            // Lets a few frames pass, so an update sent by mistake would be counted.
            harness.steps(2);
            EXPECT_EQ(Updates().size(), sent);
        }
        std::vector<std::string> told;
        for (const RecordingDialogs::Box& box : dialogs.boxes)
            told.push_back(box.text.empty() ? box.title : box.text);
        EXPECT_EQ(told, c.told);
        const bool stays = !c.told.empty();
        EXPECT_EQ(OnTop<vqNewsChannelTextEditor>() != nullptr, stays);
        // An editor that reported something stays open with the typed text; it is popped here so
        // the next row starts from the editing screen.
        if (stays) {
            EXPECT_EQ(OnTop<vqNewsChannelTextEditor>()->Text(), c.typed);
            harness.director().popScene();
            harness.step();
        }
        const bool name = c.field == "cname";
        EXPECT_EQ(name ? Record().name : Record().synopsis, c.kept);
        EXPECT_EQ(Label(name ? "_UserNickName" : "Label_43"), c.kept);
    }
}

// Removing the cover shows the area's picture only once the server took the empty cover.
TEST_F(ChannelEditing, DeletingTheCoverWaitsForTheServer) {
    // Set on the home's record before opening, so the screen starts with a cover that can be
    // deleted.
    Record().image = "http://127.0.0.1:1/cover.jpg";
    ASSERT_NE(OpenEditing(), nullptr);
    struct Case {
        const char* reply;
        bool removed;
    } cases[] = {{R"({"result":1,"msg":"No"})", false}, {R"({"result":0})", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        news.Reply("updChannel", c.reply);
        const size_t sent = Updates().size();
        TapLater("Button_8");
        ASSERT_TRUE(Shown("Button_5"));
        // Boxes are not cleared between these cases, so a refusal is recognised by the number
        // growing.
        const size_t boxes = dialogs.boxes.size();
        TapLater("Button_5");
        ASSERT_NO_FATAL_FAILURE(WaitForUpdate(
            sent + 1, [&] { return c.removed ? Record().image.empty() : dialogs.boxes.size() > boxes; }));
        EXPECT_EQ(Updates().back().form, (NameValues{{"chaid", "31"}, {"cobjt", "cimg"}, {"cobjv", ""}}));
        EXPECT_EQ(Record().image.empty(), c.removed);
        // Checked in both directions: after a refusal the area's picture must not be showing yet.
        EXPECT_EQ(Cover().find("ui/NewsScene/qu.png") != std::string::npos, c.removed) << Cover();
    }
}

// Switching the start picture off asks first; only an accepted removal hides the ratios.
TEST_F(ChannelEditing, SwitchingTheStartPictureOffAsksAndWaitsForTheServer) {
    ASSERT_NE(OpenEditing(), nullptr);
    struct Case {
        const char* name;
        DialogAnswer answer;
        const char* reply;  // null: nothing is sent
        bool off;
    } cases[] = {
        {"cancelled", DialogAnswer::Cancel, nullptr, false},
        {"refused", DialogAnswer::Ok, R"({"result":1,"msg":"No"})", false},
        {"accepted", DialogAnswer::Ok, R"({"result":0})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        const size_t sent = Updates().size();
        if (c.reply)
            news.Reply("updChannel", c.reply);
        TapLater("CheckBox_375");
        ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_hide_home_pic"});
        dialogs.press(c.answer);
        if (c.reply) {
            // The refusal's box or the success's.
            ASSERT_NO_FATAL_FAILURE(WaitForUpdate(sent + 1, [&] { return dialogs.boxes.size() > 1; }));
            EXPECT_EQ(Updates().back().form,
                      (NameValues{{"chaid", "31"}, {"cobjt", "cfimg"}, {"cobjv", ""}}));
        } else {
            harness.steps(2);
            EXPECT_EQ(Updates().size(), sent);
        }
        // The box stays checked and the ratios stay visible after a cancel or a refusal, although
        // it was tapped.
        EXPECT_EQ(Switched(), !c.off);
        EXPECT_EQ(Shown("Panel_376"), !c.off);
        EXPECT_EQ(Record().startImage.empty(), c.off);
    }
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_del_home_pic_success");
    // Switched on again, every ratio offers to set its picture.
    TapLater("CheckBox_375");
    EXPECT_TRUE(Shown("Panel_376"));
    EXPECT_EQ(Title("Button_4x3"), "Set the 4x3 picture");
}

// A ratio opens the start-picture screen on the channel's text; without one a picture is picked first and
// opens it for every ratio.
TEST_F(ChannelEditing, RatioButtonsOpenTheStartPictureScreen) {
    Edit* screen = OpenEditing();
    ASSERT_NE(screen, nullptr);
    // Copied, because the record's text is cleared further down.
    const std::string text = Record().startImage;
    TapLater("Button_4x3");
    ASSERT_EQ(startPictures.size(), 1u);
    // The existing text is passed on and fresh is false; the 4x3 button stands for ratio number 2.
    EXPECT_EQ(startPictures[0], std::make_tuple(31, text, false, 2));
    harness.director().popScene();
    harness.step();

    // Emptying the live record leaves the channel without a start picture, which leads the ratio
    // button to the picking pop-up.
    Record().startImage.clear();
    TapLater("CheckBox_375");
    TapLater("Button_3x2");
    ASSERT_NE(screen->GetPopup(), nullptr);
    EXPECT_FALSE(Shown("Button_5")) << "a start picture has nothing to delete";
    EXPECT_TRUE(screen->IsPickingStartPicture());
    // Height over width: the crop is 9/16 = 0.5625 even though 3x2 was tapped, and the 800 by 450
    // file below has the same shape.
    EXPECT_FLOAT_EQ(screen->GetClipAspectRatio(), 9.0f / 16.0f);
    TapLater("Button_2");
    EXPECT_EQ(screen->GetPopup(), nullptr);
    // Plays the picker's answer directly. The file need not exist, because the replaced screen
    // only records its path.
    screen->OnReturnFile("/tmp/picked.jpg", 800, 450);
    ASSERT_EQ(startPictures.size(), 2u);
    // The tapped ratio, 3 for 3x2, is remembered through the picking, and fresh is now true
    // because the source is a new file.
    EXPECT_EQ(startPictures[1], std::make_tuple(31, std::string("/tmp/picked.jpg"), true, 3));
}

// The columns open on the channel's id and name; a screen not built yet tells the user so.
TEST_F(ChannelEditing, TheColumnsAndReportersRowsOpenTheirScreens) {
    ASSERT_NE(OpenEditing(), nullptr);
    TapLater("Button_17");
    // The name is handed over as stored, although it looks like a text key.
    EXPECT_EQ(columnScreens, std::vector<std::string>{"31 @news_all_news"});
    harness.director().popScene();
    harness.step();
    ASSERT_NE(OnTop<Edit>(), nullptr);
    dialogs.boxes.clear();
    TapLater("Button_21");
    EXPECT_NE(OnTop<Edit>(), nullptr);
    // Only the number of boxes is checked, so the wording may change without breaking the test.
    EXPECT_EQ(dialogs.boxTexts().size(), 1u) << "the user is told why nothing opens";
}

}  // namespace
