#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/editors/CTrainingSubEditor.h"

namespace cocos2d {
class CCScene;
}
class CTrainingInfo;

// The long introduction of an institution as mixed content. OK writes it into the record given, never an
// empty one; back leaves the record's introduction as it was.
class CTrainingEditIntro : public CTrainingSubEditor {
public:
    static CTrainingEditIntro* create(CTrainingInfo* record);
    static cocos2d::CCScene* scene(CTrainingInfo* record);

    bool Save() override;

private:
    explicit CTrainingEditIntro(CTrainingInfo* record);
    void BuildControls() override;

    cocos2d::CCRetained<CTrainingInfo> m_record;
};
