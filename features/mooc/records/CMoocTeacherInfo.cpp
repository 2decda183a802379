/*
 * Copies the teacher's fields from and to a JSON object under the same keys, so what SaveToJson
 * writes ParseJson can read back.
 */
#include "features/mooc/records/CMoocTeacherInfo.h"

#include "base/vqJson.h"

bool CMoocTeacherInfo::ParseJson(vqJson* json) {
    name = json ? json->getString("name", "") : "";
    title = json ? json->getString("title", "") : "";
    img = json ? json->getString("img", "") : "";
    w = json ? json->getInt("w", 0) : 0;
    h = json ? json->getInt("h", 0) : 0;
    return true;
}

// The object must exist: unlike ParseJson, this has no branch for null.
bool CMoocTeacherInfo::SaveToJson(vqJson* json) const {
    json->setStdString("name", name);
    json->setStdString("title", title);
    json->setStdString("img", img);
    json->setInt("w", w);
    json->setInt("h", h);
    return true;
}
