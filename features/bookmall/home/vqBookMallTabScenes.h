#pragma once

namespace cocos2d {
class CCScene;
}
class vqBookMallTabHost;

// The page of each tab of the book mall, made for the host; null for a tab this client does not have yet.
namespace vqBookMallTabScenes {
cocos2d::CCScene* Make(int index, vqBookMallTabHost* host);
}
