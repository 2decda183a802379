/*
 * Makes the row's picture from a resource when its path starts with "images/", and leaves other
 * paths, missing files and zero-width pictures to the base row.
 */
#include "features/scores/reports/vqReportKindRow.h"

#include "engine/core/CCSprite.h"

using namespace cocos2d;

namespace {

constexpr const char* kShippedPictures = "images/";

}  // namespace

CCNode* vqReportKindRow::CreateImageNode(float width) {
    if (image.rfind(kShippedPictures, 0) != 0)
        return CLCImageTitle::CreateImageNode(width);
    CCSprite* picture = CCSprite::create(image.c_str());
    if (!picture || picture->getContentSize().width <= 0)
        return CLCImageTitle::CreateImageNode(width);
    // One factor for both axes: a 50 wide picture asked for at 100 doubles its height too.
    picture->setScale(width / picture->getContentSize().width);
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(CCPointZero);
    return picture;
}
