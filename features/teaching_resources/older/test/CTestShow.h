#pragma once

#include "features/teaching_resources/older/CRscTemplateShow.h"

class CNewTestItemInfo;

// A test (type 3): its items between spacers, numbered when there are several or any is answerable, with
// their answers for users who are neither pupils nor parents; the reference hands the test to the
// first-design homework composer.
class CTestShow : public CRscTemplateShow {
public:
    static constexpr int kType = 3;

    // Null without a test in "RscInfo".
    static CTestShow* create();
    static cocos2d::CCScene* scene();

protected:
    CTestShow(int type, const Texts& texts) : CRscTemplateShow(type, texts) {}
    void AddContent() override;
    void AddSpacer(const cocos2d::ccColor3B& colour);
    void AddItemRows(CNewTestItemInfo* item, int number, bool numbered);

private:
    CTestShow();
    bool OpenReference() override;
    cocos2d::CCScene* MakeEditor() override;
};
