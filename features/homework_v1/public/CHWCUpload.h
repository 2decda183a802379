#pragma once

#include "features/homework_v1/public/CHWCProblem.h"

// An upload task (type 2): the kind a pupil answers in by default, kept as the content's "extra". The
// recorded-work task (sub-type 1) has neither that choice nor an explanation.
class CHWCUpload : public CHWCProblem {
public:
    static constexpr int kRecordedWork = 1;

    static CHWCUpload* create();

    bool Build() override;
    bool LoadFromJson(vqJson* item) override;
    bool SaveToJson(vqJson* item, bool uploadForm) override;

    CLCSwitchs* defaultTypeSwitch = nullptr;

protected:
    CHWCUpload() : CHWCProblem(2) {}
};
