/*
 * Declares the screen for a single comment, which keeps its own lists of thumb users and replies
 * beside a comment record it shares with its creator. Callbacks from the list, the cells, the
 * editor and the HTTP client all come back to this object, so it has to outlive them or cancel
 * them. The read-only accessors expose the state that the last build or load left behind.
 */
#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/comments/CTrainingCommentInfo.h"
#include "features/training/comments/CTrainingSimpleCommentInfo.h"
#include "ui/scene/CCommonScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CBottomPopEdit;
class CLCNodeContainer;
class CListView;
class vqHttpResponse;

// One comment in full with the row of the latest thumbs and the paged replies below it; a floating bar
// gives or takes back the user's thumb and writes a reply. A reload of the replies from the start
// supersedes a page under way.
class CTrainingShowComment : public CCommonScene {
public:
    // Layout groups of the list cells; the lower group stands higher on the page.
    enum Key { kThumbGroup = 100, kReplyGroup = 200 };
    // Values of the tappable nodes. Zero is left for nodes that do not react.
    enum BarValue { kThumb = 1, kReply = 2 };
    static constexpr int kPageSize = 10;
    // Both the limit sent to the server and the cap when its answer is read.
    static constexpr int kThumbFaces = 20;

    static CTrainingShowComment* create(CTrainingCommentInfo* comment);
    static cocos2d::CCScene* scene(CTrainingCommentInfo* comment);
    ~CTrainingShowComment() override;

    bool init() override;
    void onEnter() override;

    // Goes on from m_cursor; showWaiting also opens a waiting box until the answer comes.
    void LoadReplies(bool showWaiting);
    void RequestThumbList();
    void SendThumb();
    void OpenReplyEditor();
    void BuildThumbRow();
    void BuildReplyBar();
    void UpdateReplyHeader();
    bool OnReplyCellEvent(int id, void* cell, void* reply, void* userData);
    bool OnReplyEditorResult(int id, void* p1, void* text, void* userData);

    CListView* GetListView() const { return m_list; }
    CTrainingCommentInfo* GetComment() const { return m_comment.get(); }
    const std::vector<int>& GetThumbUsers() const { return m_thumbUsers; }
    const cocos2d::CCRetainedList<CTrainingSimpleCommentInfo>& GetReplies() const { return m_replies; }
    bool IsBusy() const { return m_busy; }
    // What the thumb row and the bar show, for tests.
    int ShownFaces() const { return m_shownFaces; }
    bool ShowsMoreSprite() const { return m_moreShown; }
    bool ShowsFirstThumbText() const { return m_firstThumbShown; }
    const std::string& BarThumbText() const { return m_barThumbs; }
    const std::string& BarReplyText() const { return m_barReplies; }

private:
    explicit CTrainingShowComment(CTrainingCommentInfo* comment);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnReplyBarTouch(int id, void* p1, void* p2, void* userData);
    void OnThumbListReply(int status, vqHttpResponse* response, void* userData);
    void OnThumbReply(int status, vqHttpResponse* response, void* userData);
    void OnReplyListReply(int status, vqHttpResponse* response, void* userData);
    void OnReplySent(int status, vqHttpResponse* response, void* userData);
    void readReplies(vqJson* reply);

    // Retained and changed in place, so other holders of the record see new counts.
    cocos2d::CCRetained<CTrainingCommentInfo> m_comment;
    cocos2d::CCRetainedList<CTrainingSimpleCommentInfo> m_replies;
    cocos2d::CCRetained<CBottomPopEdit> m_editor;
    // Users in the order of their faces, with the signed-in user put in front after giving a
    // thumb.
    std::vector<int> m_thumbUsers;
    // The sort_no of the last element read, or 0 to load from the start.
    int m_cursor = 0;
    // Holds back follow-up pages, but not a load from the start.
    bool m_busy = false;
    // Raised by each load from the start and carried in the request's ticket.
    int m_loadNumber = 0;
    bool m_entered = false;
    float m_scale = 1;
    float m_font = 35;
    CListView* m_list = nullptr;
    // Not retained here: the scene owns the bar as a child, and BuildReplyBar removes and replaces
    // it.
    CLCNodeContainer* m_bar = nullptr;
    int m_shownFaces = 0;
    bool m_moreShown = false;
    bool m_firstThumbShown = false;
    std::string m_barThumbs;
    std::string m_barReplies;
};
