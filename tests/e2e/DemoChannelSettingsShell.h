#pragma once

#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsMyScene.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"

namespace vqtest {

// The channel news against the demo platform, as teacher.li, who manages the school's channel 7.
class DemoChannelSettingsShell : public DemoNoticesShell {
protected:
    // The settings of channel 7, reached from the home's audit page; null when a step fails.
    vqNewsChannelEditScene* OpenSettings() {
        EXPECT_TRUE(signIn("teacher.li", "teach123"));
        EXPECT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
        auto* home = running<vqNewsHomeScene>();
        if (!home || !harness.stepUntil([&] {
                // The channel list comes after the sign-in's reply, quietly.
                return home->GetManagedChannelId() == 7 && vqNewsChannelEditScene::Record(7) &&
                       !dialogs.IsWaitingBoxShown();
            }))
            return nullptr;
        tapNode(home->FindControl("Button_22_0_1_0"));
        auto* page = running<vqNewsMyScene>();
        if (!page)
            return nullptr;
        tapNode(
            FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10_0")), "Button_63_0"));
        return running<vqNewsChannelEditScene>();
    }

    vqNewsChannelsRegistration channels;
};

}  // namespace vqtest
