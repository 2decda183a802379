#pragma once

#include "app/public/vqNewsChannelServices.h"

// The channel news for other features: its article detail on a comment and its comment options.
class vqNewsChannelProvider : public vqNewsChannelServices {
public:
    cocos2d::CCScene* ArticleOnComment(const std::string& newsId, int contextId, int contextSubId,
                                       int contextUserId, const std::string& contextContent) override;
    void ApplyCommentConfig(vqCommentBlockSettings* settings, vqJson* config, bool manager) override;
};
