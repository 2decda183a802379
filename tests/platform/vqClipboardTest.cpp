/*
 * Feeds vqClipboard from an in-memory clipboard and checks what a paste returns and what a copy
 * hands over. FakeClipboard holds the text, picture bytes and file URIs a test puts there, and
 * Paste turns them into one string: text first, then the first copied file, then the picture.
 * Pictures pass through the RecordingAppFolders that ScopedAppServices installs, so a test can
 * also see that nothing was brought in. The copy tests go the other way and look at what setText
 * and setFiles stored.
 */
#include "platform/win/vqClipboard.h"

#include "base/vqUrl.h"
#include "engine/core/image/ImageCodec.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// What another program left on the clipboard.
class FakeClipboard : public os::Clipboard {
public:
    bool setText(const std::string& utf8) override {
        offeredText = utf8;
        return true;
    }
    // Stored apart from offeredUris, so a file offered by a copy does not turn up as something to
    // paste.
    bool setFiles(const std::vector<std::string>& uris) override {
        offeredFiles = uris;
        return true;
    }
    std::optional<std::string> text() override { return offeredText; }
    std::optional<std::string> png() override { return offeredPng; }
    std::vector<std::string> uris() override { return offeredUris; }

    std::optional<std::string> offeredText;
    std::optional<std::string> offeredPng;
    std::vector<std::string> offeredUris;
    std::vector<std::string> offeredFiles;
};

// The bytes are all 0x80, so two pictures differ in size alone. A 7 x 3 picture takes 7 * 3 * 4 =
// 84 bytes.
std::string Png(int width, int height) {
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0x80);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgba, bytes));
    return std::string(bytes.begin(), bytes.end());
}

// A PNG whose (well-formed) header claims 30,000 x 30,000 pixels, far over the size policy.
std::string HugePng() {
    // A PNG starts with an 8-byte signature, then the header chunk: length at 8, type at 12, width
    // at 16, height at 20, checksum at 29. Both sides become 0x7530 = 30000, high byte first.
    std::string png = Png(1, 1);
    const unsigned char side[4] = {0x00, 0x00, 0x75, 0x30};
    png.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    png.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12. Without a
    // new one a decoder could reject the header as damaged before it looks at the size.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    const unsigned char crcBytes[4] = {static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
                                       static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    png.replace(29, 4, reinterpret_cast<const char*>(crcBytes), 4);
    return png;
}

// The name is fixed, so expected references differ just in their width and height.
std::string Reference(int width, int height) {
    return "copyimage:{\"Type\":\"image\",\"Name\":\"0123abcd.jpg\",\"Width\":" + std::to_string(width) +
           ",\"Height\":" + std::to_string(height) + "}";
}

class ClipboardPaste : public vqtest::TempHomeTest {
protected:
    std::string folder() const { return home.root().string(); }
    // The path goes in unescaped. A test writes the escapes itself: "pic%20one.png" stands for the
    // file "pic one.png".
    std::string uriOf(const std::string& relative) const { return "file://" + folder() + "/" + relative; }
    void writeFile(const std::string& relative, const std::string& bytes) const { home.writeFile(relative, bytes); }

    // Declaration order matters: paste is built from clipboard and appServices takes the address
    // of downloads, so each must come after the object it uses and is destroyed before it.
    FakeClipboard clipboard;
    vqtest::RecordingAppFolders downloads{home.root().string()};
    vqtest::ScopedAppServices appServices{&downloads};
    vqClipboard paste{clipboard};
};

TEST_F(ClipboardPaste, TextWinsAndComesBackUnchanged) {
    clipboard.offeredText = "作业 homework ✓";
    clipboard.offeredPng = Png(4, 4);
    clipboard.offeredUris = {uriOf("a.png")};
    writeFile("a.png", Png(2, 2));
    EXPECT_EQ(paste.Paste(), "作业 homework ✓");
    EXPECT_TRUE(downloads.copies.empty()) << "nothing is brought into the cache for a text";
}

TEST_F(ClipboardPaste, ACopiedPictureIsCachedAndReferencedWithItsSize) {
    clipboard.offeredPng = Png(7, 3);
    EXPECT_EQ(paste.Paste(), Reference(7, 3));
    ASSERT_EQ(downloads.copies.size(), 1u);
    EXPECT_EQ(downloads.copies[0].kind, "imfile");
    EXPECT_TRUE(downloads.copies[0].sourceExisted);
    ASSERT_EQ(downloads.returned.size(), 1u) << "the temporary picture is given back";
    EXPECT_FALSE(std::filesystem::exists(downloads.returned[0]));
}

