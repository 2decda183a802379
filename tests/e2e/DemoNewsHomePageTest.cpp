/*
 * Edits the stored home page of channel 7 in its template editor, publishes it and opens it again
 * as a reader would. The editor goes from viewing to editing to preview, and publishing from the
 * preview closes it. The new picture travels through the demo object store, so transfers are
 * started before the editor opens and the store is ticked while publishing runs. The result is
 * checked in the stored page, in the object store, in the column's row and on the reader's screen.
 */
#include "app/public/CResourceRef.h"
#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsColumnMangeScene.h"
#include "features/news_channels/vqNewsHomePageView.h"
#include "features/news_channels/vqNewsModelDetailScene.h"
#include "tests/e2e/DemoChannelSettingsShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Editor = vqNewsModelDetailScene;

class DemoNewsHomePage : public vqtest::DemoChannelSettingsShell {
protected:
    // The name the home-page column is registered under.
    DemoNewsHomePage() { installTextTables(R"({"RscStrings":{"classspace_back_main":"Home page"}})"); }
    // The template editor of channel 7's home page, from its row in the column management.
    Editor* OpenEditor() {
        vqNewsChannelEditScene* settings = OpenSettings();
        if (!settings)
            return nullptr;
        tapNode(settings->FindControl("Button_17"));
        auto* columns = running<vqNewsColumnMangeScene>();
        // RowOf gives nothing for column 73 until the columns have loaded, so the row itself is
        // part of the wait.
        if (!columns ||
            !harness.stepUntil([&] { return columns->RowOf(73) && !dialogs.IsWaitingBoxShown(); }))
            return nullptr;
        tapNode(FindChildAs<CLCBase>(columns->RowOf(73), "Button_19_0"));
        // The stored page is read first.
        return harness.stepUntil([&] { return running<Editor>() && !dialogs.IsWaitingBoxShown(); })
                   ? running<Editor>()
                   : nullptr;
    }
    void Click(Editor* editor, const char* name) { tapNode(editor->FindControl(name)); }
    // The page is kept as one JSON text under a key that ends in the channel id.
    std::string StoredPage() {
        return platform.db().selectOne("SELECT value FROM kv WHERE app_id = 11 AND key = 'newshomepage_7'",
                                       {});
    }
};

// The manager changes the stored page's text and first picture and publishes it: the picture goes up, the
// page is stored on the platform and readers see it in the channel's home-page column.
TEST_F(DemoNewsHomePage, AManagerPublishesTheHomePageAndReadersSeeIt) {
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(dialogs.boxTexts());
    ASSERT_EQ(editor->GetState(), Editor::kViewing);
    EXPECT_STREQ(editor->Template().Fields()[0].edit->GetText(), "Welcome to Quillan Demo School");
    Click(editor, "Button_19_0_0_0_0_1");
    ASSERT_EQ(editor->GetState(), Editor::kEditing);
    // The first field is the one stored as edit1.
    vqNewsHomeTemplate::Field& title = editor->Template().Fields()[0];
    title.edit->SetPlainText("Welcome back");
    tapNode(editor->Template().Pictures()[0].area);
    ASSERT_NE(editor->GetPicturePopup(), nullptr);
    // The pick flow closes the menu before the picture comes back.
    tapNode(FindChildAs<CLCBase>(editor->GetPicturePopup(), "Button_2"));
    EXPECT_EQ(editor->GetPicturePopup(), nullptr);
    cocos2d::image::Pixels pixels;
    pixels.width = 200;
    pixels.height = 100;
    // Four bytes a pixel make 200 * 100 * 4 = 80000 bytes, all with the same value.
    pixels.rgba.assign(200 * 100 * 4, 150);
    auto* image = new cocos2d::CCImage();
    ASSERT_TRUE(image->initWithPixels(pixels, false));
    // Pictures are numbered from 1 here but indexed from 0 in Pictures(): number 1 is
    // Pictures()[0] and is stored as image1.
    ASSERT_TRUE(editor->SaveReturnedImage(1, image, nullptr, nullptr));
    // Gives up the reference that new created; the test does not use the image after this.
    image->release();
    Click(editor, "Button_22");
    ASSERT_EQ(editor->GetState(), Editor::kPreview);
    Click(editor, "Button_22_0");
    // The store is ticked at each poll so that the upload can move on while the editor waits for
    // it. The editor leaving the screen is the sign that publishing went through.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return running<Editor>() == nullptr && !dialogs.IsWaitingBoxShown();
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().title);

    vqJson page;
    ASSERT_TRUE(page.parse(StoredPage().c_str())) << StoredPage();
    EXPECT_EQ(page.getInt("modeltype", 0), 1024);
    EXPECT_STREQ(page.getString("edit1", ""), "Welcome back");
    // A field the test did not touch has to come through publishing with its old text.
    EXPECT_STREQ(page.getString("edit5", ""), "Sports");
    // This picture place is stored as a single space, not as an empty string.
    EXPECT_STREQ(page.getString("image2", ""), " ");
    const std::string picture = page.getString("image1", "");
    ASSERT_EQ(picture.rfind("imfile:", 0), 0u) << picture;
    // The prefix "imfile:" is 7 characters long. For "imfile:ab12.jpg" the dot is at 11, so 11 - 7
    // = 4 characters are taken and the digest is "ab12".
    const std::string digest = picture.substr(7, picture.rfind('.') - 7);
    EXPECT_NE(
        platform.db().selectOne("SELECT COUNT(*) FROM oss_objects WHERE instr(object_key, ?) > 0", {digest}),
        "0");
    // Publishing must leave the column's own settings in order: visible, closed to contributions
    // and with range 7.
    EXPECT_EQ(
        platform.db().selectOne(
            "SELECT name || '/' || visible || '/' || contribute || '/' || range FROM news_channel_columns "
            "WHERE column_id = 73",
            {}),
        "Home page/1/0/7");

    // A reader of the channel sees the page in its home-page column.
    cocos2d::CCScene* scene =
        vqNewsChannelScreens::columnHome(7, vqNewsColumnHomeScene::kChannelMode, 73, "Quillan");
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    // The scene carries its screen as the user object, so the screen is reached through it.
    auto* home = dynamic_cast<vqNewsColumnHomeScene*>(scene->getUserObject());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return home->HomePage()->IsShown() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_STREQ(home->HomePage()->Template().Fields()[0].edit->GetText(), "Welcome back");
    // Compares the resource ids parsed from both references, not their texts.
    EXPECT_EQ(CResourceRef(home->HomePage()->Template().Pictures()[0].reference.c_str()).GetId(),
              CResourceRef(picture.c_str()).GetId());
}

}  // namespace
