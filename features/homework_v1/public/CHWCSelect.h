#pragma once

#include "features/homework_v1/public/CHWCProblem.h"

// A single-choice problem (type 4): 2 to 6 options, its key one of them or none.
class CHWCSelect : public CHWCProblem {
public:
    static CHWCSelect* create();

    bool Build() override;
    bool LoadFromJson(vqJson* item) override;
    bool SaveToJson(vqJson* item, bool uploadForm) override;
    // As a tap on the count entry of that many options.
    void SetOptionCount(int count);

    CLCSwitchs* countSwitch = nullptr;
    CLCSwitchs* answerSwitch = nullptr;
    int optionCount = 4;

protected:
    explicit CHWCSelect(int itemType = 4) : CHWCProblem(itemType) {}
    // The count switch of from to to options, count selected.
    void AppendCountSwitch(int from, int to);
    virtual void RemakeAnswers();
    bool OnCountChanged(int id, void* p1, void* p2, void* userData);
};
