#pragma once

#include "ui/layers/LCSlideLayer.h"

// The dimmed layer over which the audience selector slides in, on a scene of its own
// (NewResearchSelectorOpt::Open).
class NewResearchSelectorView : public LCSlideLayer {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSlideSpeed = 600;
    static constexpr int kZOrder = 200;

    // Null without the selector's templates.
    static NewResearchSelectorView* create();
    bool init() override;

private:
    NewResearchSelectorView() = default;
};
