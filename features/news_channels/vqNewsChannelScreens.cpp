#include "features/news_channels/vqNewsChannelScreens.h"

#include "app/public/vqAppEntry.h"
#include "runtime/vqTextTables.h"

vqNewsChannelScreens::ColumnHome vqNewsChannelScreens::columnHome;
vqNewsChannelScreens::Preview vqNewsChannelScreens::preview;
vqNewsChannelScreens::MyNews vqNewsChannelScreens::myNews;
vqNewsChannelScreens::Editor vqNewsChannelScreens::editor;
vqNewsChannelScreens::ArticleFromLink vqNewsChannelScreens::articleFromLink;

bool vqNewsChannelScreens::PushOrTell(cocos2d::CCScene* scene) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@news_new_app_name", ""));
    return scene != nullptr;
}
