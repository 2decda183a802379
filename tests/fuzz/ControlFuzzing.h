#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/text/FixedMetricsFontProvider.h"

#include <cmath>
#include <cstdlib>
#include <memory>

// Labels of the controls measure with fixed metrics: no font files are needed. Set once per process.
inline void UseFixedMetricFonts() {
    static const bool fonts = [] {
        cocos2d::text::setFontProvider(std::make_shared<cocos2d::text::FixedMetricsFontProvider>());
        return true;
    }();
    (void)fonts;
}

// A built control has a finite, non-negative size, whatever it was made from.
inline void CheckBuiltSize(cocos2d::CCNode* control) {
    const cocos2d::CCSize size = control->getContentSize();
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 || size.height < 0)
        std::abort();
}
