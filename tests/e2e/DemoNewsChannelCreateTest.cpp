/*
 * Creates a news channel as a teacher who may hold one, then changes it on the settings screen
 * that takes the creation screen's place. The first test covers name, synopsis and the question
 * asked when no cover is given; the second covers uploading a cover and deleting it again. Both go
 * through OpenCreation and Type, and both treat the home's managed channel id turning from 0 to
 * another value as the sign that creation is complete. What the screens show is then compared with
 * the platform's own row.
 */
#include "features/news_channels/vqNewsChannelCreateScene.h"
#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsMyScene.h"
#include "engine/core/CCImage.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoNewsChannelCreate : public vqtest::DemoNoticesShell {
protected:
    // teacher.zhao holds the channel power for Tianhe and manages no channel yet.
    void OpenCreation(vqNewsHomeScene** home, vqNewsChannelCreateScene** creation) {
        // Results are handed back through the two pointers because ASSERT macros need a void
        // function; callers check for failure with ASSERT_NO_FATAL_FAILURE before using them.
        ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
        ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
        *home = running<vqNewsHomeScene>();
        ASSERT_NE(*home, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return (*home)->IsManager() && !(*home)->Channels().empty(); }));
        // The later waits for a value other than 0 prove a creation only because the id starts at
        // 0 here.
        ASSERT_EQ((*home)->GetManagedChannelId(), 0);
        tapNode((*home)->FindControl("Button_22_0_1_0"));
        auto* page = running<vqNewsMyScene>();
        ASSERT_NE(page, nullptr);
        tapNode(
            FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10_0")), "Button_63_0"));
        *creation = running<vqNewsChannelCreateScene>();
        ASSERT_NE(*creation, nullptr);
    }
    // Types the text into the editor the screen's row opens; OK returns to the screen once it is kept.
    template <typename Screen = vqNewsChannelCreateScene>
    void Type(const char* button, const std::string& text) {
        // Works for the creation and the settings screen alike: Screen names the one that must be
        // on top before and after the editor.
        tapNode(running<Screen>()->FindControl(button));
        auto* editor = running<vqNewsChannelTextEditor>();
        ASSERT_NE(editor, nullptr);
        editor->GetEdit()->SetPlainText(text);
        // Fired by hand, so that whatever listens for a change on this field hears of text set
        // from code.
        editor->GetEdit()->event.Fire(CLCEdit::kEventChanged, nullptr, nullptr);
        tapNode(editor->FindControl("Button_22_0"));
        // Being back on the screen is not enough: a save may still be under way, so the waiting
        // box has to be gone too.
        ASSERT_TRUE(harness.stepUntil([&] {
            return running<Screen>() != nullptr && !dialogs.IsWaitingBoxShown();
        })) << testing::PrintToString(dialogs.boxTexts());
    }
    std::string Stored(const char* column, int channel) {
        // The column is pasted into the statement, which allows an expression such as "name || '/'
        // || synopsis"; the channel id is bound as a parameter.
        const std::string sql = std::string("SELECT ") + column + " FROM news_channels WHERE channel_id = ?";
        return platform.db().selectOne(sql.c_str(), {std::to_string(channel)});
    }

    vqNewsChannelsRegistration channels;
};

