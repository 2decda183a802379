#pragma once

#include "features/news/references/vqRecordContentParser.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>

class vqHttpResponse;
class vqJson;

// A channel-news article as the detail reply gives it; numbers absent from it are -1.
struct vqNewsChannelArticle {
    int channelId = -1;
    std::string channelName;
    int columnId = -1;
    std::string columnName;
    std::string newsId;
    std::string title;
    int type = -1;
    std::string titleImage;
    int creatorId = -1;
    std::string creatorName;
    int auditorId = -1;
    std::string source;
    std::string detail;
    int64_t releaseDate = -1;
    bool voteTag = false;
    bool goodTag = false;
    int readCount = -1;
    int collectCount = -1;
    int goodCount = -1;
    int commentCount = -1;
    int deleteStatus = -1;
    bool collected = false;
    bool goodGiven = false;
    int range = -1;
};

// The content references of channel news (the article's id): the article, its title and picture, the
// channel news' detail screen at the comment, and replies to comments on it.
class vqNewsContentParser : public vqRecordContentParser<vqNewsContentParser, vqNewsChannelArticle> {
public:
    static constexpr int kAppId = 1065;
    static constexpr const char* kPath = "/edunews/getNewsDetailByID.ashx";

    using Article = vqNewsChannelArticle;

    CREATE_FUNC(vqNewsContentParser);

    // The article of a detail reply's "data"; this reading counts as one more read. False for no data.
    static bool ReadRecord(vqJson* data, Article* article);
    static std::string TitleOf(const Article& article) { return article.title; }
    // The title picture after the school news' picture rule.
    static std::string PictureOf(const Article& article);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    // Through the comment service with the school news' comment configuration.
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnArticle(int status, vqHttpResponse* response, void* userData);
};
