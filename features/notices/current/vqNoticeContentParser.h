#pragma once

#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;

// The content references of notices (a notice id): the notice record, its title, its details, and replies
// to comments on it.
class vqNoticeContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1005;

    CREATE_FUNC(vqNoticeContentParser);

    // Any kind fetches the notice.
    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // A received notice record (bean_notice::CNoticeInfo, retained for the caller); null for no object.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    // The notice's title, else the publishing date and the publisher.
    std::string GetTitle(void* record) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    // Through the comment service with the notices' comment configuration.
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnNotice(int status, vqHttpResponse* response, void* userData);
};
