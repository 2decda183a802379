/*
 * Checks how a picture notice is put together, how the server's reply to it is judged and when
 * publishing refuses to start. The body is compared as text with a hand-written copy, so a change
 * in the order of its keys fails as well as a wrong value. The reply check is called directly with
 * a status and parsed JSON, without any network.
 */
#include "features/teachtool/settings/CTTPicturePublish.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The body the platform has always been sent, written out the way its publishing service reads it.
std::string Expected(const char* res, const char* name, unsigned endTime, unsigned classId) {
    char text[2048];
    snprintf(
        text, sizeof text,
        "{\"end_time\":%u,\"start_time\":0,\"p_name\":\"%s\",\"resubmit\":false,\"flower\":0,\"sms_type\":0,"
        "\"sms_text\":\"\",\"homework\":{\"hw_id\":\"\",\"hw_name\":\"%s\",\"hw_tags\":[\"all\",\"notice\"],"
        "\"hw_content\":{\"type\":\"offline\",\"subtype\":\"%s\",\"data\":[{\"type\":\"select\",\"data\":{"
        "\"type\":\"comment\",\"select\":0,\"noedit\":true}},{\"type\":\"image\",\"data\":{\"images\":[{"
        "\"res\":\"%s\",\"name\":\"%s\"}],\"showstyle\":2,\"canpreview\":true}}],\"exam_list\":[]}},"
        "\"groups\":[{\"group_id\":%u,\"group_type\":201}]}",
        endTime, name, name, "学习/通知", res, res, classId);
    return text;
}

// The notice carries the picture to the class for a day, and stays valid JSON whatever the reference holds.
TEST(PicturePublish, TheNoticeBodyNamesThePictureAndTheClass) {
    vqJson body;
    CTTPicturePublish::MakeBody(&body, "a1b2.jpg", "课堂板书 270101-173005", 1798795805, 601);
    std::string text;
    ASSERT_TRUE(body.toString(&text));
    // The end time is the given time plus 86400 seconds, one day.
    EXPECT_EQ(text, Expected("a1b2.jpg", "课堂板书 270101-173005", 1798795805 + 86400, 601));

    vqJson odd;
    // Pasted in unescaped, this reference would close its own string and add a group with id 1.
    // Read back, the body must still have the single group 601.
    CTTPicturePublish::MakeBody(&odd, "a\"],\"groups\":[{\"group_id\":1}]}", "n", 0, 601);
    std::string oddText;
    ASSERT_TRUE(odd.toString(&oddText));
    vqJson read;
    ASSERT_TRUE(read.parse(oddText.c_str()));
    EXPECT_EQ(read.getArray("groups")->size(), 1u);
    EXPECT_EQ(read.getArray("groups")->front()->getObject()->getInt("group_id", 0), 601);
}

TEST(PicturePublish, OnlyAZeroResultOrCodeIsPublished) {
    const struct {
        int status;
        const char* body;
        bool published;
    } cases[] = {
        {200, R"({"result":0})", true},          {200, R"({"code":0})", true},
        {200, R"({"result":0,"code":7})", true}, {200, R"({"result":3,"code":0})", false},
        {200, R"({"code":2})", false},           {200, R"({"msg":"ok"})", false},
        {500, R"({"result":0})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        vqJson reply;
        ASSERT_TRUE(reply.parse(c.body));
        EXPECT_EQ(CTTPicturePublish::IsPublished(c.status, &reply), c.published);
    }
    EXPECT_FALSE(CTTPicturePublish::IsPublished(200, nullptr)) << "a body that is no JSON";
}

TEST(PicturePublish, NothingStartsWithoutAClass) {
    cocos2d::CCLayer* picture = cocos2d::CCLayer::create();
    // Class 0 stands for no class, and the call reports false.
    EXPECT_FALSE(CTTPicturePublish::Start(picture, 0));
}

}  // namespace
