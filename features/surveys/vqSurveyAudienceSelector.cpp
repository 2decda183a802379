#include "features/surveys/vqSurveyAudienceSelector.h"

#include "engine/core/CCObject.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchSelectorOpt.h"
#include "features/surveys/NewResearchSelectorView.h"

#include <utility>

namespace {

// The selector's target for a caller that hears the result through a function: it holds the caller's
// owner while the panel is open and calls nothing once nobody else holds that owner.
class AudienceAnswer : public cocos2d::CCObject {
public:
    AudienceAnswer(cocos2d::CCObject* owner, std::function<void(const SelectorRange&)> done)
        : owner(owner), done(std::move(done)) {
        if (owner)
            owner->retain();
    }
    ~AudienceAnswer() override {
        if (owner)
            owner->release();
    }
    void OnChosen(const SelectorRange* range, int) {
        if (range && done && (!owner || owner->retainCount() > 1))
            done(*range);
    }

private:
    cocos2d::CCObject* owner;
    std::function<void(const SelectorRange&)> done;
};

}  // namespace

bool vqSurveyAudienceSelector::OpenAudienceSelector(const SelectorRange& current, cocos2d::CCObject* owner,
                                                    std::function<void(const SelectorRange&)> done, int appId,
                                                    int rangeMask, bool splitClasses) {
    NewResearchSelectorView* view = NewResearchSelectorView::create();
    if (!view)
        return false;
    auto* answer = new AudienceAnswer(owner, std::move(done));
    answer->autorelease();
    cocos2d::CCScene* scene = NewResearchSelectorOpt::Open(
        view, current, answer, audience_selector(AudienceAnswer::OnChosen), appId, rangeMask, splitClasses);
    // The scene holds the answer too while the panel is open: the selector calls only a target that
    // someone besides it holds, and the answer itself asks whether the caller's owner is still held.
    if (scene)
        scene->setUserObject(answer);
    return scene != nullptr;
}

std::string vqSurveyAudienceSelector::DescribeSelection(const SelectorRange& range, const char* separator,
                                                        bool classesSplit) {
    std::string text;
    NewResearchSelectorOpt::DescribeSelection(&text, range, separator, classesSplit);
    return text;
}
