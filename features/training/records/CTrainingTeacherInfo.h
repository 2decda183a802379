#pragma once

#include "engine/core/CCObject.h"
#include "features/training/records/CTrainingScoreInfo.h"

#include <string>

class vqJson;

// One teacher of an institution, read from a sub-record element {"id", "detail": JSON text}.
class CTrainingTeacherInfo : public cocos2d::CCObject {
public:
    static CTrainingTeacherInfo* create();

    // True when the detail names a teacher with an order and a name; the id is read in any case.
    virtual bool InitFromJson(vqJson* json);
    // The draft form the editors keep (the upload form is the editor's).
    virtual bool SaveToJson(vqJson* json, bool draftForm);
    void Copy(const CTrainingTeacherInfo& other);

    int id = 0;
    int order = 0;
    std::string name;
    std::string portrait;
    int portraitWidth = 0;
    int portraitHeight = 0;
    std::string keyWords;
    CTrainingScoreInfo score;
    std::string intro;
    int commentCount = 0;
    // Raised by screens that change the record; its detail page builds again at its next entry.
    int changeCounter = 0;
};
