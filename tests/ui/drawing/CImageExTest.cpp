/*
 * Checks how picture formats are told apart, which files CImageEx loads or refuses, and how its
 * pixels are shrunk and turned. The fixture registers settings rooted in a temporary home, and the
 * size limit those settings give steers both decoding and shrinking. Loading tests write bytes
 * into that home and read them back through InitWithFile, while pixel tests start from raw RGBA.
 * Loading just records the orientation; the turn happens later, in ReadOrientedPixels.
 */
#include "ui/drawing/views/CImageEx.h"

#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/ui/drawing/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// ReadOrientedPixels returns a buffer that is released with free(), so the default delete of
// unique_ptr would not match it.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;

class CImageExTest : public vqtest::TempHomeTest {
protected:
    CImageExTest() : settings(home.root()), registration(&settings) {}

    // Must come before registration, which is given its address: members are built in this order
    // and destroyed in reverse.
    vqtest::PictureSettings settings;
    vqtest::ScopedAppServices registration;
};

TEST(ImageFormat, FromPathAndFromData) {
    // Case is ignored, and the last extension does not decide alone: photo.jpg.png gives 0, the
    // same format as the bytes FF D8 FF below. The spellings .tif and .jpeg are not recognised and
    // give 6.
    const struct {
        const char* path;
        int format;
    } paths[] = {{"photo.jpg.png", 0}, {"A/B/PHOTO.PNG", 1}, {"scan.tiff", 2}, {"scan.tif", 6}, {"x.jpeg", 6}};
    for (const auto& c : paths)
        EXPECT_EQ(ImageFormatFromPath(c.path), c.format) << c.path;

    // 6 means no recognised format. A PNG needs at least one byte after its eight-byte signature,
    // and a JPEG needs three bytes.
    const struct {
        std::vector<unsigned char> data;
        int format;
    } datas[] = {
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}, 1},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 6},
        {{0xFF, 0xD8}, 6},
        {{0xFF, 0xD8, 0xFF}, 0},
        {{'I', 'I', 42, 0}, 2},
        {{'M', 'M', 0, 42}, 2},
        {{'G', 'I', 'F', '8'}, 6},
        {{}, 6},
    };
    for (const auto& c : datas)
        EXPECT_EQ(ImageFormatFromData(c.data.data(), c.data.size()), c.format) << c.data.size();
}

TEST_F(CImageExTest, LoadsAPngNamedAsAJpegAndReadsTheExifOrientationOfAJpeg) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(cocos2d::image::encodePng(vqtest::PlainPixels(8, 4), cocos2d::image::Channels::Rgba, png));
    const auto jpeg = vqtest::EncodeJpeg(vqtest::PlainPixels(8, 4));
    // The first file has a name that ImageFormatFromPath maps to 0 but holds PNG bytes, so loading
    // must go by content. The sides stay 8 x 4 even for orientations 6 and 8.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int orientation;
    } cases[] = {
        {"photo.jpg.png", png, 1},
        {"plain.jpg", jpeg, 1},
        {"ii.jpg", vqtest::WithSegments(jpeg, vqtest::ExifSegment(6, false)), 6},
        {"mm.jpg", vqtest::WithSegments(jpeg, vqtest::ExifSegment(6, true)), 6},
        {"app0.jpg", vqtest::WithSegments(jpeg, vqtest::ExifSegment(8, true), true), 8},
    };
    for (const auto& c : cases) {
        CImageEx image;
        ASSERT_TRUE(image.InitWithFile(vqtest::WriteBytes(home.root() / c.name, c.bytes).c_str())) << c.name;
        EXPECT_EQ(image.getWidth(), 8) << c.name;
        EXPECT_EQ(image.getHeight(), 4) << c.name;
        EXPECT_EQ(image.GetOrientation(), c.orientation) << c.name;
    }
}

