#include "engine/core/image/ImageCodec.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqGtkHost.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11ClipboardOwner.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

std::string Png(int width, int height) {
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0xC0);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgb, bytes));
    return std::string(bytes.begin(), bytes.end());
}

// The platform object against the real X11 CLIPBOARD selection of a virtual display, GTK owning and
// reading it in this process.
class X11Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(vqGtkHost::Ensure());
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingAppFolders downloads{harness.home().root().string()};
    vqtest::ScopedAppServices appServices{&downloads};
    CPlatformInterfaceWin platform;
};

TEST_F(X11Clipboard, TextRoundTripsUnchangedAndAnEmptyCopyKeepsIt) {
    const std::string text = "第三课 lesson 3 — «notes»\nline two";
    ASSERT_TRUE(platform.CopyTextToClipboard(text));
    EXPECT_EQ(platform.PasteFromClipboard(), text);
    EXPECT_FALSE(platform.CopyTextToClipboard(""));
    harness.steps(2);
    EXPECT_EQ(platform.PasteFromClipboard(), text);
}

TEST_F(X11Clipboard, APngPicturePastesAsAReferenceWithItsSize) {
    vqtest::X11ClipboardOwner::offerPng(Png(12, 34));
    EXPECT_EQ(platform.PasteFromClipboard(),
              "copyimage:{\"Type\":\"image\",\"Name\":\"0123abcd.jpg\",\"Width\":12,\"Height\":34}");
    ASSERT_EQ(downloads.copies.size(), 1u);
    EXPECT_TRUE(downloads.copies[0].sourceExisted);
}

TEST_F(X11Clipboard, AFileListPastesItsFirstPictureAndANonPictureGivesNothing) {
    std::string picture = harness.home().writeFile("shot 1.png", Png(5, 6)).string();
    std::string notes = harness.home().writeFile("notes.txt", "words").string();
    std::string root = harness.home().root().string();
    vqtest::X11ClipboardOwner::offerUris({"file://" + root + "/shot%201.png", "file://" + notes});
    EXPECT_EQ(platform.PasteFromClipboard(),
              "copyimage:{\"Type\":\"image\",\"Name\":\"0123abcd.jpg\",\"Width\":5,\"Height\":6}");
    EXPECT_EQ(downloads.copies.at(0).source, picture);
    vqtest::X11ClipboardOwner::offerUris({"file://" + notes});
    EXPECT_EQ(platform.PasteFromClipboard(), "");
}

// What a file manager reads back: the URI list, and GNOME's copied-files form with the copy verb.
TEST_F(X11Clipboard, ACopiedFileIsOfferedToFileManagersAndPastesBackAsItself) {
    const std::string picture = harness.home().writeFile("shot 2.png", Png(7, 8)).string();
    ASSERT_TRUE(platform.CopyFileToClipboard(picture));
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                             gdk_atom_intern_static_string("x-special/gnome-copied-files"));
    ASSERT_NE(data, nullptr);
    const std::string copied(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                             static_cast<size_t>(std::max(0, gtk_selection_data_get_length(data))));
    gtk_selection_data_free(data);
    EXPECT_EQ(copied.rfind("copy\nfile:///", 0), 0u) << copied;
    EXPECT_NE(copied.find("/shot%202.png"), std::string::npos) << copied;
    EXPECT_EQ(platform.PasteFromClipboard(),
              "copyimage:{\"Type\":\"image\",\"Name\":\"0123abcd.jpg\",\"Width\":7,\"Height\":8}");
    EXPECT_EQ(downloads.copies.at(0).source, picture);
    EXPECT_FALSE(platform.CopyFileToClipboard((harness.home().root() / "gone.png").string()));
}

}  // namespace
