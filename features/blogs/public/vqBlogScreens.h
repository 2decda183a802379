#pragma once

namespace cocos2d {
class CCScene;
}

// The blog screens other features open.
namespace vqBlogs {

// The blog list of the dispatcher's "special_*" parameters the caller set (a person page sets
// "special_user_id" to show that user's blogs): a new autoreleased scene, null when it cannot be made.
cocos2d::CCScene* ListScene();

}  // namespace vqBlogs
