#pragma once

#include "runtime/vqAppContentParser.h"

#include <string>

// The content references of the teaching tools: nothing to fetch or open, answered at once; replies to
// comments on a tool's class-space post go through the class space.
class vqTeacherToolContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1171;

    CREATE_FUNC(vqTeacherToolContentParser);

    // Answers found, without data.
    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;
};
