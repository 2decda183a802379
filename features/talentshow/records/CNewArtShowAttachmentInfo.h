#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One picture of a work: its reference or address and its pixel size.
class CNewArtShowAttachmentInfo : public cocos2d::CCObject {
public:
    static CNewArtShowAttachmentInfo* create();
    // Reads "rsc", "w" and "h"; true when "rsc" is not empty.
    bool ParseJson(vqJson& item);

    std::string rsc;
    int w = 0;
    int h = 0;
};
