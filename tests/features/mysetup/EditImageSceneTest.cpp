/*
 * Drives the banner edit page as a user would, by taps, typed text and dialog answers, and checks
 * what reaches the save request. One fixture covers the page with a kept picture or none; the
 * other adds the real upload thread and a loopback store for a newly cropped picture. In both, the
 * session's areas, powers and current banner must be in place before the page is pushed. A save
 * passes through an optional upload, an optional confirmation, the request and a reload of the
 * banners, and the tests stop it at each of these points.
 */
#include "features/mysetup/zonebanner/EditImageScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqAvatarChooser.h"
#include "base/vqJson.h"
#include "features/mysetup/zonebanner/vqZoneBannerSave.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingWebViews.h"
#include "tests/features/mysetup/BannerUploadFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EditImageScene = vqMySetupHomeScene::EditImageScene;

constexpr const char* kCurrentImage = "https://files.school.test/banner-501.png";

// The user runs North School (county 440106) with the banner power.
void runNorthSchool(vqtest::FakeSessionData& session) {
    // Each area hangs below the one before: 44, then 4401, then 440106. The school carries the
    // same three codes, and schoolBanner() repeats them, so that the banner matches the scope the
    // page works out.
    CAreaInfo* province = session.addArea(44, 1, "P");
    CAreaInfo* city = session.addArea(4401, 2, "C", province);
    session.addArea(440106, 3, "K", city);
    CGroupInfo* school = session.addZone(501, 101);
    school->m_nProvince = 44;
    school->m_nCity = 4401;
    school->m_nCounty = 440106;
    school->m_strZoneName = "North School";
    // The power is given through the second list, which names zone 501; the first stays empty.
    session.powers[vqZoneBannerScope::kAppId] = {{}, {501}};
}

// One banner of type 0 for exactly the school of runNorthSchool(); if the codes here and there
// drift apart, the page no longer finds its current banner.
vqBannerInfo::vqBannerGroupInfo schoolBanner(const char* link, const char* image) {
    vqBannerInfo::vqBannerGroupInfo group;
    group.type = 0;
    vqBannerItem item;
    item.province = 44;
    item.city = 4401;
    item.county = 440106;
    item.schoolId = 501;
    item.linkUrl = link;
    item.image = image;
    group.items.push_back(item);
    return group;
}

// The page is the first child of its scene. The result is null when another kind of node is there,
// but the running scene must have at least one child.
EditImageScene* runningEditor() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return dynamic_cast<EditImageScene*>(static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
}

// A teacher who runs North School.
class ZoneBannerEditor : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1002, "Li")));
        runNorthSchool(session);
        api.on("POST", vqZoneBannerSave::kPath, vqtest::jsonReply(R"({"result":0})"));
        // Remembered before any page is pushed, since closed() compares the running scene with
        // this pointer.
        below = harness.director().getRunningScene();
    }
    // Takes effect for a page opened afterwards, so call it before open().
    void withCurrentBanner(const char* link, const char* image) { session.mainBanners = schoolBanner(link, image); }
    // May be called again in one test; page and link then point to the newest page. Its assertions
    // return from this function alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void open() {
        ASSERT_NO_FATAL_FAILURE(push(EditImageScene::scene()));
        page = runningEditor();
        ASSERT_NE(page, nullptr);
        link = dynamic_cast<CLCEdit*>(named("label_1"));
        ASSERT_NE(link, nullptr);
    }
    std::string previewPath() {
        auto* preview = dynamic_cast<CLCImage*>(named("Image_12"));
        return preview ? preview->path : "<none>";
    }
    std::vector<vqtest::RecordedRequest> saves() const { return api.requestsTo(vqZoneBannerSave::kPath); }
    bool closed() { return harness.director().getRunningScene() == below; }
    // 0 lets a save go without the confirmation, 1 asks first. The page reads the value when
    // saving, so it may also be changed while the page is open.
    void setPrompt(int value) {
        ASSERT_NE(vqApp::GetUserSettings(), nullptr);
        vqApp::GetUserSettings()->setInt(EditImageScene::kPromptSetting, value);
    }

    cocos2d::CCScene* below = nullptr;
    EditImageScene* page = nullptr;
    CLCEdit* link = nullptr;
    // Must stay above platformRegistered: members are built in order and destroyed in reverse, so
    // the registration ends while the platform still exists.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(ZoneBannerEditor, WithoutABannerPowerTheUserIsToldAndThePageCloses) {
    // SetUp has granted the power, so it is taken away before the page opens.
    session.powers.clear();
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_erro_update_toppic"});
    ASSERT_TRUE(dialogs.boxes.back().handled());
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(closed());
}

