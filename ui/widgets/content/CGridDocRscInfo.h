#pragma once

#include "ui/common/CDocInfo.h"

// A document of a document grid, with the picture size (0 until read) and a media duration in seconds.
class CGridDocRscInfo : public CDocInfo {
public:
    static CGridDocRscInfo* create() {
        auto* document = new CGridDocRscInfo();
        document->autorelease();
        return document;
    }

    int width = 0;
    int height = 0;
    float duration = 0;
};
