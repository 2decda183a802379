#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One picture of an exported work: its reference and its pixel size.
class CNewArtShowAttachmentInfoExport : public cocos2d::CCObject {
public:
    static CNewArtShowAttachmentInfoExport* create();
    // The attachment rule of the works' feeds: a "rsc" with "w" and "h" both at least 10.
    bool ParseJson(vqJson& item);

    std::string rsc;
    int w = 0;
    int h = 0;
};
