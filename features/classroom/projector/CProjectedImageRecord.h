#pragma once

#include "ui/common/CImageRscInfo.h"

namespace cocos2d {
class CCArray;
}

// A photo the phone projects: the picture's record and the angle it is turned by (0, 90, 180 or 270).
class CProjectedImageRecord : public CImageRscInfo {
public:
    // A phone's list holds at most this many photos; larger sides than this are refused.
    static constexpr size_t kMaxRecords = 100;
    static constexpr int kMaxSide = 100000;

    static CProjectedImageRecord* create();
    // The photos of a phone's image list ("list"), outside input: a record needs a reference that names
    // no local file, and both sizes; a link is kept only as an http or https address.
    static void ReadList(vqJson& message, cocos2d::CCArray* out);
    // Any angle as one of the four quarter turns.
    static int NormalAngle(int degrees);

    int angle = 0;

private:
    CProjectedImageRecord() = default;
};
