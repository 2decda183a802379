/*
 * Declares the class behind vqCommentServices: callers get a comment block as a plain CLCBase
 * pointer and hand the same pointer back to ask for its height and counts or to detach it.
 */
#pragma once

#include "app/public/vqCommentServices.h"

// The comment block and the share sheet offered to the content screens of other subsystems.
class vqCommentFeature : public vqCommentServices {
public:
    // Also drops the replies still kept by vqCommentReply.
    ~vqCommentFeature() override;
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView* ownerList,
                                cocos2d::CCObject* target, SEL_EventHandler handler) override;
    float GetCommentBarHeight(CLCBase* block) override;
    // False for a null or foreign block, a block without a delegate, or a null output pointer.
    bool GetCommentCounts(CLCBase* block, int* comments, int* likes) override;
    void ShowCollected(CLCBase* block, bool collected) override;
    // For an owner that is done with its block; afterwards the block has neither list nor handler.
    void DetachCommentBlock(CLCBase* block) override;
    bool SendCommentReply(const vqCommentBlockSettings& settings, const std::string& text,
                          cocos2d::CCObject* target, SEL_CommentReplied answered) override;
    void ForgetCommentReplies(cocos2d::CCObject* target) override;
    bool OpenShareSheet(int appId, int kind, const std::string& link, const std::string& title,
                        const std::string& summary, const std::string& picture) override;
    bool OpenShareSheetWithLinks(int appId, int subId, int kind, const std::string& link,
                                 const std::string& title, const std::string& summary,
                                 const std::string& picture, const std::string& programLink) override;
    // Null when the popup did not open; a returned box carries no reference for the caller.
    cocos2d::CCObject* ShowContentReport(cocos2d::CCNode* owner, int appId, const std::string& contentId,
                                         int authorId) override;
    cocos2d::CCObject* ShowReportPopup(cocos2d::CCNode* owner, int type, int userId) override;
};
