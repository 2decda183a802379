#include "features/training/records/CTrainingTeacherInfo.h"

#include "base/vqJson.h"
#include "features/training/records/vqTrainingJson.h"

CTrainingTeacherInfo* CTrainingTeacherInfo::create() {
    auto* teacher = new CTrainingTeacherInfo();
    teacher->autorelease();
    return teacher;
}

bool CTrainingTeacherInfo::InitFromJson(vqJson* json) {
    vqJson parsed;
    vqJson* detail = json ? vqTrainingJson::ReadDetail(json, &id, &parsed) : nullptr;
    if (!detail)
        return false;
    order = detail->getInt("order", 0);
    name = detail->getString("name", "");
    portrait = detail->getString("img", "");
    portraitWidth = detail->getInt("w", 0);
    portraitHeight = detail->getInt("h", 0);
    keyWords = detail->getString("key", "");
    score.sum = detail->getInt("score", 0);
    score.count = detail->getInt("score_cnt", 0);
    intro = vqTrainingJson::TextOrObject(detail, "intro");
    commentCount = detail->getInt("comment_cnt", 0);
    return order != 0 && !name.empty();
}

bool CTrainingTeacherInfo::SaveToJson(vqJson* json, bool) {
    json->setInt("order", order);
    json->setStdString("name", name);
    json->setStdString("img", portrait);
    json->setInt("w", portraitWidth);
    json->setInt("h", portraitHeight);
    vqTrainingJson::SetIfNotEmpty(json, "key", keyWords);
    vqTrainingJson::SetIfNotEmpty(json, "intro", intro);
    return true;
}

void CTrainingTeacherInfo::Copy(const CTrainingTeacherInfo& other) {
    id = other.id;
    order = other.order;
    name = other.name;
    portrait = other.portrait;
    portraitWidth = other.portraitWidth;
    portraitHeight = other.portraitHeight;
    keyWords = other.keyWords;
    score = other.score;
    intro = other.intro;
    commentCount = other.commentCount;
}
