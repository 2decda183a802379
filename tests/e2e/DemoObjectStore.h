#pragma once

#include "app/public/CResourceRef.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqReturnRecord.h"
#include "runtime/vqUploadCache.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoOssObjects.h"
#include "ui/scene/CEasyScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vqtest {

// A grey JPEG picture of the size, as a camera or the album would give one to upload.
inline std::string DemoJpeg(int width, int height) {
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0x60);
    std::vector<std::uint8_t> encoded;
    EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, encoded));
    return std::string(encoded.begin(), encoded.end());
}

// The album handing a 600 x 400 JPEG of that name back to the screen, as a user's pick would.
inline void ReturnPickedJpeg(CEasyScene* screen, const std::filesystem::path& picture) {
    std::ofstream(picture, std::ios::binary) << DemoJpeg(600, 400);
    vqReturnRecord picked;
    picked.type = 2;
    picked.hasData = true;
    picked.data = picture.string();
    screen->OnReturnBuf(picked);
}

// The demo platform's own object store, where its storage keys lead. The application's uploads reach it at
// the address the login settings name, with no routing of their own: "<bucket>.oss.localhost" is loopback.
class DemoObjectStore {
public:
    explicit DemoObjectStore(DemoPlatform& platform) : objects_(platform.db()) {}
    // A new background thread for the application's uploads and downloads.
    static bool startTransfers() {
        CBackgroundThread::DestroyBackgroundThread();
        return CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(),
                                                         std::make_unique<vqUploadCache>());
    }
    std::optional<std::string> object(const std::string& bucket, const std::string& key) {
        return objects_.load(bucket, key);
    }
    // The stored object of a reference ("userlogo:7"), if any.
    std::optional<std::string> object(const std::string& reference) {
        std::string key;
        const std::string bucket = CResourceRef(reference.c_str()).GetStorageLocation(&key, 0);
        return object(bucket, key);
    }
    // What the application's tick does for uploads while a user is signed in.
    static void tick(vqSessionDataStores& stores) {
        if (stores.NeedsStorageCredentials())
            stores.FetchStorageCredentials();
        stores.SendQueuedUploadNotices();
    }

private:
    demo::DemoOssObjects objects_;
};

}  // namespace vqtest
