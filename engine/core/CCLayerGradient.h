/*
 * Extends the solid colour layer with a second colour, an opacity for each end and a direction.
 * The setters only store values, and the corner colours are worked out afresh from them at each
 * draw.
 */
#pragma once

#include "engine/core/CCLayerColor.h"

namespace cocos2d {

// A layer shaded from a start colour to an end colour along a direction (top to bottom by default).
class CCLayerGradient : public CCLayerColor {
public:
    CREATE_FUNC(CCLayerGradient);
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end);
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end, const CCPoint& vector);
    bool init() override;
    using CCLayerColor::initWithColor;
    // The using declaration above keeps the single-colour initialisers visible, which these
    // overloads would otherwise hide.
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& vector);

    const ccColor3B& getStartColor() { return m_tColor; }
    // The start colour is the layer's own colour, so setColor changes it too.
    void setStartColor(const ccColor3B& color) { setColor(color); }
    const ccColor3B& getEndColor() { return m_endColor; }
    void setEndColor(const ccColor3B& color) { m_endColor = color; }
    GLubyte getStartOpacity() { return m_cStartOpacity; }
    // Multiplied by the layer opacity when drawn: 128 here under a layer opacity of 128 gives
    // about 0.25.
    void setStartOpacity(GLubyte opacity) { m_cStartOpacity = opacity; }
    GLubyte getEndOpacity() { return m_cEndOpacity; }
    void setEndOpacity(GLubyte opacity) { m_cEndOpacity = opacity; }
    const CCPoint& getVector() { return m_alongVector; }
    // Length does not matter, as the vector is normalised at use; a zero vector falls back to top
    // to bottom.
    void setVector(const CCPoint& vector) { m_alongVector = vector; }
    bool isCompressedInterpolation() { return m_bCompressedInterpolation; }
    void setCompressedInterpolation(bool compressed) { m_bCompressedInterpolation = compressed; }

protected:
    void cornerColors(ccColor4F colors[4]) override;

private:
    ccColor3B m_endColor = ccBLACK;
    GLubyte m_cStartOpacity = 255;
    GLubyte m_cEndOpacity = 255;
    CCPoint m_alongVector{0, -1};
    bool m_bCompressedInterpolation = true;
};

}  // namespace cocos2d
