#pragma once

#include "features/homework_v1/public/CHWCSelect.h"

// A vote (type 9): 2 to 10 options, whether several may be chosen and when the results are shown, kept as
// "explain" ("12": several, shown after answering). It has no explanation section.
class CHWCVote : public CHWCSelect {
public:
    static CHWCVote* create();

    bool Build() override;
    bool LoadFromJson(vqJson* item) override;
    bool SaveToJson(vqJson* item, bool uploadForm) override;
    bool IsQuestion() override { return true; }

    CLCSwitchs* multiSwitch = nullptr;
    CLCSwitchs* resultSwitch = nullptr;

protected:
    CHWCVote();
    void RemakeAnswers() override {}
};
