#pragma once

#include "ui/common/vqImageViewerServices.h"

// The viewer subsystem's answer to controls and screens: the picture view scene pushed over the running
// scene, and a picture's link run by the application object.
class vqImageViewerScreens : public vqImageViewerServices {
public:
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override;
    bool RunImageLink(const std::string& uri) override;
};
