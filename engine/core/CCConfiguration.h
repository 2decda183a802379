#pragma once

#include "engine/core/CCObject.h"

namespace cocos2d {

// Capabilities of the drawing back end. Headless, nothing depends on them; callers may switch a
// flag off around a render and restore it.
class CCConfiguration : public CCObject {
public:
    static CCConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    bool supportsNPOT() const { return m_supportsNPOT; }
    bool supportsShareableVAO() const { return m_supportsShareableVAO; }
    void setSupportsShareableVAO(bool value) { m_supportsShareableVAO = value; }
    // The largest texture side the renderer takes; a renderer reports its own when it is made. Without
    // one, a size every OpenGL ES 2 device supports.
    int getMaxTextureSize() const { return m_maxTextureSize; }
    void setMaxTextureSize(int pixels) { m_maxTextureSize = pixels > 0 ? pixels : kPortableMaxTextureSize; }
    static constexpr int kPortableMaxTextureSize = 2048;

private:
    bool m_supportsNPOT = true;
    bool m_supportsShareableVAO = true;
    int m_maxTextureSize = kPortableMaxTextureSize;
};

}  // namespace cocos2d
