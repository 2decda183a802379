#pragma once

#include "engine/core/CCObject.h"

#include <string>

// One picture of a content as the image viewer pages through it: the local file, its pixel size, the
// control that registered it (not retained), the link run instead of opening the viewer and the
// registering caller's data.
class CImageCellInfo : public cocos2d::CCObject {
public:
    static CImageCellInfo* create();

    std::string path;
    int width = 0;
    int height = 0;
    cocos2d::CCObject* owner = nullptr;
    std::string link;
    void* userData = nullptr;
};
