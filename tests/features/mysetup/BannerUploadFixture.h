#pragma once

#include "app/public/CResourceRef.h"
#include "engine/core/CCImage.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "tests/features/mysetup/MySetupPageFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace vqtest {

// A signed-in user whose banner pictures go up to the loopback object store through the real upload
// thread; the platform hears of each finished upload.
class BannerUploadFixture : public MySetupPageFixture {
protected:
    static constexpr const char* kStoreId = "banner-id";
    static constexpr const char* kStoreSecret = "banner-secret";
    static constexpr const char* kStoreToken = "banner-token";

    void startUploads(const SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(start(user));
        ASSERT_NO_FATAL_FAILURE(makeLoginFolders(user.id));
        // The per-login temporary folder, which a login makes.
        std::filesystem::create_directories(
            std::filesystem::path(GetAppFolderServices().MakeTempName(".jpg")).parent_path());
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        api.on("POST", "/rest/upload_notify/onfileuploaded.ashx", jsonReply(R"({"result":0})"));
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        std::string key;
        uploads->SetTransport("", store.resolveList({CResourceRef("imfile", "any.jpg").GetStorageLocation(&key, 0)}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
    }
    void TearDown() override { CBackgroundThread::DestroyBackgroundThread(); }
    // A small grey picture, as the crop screen hands it over.
    cocos2d::CCImage* picked(unsigned char grey) {
        cocos2d::image::Pixels pixels;
        pixels.width = 40;
        pixels.height = 20;
        pixels.rgba.assign(40 * 20 * 4, grey);
        auto* image = new cocos2d::CCImage();
        image->autorelease();
        EXPECT_TRUE(image->initWithPixels(pixels, false));
        return image;
    }
    // Frames until the condition holds, while the upload thread works; false after 30 s.
    bool waitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness.step(0);
            std::this_thread::yield();
        }
        return true;
    }

    FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    ScopedStorageKeys keys;
};

}  // namespace vqtest
