#include "features/news_channels/vqNewsChannelsRegistration.h"

#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCollectionScene.h"
#include "features/news_channels/vqNewsCommentScene.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsMyNewsScene.h"
#include "features/news_channels/vqNewsMyScene.h"

vqNewsChannelsRegistration::vqNewsChannelsRegistration()
    : vqFeatureRegistration("news_channels"), m_home(vqNewsHomeScene::kAppId, vqNewsHomeScene::sceneFromApp) {
    vqNewsChannelScreens::editor = [] { return vqNewsEditScene::scene(); };
    vqNewsChannelScreens::myNews = [](bool auditMode) { return vqNewsMyScene::scene(auditMode); };
    vqNewsChannelScreens::myArticles = [] { return vqNewsMyNewsScene::scene(); };
    vqNewsChannelScreens::collections = [] { return vqNewsMyScene::vqCollectionScene::scene(); };
    vqNewsChannelScreens::myComments = [] { return vqNewsCommentScene::scene(); };
}

vqNewsChannelsRegistration::~vqNewsChannelsRegistration() {
    vqNewsChannelScreens::editor = nullptr;
    vqNewsChannelScreens::myNews = nullptr;
    vqNewsChannelScreens::myArticles = nullptr;
    vqNewsChannelScreens::collections = nullptr;
    vqNewsChannelScreens::myComments = nullptr;
}
