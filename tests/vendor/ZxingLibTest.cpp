/*
 * Draws QR codes made by libqrencode into an in-memory BGRA picture and checks the text that the
 * decoder reads back from the pixels. Each test paints one or more codes, or none, onto a white
 * picture and passes the buffer through read(), which returns both the text and the found flag.
 * The cases cover plain and multi-byte text, a long link, a blank picture, unusable arguments,
 * binary content and two codes side by side.
 */
#include "vendor/zxinglib/ZxingLib.h"

#include <qrencode.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A white BGRA picture of width x height.
struct Picture {
    int width, height;
    std::vector<uint8_t> bgra;
    Picture(int w, int h) : width(w), height(h), bgra(static_cast<size_t>(w) * h * 4, 255) {}

    // The code's modules, `scale` pixels each, from (left, top).
    void draw(const QRcode* code, int left, int top, int scale) {
        // Walks over target pixels rather than modules; dividing by the scale maps each one back.
        // At scale 4, pixels 0 to 3 belong to module 0 and pixel 4 starts module 1. There is no
        // bounds check, so the picture must be large enough for the offset plus the scaled code.
        for (int y = 0; y < code->width * scale; ++y) {
            for (int x = 0; x < code->width * scale; ++x) {
                // The lowest bit of a libqrencode module byte tells black from white; the other
                // bits carry symbol structure and must be masked off.
                if (code->data[(y / scale) * code->width + x / scale] & 1) {
                    uint8_t* pixel = bgra.data() + (static_cast<size_t>(top + y) * width + left + x) * 4;
                    // The fourth byte, alpha, keeps the 255 it was filled with, so the black
                    // modules stay opaque.
                    pixel[0] = pixel[1] = pixel[2] = 0;
                }
            }
        }
    }
};

std::string read(const Picture& picture, bool* found) {
    std::string text;
    *found = vendor::zxinglib::parseQRInfo_RGBBuf(picture.width, picture.height, picture.bgra.data(), &text);
    return text;
}

TEST(ZxingLib, CodesAreReadBackAsTheirUtf8Texts) {
    const std::string longLink = "https://school.example.com/login/confirm?ticket=" + std::string(600, 'a') + "&from=pc";
    const std::string cases[] = {"HELLO 123", "扫一扫登录：三年级一班", longLink};
    for (const std::string& text : cases) {
        QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
        ASSERT_NE(code, nullptr);
        // Drawn from (40, 30), the code keeps 40 white pixels at the sides and 30 above and below.
        // At 4 pixels a module that is 10 and 7.5 modules, more than the 4-module quiet zone a QR
        // code needs.
        Picture picture(code->width * 4 + 80, code->width * 4 + 60);
        picture.draw(code, 40, 30, 4);
        QRcode_free(code);
        bool found = false;
        EXPECT_EQ(read(picture, &found), text);
        EXPECT_TRUE(found) << text.substr(0, 20);
    }
}

TEST(ZxingLib, APictureWithoutACodeOrWithoutPixelsReadsNothing) {
    Picture blank(320, 240);
    bool found = true;
    EXPECT_EQ(read(blank, &found), "");
    EXPECT_FALSE(found);
    std::string text;
    EXPECT_FALSE(vendor::zxinglib::parseQRInfo_RGBBuf(0, 240, blank.bgra.data(), &text));
    EXPECT_FALSE(vendor::zxinglib::parseQRInfo_RGBBuf(320, 240, nullptr, &text));
}

TEST(ZxingLib, BinaryContentComesOutAsValidUtf8AndOfTwoCodesOneIsRead) {
    const unsigned char bytes[] = {0xFF, 0xFE, 0x80, 'o', 'k', 0xC3};
    QRcode* binary = QRcode_encodeData(sizeof(bytes), bytes, 0, QR_ECLEVEL_M);
    QRcode* other = QRcode_encodeString("second", 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    ASSERT_NE(binary, nullptr);
    ASSERT_NE(other, nullptr);
    // The second code starts 50 pixels after the first one ends at width * 4 + 30, so each has its
    // own white border. The width leaves another 40 pixels on the right.
    Picture picture(binary->width * 4 + other->width * 4 + 120, 200);
    picture.draw(binary, 30, 30, 4);
    picture.draw(other, binary->width * 4 + 80, 30, 4);
    QRcode_free(binary);
    QRcode_free(other);
    bool found = false;
    const std::string text = read(picture, &found);
    ASSERT_TRUE(found);
    // Either code may be the one that is found, so the content check applies just when the binary
    // one was read.
    if (text != "second") {
        // Every byte that is no UTF-8 became U+FFFD, or the library read them in a character set of its own.
        EXPECT_NE(text.find("ok"), std::string::npos) << text;
    }
    // Well-formed: every lead byte is followed by its continuation bytes.
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // An ASCII byte is replaced by 0xC2 so that it passes. A stray continuation byte (0x80 to
        // 0xBF) or an overlong lead (0xC0, 0xC1) falls below the bound and fails.
        ASSERT_GE(lead < 0x80 ? 0xC2 : lead, 0xC2) << "at " << at;
        ASSERT_LE(at + length, text.size());
        for (size_t i = 1; i < length; ++i)
            ASSERT_EQ(static_cast<unsigned char>(text[at + i]) & 0xC0, 0x80);
        at += length;
    }
}

}  // namespace
