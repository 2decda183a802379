#pragma once

#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/CCTexture2D.h"

#include <memory>

namespace cocos2d {

class vqGIFMovie;

// A node that draws a rectangle of a texture, tinted by its colour and opacity. Made from a GIF
// file it plays the GIF's frames while it runs.
class CCSprite : public CCNodeRGBA, public CCTextureProtocol, public CCBlendProtocol {
public:
    static CCSprite* create();
    static CCSprite* create(const char* file);
    static CCSprite* create(const char* file, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);

    CCSprite();
    ~CCSprite() override;

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    virtual bool initWithFile(const char* file);
    virtual bool initWithFile(const char* file, const CCRect& rect);

    CCTexture2D* getTexture() override { return m_pobTexture; }
    void setTexture(CCTexture2D* texture) override;
    // The part of the texture shown, in texture pixels from its top-left corner; it becomes the
    // content size.
    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }

    void setFlipX(bool flip) { m_bFlipX = flip; }
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool flip) { m_bFlipY = flip; }
    bool isFlipY() const { return m_bFlipY; }

    void setBlendFunc(ccBlendFunc blend) override { m_sBlendFunc = blend; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }
    // A mask whose alpha decides where the picture shows (retained; null for none).
    void setBlendTexture(CCTexture2D* mask);
    CCTexture2D* getBlendTexture() const { return m_pBlendTexture; }

    bool isGifSprite() const { return m_gif != nullptr; }

    void draw() override;
    // Advances a GIF's frames.
    void update(float dt) override;

    // The four corners (bottom-left, bottom-right, top-left, top-right) in node space and their
    // texture coordinates, flips applied.
    void quad(CCPoint corners[4], ccTex2F texCoords[4]) const;

protected:
    void updateBlendFunc();

    CCTexture2D* m_pobTexture = nullptr;
    CCTexture2D* m_pBlendTexture = nullptr;
    CCRect m_obRect;
    bool m_bRectRotated = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    ccBlendFunc m_sBlendFunc;

private:
    bool initWithGif(const char* path);

    std::unique_ptr<vqGIFMovie> m_gif;
    int m_gifFrame = 0;
    float m_gifElapsed = 0;
};

}  // namespace cocos2d
