#pragma once

#include "features/teaching_resources/older/CRscTemplateShow.h"

struct vqRshTemplateQuestion;

// A survey template (type 5): its questions with their options; the reference starts a survey from it,
// in the current design for "ResearchType" 1, else in the first.
class CRscRshShow : public CRscTemplateShow {
public:
    static constexpr int kType = 5;

    // Null without a survey template in "RscInfo".
    static CRscRshShow* create();
    static cocos2d::CCScene* scene();

private:
    CRscRshShow();
    void AddContent() override;
    bool OpenReference() override;
    cocos2d::CCScene* MakeEditor() override;
    void RenderQuestion(const vqRshTemplateQuestion& question);

    unsigned char surveySent = 0;
};
