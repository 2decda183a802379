#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// One entry of a network-disk folder listing.
class CNDFileInfo : public cocos2d::CCObject {
public:
    static CNDFileInfo* create();
    // Reads an entry of the listing's "data"; false for an entry that names no usable resource, whose
    // "res_id" with the extension of "res_name" is not a reference of a remote resource.
    bool ReadJson(vqJson* entry);

    int type = 0;
    std::string resId;
    std::string resName;
    int64_t inTime = 0;
    int zoneId = 0;
    int folderId = 0;
    int userId = 0;
    std::string content;
};
