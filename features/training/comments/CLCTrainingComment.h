#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/comments/CTrainingCommentInfo.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

class CListView;
class CTrainingCommentInfo;
class vqHttpResponse;
namespace cocos2d {
class CCLabelTTF;
class CCLayer;
}

// The list cell of one comment: the author with the time and school, the star and face scores, the text
// (cut to 100 characters in a list), the pictures (three in a list) and, in a list, the action bar with
// thumbs, replies and, for the author and the county's managers, deletion. A tap fires kEventItemTouch;
// a deletion done on the server fires kEventDeleted (this cell, the comment): the owner removes the cell,
// its separator and the comment. The cell draws again when the comment's change counter moved.
class CLCTrainingComment : public CLCBase {
public:
    enum Action { kActionThumb = 1, kActionReply = 2, kActionDelete = 5 };
    static constexpr int kEventDeleted = 3001;
    static constexpr int kListTextChars = 100;
    static constexpr int kListPictures = 3;

    static CLCTrainingComment* create();
    // A cell keyed (group, id, 1) after a separator keyed (group, id, 0) when asked, appended to the list.
    static CLCTrainingComment* AddToList(CTrainingCommentInfo* comment, CListView* list, int group, int id,
                                         bool withSeparator, bool fullText);
    ~CLCTrainingComment() override;

    void SetComment(CTrainingCommentInfo* comment, bool fullText);
    CTrainingCommentInfo* GetComment() const { return m_comment.get(); }
    // Whether the viewer may delete the comment: its author or a manager of the institution's county.
    bool MayDelete() const;

    bool BuildContent() override;
    void visit() override;
    bool OnCellEvent(int id, void* p1, void* p2, void* userData);
    void OnActionBar(int value);
    // Opens the comment's detail screen; false when it cannot be made.
    bool OpenDetail();

    // What the cell shows, for its owner and its tests.
    const std::string& ShownText() const { return m_shownText; }
    int ShownPictures() const { return m_shownPictures; }
    bool HasActionBar() const { return m_actionBar != nullptr; }
    bool ShowsDelete() const { return m_deleteShown; }
    // The faces shown, as their scores, in the order effect, teacher, environment (0 for none).
    const std::vector<int>& ShownFaces() const { return m_shownFaces; }

private:
    cocos2d::CCNode* buildHeader(float width);
    cocos2d::CCNode* buildStarRow();
    cocos2d::CCNode* buildFaceRow();
    // One face of a score from 1 to 5 with its caption, appended to the row; nothing for another score.
    void AddFaceScore(cocos2d::CCLayer* row, int score, const char* caption);
    cocos2d::CCNode* buildText(float width);
    cocos2d::CCNode* buildPictures(float width);
    cocos2d::CCNode* buildActionBar(float width);
    void onActionTouched(cocos2d::CCNode* node, int phase);
    void onTapped(cocos2d::CCNode* node, int phase);
    void onThumbReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);

    cocos2d::CCRetained<CTrainingCommentInfo> m_comment;
    bool m_fullText = false;
    int m_drawnCounter = 0;
    std::string m_shownText;
    int m_shownPictures = 0;
    std::vector<int> m_shownFaces;
    cocos2d::CCNode* m_actionBar = nullptr;
    bool m_deleteShown = false;
};
