#include "features/mysetup/home/vqMySetupBanner.h"

#include "app/public/vqAvatarChooser.h"
#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "runtime/CURI.h"
#include "tests/features/mysetup/BannerUploadFixture.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kMe = 42;
constexpr const char* kAccepted = R"({"result":0})";
constexpr const char* kRefused = R"({"result":-3,"msg":"refused"})";

TEST(MySetupBannerValue, OnlyAWebAddressOrAnUploadedCopyIsShown) {
    const std::string hash(40, 'a');
    const std::pair<std::string, bool> cases[] = {
        {"https://files.school.test/banner.png", true},
        {"http://files.school.test/banner.png", true},
        {"imfile:" + hash + ".jpg", true},
        {"imfile:" + hash + ".jpeg", true},
        {"imfile:" + std::string(39, 'a') + ".jpg", false},
        {"imfile:" + hash + ".", false},
        {"imfile:" + hash + ".jpeg2x", false},
        {"imfile:" + std::string(40, 'g') + ".jpg", false},
        {"imfile:../" + std::string(37, 'a') + ".jpg", false},
        {"/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"https://" + std::string(9000, 'a'), false},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(shown, vqMySetupBanner::IsShowable(value)) << value.substr(0, 60);
}

// The settings home's banner, uploaded to the loopback object store and written to the key-value store.
class MySetupBanner : public vqtest::BannerUploadFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startUploads(vqtest::SessionUser::pupil(kMe, "Pip")));
        api.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(kAccepted));
        CURI uri("vqstudent://app");
        ASSERT_NO_FATAL_FAILURE(push(vqMySetupHomeScene::scene(&uri)));
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        home = dynamic_cast<vqMySetupHomeScene*>(static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->GetBanner(), nullptr);
        picture = dynamic_cast<CLCImage*>(named("Image_7"));
        ASSERT_NE(picture, nullptr);
    }
    std::vector<std::string> written() const {
        std::vector<std::string> values;
        for (const vqtest::RecordedRequest& request : api.requestsTo("/ssp/kv/pset.ashx"))
            values.push_back(request.formValue("value"));
        return values;
    }
    void answerWrites(const char* reply) { api.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(reply)); }
    bool idle() { return !home->GetBanner()->IsUploading() && !dialogs.waitingShown; }

    vqMySetupHomeScene* home = nullptr;
    CLCImage* picture = nullptr;
};

// An accepted write shows the uploaded picture; a refused one says so and keeps what was shown.
TEST_F(MySetupBanner, ACroppedPictureIsUploadedAndShownOnlyWhenTheStoreTakesIt) {
    EXPECT_TRUE(home->SaveReturnedImage(2, nullptr, nullptr, nullptr)) << "other kinds are not the banner's";
    EXPECT_TRUE(written().empty());
    const std::string before = picture->path;
    for (const char* reply : {kRefused, kAccepted}) {
        SCOPED_TRACE(reply);
        answerWrites(reply);
        dialogs.boxes.clear();
        const size_t writes = written().size();
        ASSERT_TRUE(home->SaveReturnedImage(1, picked(reply == kAccepted ? 0x40 : 0xC0), nullptr, nullptr));
        ASSERT_TRUE(waitFor([&] { return written().size() == writes + 1 && idle(); }));
        const std::string value = written().back();
        EXPECT_TRUE(vqMySetupBanner::IsShowable(value)) << value;
        EXPECT_EQ("LobbyLogo_42_1", api.requestsTo("/ssp/kv/pset.ashx").back().queryValue("key"));
        if (reply == kAccepted) {
            EXPECT_TRUE(waitFor([&] { return value == picture->path; })) << picture->path;
            EXPECT_TRUE(dialogs.boxTexts().empty());
        } else {
            ASSERT_TRUE(waitFor([&] { return !dialogs.boxTexts().empty(); }));
            EXPECT_EQ(std::vector<std::string>{"@msg_mysetup_upload_toppic_false"}, dialogs.boxTexts());
            EXPECT_EQ(before, picture->path);
        }
    }
}

// A prepared file goes up without a crop, under the name of its copy, never its local path.
TEST_F(MySetupBanner, APreparedFileIsUploadedUnderItsCopysName) {
    const std::string path = std::string(::testing::TempDir()) + "banner-prepared.png";
    ASSERT_TRUE(picked(0x80)->saveToFile(path.c_str()));
    home->OnReturnFile(path.c_str(), 40, 20);
    ASSERT_TRUE(waitFor([&] { return written().size() == 1 && idle(); }));
    EXPECT_EQ(0u, written()[0].rfind("imfile:", 0)) << written()[0];
    EXPECT_TRUE(waitFor([&] { return written()[0] == picture->path; })) << picture->path;
    home->OnReturnFile("/no/such/picture.png", 40, 20);
    harness.steps(3, 0);
    EXPECT_EQ(1u, written().size());
    EXPECT_EQ(std::vector<std::string>{"@msg_mysetup_upload_toppic_false"}, dialogs.boxTexts());
}

TEST_F(MySetupBanner, AFailedUploadWritesNothingAndKeepsTheBanner) {
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, "not-the-secret", kStoreToken});
    const std::string before = picture->path;
    ASSERT_TRUE(home->SaveReturnedImage(1, picked(0x40), nullptr, nullptr));
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    harness.steps(5, 0);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(before, picture->path);
    EXPECT_EQ(std::vector<std::string>{"@msg_mysetup_upload_toppic_false"}, dialogs.boxTexts());
}

// The menu's reset writes the empty value; only an accepted write brings the layout's picture back.
TEST_F(MySetupBanner, TheMenusResetShowsTheLayoutsPictureOnlyWhenStored) {
    const std::string layout = home->GetBanner()->GetDefaultPicture();
    const std::string custom = "https://files.school.test/custom.png";
    for (const char* reply : {kRefused, kAccepted}) {
        SCOPED_TRACE(reply);
        picture->SetImageURL(custom.c_str());
        answerWrites(reply);
        tapLater("huanbeijing");
        ASSERT_NE(home->GetBanner()->GetMenu(), nullptr);
        click(CLCBase::AsControl(named("Button_5")));
        EXPECT_EQ(home->GetBanner()->GetMenu(), nullptr) << "the menu closes";
        dialogs.boxes.clear();
        ASSERT_TRUE(waitFor([&] { return !written().empty(); }));
        EXPECT_EQ("", written().back());
        if (reply == kAccepted) {
            EXPECT_TRUE(waitFor([&] { return picture->path == layout; })) << picture->path;
        } else {
            ASSERT_TRUE(waitFor([&] { return !dialogs.boxTexts().empty(); }));
            EXPECT_EQ(custom, picture->path);
        }
    }
}

TEST_F(MySetupBanner, TheCropFollowsTheBannersShape) {
    const cocos2d::CCSize size = picture->getContentSize();
    cocos2d::CCSize clip;
    home->GetClipSize(&clip);
    EXPECT_FLOAT_EQ(size.width * 0.8f, clip.width);
    EXPECT_FLOAT_EQ(size.height * 0.8f, clip.height);
    EXPECT_FLOAT_EQ(size.width / size.height, home->GetClipAspectRatio());
}

}  // namespace
