#pragma once

#include "engine/core/CCGeometry.h"
#include "features/ads/vqADBaseNode.h"
#include "features/ads/vqADNodeStyle.h"

#include <optional>
#include <string>

namespace cocos2d {
class CCSprite;
}
class CLCImage;
class CLCText;
class vqJson;

namespace AD {

class vqADSlot;
class vqADViewItemInfo;
class vqADViewNode;
class vqadContentLayout;

// One shown ad laid out in the arrangement its zone asks for. Everything visible goes into the content
// layout; a tap reports a click, the media control's events report the video's progress.
class vqadNodeImp : public vqADBaseNode {
public:
    // Video events of the media control.
    enum MediaEvent { kMediaBegin = 1, kMediaEnd = 2, kMediaPause = 3, kMediaResume = 4, kMediaProgress = 5 };

    // The node of the zone's arrangement added to the view node at its centre; null when the zone makes
    // none or the arrangement cannot show the item. style may be null.
    static vqadNodeImp* createNode(vqADViewItemInfo* item, vqADViewNode* viewNode, vqJson* style);
    ~vqadNodeImp() override;

    virtual bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style);
    // The item's Logo picture of that size (0 for the standard one) at position; false without a Logo.
    virtual bool addLogo(float width, float height, const cocos2d::CCPoint& position);
    // Entering the screen again continues a paused video; leaving it pauses the video.
    virtual void resumeMedia() {}
    virtual void pauseMedia() {}
    bool hasLogo() const;
    const std::string& getLogoURL() const;
    float getLogoWidth() const;
    float getLogoHeight() const;
    // Places the children once their real sizes are known.
    virtual void relayout() {}
    bool onMediaEvent(int event, int value, cocos2d::CCObject* sender);
    // The media control's events (value in p2); its errors end silently, an ad shows no message.
    bool onVideoControlEvent(int id, void* sender, void* value, void* userData);
    void onTouch(cocos2d::CCNode* node, int phase);

    using CLCLayout::addChild;
    void addChild(cocos2d::CCNode* child, int zOrder, int tag) override;
    void onEnter() override;
    void onExit() override;

    int layoutCode() const { return m_layoutCode; }
    vqADViewItemInfo* item() const { return m_item; }
    vqadContentLayout* contentLayout() const { return m_content; }
    cocos2d::CCNode* mainMedia() const { return m_mainMedia; }
    cocos2d::CCNode* logo() const { return m_logo; }
    cocos2d::CCSprite* networkMark() const { return m_networkMark; }
    float leftMargin() const { return m_left; }

protected:
    explicit vqadNodeImp(int layoutCode = -1);

    CLCImage* createImage(const std::string& url, bool fitToZone, cocos2d::CCSize size);
    CLCText* createTextLabel(const std::string& text, const cocos2d::ccColor3B& colour, const float* fontSize,
                             const float* fontWeight, const cocos2d::CCSize& size);
    CLCLayout* createTextBlock(const std::string& text, const cocos2d::ccColor3B& colour,
                               const cocos2d::CCSize& size);
    CLCLayout* createClampedTextBlock(const std::string& text, cocos2d::CCSize* inOutSize, const float* fontSize,
                                      const float* fontWeight, const cocos2d::CCSize& maxSize);
    // A plain layout of that size and colour at (0, 0), anchored at its lower left.
    CLCLayout* createBand(const cocos2d::CCSize& size, const cocos2d::ccColor3B& colour);
    // Anchors and places a child, added to parent or to the node; nothing for a null child.
    void place(cocos2d::CCNode* child, const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& position,
               cocos2d::CCNode* parent = nullptr);
    // The node's size, for the arrangements' fractions.
    cocos2d::CCSize size() { return getContentSize(); }
    static cocos2d::CCSize sizeOf(cocos2d::CCNode* child, const cocos2d::CCSize& otherwise);
    // The white band of the big-picture arrangements, 0.425 of the node high, at height y; side is the
    // square thumbnail's. Null when it cannot be made.
    CLCLayout* addThumbnailBand(float y, float* side);
    // The item's main picture fitted into the other 0.575 of the node, centred at height y.
    void addBigPicture(float y);
    // The item's three pictures, each of that size, for the small-picture rows.
    void createSmallPictures(cocos2d::CCNode* pictures[3], const cocos2d::CCSize& size, bool fit);
    // Centres the three pictures on the row at y: columns of width column from left, gap apart.
    static void placeInColumns(cocos2d::CCNode* const pictures[3], float left, float column, float gap, float y);
    float getImageAspectRatio() const;
    bool isStretch() const;
    bool addProviderMark();
    vqADSlot* zone() const;
    float designScale() const;

    int m_layoutCode;
    vqADViewItemInfo* m_item = nullptr;  // retained
    vqADViewNode* m_viewNode = nullptr;
    vqadContentLayout* m_content = nullptr;
    cocos2d::CCNode* m_mainMedia = nullptr;
    cocos2d::CCNode* m_logo = nullptr;
    cocos2d::CCSprite* m_networkMark = nullptr;
    float m_left = 10, m_right = 10, m_top = 5, m_bottom = 5;
    cocos2d::CCPoint m_touchDown;
    int m_nextQuartile = 25;
    std::optional<vqADNodeStyle> m_style;

private:
    void reportClick(const cocos2d::CCPoint& downWorld, const cocos2d::CCPoint& upWorld);
};

// A size whose sides below 0 count as 0: small nodes must not make negative boxes.
cocos2d::CCSize NonNegative(float width, float height);

}  // namespace AD