TEST_F(ClipboardPaste, PicturesThatCannotBeReadOrAreTooLargeGiveNothing) {
    // Cutting at 40 bytes keeps the signature and the whole header chunk (33 bytes), so the size
    // can still be read but the pixel data is missing.
    const std::string cases[] = {"not a picture", Png(5, 5).substr(0, 40), HugePng(), std::string()};
    for (const std::string& png : cases) {
        clipboard.offeredPng = png;
        EXPECT_EQ(paste.Paste(), "") << png.size() << " bytes";
    }
    EXPECT_TRUE(downloads.copies.empty());
}

TEST_F(ClipboardPaste, TheFirstCopiedFileCountsWhenItIsALocalRegularPicture) {
    writeFile("pic one.png", Png(6, 2));
    writeFile("\xff\xfe.png", Png(3, 9));  // a name that is not UTF-8
    writeFile("notes.txt", "plain text");
    writeFile("second.png", Png(1, 1));
    std::filesystem::create_directories(folder() + "/folder.png");
    // A blocking open of a pipe without a writer waits forever, so the file type has to be checked
    // before the file is opened.
    ASSERT_EQ(mkfifo((folder() + "/pipe.png").c_str(), 0600), 0);
    {
        std::ofstream big(folder() + "/big.png", std::ios::binary);
        big << Png(2, 2);
    }
    // The inner block above has closed the stream, so its bytes are on disk before the file grows.
    // It still begins as a valid 2 x 2 picture; one byte over the limit is what rules it out.
    std::filesystem::resize_file(folder() + "/big.png", vqClipboard::kMaxFileBytes + 1);

    struct Case {
        std::vector<std::string> uris;
        std::string expected;
    };
    // A refused first file is not replaced by the second one, as notes.txt shows. An empty host or
    // "localhost" is local, another host is not. A decoded %00 would end the path early at
    // "second.png", and "%2" is an incomplete escape; both are refused.
    const Case cases[] = {
        {{uriOf("pic%20one.png"), uriOf("second.png")}, Reference(6, 2)},
        {{uriOf("%FF%FE.png")}, Reference(3, 9)},
        {{"file://localhost" + folder() + "/second.png"}, Reference(1, 1)},
        {{uriOf("notes.txt"), uriOf("second.png")}, ""},
        {{uriOf("missing.png")}, ""},
        {{uriOf("folder.png")}, ""},
        {{uriOf("pipe.png")}, ""},
        {{uriOf("big.png")}, ""},
        {{"file://fileserver" + folder() + "/second.png"}, ""},
        {{"https://example.invalid/second.png"}, ""},
        {{uriOf("second.png%00.txt")}, ""},
        {{uriOf("second.png%2")}, ""},
    };
    for (const Case& c : cases) {
        clipboard.offeredUris = c.uris;
        EXPECT_EQ(paste.Paste(), c.expected) << c.uris.front();
    }
}

TEST_F(ClipboardPaste, CopiedFilesWinOverAPictureAndAFileTheCacheRefusesPastesAsItsPath) {
    writeFile("photo.jpg", Png(4, 5));
    // The sizes differ so that the result tells which source was used: 4 x 5 is the file, 8 x 8
    // the picture.
    clipboard.offeredPng = Png(8, 8);
    clipboard.offeredUris = {uriOf("photo.jpg")};
    EXPECT_EQ(paste.Paste(), Reference(4, 5));
    downloads.copySucceeds = false;
    EXPECT_EQ(paste.Paste(), folder() + "/photo.jpg");
}

TEST(ClipboardCopy, AnEmptyTextLeavesTheClipboardAsItWas) {
    FakeClipboard clipboard;
    clipboard.offeredText = "kept";
    vqClipboard copy(clipboard);
    EXPECT_FALSE(copy.CopyText(""));
    EXPECT_EQ(clipboard.offeredText, "kept");
    EXPECT_TRUE(copy.CopyText("新的"));
    EXPECT_EQ(clipboard.offeredText, "新的");
}

}  // namespace

TEST(ClipboardCopy, AFileIsOfferedAsItsEncodedUriOnlyWhenItExists) {
    vqtest::TempHome home;
    FakeClipboard system;
    vqClipboard clipboard(system);
    const std::string path = home.writeFile("docs/plan 1#.pdf", "x").string();
    ASSERT_TRUE(clipboard.CopyFile(path));
    ASSERT_EQ(system.offeredFiles.size(), 1u);
    // This refers into offeredFiles, so it must not be used after the clear() below.
    const std::string& uri = system.offeredFiles[0];
    // The compared tail is 16 characters long; the part before it depends on the temporary folder.
    // An unescaped "#" would start a fragment and cut the name short.
    EXPECT_EQ(uri.substr(uri.size() - 16), "/plan%201%23.pdf") << uri;
    EXPECT_EQ(vq_url_decode(uri), "file://" + path);
    system.offeredFiles.clear();
    EXPECT_FALSE(clipboard.CopyFile((home.root() / "gone.pdf").string()));
    EXPECT_FALSE(clipboard.CopyFile(""));
    EXPECT_TRUE(system.offeredFiles.empty());
}
