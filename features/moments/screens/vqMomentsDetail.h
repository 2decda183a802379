#pragma once

#include "features/moments/records/vqMomentsPost.h"
#include "features/moments/screens/vqMomentsTemplates.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqMomentsBackground;
class vqMomentsCell;

// One moments post alone, with all its comments, its like button and comment input: loaded by id (a link,
// the app dispatch) or handed over with its cache by another moments screen, whose item it then changes in
// place. With the header outside the list it also shows the user's background picture.
class vqMomentsDetail : public CEasyScene {
public:
    static vqMomentsDetail* create();
    // The detail of the post with that id.
    static cocos2d::CCScene* scene(int postId);
    ~vqMomentsDetail() override;
    bool init() override;
    void onEnter() override;
    // The background pop-up closes first; else the screen goes.
    void keyBackClicked() override;
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    bool SaveReturnedImage(int result, void* image, void* userData, void* asPng) override;

    // Before the push: the post to show and the cache it belongs to (no request is sent for it).
    void SetPost(const vqMomentsPostCache::Item& item, const std::shared_ptr<vqMomentsPostCache>& cache);
    void SetPostId(int postId) { m_nPostId = postId; }
    void onPostReply(int status, vqHttpResponse* response, void* userData);

    vqMomentsCell* GetCell() const { return m_pCell; }
    CLCListView* GetList() const { return m_pList; }
    bool HasHeader() const { return m_bHeaderOutside; }
    // A post asked by id and not answered yet.
    bool IsLoading() const { return m_bLoading; }
    vqMomentsBackground* GetBackground() const { return m_pBackground; }

private:
    vqMomentsDetail() = default;
    bool bindWidgets();
    void showPost();
    void bindHeader();
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);
    void onAvatarTouch(cocos2d::CCNode* node, int phase);

    int m_nPostId = 0;
    vqMomentsPostCache::Item m_item;
    std::shared_ptr<vqMomentsPostCache> m_cache;
    vqMomentsTemplates m_templates;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pHeader = nullptr;
    bool m_bHeaderOutside = false;
    bool m_bEntered = false;
    bool m_bLoading = false;
    vqMomentsBackground* m_pBackground = nullptr;  // retained
    vqMomentsCell* m_pCell = nullptr;
};
