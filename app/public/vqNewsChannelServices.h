#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class vqJson;
struct vqCommentBlockSettings;

// What the channel news (app 1065) offers other features: its article detail opened on a comment, for the
// content references of school news, and its comment options. Until the channel news registers nothing opens.
// UI thread only.
class vqNewsChannelServices {
public:
    static constexpr const char* kServiceName = "vqNewsChannelServices";
    virtual ~vqNewsChannelServices() = default;

    // A new scene of the article, fetched by its id, whose comment block opens on the comment (context id 0
    // for none); null when none can be made.
    virtual cocos2d::CCScene* ArticleOnComment(const std::string& /*newsId*/, int /*contextId*/,
                                               int /*contextSubId*/, int /*contextUserId*/,
                                               const std::string& /*contextContent*/) {
        return nullptr;
    }
    // Copies a comment configuration's options into a block's settings, as for an article that allows
    // comments.
    virtual void ApplyCommentConfig(vqCommentBlockSettings* /*settings*/, vqJson* /*config*/,
                                    bool /*manager*/) {}
};

inline vqNewsChannelServices& GetNewsChannelServices() {
    return vqServiceSlot<vqNewsChannelServices>::get();
}
