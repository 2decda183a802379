/*
 * Builds a thumbnail in two steps: create makes a white layer owned by the autorelease pool, then
 * InitWithImage sizes it to the cell and puts the cropped picture on it as a child.
 */
#include "features/classspace/CClassSpaceUploadImage.h"

#include "ui/widgets/nodes/CUploadImageNode.h"

using namespace cocos2d;

CClassSpaceUploadImage* CClassSpaceUploadImage::create() {
    auto* image = new CClassSpaceUploadImage();
    if (!image->initWithColor(ccc4(255, 255, 255, 255))) {
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool CClassSpaceUploadImage::InitWithImage(const std::string& reference, int width, int height,
                                           const CCSize& cellSize) {
    setContentSize(cellSize);
    m_reference = reference;
    CUploadImageNode* picture = CUploadImageNode::create();
    if (!picture)
        return false;
    picture->cropToFill = true;
    // A failure here leaves the size and the reference set but no picture child.
    if (!picture->InitWithPicture(cellSize, reference.c_str(), width, height))
        return false;
    picture->setPosition(CCPointZero);
    addChild(picture);
    return true;
}
