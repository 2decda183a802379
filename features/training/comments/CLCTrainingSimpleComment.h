#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/comments/CTrainingSimpleCommentInfo.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

class CListView;
class vqHttpResponse;

// The list cell of one reply: the author with the time, the whole text, and in the top right corner the
// thumb icon with its count, or for the county's managers the delete icon. A deletion done on the server
// fires kEventDeleted (this cell, the reply).
class CLCTrainingSimpleComment : public CLCBase {
public:
    static constexpr int kEventDeleted = 3001;
    static constexpr int kGroup = 200;
    enum Icon { kIconThumb = 0, kIconDelete = 1 };

    static CLCTrainingSimpleComment* create();
    // A cell keyed (200, id, 1) after a separator keyed (200, id, 0) when asked, appended to the list.
    static CLCTrainingSimpleComment* AddToList(CTrainingSimpleCommentInfo* reply, CListView* list, int id,
                                               bool withSeparator);
    ~CLCTrainingSimpleComment() override;

    CTrainingSimpleCommentInfo* GetReply() const { return m_reply.get(); }
    // Whether the viewer manages the county of the reply's institution.
    bool MayDelete() const;
    bool BuildContent() override;
    void visit() override;
    void OnIconTouched(cocos2d::CCNode* node, int phase);

    // The icon shown and its count text, for the owner's tests.
    int ShownIcon() const { return m_icon; }
    const std::string& ShownCount() const { return m_countText; }

private:
    void onThumbReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);

    cocos2d::CCRetained<CTrainingSimpleCommentInfo> m_reply;
    int m_drawnCounter = 0;
    int m_icon = kIconThumb;
    std::string m_countText;
};
