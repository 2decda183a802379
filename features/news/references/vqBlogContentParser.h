#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;
class vqJson;

// The content references of blog posts (the post's id): the post's title and picture, the blog link that
// opens it at the comment, and replies to comments on it. The web-content fetcher resolves posts through
// it too.
class vqBlogContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1093;
    static constexpr const char* kPath = "/rest/blog/gettalent.ashx";

    // What the blogs' record gives the parser: the title text of the post, which holds its own title,
    // summary and picture as JSON.
    struct Post {
        std::string title;
        std::string image;
    };

    CREATE_FUNC(vqBlogContentParser);

    // The post of a listed object; false without "talent_id" or "title".
    static bool ReadPost(vqJson* object, Post* post);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // The answer's data is the listed post as JSON text (a std::string), which the web-content fetcher
    // reads too. A Post, deleted by FreeContent.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    std::string GetImage(void* record) override;
    std::string GetLinkUri(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                           const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnPost(int status, vqHttpResponse* response, void* userData);

    // The text of the listed post the answer points at.
    std::string m_post;
};
