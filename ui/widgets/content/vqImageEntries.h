#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class CCArray;
class CCObject;
}  // namespace cocos2d
class CImageRscInfo;
class CLCBase;
class vqImageViewerTool;

// The pictures of the picture list controls, kept as a CCArray of CImageRscInfo.

// The index of the entry with the path (ignoring case), or -1.
int FindImageEntry(cocos2d::CCArray* entries, const std::string& path);
// Removes, from the last to the first, the entries whose picture the viewer no longer holds, telling
// removed of each while it still exists; true when any went.
bool DropImagesLeftOutOfViewer(cocos2d::CCArray* entries, vqImageViewerTool* viewer,
                               const std::function<void(CImageRscInfo*)>& removed);
// Adds every entry's picture to the post's upload batch with the control's two upload values.
void AddImageUploads(CLCBase* control, cocos2d::CCArray* entries, cocos2d::CCObject* batch);
