#pragma once

#include "app/public/vqExamScoresServices.h"

// Opens the user picker for other features (the chat's forwarding): the candidates become the picker's
// items, and a confirmed pick closes the pickers before the caller hears the ids.
class vqUserPickerProvider : public vqExamScoresServices {
public:
    cocos2d::CCScene* CreateSelectUserScene(int requestKind, const std::vector<vqUserPickCandidate>& candidates,
                                            PickedCallback onPicked) override;
};
