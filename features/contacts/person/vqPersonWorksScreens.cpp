/*
 * Keeps one shared table of functions through which scenes of other features are made. Get fills
 * it on first use, and a vqScopedPersonWorksScreens swaps in another table and puts the former one
 * back at its end.
 */
#include "features/contacts/person/vqPersonWorksScreens.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "features/blogs/public/vqBlogScreens.h"
#include "features/moments/public/vqMomentsPersonPageScene.h"
#include "features/news/public/vqNewsAuthorPage.h"
#include "features/talentshow/public/vqTalentShowScreens.h"
#include "ui/scene/vqRscServices.h"

#include <utility>

namespace {

// The library limited to the user the caller named in "special_user_id".
cocos2d::CCScene* TeachingResourcesPage() {
    cocos2d::CCLayer* library = GetRscServices().CreateNewRscScene();
    // Without a library no scene is made, so the caller gets null instead of an empty page.
    cocos2d::CCScene* scene = library ? cocos2d::CCScene::create() : nullptr;
    if (scene)
        scene->addChild(library);
    return scene;
}

}  // namespace

vqPersonWorksScreens& vqPersonWorksScreens::Get() {
    // The campaigns and campaignApp entries are left empty here. Calling an empty std::function
    // throws, so test an entry before using it.
    static vqPersonWorksScreens screens{.momentsPage = vqMomentsPersonPageScene,
                                        .schoolNewsPage = vqNewsAuthorPage,
                                        .blogList = vqBlogs::ListScene,
                                        .talentShow = vqTalentShowHomeScene,
                                        .teachingResources = TeachingResourcesPage};
    return screens;
}

// The table is replaced in place, so references from Get stay valid. Nested scopes must end in
// reverse order.
vqScopedPersonWorksScreens::vqScopedPersonWorksScreens(vqPersonWorksScreens screens)
    : m_previous(std::exchange(vqPersonWorksScreens::Get(), std::move(screens))) {}

vqScopedPersonWorksScreens::~vqScopedPersonWorksScreens() {
    vqPersonWorksScreens::Get() = std::move(m_previous);
}
