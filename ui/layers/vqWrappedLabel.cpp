/*
 * Builds the label on one line first to measure it, and builds it again with a fixed width when it
 * is too wide.
 */
#include "ui/layers/vqWrappedLabel.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

namespace {

constexpr float kMaxWidthShare = 0.75f;
constexpr int kBoldWeight = 700;
const char* const kFontName = "宋体";

CCLabelTTF* MakeLabel(const char* text, int fontSize, const CCSize& dimensions) {
    return CCLabelTTF::create(text ? text : "", kFontName, static_cast<float>(fontSize), dimensions,
                              kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, false, false,
                              kBoldWeight);
}

float SceneWidth() {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = director->getRunningScene();
    // Before a scene runs, the window width stands in.
    return scene ? scene->getContentSize().width : director->getWinSize().width;
}

}  // namespace

CCLabelTTF* CreateWrappedLabel(const char* text, int fontSize) {
    CCLabelTTF* label = MakeLabel(text, fontSize, CCSize(0, 0));
    if (!label)
        return nullptr;
    float maxWidth = kMaxWidthShare * SceneWidth();
    // On a scene 1000 wide the limit is 750: a label of 750 stays, one of 751 is replaced. The
    // first label needs no release, as create returns it autoreleased.
    if (label->getContentSize().width > maxWidth)
        label = MakeLabel(text, fontSize, CCSize(maxWidth, 0));
    return label;
}
