#pragma once

#include "features/ads/vqadNodeImp.h"

#include <string>

namespace AD {

class ADVideo;

// The ad's main medium over the whole node: its picture, or its video muted with a sound toggle. The
// video continues when the screen is entered again and pauses when it is left.
class vqADVideo : public vqadNodeImp {
public:
    vqADVideo();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
    void resumeMedia() override;
    void pauseMedia() override;
    // Shows the main medium in an area of that size: a picture for a plain picture address, else a video
    // that starts at once.
    void showMedia(const cocos2d::CCSize& size, const std::string& mainUrl, const std::string& coverUrl);
    // Whether the address names a picture: an optional http(s) scheme, then letters, digits, "." and "/"
    // only, ending in a picture extension.
    static bool isPictureUrl(const std::string& url);
    ADVideo* video() const { return m_video; }

protected:
    explicit vqADVideo(int layoutCode);
    ADVideo* createVideo(const std::string& source, const std::string& coverUrl, float width, float height);
    // The arrangements with a band of text and thumbnail under or over the medium.
    bool initWithBand(vqADViewItemInfo* item, bool bandOnTop);

    ADVideo* m_video = nullptr;  // a child

private:
    void placeBand(bool bandOnTop, float textLeft);
    CLCLayout* m_band = nullptr;
    CLCLayout* m_text = nullptr;
    cocos2d::CCNode* m_thumbnail = nullptr;
};

}  // namespace AD
