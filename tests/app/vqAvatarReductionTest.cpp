/*
 * Checks how a picture becomes an avatar file: the size calculation alone, then files on disk,
 * then pixels in memory. Test pictures are encoded on the spot and written to a temporary home;
 * Prepare or Write makes avatar.jpg from them, and the tests decode that file again to measure it.
 * Refused input has to leave no target file, so tests that loop over cases remove or check the
 * target each time.
 */
#include "app/public/vqAvatarReduction.h"

#include "engine/core/image/ImageCodec.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace image = cocos2d::image;

// Makes a picture of one uniform value, as PNG or as JPEG of quality 90. It uses EXPECT because
// ASSERT would need a function that returns nothing.
std::string Encoded(int width, int height, bool png) {
    image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(png ? image::encodePng(pixels, image::Channels::Rgba, bytes)
                    : image::encodeJpeg(pixels, 90, bytes));
    return std::string(bytes.begin(), bytes.end());
}

// One factor for both sides, so that nothing is distorted; pictures below the target stay as they are.
TEST(AvatarReduction, ScalesTheLongerSideToTheTargetByOneFactor) {
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    // For 1000x400 the factor is 516 / 1000, and 400 * 0.516 = 206.4 becomes 206. For 8192x1 the
    // short side would come to about 0.06, so it is held at 1 to keep the picture from vanishing.
    for (const Case& c : {Case{1000, 400, 516, 206}, Case{400, 1000, 206, 516}, Case{100, 100, 100, 100},
                          Case{8192, 1, 516, 1}, Case{516, 516, 516, 516}}) {
        const vqAvatarReduction::Size size = vqAvatarReduction::ReducedSize(c.width, c.height);
        EXPECT_EQ(size.width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.wantHeight) << c.width << "x" << c.height;
    }
}

class AvatarFiles : public vqtest::TempHomeTest {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        return home.writeFile(name, bytes).string();
    }
    std::string target() { return (home.root() / "avatar.jpg").string(); }
    // Decodes the written file, so the size comes from its real content and not from what the
    // reduction reports.
    vqAvatarReduction::Size written() {
        image::Pixels pixels;
        const std::string bytes = home.readFile("avatar.jpg");
        EXPECT_TRUE(image::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), pixels));
        return {pixels.width, pixels.height};
    }
};

TEST_F(AvatarFiles, LargePicturesAreReducedAndSmallOnesCopied) {
    struct Case {
        int width, height;
        bool png;
        int wantWidth, wantHeight;
    };
    for (const Case& c : {Case{1000, 400, true, 516, 206}, Case{400, 1000, false, 206, 516},
                          Case{100, 100, true, 100, 100}, Case{100, 100, false, 100, 100}}) {
        // The name has no extension, so PNG and JPEG have to be told apart by content.
        const std::string source = write("picked", Encoded(c.width, c.height, c.png));
        // Without this, a file left by the previous case could pass for the result of this one.
        std::filesystem::remove(target());
        ASSERT_TRUE(vqAvatarReduction::Prepare(source, target())) << c.width << "x" << c.height;
        const vqAvatarReduction::Size size = written();
        EXPECT_EQ(size.width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.wantHeight) << c.width << "x" << c.height;
        // With both sides below the target, the bytes are copied unchanged, so a small PNG remains
        // a PNG even under the name avatar.jpg.
        if (c.width < vqAvatarReduction::kTargetSide && c.height < vqAvatarReduction::kTargetSide) {
            EXPECT_TRUE(home.readFile("avatar.jpg") == home.readFile("picked"))
                << "a small picture goes as it is";
        }
    }
}

// A photo in memory is always written as JPEG, reduced like a file; pixels short of their size are refused.
TEST_F(AvatarFiles, PhotosAreWrittenAsJpegReducedByOneFactor) {
    struct Case {
        int width, height;
        size_t bytes;
        int wantWidth, wantHeight;  // 0: refused
    };
    // The third case is one byte short, 39,999 instead of the 40,000 that 100x100 pixels of four
    // bytes need. The fourth has no pixels at all. Both must be refused.
    for (const Case& c : {Case{1000, 400, 1000 * 400 * 4, 516, 206}, Case{100, 100, 100 * 100 * 4, 100, 100},
                          Case{100, 100, 100 * 100 * 4 - 1, 0, 0}, Case{0, 0, 0, 0, 0}}) {
        std::filesystem::remove(target());
        image::Pixels photo;
        photo.width = c.width;
        photo.height = c.height;
        photo.rgba.assign(c.bytes, 120);
        EXPECT_EQ(vqAvatarReduction::Write(photo, target()), c.wantWidth != 0) << c.width << "x" << c.height;
        if (c.wantWidth == 0) {
            EXPECT_FALSE(std::filesystem::exists(target()));
            continue;
        }
        const std::string bytes = home.readFile("avatar.jpg");
        EXPECT_EQ(image::sniffFormat(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  image::Format::Jpeg);
        const vqAvatarReduction::Size size = written();
        EXPECT_EQ(size.width, c.wantWidth);
        EXPECT_EQ(size.height, c.wantHeight);
    }
}

// No picture, a cut-off one and one whose header claims a huge size are refused and nothing is written.
TEST_F(AvatarFiles, FilesThatCannotBeAnAvatarAreRefused) {
    // In a PNG the width fills bytes 16 to 19 and the height bytes 20 to 23, highest byte first.
    // The upper two of each are already zero for 20, so setting the lower two to 0x2328 gives
    // 9000.
    std::string huge = Encoded(20, 20, true);
    huge[18] = 0x23;  // IHDR width 9000
    huge[19] = 0x28;
    huge[22] = 0x23;
    huge[23] = 0x28;
    // At 600 pixels the picture is above the target and would have to be reduced, not just copied.
    // Cut in half it keeps its header but loses pixel data; cut to 20 bytes it ends between width
    // and height.
    const std::string png = Encoded(600, 600, true);
    for (const std::string& bytes : {std::string("just some text, no picture"), png.substr(0, png.size() / 2),
                                     png.substr(0, 20), huge, std::string()}) {
        const std::string source = write("picked", bytes);
        EXPECT_FALSE(vqAvatarReduction::Prepare(source, target())) << bytes.size() << " bytes";
        EXPECT_FALSE(std::filesystem::exists(target()));
    }
    vqAvatarReduction::Size declared;
    // The size comes from the header alone: it says 9000x9000 although the data behind it still
    // holds 20x20.
    ASSERT_TRUE(vqAvatarReduction::ReadHeaderSize(huge, &declared));
    EXPECT_EQ(declared.width, 9000);
    EXPECT_EQ(declared.height, 9000);
}

}  // namespace
