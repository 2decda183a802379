#pragma once

#include "engine/core/CCLayerColor.h"

#include <string>

// One picked picture on the upload screen: a cell-sized thumbnail of the picture behind an upload
// reference, cropped to fill the cell.
class CClassSpaceUploadImage : public cocos2d::CCLayerColor {
public:
    static CClassSpaceUploadImage* create();

    // False when the picture cannot be shown.
    bool InitWithImage(const std::string& reference, int width, int height, const cocos2d::CCSize& cellSize);
    const std::string& GetReference() const { return m_reference; }

    // The order in which the thumbnails were added.
    int number = 0;

private:
    std::string m_reference;
};