TEST_F(CImageExTest, RefusesFilesThatHoldNoPicture) {
    auto jpeg = vqtest::EncodeJpeg(vqtest::PlainPixels(64, 64));
    auto huge = jpeg;
    // The frame header's height and width: 65,535 x 65,535.
    for (size_t i = 2; i + 9 < huge.size(); ++i) {
        // Two length bytes and one precision byte follow FF C0, so the height starts at i + 5 and
        // the width at i + 7. The loop bound keeps i + 8 inside the data.
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;
            break;
        }
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(cocos2d::image::encodePng(vqtest::PlainPixels(64, 64), cocos2d::image::Channels::Rgba, png));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty.jpg", {}},
        {"truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 200)},
        {"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + 60)},
        {"huge.jpg", huge},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& c : cases) {
        CImageEx image;
        EXPECT_FALSE(image.InitWithFile(vqtest::WriteBytes(home.root() / c.name, c.bytes).c_str())) << c.name;
    }
    CImageEx missing;
    EXPECT_FALSE(missing.InitWithFile((home.root() / "missing.jpg").c_str()));
}

// The source pixel (x, y) of a W x H picture lands at (column, row) of the result, per orientation.
TEST_F(CImageExTest, TurnsEveryOrientationUpright) {
    // Unequal sides reveal a missing swap: orientation 6 must give 3 x 5.
    const int w = 5;
    const int h = 3;
    const auto corners = vqtest::CornerPixels(w, h);
    CImageEx* image = CImageEx::createWithRGBA(reinterpret_cast<const unsigned char*>(corners.data()), w, h);
    ASSERT_NE(image, nullptr);
    // Orientation 6 is a quarter turn clockwise: the blue bottom left corner moves to the top left
    // and the red top left one to the top right. 9 is out of range and is treated like 1.
    const struct {
        int orientation;
        int width;
        int height;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {1, 5, 3, vqtest::kRed, vqtest::kGreen, vqtest::kBlue, vqtest::kWhite},
        {2, 5, 3, vqtest::kGreen, vqtest::kRed, vqtest::kWhite, vqtest::kBlue},
        {3, 5, 3, vqtest::kWhite, vqtest::kBlue, vqtest::kGreen, vqtest::kRed},
        {4, 5, 3, vqtest::kBlue, vqtest::kWhite, vqtest::kRed, vqtest::kGreen},
        {5, 3, 5, vqtest::kWhite, vqtest::kGreen, vqtest::kBlue, vqtest::kRed},
        {6, 3, 5, vqtest::kBlue, vqtest::kRed, vqtest::kWhite, vqtest::kGreen},
        {7, 3, 5, vqtest::kRed, vqtest::kBlue, vqtest::kGreen, vqtest::kWhite},
        {8, 3, 5, vqtest::kGreen, vqtest::kWhite, vqtest::kRed, vqtest::kBlue},
        {9, 5, 3, vqtest::kRed, vqtest::kGreen, vqtest::kBlue, vqtest::kWhite},
    };
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        Buffer out(image->ReadOrientedPixels(c.orientation, &width, &height));
        ASSERT_TRUE(out) << c.orientation;
        ASSERT_EQ(width, c.width) << c.orientation;
        ASSERT_EQ(height, c.height) << c.orientation;
        const auto* px = reinterpret_cast<const uint32_t*>(out.get());
        // The corners are found with the returned width, so a 3 x 5 result is read at 0, 2, 12 and
        // 14.
        EXPECT_EQ(px[0], c.topLeft) << c.orientation;
        EXPECT_EQ(px[width - 1], c.topRight) << c.orientation;
        EXPECT_EQ(px[(height - 1) * width], c.bottomLeft) << c.orientation;
        EXPECT_EQ(px[width * height - 1], c.bottomRight) << c.orientation;
    }
}

TEST_F(CImageExTest, ShrinksByTheSettingsBeforeTurning) {
    std::vector<unsigned char> photo(size_t{4000} * 3000 * 4, 200);
    CImageEx* image = CImageEx::createWithRGBA(photo.data(), 4000, 3000);
    ASSERT_NE(image, nullptr);
    int width = 0;
    int height = 0;
    // The longer side goes from 4000 to 1920 and the shorter to 3000 * 1920 / 4000 = 1440;
    // orientation 6 then swaps them.
    Buffer out(image->ReadOrientedPixels(6, &width, &height));
    ASSERT_TRUE(out);
    EXPECT_EQ(width, 1440);
    EXPECT_EQ(height, 1920);

    // The copy is shrunk by the same limit but not turned.
    CImageEx* reduced = CImageEx::CreateReducedCopy(image, true);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->getWidth(), 1920);
    EXPECT_EQ(reduced->getHeight(), 1440);
}

// A JPEG over the limit is decoded at the smallest libjpeg scale that still covers the limit.
TEST_F(CImageExTest, DecodesALargeJpegAtAReducedScale) {
    vqtest::PictureSettings small(home.root(), 100);
    vqtest::ScopedAppServices limit(&small);
    const auto path = vqtest::WriteBytes(home.root() / "big.jpg", vqtest::EncodeJpeg(vqtest::PlainPixels(800, 600)));
    CImageEx image;
    ASSERT_TRUE(image.InitWithFile(path.c_str()));
    // One eighth of 800 is 100, which just covers the limit, and 600 / 8 = 75.
    EXPECT_EQ(image.getWidth(), 100);
    EXPECT_EQ(image.getHeight(), 75);
    EXPECT_EQ(image.GetFileWidth(), 800);
    EXPECT_EQ(image.GetFileHeight(), 600);

    vqtest::PictureSettings odd(home.root(), 300);
    vqtest::ScopedAppServices oddLimit(&odd);
    // For a limit of 300 a quarter would give 200, too little, so half is used. Loading does not
    // shrink the result further.
    CImageEx half;
    ASSERT_TRUE(half.InitWithFile(path.c_str()));
    EXPECT_EQ(half.getWidth(), 400);
    EXPECT_EQ(half.getHeight(), 300);
}

}  // namespace
