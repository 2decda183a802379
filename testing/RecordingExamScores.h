#pragma once

#include "app/public/vqExamScoresServices.h"
#include "engine/core/CCScene.h"

#include <utility>
#include <vector>

namespace vqtest {

// Stands in for the exam scores feature's user picker: records each request kind and its candidates,
// gives an empty scene (autoreleased), and lets the test confirm a pick as the picker would.
class RecordingExamScores : public vqExamScoresServices {
public:
    cocos2d::CCScene* CreateSelectUserScene(int requestKind, const std::vector<vqUserPickCandidate>& offered,
                                            PickedCallback onPicked) override {
        requests.push_back(requestKind);
        candidates = offered;
        picked = std::move(onPicked);
        return cocos2d::CCScene::create();
    }
    // The user confirmed these in the last picker.
    void pick(const std::vector<uint32_t>& users, const std::vector<uint32_t>& groups) {
        if (picked)
            picked(users, groups);
    }

    std::vector<int> requests;
    std::vector<vqUserPickCandidate> candidates;
    PickedCallback picked;
};

}  // namespace vqtest