// The banner of exactly the school shows; a stored "\t" is an empty link.
TEST_F(ZoneBannerEditor, TheSchoolsCurrentBannerIsShown) {
    withCurrentBanner("\t", kCurrentImage);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(page->GetScope().has_value());
    EXPECT_EQ(page->GetScope()->school, 501);
    // EXPECT_STREQ tells null from "", and an empty edit may give either, so null is turned into
    // "" first.
    EXPECT_STREQ(link->GetText() ? link->GetText() : "", "");
    EXPECT_EQ(previewPath(), kCurrentImage);
    EXPECT_EQ(named("Image_122"), nullptr) << "the placeholder goes once a picture shows";
    EXPECT_EQ(named("Label_13"), nullptr);
    EXPECT_NE(textOf("Label_14").find("North School"), std::string::npos) << textOf("Label_14");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// What a save does with no new picture: close, ask for one, or save the kept picture with the new link.
TEST_F(ZoneBannerEditor, ASaveWithoutANewPictureKeepsTheCurrentOneOrAsksForOne) {
    // Each row is a fresh page: the state it starts from, the link typed, and whether the save
    // closes it, shows a box or asks for confirmation.
    struct Case {
        const char* what;
        const char* image;  // of the current banner; null for none
        const char* typed;
        bool closes;
        std::vector<std::string> boxes;
        bool confirms;
    } const cases[] = {
        {"nothing changed", kCurrentImage, "https://old", true, {}, false},
        {"no picture at all", nullptr, "https://new", false, {"@msg_mysetup_pick_pic"}, false},
        {"a new link for the kept picture", kCurrentImage, "https://new", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the picture of the row before would still be there for the row that needs
        // none.
        session.mainBanners.reset();
        if (c.image)
            withCurrentBanner("https://old", c.image);
        dialogs.boxes.clear();
        ASSERT_NO_FATAL_FAILURE(open());
        link->SetText(c.typed);
        tapLater("Button_4_0_0");
        EXPECT_EQ(dialogs.boxTexts(), c.boxes);
        EXPECT_TRUE(saves().empty()) << "nothing is saved before the confirmation";
        ASSERT_EQ(closed(), c.closes);
        // The page has already gone, so a pop() here would take away the scene below it. The other
        // rows pop, so that closed() starts out true again for the next one.
        if (closed())
            continue;
        EXPECT_EQ(page->GetConfirmation() != nullptr, c.confirms);
        pop();
    }
}

// The confirmation names the school; its OK saves the link with the kept picture, and the banner list is
// asked again before the success box, whose closing closes the page.
TEST_F(ZoneBannerEditor, AConfirmedSaveSendsTheScopeAndReloadsTheBanners) {
    // The stored link counts as empty, so the typed one is a change even though the picture stays
    // the same.
    withCurrentBanner("\t", kCurrentImage);
    ASSERT_NO_FATAL_FAILURE(open());
    link->SetText("https://school.test/open day");
    tapLater("Button_4_0_0");
    ASSERT_NE(page->GetConfirmation(), nullptr);
    EXPECT_NE(textOf("label_3").find("North School"), std::string::npos);
    tapLater("button_ok");
    EXPECT_EQ(page->GetConfirmation(), nullptr);
    // The reply arrives some frames after the tap, so the frames run until the box shows.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ(saves().size(), 1u);
    // A copy, because saves() returns a temporary list that is gone after this statement.
    const vqtest::RecordedRequest sent = saves()[0];
    const std::pair<const char*, const char*> fields[] = {
        {"pro", "44"}, {"city", "4401"}, {"area", "440106"}, {"sch", "501"},
        {"burl", "https://school.test/open day"}, {"bimg", kCurrentImage}, {"btype", "0"},
    };
    for (const auto& [name, value] : fields)
        EXPECT_EQ(sent.formValue(name), value) << name;
    // Counted once the success box is up, which shows that the reload was asked for by then.
    EXPECT_EQ(session.count("request banners"), 1u);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@mysetup_update_banner_success"});
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(closed());
}

TEST_F(ZoneBannerEditor, ARefusedSaveKeepsThePageOpen) {
    // Takes the place of the accepting reply that SetUp registered for the same path.
    api.on("POST", vqZoneBannerSave::kPath, vqtest::jsonReply(R"({"result":10301,"msg":"Not yours"})"));
    withCurrentBanner("\t", kCurrentImage);
    // With no confirmation in the way, the tap on save leads straight to the refusal.
    setPrompt(0);
    ASSERT_NO_FATAL_FAILURE(open());
    link->SetText("https://x");
    tapLater("Button_4_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().title, "Not yours");
    // A refused save changes nothing on the server side of this test, so no reload is asked for;
    // the waiting sign must still go away.
    EXPECT_EQ(session.count("request banners"), 0u);
    EXPECT_FALSE(closed());
    EXPECT_FALSE(dialogs.waitingShown);
}

// The check box of the confirmation turns it off for the next saves, and on again.
TEST_F(ZoneBannerEditor, TheConfirmationsCheckBoxWritesTheSetting) {
    withCurrentBanner("\t", kCurrentImage);
    setPrompt(1);
    ASSERT_NO_FATAL_FAILURE(open());
    link->SetText("https://x");
    tapLater("Button_4_0_0");
    ASSERT_NE(page->GetConfirmation(), nullptr);
    // The setting starts at 1, so the first tap writes 0 and the second 1. The default of -1 would
    // show a setting that is not stored at all.
    for (int expected : {0, 1}) {
        tapLater("CheckBox_9");
        EXPECT_EQ(vqApp::GetUserSettings()->getInt(EditImageScene::kPromptSetting, -1), expected);
    }
    tapLater("button_cancel");
    EXPECT_EQ(page->GetConfirmation(), nullptr);
    EXPECT_TRUE(saves().empty());
    // Changed while the page is open, and the next tap already follows it. The cancel before it
    // kept the typed link, so there is still something to save.
    setPrompt(0);
    tapLater("Button_4_0_0");
    EXPECT_EQ(page->GetConfirmation(), nullptr) << "without the prompt the save goes at once";
    ASSERT_TRUE(harness.stepUntil([&] { return saves().size() == 1; }));
}

// The menu offers the clear only for a banner that has a picture; clearing keeps the scope.
TEST_F(ZoneBannerEditor, ClearingSendsAnEmptyLinkAndPicture) {
    // No banner is set in this first half, so the menu comes without its clear button, and
    // Button_2 just closes it.
    ASSERT_NO_FATAL_FAILURE(open());
    tapLater("Panel_97");
    ASSERT_NE(page->GetMenu(), nullptr);
    EXPECT_EQ(named("Button_5"), nullptr);
    tapLater("Button_2");
    EXPECT_EQ(page->GetMenu(), nullptr);
    pop();

    // The page has to be opened anew to see this banner; the pop() above removed the first one.
    withCurrentBanner("https://old", kCurrentImage);
    ASSERT_NO_FATAL_FAILURE(open());
    tapLater("Panel_97");
    ASSERT_NE(named("Button_5"), nullptr);
    tapLater("Button_5");
    // Clearing asks through an ordinary dialog and not through the page's own confirmation, hence
    // dialogs.press() instead of a tap on button_ok.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_NE(dialogs.boxes.back().text.find("North School"), std::string::npos);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return saves().size() == 1; }));
    EXPECT_EQ(saves()[0].formValue("burl"), "");
    EXPECT_EQ(saves()[0].formValue("bimg"), "");
    EXPECT_EQ(saves()[0].formValue("sch"), "501");
}

// The menu's photo and picture ask for the camera and for the stored pictures, whose answers crop.
TEST_F(ZoneBannerEditor, TheMenuTakesAPhotoOrPicksAStoredPicture) {
    // Declared before its registration for the same reason as the platform in the fixture: it has
    // to outlive it.
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    ASSERT_NO_FATAL_FAILURE(open());
    const std::pair<const char*, const char*> cases[] = {{"Button_3", "camera"}, {"Button_4", "write_external_storage"}};
    for (const auto& [button, permission] : cases) {
        SCOPED_TRACE(button);
        // The recorder adds up requests, and the check below wants exactly the one permission of
        // this button.
        webViews.screenPermissions.clear();
        tapLater("Panel_97");
        ASSERT_NE(page->GetMenu(), nullptr);
        // The page's back button has the menu's photo button's name.
        tapLater(button, page->GetMenu());
        EXPECT_EQ(page->GetMenu(), nullptr);
        EXPECT_EQ(webViews.screenPermissions, std::vector<std::string>{permission});
    }
}

// A pasted address has its tabs made spaces; a very long one is cut and the user told.
TEST_F(ZoneBannerEditor, APasteIntoTheLinkIsCleanedAndBounded) {
    ASSERT_NO_FATAL_FAILURE(open());
    platform.pasteText = "https://a\tb";
    EXPECT_TRUE(link->event.Fire(CLCEdit::kEventPasteAddress, nullptr, nullptr));
    EXPECT_STREQ(link->GetText(), "https://a b");
    EXPECT_TRUE(dialogs.boxes.empty());
    // Emptied first, so that the length below is that of the second paste alone: 30000 characters
    // go in and 20001 remain.
    link->SetText("");
    platform.pasteText = std::string(30000, 'x');
    link->event.Fire(CLCEdit::kEventPasteAddress, nullptr, nullptr);
    EXPECT_EQ(std::string(link->GetText()).size(), 20001u);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@richedit_paste_overflow"});
}

// A cropped picture goes up when the page saves, and the record names the upload; a failed upload saves
// nothing and keeps the page.
class ZoneBannerUpload : public vqtest::BannerUploadFixture {
protected:
    void SetUp() override {
        // Comes first because it signs the user in; the session data is filled after that, and the
        // page is pushed last so that it finds the banner and the power.
        ASSERT_NO_FATAL_FAILURE(startUploads(vqtest::SessionUser::teacher(1002, "Li")));
        runNorthSchool(session);
        session.mainBanners = schoolBanner("https://old", kCurrentImage);
        api.on("POST", vqZoneBannerSave::kPath, vqtest::jsonReply(R"({"result":0})"));
        ASSERT_NO_FATAL_FAILURE(push(EditImageScene::scene()));
        page = runningEditor();
        ASSERT_NE(page, nullptr);
    }
    std::vector<vqtest::RecordedRequest> saves() const { return api.requestsTo(vqZoneBannerSave::kPath); }

    EditImageScene* page = nullptr;
};

TEST_F(ZoneBannerUpload, ACroppedPictureIsUploadedThenConfirmedAndSaved) {
    // The first argument is the kind of picture. Kind 2 is answered with true as well, but leaves
    // the upload name empty; kind 1 is the one the page takes.
    EXPECT_TRUE(page->SaveReturnedImage(2, nullptr, nullptr, nullptr)) << "other kinds are not the banner's";
    EXPECT_TRUE(page->GetUploadName().empty());
    ASSERT_TRUE(page->SaveReturnedImage(1, picked(0x40), nullptr, nullptr));
    // The name exists before anything is sent, and it must come back unchanged as bimg in the
    // record.
    const std::string name = page->GetUploadName();
    EXPECT_EQ(name.rfind("imfile:", 0), 0u) << name;
    auto* preview = dynamic_cast<CLCImage*>(named("Image_12"));
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->path, kCurrentImage) << "the picked picture shows";
    // Picking alone uploads nothing; the tap on save starts it.
    tapLater("Button_4_0_0");
    EXPECT_TRUE(page->IsUploading());
    // The upload runs on its own thread in real time, so this waits by the clock instead of
    // counting frames. The confirmation opens after the upload has ended.
    ASSERT_TRUE(waitFor([&] { return page->GetConfirmation() != nullptr; }));
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_TRUE(saves().empty()) << "the record waits for the confirmation";
    tapLater("button_ok");
    ASSERT_TRUE(waitFor([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0].formValue("bimg"), name);
    // The link was never touched: a new picture is enough to make the save go through, with the
    // old link sent along.
    EXPECT_EQ(saves()[0].formValue("burl"), "https://old");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@mysetup_update_banner_success"});
}

TEST_F(ZoneBannerUpload, AFailedUploadSavesNothing) {
    // The store was built with kStoreSecret, so a request signed with another secret is refused.
    // The keys are swapped after SetUp and before the save, which is when the upload starts.
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, "not-the-secret", kStoreToken});
    ASSERT_TRUE(page->SaveReturnedImage(1, picked(0xC0), nullptr, nullptr));
    tapLater("Button_4_0_0");
    // Waits for both, the end of the upload and the box that reports it, so that the checks below
    // see the page at rest.
    ASSERT_TRUE(waitFor([&] { return !page->IsUploading() && !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_upload_toppic_false"});
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(page->GetConfirmation(), nullptr);
    EXPECT_TRUE(saves().empty());
    // The same object must still be on top, not merely another editor page.
    EXPECT_EQ(runningEditor(), page) << "the page stays";
}

}  // namespace
