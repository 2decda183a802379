#pragma once

#include "engine/core/CCObject.h"
#include "features/training/records/CTrainingScoreInfo.h"

#include <string>

class vqJson;
namespace cocos2d {
class CCNode;
class CCObject;
}

// One teacher of an institution, read from a sub-record element {"id", "detail": JSON text}.
class CTrainingTeacherInfo : public cocos2d::CCObject {
public:
    static CTrainingTeacherInfo* create();

    // True when the detail names a teacher with an order and a name; the id is read in any case.
    virtual bool InitFromJson(vqJson* json);
    // The draft form the editors keep, or the upload form the publish request sends (the introduction as
    // a cleaned content object).
    virtual bool SaveToJson(vqJson* json, bool draftForm);
    // The portrait and the introduction's media; false when one cannot go up.
    virtual bool CollectUploads(cocos2d::CCObject* batch);
    void Copy(const CTrainingTeacherInfo& other);
    // The teacher's card for the detail pages: the round portrait of side size (scaled to the design) with
    // its ring, the name under it and the key words, centred in 1.2 times the side; null without a portrait.
    static cocos2d::CCNode* CreateTeacherNode(const CTrainingTeacherInfo* teacher, float size);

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
