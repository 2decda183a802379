#pragma once

#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;
struct vqNewsArticle;

// The content references of school news: an article (kind 1, its information id) or a column's feed (kind
// 2, the column id); their titles, pictures and views inside other content, the article's details, and
// replies to comments made on it.
class vqNewsVqzoContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1104;
    // View flags.
    static constexpr int kViewBody = 4;
    static constexpr int kViewComments = 0x20;
    // The record of a column reference.
    struct ColumnRecord {
        int kind = kKindList;
        int columnId = 0;
    };

    CREATE_FUNC(vqNewsVqzoContentParser);
    ~vqNewsVqzoContentParser() override;

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // Kind 1 hands the fetched article to the caller, who frees it.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    std::string GetImage(void* record) override;
    cocos2d::CCNode* CreateContentView(void* record, int width, int height, int flags) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    // Sent through the comment service with the news comment configuration; the service answers errors.
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

    // The one picture of a cover text: "name1" first, then the others of a three-picture cover; any other
    // text as it stands.
    static std::string PictureOf(const std::string& image);
    // A column reference's id; 0 for anything but a positive decimal number.
    static int ColumnOf(const std::string& reference);

private:
    void OnInfo(int status, vqHttpResponse* response, void* userData);
    void OnText(int status, vqHttpResponse* response, void* userData);
    void DropArticle();
    cocos2d::CCNode* CreateArticleView(vqNewsArticle* article, int width, int height, int flags);

    int m_nKind = 0;
    // The last fetch's article until a requester takes it.
    vqNewsArticle* m_pArticle = nullptr;
};
