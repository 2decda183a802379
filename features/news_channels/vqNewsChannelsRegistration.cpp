#include "features/news_channels/vqNewsChannelsRegistration.h"

#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"

vqNewsChannelsRegistration::vqNewsChannelsRegistration()
    : vqFeatureRegistration("news_channels"), m_home(vqNewsHomeScene::kAppId, vqNewsHomeScene::sceneFromApp) {
    vqNewsChannelScreens::editor = [] { return vqNewsEditScene::scene(); };
}

vqNewsChannelsRegistration::~vqNewsChannelsRegistration() {
    vqNewsChannelScreens::editor = nullptr;
}
