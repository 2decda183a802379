/*
 * Lets a caller outside the picker use it with plain data: the request object plays the opener,
 * turns the candidates into picker items and owns the vectors that the picker writes its choice
 * to. The picker's callback ends in finish, which closes the scenes and reports the ids. The
 * request lives as long as the picker's scene holds it.
 */
#include "features/rewards/pickers/vqUserPickerProvider.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCScene.h"
#include "features/rewards/pickers/vqSelectUserScene.h"

#include <utility>

using namespace cocos2d;

namespace {

// The opener of a picker asked through the face: it holds the candidates and the pick while the picker's
// scene holds it.
class vqUserPickRequest : public CCObject, public vqSelectUserOpener {
public:
    vqUserPickRequest(int kind, const std::vector<vqUserPickCandidate>& offered,
                    vqExamScoresServices::PickedCallback onPicked)
        : m_nKind(kind), m_onPicked(std::move(onPicked)) {
        for (const vqUserPickCandidate& candidate : offered) {
            vqSelectUserItem item;
            item.name = candidate.name;
            item.userId = static_cast<int>(candidate.uid);
            item.userType = candidate.flag;
            m_candidates.push_back(std::move(item));
        }
    }

    int GetPickerSourceKind() override { return m_nKind; }

    std::unique_ptr<vqSelectUserParam> CreatePickerParam(int kind) override {
        if (kind != 0)
            return nullptr;
        auto param = std::make_unique<vqSelectUserParam>();
        // The record points into this request, and the callback captures it, so neither may be
        // used after the request is gone.
        param->selectedIds = &m_selected;
        // Only a forwarding pick gets a place for zone ids.
        param->groupIds = m_nKind == kForwardPick ? &m_groups : nullptr;
        param->candidates = &m_candidates;
        param->callback = [this](vqSelectUserScene* picker, int) { finish(picker); };
        return param;
    }

private:
    // Closes the pickers down to the screen beneath the user picker, then hands the ids over.
    void finish(vqSelectUserScene* picker) {
        // Everything needed later is copied first, because popping the scenes can release the
        // picker and with it this request; no member is touched after that.
        std::vector<uint32_t> users(m_selected.begin(), m_selected.end());
        std::vector<uint32_t> groups(m_groups.begin(), m_groups.end());
        auto onPicked = m_onPicked;
        CCDirector* director = CCDirector::sharedDirector();
        CCNode* scene = picker ? picker->getParent() : nullptr;
        // The search runs from the top, since a zone picker may lie above the user picker. With
        // three scenes and the picker at level 1, levels 2 and 1 are tried and the stack is popped
        // to level 1. If no level matches, nothing is popped and the ids are still reported.
        for (int level = director->getSceneStackCount() - 1; level >= 1; --level) {
            if (director->getSceneStackLevelScene(level) == scene) {
                director->popToSceneStackLevel(level);
                break;
            }
        }
        if (onPicked)
            onPicked(users, groups);
    }

    int m_nKind;
    vqExamScoresServices::PickedCallback m_onPicked;
    std::vector<vqSelectUserItem> m_candidates;
    std::vector<int> m_selected;
    std::vector<int> m_groups;
};

}  // namespace

CCScene* vqUserPickerProvider::CreateSelectUserScene(int requestKind,
                                                     const std::vector<vqUserPickCandidate>& candidates,
                                                     PickedCallback onPicked) {
    auto* request = new vqUserPickRequest(requestKind, candidates, std::move(onPicked));
    // The creation reference is given up here; the scene's own hold keeps the request alive.
    request->autorelease();
    return vqSelectUserScene::sceneFor(request);
}
