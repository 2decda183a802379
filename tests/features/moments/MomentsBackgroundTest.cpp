/*
 * Follows a picked background picture from the feed through the background thread's upload to a
 * loopback object store, then to the request that saves its reference and to the image on the
 * screen. SetUp puts the storage keys and the upload thread in place before it opens the feed.
 * Tests can make the store hold its writes, which lets them act while an upload is certainly under
 * way.
 */
#include "tests/features/moments/MomentsScreenFixture.h"

#include "app/public/CResourceRef.h"
#include "engine/core/CCImage.h"
#include "features/moments/screens/vqMomentsBackground.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeObjectStore.h"
#include "testing/FakePickPeers.h"
#include "testing/ScopedStorageKeys.h"
#include "ui/widgets/content/CLCImage.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using moments_test::MomentsScreenFixture;

// The store and the storage keys are given the same three values; the failure test changes just
// the secret.
constexpr const char* kStoreId = "moments-id";
constexpr const char* kStoreSecret = "moments-secret";
constexpr const char* kStoreToken = "moments-token";

// The feed's background picture uploaded to the loopback object store.
class MomentsBackgroundUpload : public MomentsScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start());
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        server.on("POST", "/rest/upload_notify/onfileuploaded.ashx", vqtest::jsonReply(R"({"result":0})"));
        // A background thread that already runs must go first, so that uploads use the one created
        // below with its own cache.
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        std::string key;
        // The list is made from the storage location of a sample jpg, so that uploads to that
        // location reach the loopback store. The sample itself is not uploaded.
        uploads->SetTransport("", store.resolveList({CResourceRef("imfile", "any.jpg").GetStorageLocation(&key, 0)}));
        // The thread takes ownership of the cache, so uploads is empty after this line.
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
        feed = openFeed();
        ASSERT_NE(feed, nullptr);
        image = dynamic_cast<CLCImage*>(named("Image_background", feed));
        ASSERT_NE(image, nullptr);
    }
    // The thread ends while the store and the keys, which are members, still exist.
    void TearDown() override { CBackgroundThread::DestroyBackgroundThread(); }
    // A picked picture as the base hands it over.
    cocos2d::CCImage* picked(unsigned char grey) {
        cocos2d::image::Pixels pixels;
        pixels.width = 40;
        pixels.height = 20;
        // 40 by 20 pixels of four bytes make 3200 bytes, all with the same value, so different
        // greys give pictures of different content.
        pixels.rgba.assign(40 * 20 * 4, grey);
        auto* picture = new cocos2d::CCImage();
        // The picture belongs to the autorelease pool from here on, so callers pass it on at once
        // and do not release it.
        picture->autorelease();
        EXPECT_TRUE(picture->initWithPixels(pixels, false));
        return picture;
    }
    // Collects the values saved so far in the order of their requests; it is empty while nothing
    // has been saved.
    std::vector<std::string> stored() const {
        std::vector<std::string> values;
        for (const vqtest::RecordedRequest& request : server.requestsTo("/ssp/kv/pset.ashx"))
            values.push_back(request.formValue("value"));
        return values;
    }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    // Both pointers belong to the screen and must not be used once the feed has gone.
    vqMomentsScene* feed = nullptr;
    CLCImage* image = nullptr;
};

// The pop-up's picture choices reach the platform: a screen copy, the camera after its permission.
TEST_F(MomentsBackgroundUpload, ThePictureChoicesReachThePlatformsPickers) {
    const std::pair<int, const char*> cases[] = {{vqMomentsBackground::kSelect, "screen"},
                                                 {vqMomentsBackground::kPhotograph, "camera"},
                                                 {vqMomentsBackground::kScreenshot, "screen"}};
    for (const auto& [choice, call] : cases) {
        SCOPED_TRACE(choice);
        // A new picker for each choice makes the count of one call below refer to that choice
        // alone. It is declared before the two services that refer to it, so it outlives them.
        vqtest::FakePickPlatform picker;
        vqtest::ScopedService<CPlatformInterface> platformShown{picker};
        vqtest::ScopedService<vqWebViewServices> permissionsAsked{picker};
        feed->GetBackground()->Choose(choice);
        harness.steps(2, 0);
        ASSERT_EQ(picker.calls.size(), 1u);
        // Only the beginning is compared, so details that follow the name of the call do not
        // matter.
        EXPECT_EQ(picker.calls[0].substr(0, std::string(call).size()), call);
    }
}

