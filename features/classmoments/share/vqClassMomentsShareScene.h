#pragma once

#include "base/vqJson.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <memory>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// One class moments post by itself, as a shared link or a post's last picture tile opens it: the post
// fetched by its id and shown as one post cell under a title naming its kind. The opener names the post
// by "ClassMomentsClassID" and "ClassMomentsContentID" while the screen is made.
class vqClassMomentsShareScene : public CEasyScene, public vqClassMomentsFeedHost {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/share.json";
    static constexpr const char* kSpacePath = "/classspace/space.ashx";

    CREATE_FUNC(vqClassMomentsShareScene);
    // Null when no post is named.
    static cocos2d::CCScene* scene();
    ~vqClassMomentsShareScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The title of a post of that category; empty for a kind without one.
    static std::string TitleFor(int category);
    void onContentReply(int status, vqHttpResponse* response, void* userData);

    void refreshClassInfo() override {}
    void OnPostDeleted(cocos2d::CCNode* cell, int rowId) override;
    int GetAreaSelection() override { return 0; }
    int GetShownClass() override { return m_nClassId; }
    int GetPageId() override { return 1054; }

    CLCListView* postList() const { return m_pList; }
    vqClassMomentsCell* cell() const { return m_pCell; }

private:
    vqClassMomentsShareScene() = default;
    bool requestContent();
    void showPost(vqJson* post);
    CLCBase* pickTemplate(vqJson* item, int* type, int* category) const;
    bool OnBack(int id, void* p1, void* p2, void* userData);
    void OnGoneAnswer(int eventId, int buttonId, void* box, void* sender);

    int m_nClassId = 0;
    int m_nPostId = 0;
    std::string m_strInTime;
    CLCListView* m_pList = nullptr;
    std::map<std::string, CLCBase*> m_templates;  // retained
    std::unique_ptr<vqJson> m_item;
    vqClassMomentsCell* m_pCell = nullptr;
};
