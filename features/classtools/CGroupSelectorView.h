#pragma once

#include "ui/layers/LCSlideLayer.h"

// The dimmed layer from whose right edge the receiver-range selector's panel slides in, on a scene of its
// own (CGroupSelectorOpt::Show).
class CGroupSelectorView : public LCSlideLayer {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int kZOrder = 200;

    // Null without the selector's templates.
    static CGroupSelectorView* create();
    bool init() override;

private:
    CGroupSelectorView() = default;
};