TEST_F(MomentsBackgroundUpload, APickedPictureIsUploadedStoredUnderTheUsersKeyAndShown) {
    // Kind 2 is answered with true although there is no picture, and it must not start an upload;
    // the single stored value below confirms that.
    EXPECT_TRUE(feed->SaveReturnedImage(2, nullptr, nullptr, nullptr)) << "other kinds are not the background's";
    ASSERT_TRUE(feed->SaveReturnedImage(1, picked(0x40), nullptr, nullptr));
    ASSERT_TRUE(waitFor([&] { return stored().size() == 1; }));
    const std::string reference = stored()[0];
    EXPECT_NE(reference.find(".jpg"), std::string::npos) << reference;
    // The key travels in the query, while stored() takes the value from the form.
    EXPECT_EQ(server.requestsTo("/ssp/kv/pset.ashx")[0].queryValue("key"), "LobbyLogo_3001_2");
    EXPECT_TRUE(waitFor([&] { return image->path == reference; }));
    EXPECT_FALSE(feed->GetBackground()->IsUploading());
}

TEST_F(MomentsBackgroundUpload, ASecondPictureReplacesARunningUploadAndOnlyItIsStored) {
    // The hold must be set before the first picture is handed over, or its upload might finish
    // before the second arrives.
    store.holdWrites();
    ASSERT_TRUE(feed->SaveReturnedImage(1, picked(0x40), nullptr, nullptr));
    // Makes sure the first upload has reached the store, so the second picture really interrupts
    // it.
    ASSERT_TRUE(store.waitForHeldWrites(1));
    ASSERT_TRUE(feed->SaveReturnedImage(1, picked(0xC0), nullptr, nullptr));
    store.releaseWrites();
    ASSERT_TRUE(waitFor([&] { return !feed->GetBackground()->IsUploading(); }));
    ASSERT_TRUE(waitFor([&] { return stored().size() == 1; }));
    // The extra frames give a late save from the first upload time to show up.
    harness.steps(20, 0);
    EXPECT_EQ(stored().size(), 1u) << "the cancelled upload stores nothing";
    EXPECT_TRUE(waitFor([&] { return image->path == stored()[0]; }));
}

TEST_F(MomentsBackgroundUpload, AFailedUploadTellsTheUserAndKeepsThePicture) {
    // The store still expects kStoreSecret, so a write signed with this other secret is refused.
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, "not-the-secret", kStoreToken});
    const std::string before = image->path;
    ASSERT_TRUE(feed->SaveReturnedImage(1, picked(0x40), nullptr, nullptr));
    ASSERT_TRUE(waitFor([&] { return !feed->GetBackground()->IsUploading(); }));
    harness.steps(5, 0);
    EXPECT_TRUE(stored().empty());
    // The screen must keep the old picture, because no new reference was saved.
    EXPECT_EQ(image->path, before);
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_mysetup_upload_toppic_false");
}

TEST_F(MomentsBackgroundUpload, AnUploadStillRunningWhenTheFeedGoesReachesNothing) {
    store.holdWrites();
    ASSERT_TRUE(feed->SaveReturnedImage(1, picked(0x40), nullptr, nullptr));
    ASSERT_TRUE(store.waitForHeldWrites(1));
    // Ends the life of feed and image, so the rest of the test looks at the server's records
    // alone.
    runScene();  // the feed goes
    harness.steps(5, 0);
    // Releasing the write only now lets the upload finish after its receiver is gone, which must
    // neither crash nor save.
    store.releaseWrites();
    harness.steps(30, 0);
    EXPECT_TRUE(stored().empty());
}

}  // namespace
