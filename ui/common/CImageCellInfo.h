#pragma once

#include "engine/core/CCObject.h"

#include <string>

// One picture the image viewer pages through: a resource reference of a server picture (remote) or a
// local file path, its pixel size (0 unknown), its quarter-turn rotation, the viewer's loaded and
// selection marks, the control that registered it (not retained), the link run instead of opening the
// viewer and the registering caller's data.
class CImageCellInfo : public cocos2d::CCObject {
public:
    static CImageCellInfo* create();

    // Whether two records name the same picture: server references ignore case (resource ids are kept
    // in lower case), local paths are compared exactly (they are different files here).
    bool IsSamePicture(const CImageCellInfo& other) const;
    bool IsSamePicture(const std::string& name, bool isRemote) const;

    int kind = 0;
    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    std::string path;
    int platformId = 0;
    int width = 0;
    int height = 0;
    bool remote = false;
    bool loaded = false;
    int rotation = 0;
    int selected = 0;
    cocos2d::CCObject* owner = nullptr;
    std::string link;
    void* userData = nullptr;
};
