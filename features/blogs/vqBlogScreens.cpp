/*
 * Hands out the blog list scene and the class feed list without showing callers the concrete
 * classes.
 */
#include "features/blogs/public/vqBlogScreens.h"

#include "features/blogs/list/vqBlogClassFeedList.h"
#include "features/blogs/scene/CBlogListScene.h"

namespace vqBlogs {

cocos2d::CCScene* ListScene() {
    return CBlogListScene::scene();
}

std::unique_ptr<vqEmbeddedPagedList> MakeClassFeedList() {
    return std::make_unique<vqBlogClassFeedList>();
}

}  // namespace vqBlogs
