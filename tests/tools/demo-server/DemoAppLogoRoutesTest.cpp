/*
 * Fetches logos over HTTP from a demo platform started for the test and inspects the raw PNG
 * bytes. One table drives it: accepted names go on to the byte checks, refused ones stop at the
 * status. The first logo is kept and serves twice, as the contrast for the next app's picture and
 * as the expected length of the closing HEAD request.
 */
#include "testing/DemoPlatform.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// Shifts in four bytes, most significant first; at + 4 must not pass the end. The cast keeps bytes
// above 127 positive where char is signed: 00 00 00 96 gives 150.
uint32_t bigEndianAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// An app's logo is a 150 x 150 PNG with transparency for any app id; other names under the folder are
// not found.
TEST(DemoAppLogoRoutes, AnyAppIdHasAPngLogoAndOtherNamesAreNotFound) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    httplib::Client client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    struct Case {
        const char* path;
        int status;
    } cases[] = {
        {"/applogo/1001_v18.png", 200},     {"/applogo/7_v18.png", 200},
        {"/applogo/_v18.png", 404},         {"/applogo/1001.png", 404},
        {"/applogo/10x1_v18.png", 404},     {"/applogo/1234567890_v18.png", 404},
        {"/applogo/1001_v18.png.bak", 404}, {"/applogo/../1001_v18.png", 404},
    };
    std::string first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto answer = client.Get(c.path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        if (c.status != 200)
            continue;
        const std::string& png = answer->body;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "image/png");
        // The 8 signature bytes and the 25 of the IHDR chunk make 33, so the fixed offsets below
        // stay inside the body.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndianAt(png, 16), 150u);
        EXPECT_EQ(bigEndianAt(png, 20), 150u);
        EXPECT_EQ(png[25], 6) << "RGBA";
        if (first.empty())
            first = png;
        else
            EXPECT_NE(png, first) << "apps differ in colour";
    }
    // The length compared below is that of app 1001, because its row comes first in the table.
    auto head = client.Head("/applogo/1001_v18.png");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(first.size()));
}

}  // namespace
