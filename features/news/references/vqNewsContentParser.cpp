/*
 * Loads a news article by its id, fills a record from the server's fields and opens or answers
 * comments on it. RequestContent posts the id, and OnArticle sorts the reply into found, gone or
 * failed before notifying the kept target. The article's scene and the comment configuration come
 * from the news channel services, while the picture rule is borrowed from vqNewsVqzoContentParser.
 */
#include "features/news/references/vqNewsContentParser.h"

#include "app/public/vqCommentReplies.h"
#include "app/public/vqNewsChannelServices.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsVqzoContentParser.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReplyChecks.h"

using namespace cocos2d;

// Only null data is refused; an article with no title still makes a record. Missing numbers mostly
// become -1, which keeps "not sent" apart from a real 0, and the flags are true only for exactly
// 1.
bool vqNewsContentParser::ReadRecord(vqJson* data, Article* article) {
    if (!data)
        return false;
    article->channelId = data->getInt("channel_id", -1);
    article->channelName = data->getString("channel_name", "");
    article->columnId = data->getInt("column_id", -1);
    article->columnName = data->getString("column_name", "");
    article->newsId = data->getString("news_id", "");
    article->title = data->getString("news_title", "");
    article->type = data->getInt("news_type", -1);
    article->titleImage = data->getString("title_img", "");
    article->creatorId = data->getInt("creator_userid", -1);
    article->creatorName = data->getString("creator_username", "");
    article->auditorId = data->getInt("audit_userid", -1);
    article->source = data->getString("news_source", "");
    article->detail = data->getString("news_detail", "");
    article->releaseDate = vq_parse_json_date(data->getString("release_date", ""));
    article->voteTag = data->getInt("tag_vote", 0) == 1;
    article->goodTag = data->getInt("tag_good", 0) == 1;
    // One more than the server's count: 41 becomes 42. The default of -1 makes a missing count 0,
    // unlike the counts below, which stay at -1.
    article->readCount = data->getInt("read_cnt", -1) + 1;
    article->collectCount = data->getInt("collect_pcnt", -1);
    article->goodCount = data->getInt("good_pcnt", -1);
    article->commentCount = data->getInt("commet_cnt", -1);
    article->deleteStatus = data->getInt("del_status", -1);
    article->collected = data->getInt("iscollect", 0) == 1;
    article->goodGiven = data->getInt("isgood", 0) == 1;
    article->range = data->getInt("range", -1);
    return true;
}

bool vqNewsContentParser::RequestContent(int, std::string reference, CCObject* target,
                                         SEL_ContentParsed callback, void* userData) {
    KeepTarget(target, callback, userData);
    // The client may be null, which refuses the request after the target has already been
    // replaced.
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // The id is sent as text, so it is checked but not converted to a number.
    if (!client || !IsPlainId(reference))
        return false;
    vqHttpParams form;
    form.add("newsid", reference.c_str());
    return client->PostForm(kPath, this, httpresponse_selector(vqNewsContentParser::OnArticle), nullptr, true,
                            &form);
}

void vqNewsContentParser::OnArticle(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // Without a reply the result is derived from the status. With a reply but no "data", the
    // status itself is the result and the server's "msg" is passed along.
    if (!reply)
        NotifyResult(FailedResult(status), "", nullptr, GetUserData());
    else if (!data)
        NotifyResult(status, reply->getString("msg", ""), nullptr, GetUserData());
    else
        NotifyResult(data->getInt("del_status", 0) > 0 ? kResultGone : kResultFound, "", data, GetUserData());
}

std::string vqNewsContentParser::PictureOf(const Article& article) {
    return vqNewsVqzoContentParser::PictureOf(article.titleImage);
}

// The comment's ids and text all go to the service, so the article can open on that comment.
// Nothing is pushed when the reference is not a plain id or no scene is made.
bool vqNewsContentParser::OpenContentScene(const std::string& reference, int commentId, int commentSubId,
                                           int commentUserId, const std::string& commentText) {
    if (!IsPlainId(reference))
        return false;
    CCScene* scene = GetNewsChannelServices().ArticleOnComment(reference, commentId, commentSubId,
                                                               commentUserId, commentText);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqNewsContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                       int commentUserId, const std::string& commentText,
                                       const std::string& replyText) {
    vqCommentReply reply = vqCommentReply::Standard(vqNewsVqzoContentParser::kAppId);
    // The reply starts from the standard form for the other parser's app id, and only the settings
    // are given this one's. This has to follow Standard, which supplies the whole reply.
    reply.settings.appId = kAppId;
    // The function captures nothing, so it stays valid even if it is called after this method has
    // returned.
    reply.configure = [](vqCommentBlockSettings* settings, vqJson* config) {
        GetNewsChannelServices().ApplyCommentConfig(settings, config, false);
    };
    return reply.Send(reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
