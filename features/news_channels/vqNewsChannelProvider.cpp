/*
 * Gives callers a news article scene that refers to a given comment, and passes comment settings
 * on to NewsApplyCommentConfig.
 */
#include "features/news_channels/vqNewsChannelProvider.h"

#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsCommentConfig.h"
#include "features/news_channels/vqNewsDetailsScene.h"

cocos2d::CCScene* vqNewsChannelProvider::ArticleOnComment(const std::string& newsId, int contextId,
                                                          int contextSubId, int contextUserId,
                                                          const std::string& contextContent) {
    cocos2d::CCScene* scene = vqNewsDetailsScene::scene({});
    // The screen is reached through the scene's user object. If that object is missing or of
    // another type, the scene goes back without the reference; a null scene goes back as null.
    if (auto* screen = scene ? dynamic_cast<vqNewsDetailsScene*>(scene->getUserObject()) : nullptr)
        screen->setContentRef(newsId, contextId, contextSubId, contextUserId, contextContent);
    return scene;
}

void vqNewsChannelProvider::ApplyCommentConfig(vqCommentBlockSettings* settings, vqJson* config,
                                               bool manager) {
    NewsApplyCommentConfig(nullptr, settings, config, manager);
}
