/*
 * Drives picture nodes of a message against the demo platform, once to download a picture and
 * twice to follow a link key. A click only starts the key's lookup, so the test waits for its
 * effect on the recording platform and dialogs. These recorders stand in for the real services
 * during the test and show which addresses were opened and when the waiting box went away.
 */
#include "engine/core/CCSprite.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Attachments of a message against the demo platform: the picture comes through the real download cache
// and a link card's key is looked up in the platform's key-value store.
class DemoAttachments : public vqtest::DemoPlatformSession {
protected:
    // The node is retained here and the caller has to release it. Only a non-zero action gets the
    // caption.
    CDownloadImageNode* Picture(int action, const char* key) {
        CDownloadImageNode* node = CDownloadImageNode::create();
        node->retain();
        node->lazy = false;
        node->SetWaitingStyle(CTaskNode::kWaitSpinner | CTaskNode::kWaitPercent, cocos2d::ccc3(0, 0, 0));
        node->SetTaskInfo(action, key, action ? "Task centre" : nullptr, cocos2d::ccc3(32, 32, 32));
        const std::string reference = platform.baseUrl() + "/rest/dl/notice-picture";
        EXPECT_TRUE(node->InitWithColour(cocos2d::CCSize(96, 64), reference.c_str(), 0, 0, cocos2d::ccc3(166, 166, 166)));
        return node;
    }

    vqtest::RecordingPlatform browser;
    vqtest::ScopedService<CPlatformInterface> browserRegistered{&browser};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{&dialogs};
};

TEST_F(DemoAttachments, AMessagePictureDownloadsAndItsLinkKeyOpensOnlyAWebAddress) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CDownloadImageNode* picture = Picture(CTaskNode::kActionNone, nullptr);
    picture->StartTask();
    // The wait also ends on state 3, so the next assertion can print the state.
    ASSERT_TRUE(harness.stepUntil([&] { return picture->IsLoaded() || picture->GetLastState() == 3; }));
    ASSERT_TRUE(picture->IsLoaded()) << "state " << picture->GetLastState();
    // These are the picture's own 48 by 32, not the 96 by 64 asked for in Picture, and the markup
    // carries them too.
    EXPECT_EQ(picture->GetPictureWidth(), 48);
    EXPECT_EQ(picture->GetPictureHeight(), 32);
    std::string markup;
    ASSERT_TRUE(picture->WriteMarkup(&markup));
    EXPECT_EQ(markup, "<type=\"dlimage\",width=48,height=32,name=\"" + platform.baseUrl() + "/rest/dl/notice-picture\">");
    picture->release();

    CDownloadImageNode* link = Picture(CTaskNode::kActionLink, "notice-picture-link");
    EXPECT_TRUE(link->OnClicked());
    ASSERT_TRUE(harness.stepUntil([&] { return !browser.browserUrls.empty(); }));
    EXPECT_EQ(browser.browserUrls.front(), platform.baseUrl() + "/webapps/taskcenter/index.html");
    EXPECT_FALSE(dialogs.waitingShown);
    link->release();

    CDownloadImageNode* trap = Picture(CTaskNode::kActionLink, "notice-picture-trap");
    // A refused address leaves no new entry in browserUrls, so the next hiding of the waiting box
    // is the sign that the lookup has ended. The link before may have hidden it already, hence the
    // count taken before the click.
    const int hides = dialogs.waitingHides;
    EXPECT_TRUE(trap->OnClicked());
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.waitingHides > hides; }));
    EXPECT_EQ(browser.browserUrls.size(), 1u) << "a file: value is not opened";
    trap->release();
}

}  // namespace
