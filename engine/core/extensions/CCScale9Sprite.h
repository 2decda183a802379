#pragma once

#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTexture2D.h"

namespace cocos2d::extension {

// A picture stretched to any size in nine parts: the corners keep their size, the edges stretch
// along one axis and the centre (the cap insets, in texture pixels from the top-left) in both.
// When the size is smaller than the corners they shrink together.
class CCScale9Sprite : public CCNodeRGBA {
public:
    CREATE_FUNC(CCScale9Sprite);
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* create(const char* file, CCRect rect);
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(CCRect capInsets, const char* file);

    ~CCScale9Sprite() override;

    bool init() override;
    virtual bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    virtual bool initWithTexture(CCTexture2D* texture, CCRect rect, CCRect capInsets);

    void setContentSize(const CCSize& size) override { CCNodeRGBA::setContentSize(size); }
    void setPreferredSize(const CCSize& size);
    CCSize getPreferredSize() const { return m_preferredSize; }
    const CCSize& getOriginalSize() const { return m_rect.size; }
    void setCapInsets(CCRect capInsets);
    CCRect getCapInsets() const { return m_capInsets; }
    CCTexture2D* getTexture() const { return m_texture; }

    void draw() override;

    struct Cell {
        CCRect destination;  // node space, y up
        CCRect source;       // texture pixels, y down
    };
    // The parts drawn at the current size, empty ones left out.
    std::vector<Cell> cells();

private:
    CCRect centre() const;

    CCTexture2D* m_texture = nullptr;
    CCRect m_rect;
    CCRect m_capInsets;
    CCSize m_preferredSize;
};

}  // namespace cocos2d::extension
