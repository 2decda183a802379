#pragma once

#include "engine/core/CCObject.h"
#include "features/homework/wrongbook/older/CWrongResolve.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class vqJson;
struct vqWrongViewer;

// One question of the older wrong-question book as the list reply gives it, with what the viewer may do
// with it. Requests about the question go to the question it was collected or copied from when there is one.
class CWrongInfo : public cocos2d::CCObject {
public:
    enum State { kNotHandled = 1, kHandled = 2, kHelpWanted = 3 };
    static constexpr int kAppId = 1032;

    // A comment on the question as the comment list gives it.
    struct Comment {
        int replyId = 0;
        int64_t time = 0;
        int authorId = 0;
        std::string body;
    };
    static constexpr int kCommentPageSize = 10;

    static CWrongInfo* create();
    // The listed question of that id, or null.
    static CWrongInfo* FindIn(cocos2d::CCArray* records, int commId);
    // Reads the item's fields (absent keys 0, state 1) and decides canManage for the viewer.
    bool ParseJson(vqJson* item, const vqWrongViewer& viewer);

    // The id the question's requests name.
    int TargetId() const { return srcCommId != 0 ? srcCommId : commId; }
    // "RscStrings" keys of the status and the error reason.
    static const char* StateTextKey(int state);
    static const char* ReasonTextKey(int reasonType);

    // What the successful replies change.
    void OnCollected(int collectionId);
    // An un-collect: the question stays listed, no longer the user's.
    void OnUncollected();

    int commId = 0;
    int srcCommId = 0;
    int myId = 0;
    int64_t inTime = 0;
    int userId = 0;
    int proxyUserId = 0;
    int classId = 0;
    int schoolId = 0;
    int course = 0;
    int state = kNotHandled;
    int cntCollect = 0;
    int reasonType = 0;
    int cntComment = 0;
    std::string content;
    std::string contentExt;
    bool collected = false;
    bool canManage = false;
    // The comment panel under the question: open or not, its page (from 0) and that page's comments.
    bool commentsOpen = false;
    int commentPage = 0;
    std::vector<Comment> comments;
    // The explanations under the question.
    vqWrongResolves resolves;

private:
    CWrongInfo() = default;
};
