#pragma once

#include "engine/core/CCObject.h"
#include "features/homework/wrongbook/older/CWrongResolve.h"
#include "features/homework/wrongbook/older/vqOlderWrongCell.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCListView;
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

    // Where an action's reply goes: the owner that applies it to the question listed under this id when it
    // comes, so that a list read again meanwhile loses nothing.
    struct ReplyTo {
        cocos2d::CCObject* target = nullptr;
        SEL_HttpResponse callback = nullptr;
        void* userData = nullptr;
    };

    // Makes the question's cells and adds them to the list at the index (-1 the end), tagged with the
    // question's id; false when its content is not JSON or its "main" makes no control.
    bool BuildCells(CLCListView* list, int index, bool showOwner,
                    const vqOlderWrongCell::Handlers& handlers) const;

    // The actions on the question: each sends its request (false when nothing is sent); the reply changes
    // nothing until its owner applies it.
    bool SetState(int newState, const ReplyTo& reply) const;
    bool SetReasonType(int type, const ReplyTo& reply) const;
    // Only a subject the application knows is sent.
    bool SetCourse(int newCourse, const ReplyTo& reply) const;
    bool Collect(const ReplyTo& reply) const;
    // The question as a new one of that class, entered by the current user.
    bool CopyToClass(int toClassId, int currentUserId, const ReplyTo& reply) const;
    // Un-collects a collected question (nothing without its collection id), else deletes it.
    bool Delete(const ReplyTo& reply) const;
    // The comment page after commentPage.
    bool LoadComments(const ReplyTo& reply) const;
    bool SendComment(const std::string& text, const ReplyTo& reply) const;
    bool DeleteReply(int replyId, const ReplyTo& reply) const;
    // The explanations: a page of them (from 1; a first page is asked for without a waiting box or a
    // failure told, as every listed question asks for one), shown five more at a time or hidden, rated
    // (score twice the stars) and removed.
    bool LoadExplanations(int page, const ReplyTo& reply);
    void ShowExplanations(bool show);
    bool GradeExplanation(int extId, int score, const ReplyTo& reply) const;
    bool RemoveExplanation(int extId, const ReplyTo& reply) const;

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