// The new channel is stored on the platform with its manager, and the home manages it from then on.
TEST_F(DemoNewsChannelCreate, AHolderOfThePowerCreatesTheChannel) {
    vqNewsHomeScene* home = nullptr;
    vqNewsChannelCreateScene* creation = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCreation(&home, &creation));
    ASSERT_NO_FATAL_FAILURE(Type("Button_13", "Tianhe education"));
    ASSERT_NO_FATAL_FAILURE(Type("Button_21", "What Tianhe's schools do"));
    EXPECT_EQ(dynamic_cast<CLCText*>(creation->FindControl("_UserNickName"))->text, "Tianhe education");
    tapNode(creation->FindControl("Button_19_0"));
    // No cover was chosen, so the screen asks whether to use the default picture before it creates
    // anything. The second test sets a cover and sees no box.
    ASSERT_FALSE(dialogs.boxes.empty());
    ASSERT_EQ(dialogs.boxes.back().text, "@msg_news_is_use_def_pic");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(
        harness.stepUntil([&] { return home->GetManagedChannelId() != 0 && !dialogs.IsWaitingBoxShown(); }));
    // The id is fetched through the manager's login name, independently of the one the home
    // reports, so comparing the two shows that both mean the same channel.
    const std::string created = platform.db().selectOne(
        "SELECT channel_id FROM news_channels WHERE manager_user_id = (SELECT id FROM users WHERE login_name "
        "= ?)",
        {std::string("teacher.zhao")});
    EXPECT_EQ(std::to_string(home->GetManagedChannelId()), created);
    // Joining the columns checks all four at once. In SQL a NULL among them makes the whole result
    // NULL, so an unset column fails the comparison as well.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT name || '/' || synopsis || '/' || type || '/' || county FROM news_channels "
                  "WHERE channel_id = ?",
                  {created}),
              "Tianhe education/What Tianhe's schools do/1/440106");
    // Stays true once one channel has both the new id and the followed mark; the two must hold for
    // the same entry.
    bool listed = false;
    for (const vqNewsChannelInfo& channel : home->Channels())
        listed = listed || (std::to_string(channel.channelId) == created && channel.followed);
    EXPECT_TRUE(listed);
    // The creation screen is gone from the top, so its pointer is not used from here on.
    EXPECT_EQ(running<vqNewsChannelCreateScene>(), nullptr);

    // Its settings take the creation screen's place and save every change at once.
    auto* editing = running<vqNewsChannelEditScene>();
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(dynamic_cast<CLCText*>(editing->FindControl("_UserNickName"))->text, "Tianhe education");
    // Drops the default picture question, so the final check on boxes speaks only of the settings
    // screen.
    dialogs.boxes.clear();
    ASSERT_NO_FATAL_FAILURE(Type<vqNewsChannelEditScene>("Button_13", "Tianhe schools"));
    ASSERT_NO_FATAL_FAILURE(Type<vqNewsChannelEditScene>("Button_41", ""));
    const int channel = home->GetManagedChannelId();
    // Nothing follows the slash because the synopsis was just saved as empty text.
    EXPECT_EQ(Stored("name || '/' || synopsis", channel), "Tianhe schools/");
    EXPECT_EQ(dynamic_cast<CLCText*>(editing->FindControl("_UserNickName"))->text, "Tianhe schools");
    EXPECT_TRUE(dialogs.boxes.empty()) << testing::PrintToString(dialogs.boxTexts());
}

// A clipped cover goes to the platform's store before the channel is created with its name.
TEST_F(DemoNewsChannelCreate, ACoverIsUploadedBeforeTheChannelIsCreated) {
    // Comes first, as the cover's upload depends on the store taking transfers.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqNewsHomeScene* home = nullptr;
    vqNewsChannelCreateScene* creation = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCreation(&home, &creation));
    cocos2d::image::Pixels pixels;
    pixels.width = pixels.height = 200;
    // Four bytes for each pixel: 200 * 200 * 4 = 160000 bytes, all set to 90.
    pixels.rgba.assign(200 * 200 * 4, 90);
    auto* image = new cocos2d::CCImage();
    ASSERT_TRUE(image->initWithPixels(pixels, false));
    ASSERT_TRUE(creation->SaveReturnedImage(1, image, nullptr, nullptr));
    // A new CCImage starts with one reference, owned by the test; this gives it up once the screen
    // has been handed the image.
    image->release();
    ASSERT_NO_FATAL_FAILURE(Type("Button_13", "Tianhe education"));
    tapNode(creation->FindControl("Button_19_0"));
    ASSERT_TRUE(harness.stepUntil([&] {
        // The store's transfers are moved on by this call, so it belongs inside the wait: the
        // upload has to finish before the channel can be created.
        vqtest::DemoObjectStore::tick(*stores);
        return home->GetManagedChannelId() != 0 && !dialogs.IsWaitingBoxShown();
    })) << testing::PrintToString(dialogs.boxTexts());
    EXPECT_TRUE(dialogs.boxes.empty());
    const std::string cover = platform.db().selectOne("SELECT image FROM news_channels WHERE channel_id = ?",
                                                      {std::to_string(home->GetManagedChannelId())});
    ASSERT_NE(cover, "");
    // Cuts out the part between the first colon and the last dot: "a:bcd.png" has them at 1 and 5,
    // so 3 characters from position 2 give "bcd". Without a colon, npos + 1 wraps to 0 and
    // everything before the dot is taken.
    const std::string digest = cover.substr(cover.find(':') + 1, cover.rfind('.') - cover.find(':') - 1);
    // Looks for the digest anywhere in the object key, so the check does not depend on how the
    // rest of the key is built.
    EXPECT_NE(
        platform.db().selectOne("SELECT COUNT(*) FROM oss_objects WHERE instr(object_key, ?) > 0", {digest}),
        "0");

    // Deleted on the settings screen, the cover is gone on the platform too.
    auto* editing = running<vqNewsChannelEditScene>();
    ASSERT_NE(editing, nullptr);
    // Deleting takes two taps: the first opens the popup, the second picks the entry in it.
    tapNode(editing->FindControl("Button_8"));
    ASSERT_NE(editing->GetPopup(), nullptr);
    tapNode(FindChildAs<CLCBase>(editing->GetPopup(), "Button_5"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return Stored("image", home->GetManagedChannelId()).empty() && !dialogs.IsWaitingBoxShown();
    }));
    // The client's own record must have lost the cover too, not just the platform's row.
    EXPECT_EQ(vqNewsChannelEditScene::Record(home->GetManagedChannelId())->image, "");
}

}  // namespace
