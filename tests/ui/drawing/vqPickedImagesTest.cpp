/*
 * Runs picked pictures, given as encoded data, raw pixels or a file path, through decoding,
 * shrinking and storing in a temporary home directory. The settings object, registered as the
 * app's service, supplies the download paths and records the temporary files handed back. A stored
 * copy is named by the SHA-1 of what was picked, not of what was written, so the tests compute the
 * key from the input and then open the file of that name.
 */
#include "ui/drawing/views/vqPickedImages.h"

#include "base/vqDigest.h"
#include "engine/core/CCImage.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/ui/drawing/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Sha1(const void* data, size_t size) {
    // Room for 40 hexadecimal digits and the terminating zero.
    char digest[41] = {0};
    vq_sha1_hex(data, static_cast<int>(size), digest);
    return digest;
}

class PickedImagesTest : public vqtest::TempHomeTest {
protected:
    // With the limit of 100, a picture whose longer side exceeds it is shrunk in proportion: 400 x
    // 200 becomes 100 x 50, while 80 x 60 stays as it is.
    PickedImagesTest() : settings(home.root(), 100), registration(&settings) {}

    // The stored copy's size, or 0 x 0 when it is missing or no picture.
    cocos2d::CCSize StoredSize(const std::string& name) {
        cocos2d::CCImage image;
        if (!image.initWithImageFile(settings.downloadPath(name).c_str()))
            return {};
        return cocos2d::CCSize(image.getWidth(), image.getHeight());
    }
    // Every temporary file was given back and removed.
    void ExpectTemporariesGone() {
        for (const auto& name : settings.returned)
            EXPECT_FALSE(std::filesystem::exists(name)) << name;
    }

    // Declared before the registration that points at it, so it is built first and destroyed last.
    vqtest::PictureSettings settings;
    vqtest::ScopedAppServices registration;
};

TEST_F(PickedImagesTest, PrepareImageForUploadStoresTheDataKeyedByItsDigestShrunkWhenTooLarge) {
    const struct {
        int width;
        int height;
        int storedWidth;
        int storedHeight;
    } cases[] = {{80, 60, 80, 60}, {400, 200, 100, 50}};
    for (const auto& c : cases) {
        const auto jpeg = vqtest::EncodeJpeg(vqtest::PlainPixels(c.width, c.height));
        int width = 0;
        int height = 0;
        // The length works both ways: it goes in as the size of the data and comes back as the
        // size of the stored file.
        int length = static_cast<int>(jpeg.size());
        std::string key;
        ASSERT_TRUE(PrepareImageForUpload(jpeg.data(), &width, &height, &key, &length)) << c.width;
        // The digest covers the bytes handed in, even when the stored copy was shrunk and encoded
        // again.
        EXPECT_EQ(key, Sha1(jpeg.data(), jpeg.size()));
        EXPECT_EQ(width, c.storedWidth);
        EXPECT_EQ(height, c.storedHeight);
        EXPECT_EQ(StoredSize(key + ".jpg"), cocos2d::CCSize(c.storedWidth, c.storedHeight)) << c.width;
        EXPECT_EQ(length, std::filesystem::file_size(settings.downloadPath(key + ".jpg")));
    }
    // One entry for each successful round above.
    EXPECT_EQ(settings.kinds, (std::vector<std::string>{"imfile", "imfile"}));
    ExpectTemporariesGone();

    // Data that does not decode must fail and still leave no temporary file behind.
    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    int width = 0;
    int height = 0;
    int length = static_cast<int>(junk.size());
    std::string key;
    EXPECT_FALSE(PrepareImageForUpload(junk.data(), &width, &height, &key, &length));
    ExpectTemporariesGone();
}

TEST_F(PickedImagesTest, SavePickedImageKeysPixelsByThePixelsAndFilesByTheirContent) {
    const auto rgba = vqtest::PlainPixels(300, 150).rgba;
    const auto jpeg = vqtest::EncodeJpeg(vqtest::PlainPixels(60, 40));
    const std::string path = vqtest::WriteBytes(home.root() / "picked.jpg", jpeg).string();
    const struct {
        int kind;
        std::string extension;
        std::string key;
        int storedWidth;
        int storedHeight;
    } cases[] = {
        {15, ".png", Sha1(rgba.data(), rgba.size()), 100, 50},
        {3, ".jpg", Sha1(rgba.data(), rgba.size()), 100, 50},
        {1, ".jpg", Sha1(jpeg.data(), jpeg.size()), 60, 40},
    };
    for (const auto& c : cases) {
        vqPickedPicture pick;
        pick.kind = c.kind;
        if (c.kind == 1) {
            // For this kind, data and length describe the path's text and not the picture, and the
            // key comes from the content of the file.
            pick.data = path.data();
            pick.length = static_cast<int>(path.size());
        } else {
            pick.width = 300;
            pick.height = 150;
            pick.data = rgba.data();
            pick.length = static_cast<int>(rgba.size());
        }
        int width = 0;
        int height = 0;
        int length = 0;
        std::string key;
        ASSERT_TRUE(SavePickedImage(pick, &width, &height, &key, &length)) << c.kind;
        EXPECT_EQ(key, c.key) << c.kind;
        EXPECT_EQ(StoredSize(key + c.extension), cocos2d::CCSize(c.storedWidth, c.storedHeight)) << c.kind;
        EXPECT_EQ(width, c.storedWidth) << c.kind;
    }
    ExpectTemporariesGone();
}

TEST_F(PickedImagesTest, CreateImageFromPickRefusesWhatHoldsNoPicture) {
    // 20 x 10 pixels of four bytes are 800 bytes; the case with 11 rows would need 880.
    const auto rgba = vqtest::PlainPixels(20, 10).rgba;
    const std::string missing = (home.root() / "missing.jpg").string();
    const struct {
        const char* name;
        vqPickedPicture pick;
    } cases[] = {
        {"unknown kind", {7, 20, 10, rgba.data(), static_cast<int>(rgba.size())}},
        {"no data", {3, 20, 10, nullptr, 0}},
        {"fewer pixels than the size", {4, 20, 11, rgba.data(), static_cast<int>(rgba.size())}},
        {"negative size", {4, -20, -10, rgba.data(), static_cast<int>(rgba.size())}},
        {"missing file", {2, 0, 0, missing.data(), static_cast<int>(missing.size())}},
    };
    for (const auto& c : cases) {
        std::string key;
        EXPECT_EQ(CreateImageFromPick(c.pick, &key, 0), nullptr) << c.name;
    }
    std::string key;
    // The same buffer with its true size is accepted, which shows that the refusals above come
    // from the altered fields.
    cocos2d::CCImage* kept = CreateImageFromPick({4, 20, 10, rgba.data(), static_cast<int>(rgba.size())}, &key, 15);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getWidth(), 20);
}

}  // namespace
