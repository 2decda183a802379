#pragma once

#include "features/homework_v1/public/CHWCProblem.h"

// A true/false problem (type 3): its key is none, right ("1") or wrong ("0").
class CHWCJudge : public CHWCProblem {
public:
    static CHWCJudge* create();

    bool Build() override;
    bool LoadFromJson(vqJson* item) override;
    bool SaveToJson(vqJson* item, bool uploadForm) override;

    CLCSwitchs* answerSwitch = nullptr;

protected:
    CHWCJudge() : CHWCProblem(3) {}
};
