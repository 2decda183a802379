#pragma once

#include <memory>

namespace cocos2d {
class CCScene;
}
class vqEmbeddedPagedList;

// The blog screens other features open.
namespace vqBlogs {

// The blog list of the dispatcher's "special_*" parameters the caller set (a person page sets
// "special_user_id" to show that user's blogs): a new autoreleased scene, null when it cannot be made.
cocos2d::CCScene* ListScene();
// The blogs of a class in the compact row, for the class moments' feed to embed.
std::unique_ptr<vqEmbeddedPagedList> MakeClassFeedList();

}  // namespace vqBlogs
