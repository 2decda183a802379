#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;
class vqJson;

// The content references of class moments ("<post id>_<class id>", or with "-"): the post as a record, its
// title and picture, the shared-post page, and replies to comments on the post through the class space.
class vqClassMomentsContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1054;

    CREATE_FUNC(vqClassMomentsContentParser);

    // The post and class ids of a reference; false without a separator or with ids that are not numbers.
    static bool SplitReference(const std::string& reference, int* postId, int* classId);
    // The record of a fetched post; null for a post of nobody or without picture and video. The caller
    // frees it.
    static vqJson* MakeRecord(vqJson* post);
    // The picture of a record: its video's, else the first of at least three pictures.
    static std::string PictureOf(vqJson* record);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    std::string GetImage(void* record) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    bool AskPost(const std::string& reference, SEL_HttpResponse reply);
    void OnPost(int status, vqHttpResponse* response, void* userData);
};
