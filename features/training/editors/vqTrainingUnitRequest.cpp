#include "features/training/editors/vqTrainingUnitRequest.h"

#include "base/vqJson.h"
#include "features/training/editors/CTrainingEditLesson.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/vqTrainingJson.h"
#include "features/training/records/vqTrainingMedia.h"

#include <string>
#include <utility>

namespace vqTrainingUnitRequest {

namespace {

void SetIfNotZero(vqJson* body, const char* key, int value) {
    if (value != 0)
        body->setInt(key, value);
}

}  // namespace

int PublishTag(const CTrainingInfo& record, bool opening) {
    int tag = (record.tag & (CTrainingInfo::kTagPublic | CTrainingInfo::kTagAuditFailed)) != 0
                  ? CTrainingInfo::kTagAuditFailed
                  : CTrainingInfo::kTagWaiting;
    if (opening)
        tag |= kTagOpening;
    for (CTrainingLessonInfo* lesson : record.lessons) {
        if (lesson->tag & CTrainingEditLesson::kFlagAudition)
            tag |= kTagAudition;
        if (lesson->tag & CTrainingEditLesson::kFlagTrial)
            tag |= kTagTrial;
    }
    return tag;
}

void Write(CTrainingInfo* record, vqJson* body) {
    using vqTrainingJson::SetIfNotEmpty;
    SetIfNotZero(body, "id", record->id);
    body->addIntVector("types", &record->types);
    SetIfNotZero(body, "tag", record->tag);
    SetIfNotZero(body, "grade_code", record->gradeCode);
    SetIfNotZero(body, "province", record->province);
    SetIfNotZero(body, "city", record->city);
    SetIfNotZero(body, "county", record->county);
    body->setFloat("lon", record->position.lon);
    body->setFloat("lat", record->position.lat);
    SetIfNotEmpty(body, "name", record->name);
    SetIfNotEmpty(body, "abs", record->abstract);
    SetIfNotEmpty(body, "poster", record->poster);
    SetIfNotZero(body, "posterw", record->posterWidth);
    SetIfNotZero(body, "posterh", record->posterHeight);
    const std::pair<const char*, const std::string*> texts[] = {
        {"block", &record->block},       {"key", &record->keyWords},       {"gift", &record->gift},
        {"phonecallgift", &record->phoneCallGift}, {"addr", &record->address}, {"addr_note", &record->addressNote},
        {"phone", &record->phone},       {"opentime", &record->openTime}};
    for (const auto& [key, text] : texts)
        SetIfNotEmpty(body, key, *text);
    if (record->posters)
        vqTrainingMedia::WriteUploadPosters(body, "posters", record->posters.get());
    record->WriteTeachers(body, false);
    record->WriteLessons(body, false);
    vqTrainingMedia::WriteUploadIntro(body, "intro", record->intro);
    body->setInt("app_id", CTrainingInfo::kAppId);
}

}  // namespace vqTrainingUnitRequest
