#pragma once

#include "app/server/CResourceRef.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqUploadCache.h"
#include "testing/DemoPlatform.h"
#include "testing/FakeObjectStore.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// The loopback object store that the demo platform's storage keys lead to. The application's uploads reach
// it once its buckets are routed there, as DNS would route them to the real one.
class DemoObjectStore {
public:
    explicit DemoObjectStore(DemoPlatform& platform) {
        platform.db().run("UPDATE login_settings SET value = ? WHERE key = 'servers.oss.upload'",
                          {store.endpoint()});
    }
    // A new background thread whose uploads of pictures, avatars and videos go to the store.
    bool routeBuckets() {
        std::string key;
        const std::string bucket = CResourceRef("image:x.jpg").GetStorageLocation(&key, 0);
        const std::string logoBucket = CResourceRef("userlogo:1").GetStorageLocation(&key, 0);
        const std::string videoBucket = CResourceRef("video:x.mp4").GetStorageLocation(&key, 0);
        auto cache = std::make_unique<vqUploadCache>();
        cache->SetTransport("", store.resolveList({bucket, logoBucket, videoBucket}));
        CBackgroundThread::DestroyBackgroundThread();
        return CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), std::move(cache));
    }
    // The stored object of a reference ("userlogo:7"), if any.
    std::optional<std::string> object(const std::string& reference) const {
        std::string key;
        const std::string bucket = CResourceRef(reference.c_str()).GetStorageLocation(&key, 0);
        return store.object(bucket, key);
    }
    // What the application's tick does for uploads while a user is signed in.
    static void tick(vqSessionDataStores& stores) {
        if (stores.NeedsStorageCredentials())
            stores.FetchStorageCredentials();
        stores.SendQueuedUploadNotices();
    }

    FakeObjectStore store{"demo-oss-id", "demo-oss-secret", "demo-oss-token"};
};

}  // namespace vqtest
