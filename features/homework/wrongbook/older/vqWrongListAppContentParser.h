#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;
class vqJson;

// The content references of the older wrong-question book (the question's id): the question, its note
// as title and its first picture, and the book opened at it. Comments on questions take no replies here.
class vqWrongListAppContentParser : public vqAppContentParser {
public:
    static constexpr const char* kReadPath = "/rest/wrong/read.ashx";

    CREATE_FUNC(vqWrongListAppContentParser);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // A CWrongInfo, released by FreeContent; null when the question does not read.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    std::string GetImage(void* record) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;

private:
    void OnQuestion(int status, vqHttpResponse* response, void* userData);
};
