#pragma once

#include "engine/core/CCObject.h"

// The list of pictures of one content that the image viewer shows together. Controls add their viewable
// pictures to it, several controls of one content sharing one list; the viewer subsystem provides it.
class vqImageViewerTool : public cocos2d::CCObject {
public:
    // Removes every picture the control added.
    virtual void RemoveImagesOf(cocos2d::CCObject* owner) = 0;
    // True when the viewer, on closing, dropped pictures that the user removed there.
    virtual bool SyncAfterView() = 0;
};
