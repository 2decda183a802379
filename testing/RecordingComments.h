/*
 * Replaces the comment services in tests, answering each request at once and appending its
 * arguments to a public vector. A block carries the requester's handler in its event from creation
 * until it is detached. The counts that blocks report come from two fields shared by them all, so
 * a test cannot give two blocks different counts.
 */
#pragma once

#include "app/public/vqCommentServices.h"
#include "ui/widgets/base/CLCLayout.h"

#include <string>
#include <vector>

namespace vqtest {

// Comment blocks as plain layouts of a fixed bar height, recording how they were asked for; shares are
// recorded, and so are replies sent without a block.
class RecordingComments : public vqCommentServices {
public:
    struct Share {
        int appId;
        int kind;
        std::string link, title, summary, picture;
    };
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject* target,
                                SEL_EventHandler handler) override {
        blocks.push_back(settings);
        CLCLayout* block = CLCLayout::create();
        // The width is the caller's and the height is fixed: a width of 300 gives 300 by 120, the
        // same 120 that GetCommentBarHeight returns, so layouts computed from either agree.
        block->setContentSize(cocos2d::CCSize(settings.width, kBarHeight));
        block->event.SetHandler(target, handler, nullptr);
        return block;
    }
    float GetCommentBarHeight(CLCBase*) override { return kBarHeight; }
    // The counts every block reports, as set by the test.
    bool GetCommentCounts(CLCBase*, int* comments, int* likes) override {
        *comments = commentCount;
        *likes = likeCount;
        return true;
    }
    // Only the handler goes; the block stays with its parent and its settings stay in `blocks`.
    void DetachCommentBlock(CLCBase* block) override { block->event.ClearHandler(); }
    bool OpenShareSheet(int appId, int kind, const std::string& link, const std::string& title,
                        const std::string& summary, const std::string& picture) override {
        shares.push_back({appId, kind, link, title, summary, picture});
        return true;
    }

    bool OpenShareSheetWithLinks(int appId, int subId, int kind, const std::string& link, const std::string& title,
                                 const std::string& summary, const std::string& picture,
                                 const std::string& programLink) override {
        // The inner braces fill the Share in its member order. These shares do not appear in
        // `shares`, so a test counting both kinds must read both vectors.
        linkedShares.push_back({{appId, kind, link, title, summary, picture}, subId, programLink});
        return true;
    }

    cocos2d::CCObject* ShowReportPopup(cocos2d::CCNode* owner, int type, int userId) override {
        reports.push_back({owner, type, userId});
        // The report is recorded but no popup exists, so the caller gets null.
        return nullptr;
    }

    bool SendCommentReply(const vqCommentBlockSettings& settings, const std::string& text, cocos2d::CCObject*,
                          SEL_CommentReplied) override {
        // The reply callback is dropped: true means the reply was taken, and no completion
        // follows.
        replies.push_back({settings, text});
        return true;
    }

    struct Report {
        cocos2d::CCNode* owner;
        int type;
        int id;
    };
    struct Reply {
        vqCommentBlockSettings settings;
        std::string text;
    };
    static constexpr float kBarHeight = 120;
    std::vector<vqCommentBlockSettings> blocks;
    std::vector<Share> shares;
    // Shares of a sub item with the program's own link.
    struct LinkedShare {
        Share share;
        int subId;
        std::string programLink;
    };
    std::vector<LinkedShare> linkedShares;
    int commentCount = 0;
    int likeCount = 0;
    std::vector<Reply> replies;
    std::vector<Report> reports;
};

}  // namespace vqtest
