#pragma once

#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"

#include <functional>
#include <string>

// Replies to a comment made on a shared item without opening the item: the comment service's reply with
// the actions of the app's comment configuration. False when the configuration lacks its "method" list or
// its "config" object (unless not required), or when the service sent nothing.
struct vqCommentReply {
    // The app whose comment configuration applies; the block's own app id is in settings.
    int configAppId = 0;
    vqCommentBlockSettings settings;
    // Applies the configuration's "config" object once the content id is set.
    std::function<void(vqCommentBlockSettings*, vqJson* config)> configure;
    // Without it a missing configuration leaves the reply without actions.
    bool configRequired = true;

    // The standard block of a reply: full layout, width 100, no author.
    static vqCommentReply Standard(int appId) {
        vqCommentReply reply;
        reply.configAppId = appId;
        reply.settings.appId = appId;
        reply.settings.layoutType = 2;
        reply.settings.width = 100;
        return reply;
    }
    // The compact block of the works' pages, the comment's writer as its author.
    static vqCommentReply Compact(int appId, int authorId) {
        vqCommentReply reply;
        reply.configAppId = appId;
        reply.settings.appId = appId;
        reply.settings.featureMask = 4;
        reply.settings.layoutType = 1;
        reply.settings.authorId = authorId;
        return reply;
    }

    bool Send(const std::string& reference, const vqCommentBlockSettings::Context& context,
              const std::string& replyText) {
        vqJson* config = GetSessionDataServices().GetCommentConfig(configAppId);
        vqJson* values = config ? config->getObject("config", false) : nullptr;
        std::vector<vqJsonNode*>* methods = config ? config->getArray("method") : nullptr;
        if (configRequired && (!values || !methods))
            return false;
        if (methods)
            settings.actions = *methods;
        settings.contentId = reference;
        if (configure && values)
            configure(&settings, values);
        settings.context = context;
        return GetCommentServices().SendCommentReply(settings, replyText, nullptr, nullptr);
    }
};
