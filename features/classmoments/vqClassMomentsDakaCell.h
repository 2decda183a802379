#pragma once

#include "features/classmoments/vqClassMomentsCell.h"

#include <string>

class vqHttpParams;

// One check-in of the class feed, a task of the check-in app ("stype" 10) or a work with likes and
// comments ("stype" 20): the post cell's frame with the check-in's title line, its pictures, audio, video
// or documents, and the comments and likes of the check-in service.
class vqClassMomentsDakaCell : public vqClassMomentsCell {
public:
    static constexpr int kTaskCheckIn = 10;
    static constexpr int kCheckInApp = 1200;
    static constexpr const char* kCommentListPath = "/c2/comment/list";
    static constexpr const char* kCommentSendPath = "/c2/comment/ok";
    static constexpr const char* kCommentDeletePath = "/c2/comment/cancel";
    static constexpr const char* kLikePath = "/c2/thumb/ok";
    static constexpr const char* kUnlikePath = "/c2/thumb/cancel";
    static constexpr const char* kLikersPath = "/c2/thumb/list";

    // Null when the check-in has no "q_id" or "vquser_id", or the templates lack what it needs.
    static vqClassMomentsDakaCell* create(const vqClassMomentsCellArgs& args);
    // The texts between each ">" and the next "<", joined; what lies before the first ">" is not text.
    static std::string stripMarkup(const std::string& text);

    int GetCursor() const { return m_nCursor; }
    // The title line or the text tapped: the task or the work in the check-in app.
    void openCheckInPage();

    void onCommentsLoaded(int status, vqHttpResponse* response, void* userData);
    void onCommentSent(int status, vqHttpResponse* response, void* userData);
    void onCommentDeleted(int status, vqHttpResponse* response, void* userData);
    void onLikeReply(int status, vqHttpResponse* response, void* userData);
    void onLikesLoaded(int status, vqHttpResponse* response, void* userData);

private:
    vqClassMomentsDakaCell() = default;
    bool readItem() override;
    bool HasFeedback() const override { return m_nStype != kTaskCheckIn; }
    vqJson* Counts() const override { return m_pBasic; }
    const char* LikeCountKey() const override { return "cnt_thumbe"; }
    // A check-in's counts live in the cell's own copy of its record.
    vqJson* CachedEntry() const override { return nullptr; }
    bool CommentRowsTouchable() const override { return false; }
    void buildContent(int type) override;
    void buildToolbar() override;
    void loadComments(int page) override;
    bool postComment(const std::string& typed) override;
    bool postCommentDelete() override;
    bool postLike() override;
    void loadLikes() override;

    void buildCheckInHeader();
    // The check-in's own text under the title line; none for an activity or without an "edit" entry.
    void buildCheckInText();
    void buildTitle(CLCText* label);
    void parsePictures();
    void buildVoice();
    void buildDocumentList();
    void buildCheckInVideo();
    // The "data" of the first content entry when it is of that type, else of the second entry.
    vqJson* ContentData(const char* type) const;
    int ChildOrOwnUid(int classId) const;
    void onTitleTouch(cocos2d::CCNode* node, int phase);
    // The form fields every call names the check-in by.
    void addIds(vqHttpParams* form) const;
    bool post(const char* path, vqHttpParams* form, SEL_HttpResponse callback, void* userData = nullptr);
    // A "/c2/" reply that went through: its "code" is 0.
    static bool Succeeded(vqJson* reply);
    void reloadAfterChange();

    vqJson* m_pBasic = nullptr;  // the item's "basicinfo"
    int m_nStype = 0;
    int m_nTask = 0;
    int m_nWork = 0;
    std::string m_strCommentId;
    // The id of the last listed comment; the next load starts after it.
    int m_nCursor = 0;
};
