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

private:
    bool m_supportsNPOT = true;
    bool m_supportsShareableVAO = true;
};

}  // namespace cocos2d
