#pragma once

#include "features/classtools/CGroupSelectorOpt.h"
#include "ui/widgets/base/CLCLayout.h"

// The view of a range selector's loading row: a turning spinner while it asks its node to load its
// children, every 0.1 s, for as long as the row is in view. Once the node has them, the new children take
// the caller's earlier selection and the node's own, and the panel's table is reloaded where it stands.
class CLoadingLayout : public CLCLayout {
public:
    static constexpr float kPollSeconds = 0.1f;
    static constexpr float kTurnSeconds = 3.0f;

    // Null without the selector's templates or when the loading row cannot be copied.
    static CLoadingLayout* create();
    void StartLoading(CGroupSelectorOpt::CCellData* target);
    void onExit() override;

    CGroupSelectorOpt::CCellData* target = nullptr;  // not owned

private:
    CLoadingLayout() = default;
    void Poll(float dt);
};
