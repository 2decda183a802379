/*
 * Checks loading, accepting and saving pictures, with small PNG and GIF files built in memory and
 * written to a temporary folder. Loading goes by the bytes of the file, while saving goes by the
 * end of the file name. Either way an image holds four bytes per pixel, which pixelAt relies on to
 * read single pixels back. The save test joins both halves: it writes one picture under several
 * names and loads each result again.
 */
#include "engine/core/CCImage.h"

#include "engine/core/CCFileUtils.h"
#include "testing/TempHome.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace cocos2d {
namespace {

using enginetest::makeGif;
using enginetest::makePng;
using enginetest::Rgba;

constexpr Rgba kHalfRed{250, 0, 0, 128};

class ImageTest : public ::vqtest::TempHomeTest {
protected:
    // Loading by path goes through the shared file utilities, so they are dropped here before the
    // temporary folder of the next test takes over.
    void TearDown() override { CCFileUtils::purgeFileUtils(); }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        return home.writeFile(name, std::string(bytes.begin(), bytes.end())).string();
    }
};

// Copies four bytes from row y, column x. In a picture 4 wide, pixel (1, 1) starts at byte (1 * 4
// + 1) * 4 = 20. The coordinates are not checked and must lie inside the picture.
Rgba pixelAt(CCImage& image, int x, int y) {
    Rgba out;
    std::memcpy(out.data(), image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4, 4);
    return out;
}

TEST_F(ImageTest, LoadsPicturesByContentWhateverTheirNameOrCode) {
    const auto png = makePng(3, 2, [](int, int) { return kHalfRed; });
    const auto gif = makeGif(4, 5, {{0, 0, 4, 5, 2}});
    // The format code is no more than a hint. A PNG loads when it is announced as JPEG or as
    // unknown, and a GIF loads when announced as PNG.
    struct Case {
        std::string path;
        CCImage::EImageFormat code;
        int width, height;
        bool alpha;
    } cases[] = {
        {write("a.png", png), CCImage::kFmtPng, 3, 2, true},
        {write("photo.jpg.png", png), CCImage::kFmtJpg, 3, 2, true},
        {write("cached_png", png), CCImage::kFmtUnKnown, 3, 2, true},
        {write("anim.gif", gif), CCImage::kFmtPng, 4, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CCImage image;
        ASSERT_TRUE(image.initWithImageFile(c.path.c_str(), c.code));
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.hasAlpha(), c.alpha);
        EXPECT_EQ(image.getDataLen(), c.width * c.height * 4);
    }
    CCImage missing;
    EXPECT_FALSE(missing.initWithImageFile((home.root() / "none.png").c_str()));
    // A failed load leaves the image without pixels, so getData gives null.
    EXPECT_EQ(missing.getData(), nullptr);
}

TEST_F(ImageTest, TakesRawPixelsOnlyWhenTheDataCoversThem) {
    // Exactly enough for 2 x 3 pixels of 4 bytes: 24. A stated length of 23 is one byte short and
    // must be refused, as must a zero or negative side and a depth other than 8 bits.
    std::vector<std::uint8_t> rgba(2 * 3 * 4, 9);
    struct Case {
        int length, width, height, bits;
        bool ok;
    } cases[] = {
        {24, 2, 3, 8, true}, {23, 2, 3, 8, false}, {24, 0, 3, 8, false}, {24, 2, -3, 8, false}, {24, 2, 3, 16, false},
    };
    for (const auto& c : cases) {
        CCImage image;
        EXPECT_EQ(image.initWithImageData(rgba.data(), c.length, CCImage::kFmtRawData, c.width, c.height, c.bits),
                  c.ok)
            << c.length << " " << c.width << "x" << c.height;
    }
}

TEST_F(ImageTest, SavesByTheNameAndReadsBackTheSamePicture) {
    std::vector<std::uint8_t> rgba;
    // Sixteen pixels of 4 bytes make the 64 bytes passed below for a 4 x 4 picture.
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), kHalfRed.begin(), kHalfRed.end());
    CCImage image;
    ASSERT_TRUE(image.initWithImageData(rgba.data(), 64, CCImage::kFmtRawData, 4, 4));
    // The ending decides the format, in either case and also as "_png" without a dot. Asking for
    // RGB turns alpha 128 into 255, and JPEG gives 255 without being asked because it stores no
    // alpha. An unknown ending must fail and leave no file behind.
    struct Case {
        const char* name;
        bool toRGB;
        bool saved;
        image::Format format;
        std::uint8_t alpha;
    } cases[] = {
        {"keep.png", false, true, image::Format::Png, 128},
        {"flat.PNG", true, true, image::Format::Png, 255},
        {"frames/0_png", true, true, image::Format::Png, 255},
        {"photo.jpg", false, true, image::Format::Jpeg, 255},
        {"photo.jpeg", true, true, image::Format::Jpeg, 255},
        {"unknown.bmp", true, false, image::Format::Unknown, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = home.root() / c.name;
        // The name "frames/0_png" has a folder of its own, which is made here so that saving does
        // not depend on creating it.
        std::filesystem::create_directories(path.parent_path());
        EXPECT_EQ(image.saveToFile(path.c_str(), c.toRGB), c.saved);
        if (!c.saved) {
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        const std::string bytes = home.readFile(c.name);
        EXPECT_EQ(image::sniffFormat(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), c.format);
        CCImage back;
        ASSERT_TRUE(back.initWithImageFile(path.c_str()));
        EXPECT_EQ(pixelAt(back, 1, 1)[3], c.alpha);
        // JPEG is lossy, so red may differ by up to 4. The half-transparent PNG must pass too,
        // which shows that its red is not darkened by its alpha on the way.
        EXPECT_NEAR(pixelAt(back, 1, 1)[0], 250, 4);
    }
}

}  // namespace
}  // namespace cocos2d
