#pragma once

#include "features/homework_v1/public/CHWCSelect.h"

// A multiple-choice problem (type 5): 2 to 6 options, its key the chosen ones' indices ("02" for A and C).
class CHWCMultiSelect : public CHWCSelect {
public:
    static CHWCMultiSelect* create();

    bool Build() override;
    bool LoadFromJson(vqJson* item) override;
    bool SaveToJson(vqJson* item, bool uploadForm) override;

protected:
    CHWCMultiSelect() : CHWCSelect(5) {}
    void RemakeAnswers() override;
};
