#pragma once

#include "runtime/vqAppContentParser.h"

#include <string>

// The content references of class check-ins: the reference is the check-in item itself as JSON text,
// answered at once; its name and picture, the check-in page of its object, and replies to comments on it
// through the class space.
class vqDakaContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1200;

    CREATE_FUNC(vqDakaContentParser);

    // The item as the answer's data; an item that does not parse answers an empty one.
    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // A copy of the item, deleted by FreeContent.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    std::string GetImage(void* record) override;
    // "" for an item without its object.
    std::string GetLinkUri(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                           const std::string& commentText) override;
    // An item without its object has nothing to open.
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;
};
