#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

class CLCBase;
class CListView;
class vqJsonNode;

// How a content screen wants the comment block of its item.
struct vqCommentBlockSettings {
    int appId = 0;
    std::string contentId;
    // The block's feature bits and layout (1 compact, 2 full).
    int featureMask = 0;
    int layoutType = 1;
    float width = 0;
    int authorId = 0;
    bool commentAllowed = true;
    bool managesComments = false;
    // What the author of a comment may do with it: its extra action button, deleting it; and liking again
    // after a like.
    bool ownExtraButton = true;
    bool deleteOwnAllowed = true;
    bool unlikeAllowed = true;
    // Inner margins: the comments, the likers' row and the input start at the left one, the action bar and
    // the likers' row end at the right one. The full layout has none.
    float leftMargin = 0;
    float rightMargin = 0;
    // Whether the compact layout's likers' row shows, and the time text on its bar.
    bool showLikedUsers = true;
    std::string publishTime;
    // The greatest height on the screen at which the block's bar still shows: opening the input above it
    // asks the screen to move its list. 0: the window's height.
    float visibleHeight = 0;
    // The app's own options of its configuration ("style1" bits 5 and 6, "v1" and "v3"), kept for the block.
    bool styleBit5 = false;
    bool styleBit6 = false;
    int value1 = 0;
    int value3 = 0;
    // Shortest and longest comment, comments a page, the counting rule, replies sorted by likes.
    int minLength = 4;
    int maxLength = 200;
    int pageSize = 10;
    int calValue = 0;
    bool thumbSorted = true;
    // The app's comment actions ("method" of its comment configuration); may be empty.
    std::vector<vqJsonNode*> actions;
    // The comment a reference points at, which the block opens on; id 0 for none.
    struct Context {
        int id = 0;
        int subId = 0;
        int userId = 0;
        std::string content;
    };
    Context context;
};

// Told whether a reply sent without a block was stored.
using SEL_CommentReplied = void (cocos2d::CCObject::*)(bool stored);

// The comment block and the share sheet of the common widgets, for content screens of other subsystems.
// Until the comments register it there is no block and nothing to share to. UI thread only.
class vqCommentServices {
public:
    static constexpr const char* kServiceName = "vqCommentServices";
    // What the block tells its screen: a share asked for, the content to delete, a count of the content
    // changed (a comment sent or deleted, a like), the view to move to the input, the block's size changed.
    enum Event {
        kEventComment = 0,
        kEventShare = 4,
        kEventDeleteContent = 8,
        kEventCount = 9,
        kEventMoveView = 10,
        kEventResized = 11
    };
    // Share kinds of the sheet.
    static constexpr int kShareWebPage = 4;
    virtual ~vqCommentServices() = default;

    // A new autoreleased block that loads its comments into ownerList (held until DetachCommentBlock) and
    // reports to target's handler; null when none can be made.
    virtual CLCBase* CreateCommentBlock(const vqCommentBlockSettings& /*settings*/, CListView* /*ownerList*/,
                                        cocos2d::CCObject* /*target*/, SEL_EventHandler /*handler*/) {
        return nullptr;
    }
    // The block's collect button shows whether the user collected the item.
    virtual void ShowCollected(CLCBase* /*block*/, bool /*collected*/) {}
    // The height of the block's input bar.
    virtual float GetCommentBarHeight(CLCBase* /*block*/) { return 0; }
    // The comment and like counts the block holds now (after its kEventCount); false without a block.
    virtual bool GetCommentCounts(CLCBase* /*block*/, int* /*comments*/, int* /*likes*/) { return false; }
    // The block lets go of its list and its screen: the screen is going.
    virtual void DetachCommentBlock(CLCBase* /*block*/) {}
    // Sends text as a reply to the settings' context comment (id and writer above 0, sub id not negative)
    // without a block. The reply lives on by itself until the service answers, then tells target whether
    // it was stored, unless target forgot its replies first. False when nothing was sent.
    virtual bool SendCommentReply(const vqCommentBlockSettings& /*settings*/, const std::string& /*text*/,
                                  cocos2d::CCObject* /*target*/, SEL_CommentReplied /*answered*/) {
        return false;
    }
    // For a target going away: its replies under way answer nobody.
    virtual void ForgetCommentReplies(cocos2d::CCObject* /*target*/) {}
    // Pushes the share sheet for an item; false when none opens.
    virtual bool OpenShareSheet(int /*appId*/, int /*kind*/, const std::string& /*link*/,
                                const std::string& /*title*/, const std::string& /*summary*/,
                                const std::string& /*picture*/) {
        return false;
    }
    // The same sheet for one sub item of the app, with the program's own link to it beside the web link.
    virtual bool OpenShareSheetWithLinks(int /*appId*/, int /*subId*/, int /*kind*/,
                                         const std::string& /*link*/, const std::string& /*title*/,
                                         const std::string& /*summary*/, const std::string& /*picture*/,
                                         const std::string& /*programLink*/) {
        return false;
    }
    // The report pop-up over owner for a content item of the app and its author. Answers the report box
    // (autoreleased), which the caller keeps while the pop-up may be shown; null when none opens.
    virtual cocos2d::CCObject* ShowContentReport(cocos2d::CCNode* /*owner*/, int /*appId*/,
                                                 const std::string& /*contentId*/, int /*authorId*/) {
        return nullptr;
    }
    // The report pop-up over owner for a chat or a user (report type, reported id, 0 for a one-to-one
    // chat). Answers the report box (autoreleased) to keep while the pop-up may show; null when none opens.
    virtual cocos2d::CCObject* ShowReportPopup(cocos2d::CCNode* /*owner*/, int /*type*/, int /*userId*/) {
        return nullptr;
    }
};

inline vqCommentServices& GetCommentServices() {
    return vqServiceSlot<vqCommentServices>::get();
}
