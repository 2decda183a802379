#include "testing/FakeDownloadImageNodes.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The image control asking the platform's key-value store which picture to show, through the real
// application object and its API client; the picture node stands in for the transfer nodes.
class DemoImageControl : public vqtest::DemoPlatformSession {
protected:
    vqtest::FakeDownloadImageNodes nodes;
};

TEST_F(DemoImageControl, AKeyValuePictureShowsThePictureThePlatformNames) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CLCImage* image = CLCImage::create();
    image->retain();
    image->setContentSize(cocos2d::CCSize(120, 120));
    ASSERT_TRUE(image->LoadKeyValueImage(1));
    ASSERT_TRUE(harness.stepUntil([&] { return !nodes.made.empty(); }));
    EXPECT_EQ(nodes.made.back()->initPath, platform.baseUrl() + "/rest/dl/school-logo");
    EXPECT_EQ(image->path, nodes.made.back()->initPath);

    image->Reset();  // a key the platform does not hold changes nothing
    image->LoadKeyValueImage(2);
    const size_t before = nodes.made.size();
    // The same question asked after it comes back after it on the queued API client.
    app.GetKeyValueStore().GetServerValue("vqimage0-2", &caller, kvcallback_selector(vqtest::LoginCaller::OnKeyValue), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.values.empty(); }));
    harness.step();
    EXPECT_EQ(nodes.made.size(), before);
    EXPECT_TRUE(image->IsEmpty());
    image->release();
}

}  // namespace
