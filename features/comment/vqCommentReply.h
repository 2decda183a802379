#pragma once

#include "app/public/vqCommentServices.h"
#include "engine/core/CCObject.h"
#include "features/comment/vqCommentManager.h"

#include <map>
#include <string>

class vqCommentController;

// One reply to a comment sent without a comment block, for a caller that may go before the service
// answers: the reply keeps itself alive until then and tells its caller only while the caller wants it.
class vqCommentReply : public cocos2d::CCObject, public vqCommentManager {
public:
    // False, with nothing sent, for an empty text, a context without comment or writer, a negative sub id
    // or a content the service cannot be asked about.
    static bool Send(const vqCommentBlockSettings& settings, const std::string& text,
                     cocos2d::CCObject* target, SEL_CommentReplied answered);
    static void ForgetTarget(cocos2d::CCObject* target);
    // The replies still waiting stop, unanswered: the comments are going.
    static void DropAll();
    ~vqCommentReply() override;

    // vqCommentManager: the settings of the block the reply would have been sent from.
    void onCommentEvent(int kind, int code, intptr_t value, int extra) override;
    int getPageSize() override { return m_settings.pageSize; }
    int getShownCount(int) override { return 0; }
    std::string getTweetId() override { return m_settings.contentId; }
    int getAuthorId() override { return m_settings.authorId; }
    int getAppId() override { return m_settings.appId; }
    int getAscending() override { return 0; }
    int getCalValue(bool) override { return m_settings.calValue; }
    int getFilter() override { return 1; }
    bool canComment() override { return m_settings.commentAllowed; }
    bool canReplyOwn() override { return m_settings.ownExtraButton; }
    bool canManageComments() override { return m_settings.managesComments; }
    bool canDeleteOwn() override { return m_settings.deleteOwnAllowed; }
    bool canUnlike() override { return m_settings.unlikeAllowed; }
    bool isThumbSorted() override { return m_settings.thumbSorted; }
    int getStartPage() override { return 1; }
    bool isFoldable() override { return false; }
    int getMinLength() override { return m_settings.minLength; }
    int getMaxLength() override { return m_settings.maxLength; }
    std::string getActionUrl(int kind) override;
    bool showsWaitingBox() override { return false; }
    vqCommentDelegate* getDelegate() override;
    std::string getReplyTemplate() override { return ""; }
    int getContextUserId() override { return m_settings.context.userId; }
    int getContextId() override { return m_settings.context.id; }
    int getContextSubId() override { return m_settings.context.subId; }
    std::string getContextContent() override { return m_settings.context.content; }

private:
    vqCommentReply(const vqCommentBlockSettings& settings, cocos2d::CCObject* target,
                   SEL_CommentReplied answered);
    bool start(const std::string& text);
    void finish(bool stored);

    vqCommentBlockSettings m_settings;
    std::map<int, std::string> m_actionUrls;
    vqCommentController* m_pController = nullptr;
    cocos2d::CCObject* m_pTarget = nullptr;  // not retained: it may go first
    SEL_CommentReplied m_answered = nullptr;
    bool m_bFinished = false;
};
