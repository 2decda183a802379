#pragma once

#include "ui/scene/CEasyScene.h"

#include <memory>

class CLCListView;
class vqComment;
class vqCommentManager;
class vqJson;

// The thread screen: one comment with all its replies (mode 1), or all comments of the content (mode 0),
// in a list over a comment block whose input answers them.
class vqCommentDetail : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/widgets/comment/pl_xq.json";
    static constexpr int kOneComment = 1;
    static constexpr int kAllComments = 0;

    // opener is the widget the screen opens from; record the comment (mode 1), shared with the opener so
    // that it learns what became of it.
    static vqCommentDetail* create(vqCommentManager* opener, std::shared_ptr<vqJson> record, int authorId,
                                   int mode);
    // Null in mode 1 without a record, or without an opener.
    static cocos2d::CCScene* scene(vqCommentManager* opener, std::shared_ptr<vqJson> record, int authorId,
                                   int mode);
    ~vqCommentDetail() override;

    bool init() override;
    void keyBackClicked() override;

    vqComment* GetComment() const { return m_pComment; }
    CLCListView* GetListView() const { return m_pListView; }

private:
    vqCommentDetail(vqCommentManager* opener, std::shared_ptr<vqJson> record, int authorId, int mode);
    void copySettings();
    bool onBack(int id, void* data1, void* data2, void* userData);

    int m_nMode = kOneComment;
    int m_nAuthorId = 0;
    vqCommentManager* m_pOpener = nullptr;
    // Held while the screen lives: the widget below may be rebuilt while it is open.
    cocos2d::CCObject* m_pHeldDelegate = nullptr;
    CLCListView* m_pListView = nullptr;
    vqComment* m_pComment = nullptr;
    std::shared_ptr<vqJson> m_record;
};
