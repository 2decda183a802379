#pragma once

#include <cstdint>
#include <string>

class vqCommentDelegate;
class vqJson;

// The comment controller's listener: it answers the parameters of the requests and is told every result.
// The comment widget implements it.
class vqCommentManager {
public:
    virtual ~vqCommentManager() = default;

    // (kind, code, value, extra): see vqCommentController for the events; value is a record pointer for
    // an added comment.
    virtual void onCommentEvent(int kind, int code, intptr_t value, int extra) = 0;
    virtual int getPageSize() = 0;
    // Records of the page already shown.
    virtual int getShownCount(int pageKey) = 0;
    // The content id; an empty one stops every request.
    virtual std::string getTweetId() = 0;
    // The content's author.
    virtual int getAuthorId() = 0;
    // 0 stops every request.
    virtual int getAppId() = 0;
    virtual int getAscending() = 0;
    // "cal_val" when forSending, else "sticky_post".
    virtual int getCalValue(bool forSending) = 0;
    virtual int getFilter() = 0;
    virtual bool canComment() = 0;
    virtual bool canReplyOwn() = 0;
    virtual bool canManageComments() = 0;
    virtual bool canDeleteOwn() = 0;
    virtual bool canUnlike() = 0;
    virtual bool isThumbSorted() = 0;
    virtual int getStartPage() = 0;
    virtual bool isFoldable() = 0;
    virtual int getMinLength() = 0;
    virtual int getMaxLength() = 0;
    // The request path of an action kind; empty when not configured.
    virtual std::string getActionUrl(int kind) = 0;
    virtual bool showsWaitingBox() = 0;
    virtual vqCommentDelegate* getDelegate() = 0;
    virtual std::string getReplyTemplate() = 0;
    virtual int getContextUserId() = 0;
    // Above 0: the root page is loaded around this comment ("include" mode).
    virtual int getContextId() = 0;
    virtual int getContextSubId() = 0;
    virtual std::string getContextContent() = 0;
};
