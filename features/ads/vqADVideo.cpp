/*
 * Shows an ad's main medium as either a picture or a video, alone or beside a band with text and a
 * thumbnail. showMedia chooses by the address and fills m_mainMedia or m_video, and the later
 * steps test which one is set. The band layouts create their parts first and position them in
 * placeBand, because the thumbnail's place depends on the finished text's width. Both band methods
 * compute the same proportions and have to be changed together.
 */
#include "features/ads/vqADVideo.h"

#include "features/ads/ADVideo.h"
#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>
#include <cstring>

using namespace cocos2d;

namespace AD {
namespace {

// ":" and "?" are not included, so an address with a port or a query does not pass as a picture
// and goes to the video player.
bool IsPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/';
}

}  // namespace

vqADVideo::vqADVideo() : vqadNodeImp(1) {}

vqADVideo::vqADVideo(int layoutCode) : vqadNodeImp(layoutCode) {}

bool vqADVideo::isPictureUrl(const std::string& url) {
    std::string_view rest(url);
    for (const char* scheme : {"https://", "http://"}) {
        if (rest.rfind(scheme, 0) == 0) {
            rest.remove_prefix(std::strlen(scheme));
            break;
        }
    }
    constexpr size_t kExtension = 4;  // ".jpg"
    // At least one character must precede the extension, so ".jpg" alone is refused.
    if (rest.size() < kExtension + 1 || !std::all_of(rest.begin(), rest.end(), IsPathCharacter))
        return false;
    const std::string_view extension = rest.substr(rest.size() - kExtension);
    for (const char* picture : {".png", ".jpg", ".gif", ".PNG", ".JPG", ".GIF"}) {
        if (extension == picture)
            return true;
    }
    return false;
}

bool vqADVideo::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style) || item->mainImage.empty())
        return false;
    showMedia(size(), item->mainImage, item->backvideo);
    if (m_mainMedia)
        m_mainMedia->setPosition(CCPoint(size().width / 2, size().height / 2));
    // False when neither medium could be made.
    return m_mainMedia || m_video;
}

void vqADVideo::showMedia(const CCSize& area, const std::string& mainUrl, const std::string& coverUrl) {
    if (isPictureUrl(mainUrl)) {
        m_mainMedia = createImage(mainUrl, true, area);
        place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(area.width / 2, area.height / 2));
        return;
    }
    m_video = createVideo(mainUrl, coverUrl, area.width, area.height);
    if (!m_video)
        return;
    place(m_video, CCPointZero, CCPointZero);
    // Connected before playback starts, so that events of the start reach the handler.
    m_video->event.SetHandler(this, event_selector(vqadNodeImp::onVideoControlEvent), nullptr);
    m_video->TogglePlay();
}

ADVideo* vqADVideo::createVideo(const std::string& source, const std::string& coverUrl, float width, float height) {
    ADVideo* video = ADVideo::create();
    if (!video)
        return nullptr;
    video->editable = false;
    // False for the plain layout 1 and for 11, whose band lies above the video; true for 10, for
    // example.
    video->toggleAtTop = m_layoutCode != 1 && m_layoutCode != 11;
    if (!video->initWithSource(source, coverUrl, width, height))
        return nullptr;
    video->setTouchPriority(getTouchPriority());
    video->showMuteToggle = true;
    video->Build();
    video->setContentSize(CCSize(width, height));
    return video;
}

void vqADVideo::resumeMedia() {
    // TogglePlay flips the state, so it is called only for a video reported as paused.
    if (m_video && m_video->isPausedByUser())
        m_video->TogglePlay();
}

void vqADVideo::pauseMedia() {
    if (m_video)
        m_video->pauseAd();
}

bool vqADVideo::initWithBand(vqADViewItemInfo* item, bool bandOnTop) {
    const CCSize box = size();
    // For a height of 200 the band is 75, the thumbnail's side 56.25 and the pad 9.375, which
    // leaves 125 for the medium.
    const float band = 0.375f * box.height;
    const float side = 0.75f * band;
    const float pad = (band - side) / 2;
    m_band = createBand(CCSize(box.width, band), ccc3(245, 245, 245));
    place(m_band, CCPointZero, CCPoint(0, bandOnTop ? box.height - band : 0));
    // Only a band under the medium makes room for the logo, whose width then replaces the left
    // margin.
    const float textLeft = bandOnTop ? m_left : hasLogo() ? getLogoWidth() : m_left;
    const float textWidth = bandOnTop ? box.width - m_left - side - 2 * pad : box.width - (textLeft + side + 2 * pad);
    if (m_band) {
        m_thumbnail = createImage(item->middleImage, false, CCSize(side, side));
        place(m_thumbnail, CCPointZero, CCPointZero, m_band);
        m_text = createTextBlock(item->content, ccc3(245, 245, 245), CCSize(textWidth, side));
        place(m_text, CCPoint(0, 1), CCPointZero, m_band);
    }
    showMedia(CCSize(box.width, box.height - band), item->mainImage, item->backvideo);
    placeBand(bandOnTop, textLeft);
    return true;
}

void vqADVideo::placeBand(bool bandOnTop, float textLeft) {
    const CCSize box = size();
    const float band = 0.375f * box.height;
    const float side = 0.75f * band;
    const float pad = (band - side) / 2;
    const float low = (band - side) / 2;
    if (m_text) {
        // The text's anchor is its top left corner, so it hangs from the upper edge of the
        // thumbnail's row. Without a thumbnail in a lower band it stands on the row's bottom
        // instead.
        if (m_thumbnail || bandOnTop)
            m_text->setPosition(CCPoint(textLeft, low + side));
        else {
            m_text->setAnchorPoint(CCPointZero);
            m_text->setPosition(CCPoint(textLeft, low));
        }
    }
    // Without a text the width is 0 and the thumbnail moves to the left.
    const float textWidth = sizeOf(m_text, CCSizeZero).width;
    if (m_thumbnail)
        m_thumbnail->setPosition(CCPoint(textLeft + pad + textWidth, low));
    // A video is placed by its lower left corner, a picture by its centre: at height 200 over a
    // lower band that is 75 against 137.5.
    const float mediaLow = bandOnTop ? 0 : band;
    if (m_video)
        m_video->setPosition(CCPoint(0, mediaLow));
    else if (m_mainMedia)
        m_mainMedia->setPosition(CCPoint(box.width / 2, mediaLow + (box.height - band) / 2));
}

}  // namespace AD
