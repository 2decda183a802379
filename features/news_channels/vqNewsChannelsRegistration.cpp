/*
 * Connects the channel news to the rest of the program while the registration object lives. The
 * constructor fills the function slots of vqNewsChannelScreens, through which screens open one
 * another without including each other's headers, and the destructor empties them again. Where a
 * screen needs data that its scene() does not take, a helper creates the scene, finds the screen
 * in the scene's user object and hands the data over before the scene is returned. A scene that
 * could not be created comes back as null, which callers have to expect.
 */
#include "features/news_channels/vqNewsChannelsRegistration.h"

#include "features/news_channels/vqNewsAuditingScene.h"
#include "features/news_channels/vqNewsChannelCreateScene.h"
#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelStartEditScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCollectionScene.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsColumnMangeScene.h"
#include "features/news_channels/vqNewsReporterScene.h"
#include "features/news_channels/vqNewsCommentScene.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsModelDetailScene.h"
#include "features/news_channels/vqNewsMyNewsScene.h"
#include "features/news_channels/vqNewsMyScene.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"

namespace {

// The scene carries its screen as user object. A null scene or a user object of another type gives
// null, so the helpers below skip the hand-over instead of calling into a wrong object.
vqNewsDetailsScene* screenOf(cocos2d::CCScene* scene) {
    return scene ? dynamic_cast<vqNewsDetailsScene*>(scene->getUserObject()) : nullptr;
}

// The editor parts go in when the scene is created, the article right after it. The scene is
// returned even if its screen is not found; it then has no article set.
cocos2d::CCScene* details(const vqNewsItemInfo& news, int mode, int creatorId,
                          const vqNewsChannelScreens::EditorParts& editor) {
    cocos2d::CCScene* scene = vqNewsDetailsScene::scene(editor);
    if (vqNewsDetailsScene* screen = screenOf(scene))
        screen->setNews(news, mode, creatorId);
    return scene;
}

// Same path as details, but the screen gets the link's parameters instead of a record, and the
// editor parts stay empty.
cocos2d::CCScene* articleFromLink(const CURI& params) {
    cocos2d::CCScene* scene = vqNewsDetailsScene::scene({});
    if (vqNewsDetailsScene* screen = screenOf(scene))
        screen->setFromUri(params);
    return scene;
}

// The channel, mode, column and title are set on the screen before the scene reaches the caller,
// so they are in place before it can be pushed.
cocos2d::CCScene* columnHome(int channelId, int mode, int columnId, const std::string& title) {
    cocos2d::CCScene* scene = vqNewsColumnHomeScene::scene();
    if (auto* screen = scene ? dynamic_cast<vqNewsColumnHomeScene*>(scene->getUserObject()) : nullptr)
        screen->setChannel(channelId, mode, columnId, title);
    return scene;
}

// Opens the same scene as the editor slot; the setEditedNews call is what makes it work on an
// existing article.
cocos2d::CCScene* editArticle(const vqNewsItemInfo& news, int mode, int creatorId) {
    cocos2d::CCScene* scene = vqNewsEditScene::scene();
    if (auto* editor = scene ? dynamic_cast<vqNewsEditScene*>(scene->getUserObject()) : nullptr)
        editor->setEditedNews(news, mode, creatorId);
    return scene;
}

}  // namespace

// The home entry is registered by the member initialiser, before the slots are filled in the body.
// The lambdas capture nothing, so no slot depends on this object's address.
vqNewsChannelsRegistration::vqNewsChannelsRegistration()
    : vqFeatureRegistration("news_channels"), m_home(vqNewsHomeScene::kAppId, vqNewsHomeScene::sceneFromApp) {
    vqNewsChannelScreens::editor = [] { return vqNewsEditScene::scene(); };
    vqNewsChannelScreens::myNews = [](bool auditMode) { return vqNewsMyScene::scene(auditMode); };
    vqNewsChannelScreens::myArticles = [] { return vqNewsMyNewsScene::scene(); };
    vqNewsChannelScreens::collections = [] { return vqNewsMyScene::vqCollectionScene::scene(); };
    vqNewsChannelScreens::myComments = [] { return vqNewsCommentScene::scene(); };
    vqNewsChannelScreens::auditList = [](int filter) {
        return vqNewsMyScene::vqAuditingScene::scene(filter);
    };
    // Readers give just an article and a mode; this fills in creator 0 and empty editor parts. The
    // preview slot takes the same function with all four arguments, so a change in details reaches
    // both.
    vqNewsChannelScreens::details = [](const vqNewsItemInfo& news, int mode) {
        return details(news, mode, 0, {});
    };
    vqNewsChannelScreens::preview = details;
    vqNewsChannelScreens::articleFromLink = articleFromLink;
    vqNewsChannelScreens::columnHome = columnHome;
    vqNewsChannelScreens::editArticle = editArticle;
    vqNewsChannelScreens::channelCreate = [] { return vqNewsChannelCreateScene::scene(); };
    vqNewsChannelScreens::channelEdit = [](int channelId) {
        return vqNewsChannelEditScene::scene(channelId);
    };
    vqNewsChannelScreens::columnManage = [](int channelId, const std::string& name) {
        return vqNewsColumnMangeScene::scene(channelId, name);
    };
    vqNewsChannelScreens::startPicture = [](int channelId, const std::string& source, bool newPicture,
                                            int ratio) {
        return vqNewsChannelStartEditScene::scene(channelId, source, newPicture, ratio);
    };
    vqNewsChannelScreens::homePageEditor = [](int channelId, int columnId, const std::string& name,
                                              vqJson* page) {
        return vqNewsModelDetailScene::scene(channelId, columnId, name, page);
    };
    vqNewsChannelScreens::reporters = [](int channelId) { return vqNewsReporterScene::scene(channelId); };
}

// Callers test a slot before they use it, as the collection screen does with details, so null is
// how they learn that the feature is gone. Each slot filled in the constructor is emptied here; a
// new one needs its line in both places, or it would stay callable after the registration has
// ended. The body runs before the members are destroyed, so the slots are empty before the home
// entry goes.
vqNewsChannelsRegistration::~vqNewsChannelsRegistration() {
    vqNewsChannelScreens::editor = nullptr;
    vqNewsChannelScreens::myNews = nullptr;
    vqNewsChannelScreens::myArticles = nullptr;
    vqNewsChannelScreens::collections = nullptr;
    vqNewsChannelScreens::myComments = nullptr;
    vqNewsChannelScreens::auditList = nullptr;
    vqNewsChannelScreens::details = nullptr;
    vqNewsChannelScreens::preview = nullptr;
    vqNewsChannelScreens::articleFromLink = nullptr;
    vqNewsChannelScreens::columnHome = nullptr;
    vqNewsChannelScreens::editArticle = nullptr;
    vqNewsChannelScreens::channelCreate = nullptr;
    vqNewsChannelScreens::channelEdit = nullptr;
    vqNewsChannelScreens::columnManage = nullptr;
    vqNewsChannelScreens::startPicture = nullptr;
    vqNewsChannelScreens::homePageEditor = nullptr;
    vqNewsChannelScreens::reporters = nullptr;
}
