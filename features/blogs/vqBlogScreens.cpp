#include "features/blogs/public/vqBlogScreens.h"

#include "features/blogs/scene/CBlogListScene.h"

namespace vqBlogs {

cocos2d::CCScene* ListScene() {
    return CBlogListScene::scene();
}

}  // namespace vqBlogs
