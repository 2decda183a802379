#include "features/ebook/rsc/CBookRscMainInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

namespace {

// The first non-zero of the keys, the narrowest area first.
int FirstArea(vqJson& json, const char* const (&keys)[4]) {
    for (const char* key : keys) {
        if (const int area = json.getInt(key, 0))
            return area;
    }
    return 0;
}

}  // namespace

CBookRscMainInfo* CBookRscMainInfo::create() {
    auto* info = new CBookRscMainInfo();
    info->autorelease();
    return info;
}

bool CBookRscMainInfo::ParseJson(vqJson& json, bool lessonPreparation) {
    fromLessonPreparation = lessonPreparation;
    if (lessonPreparation) {
        recordTime = vq_parse_date_time(json.getString("CreateDate", ""));
        resourceId = json.getInt("id", 0);
        authorId = json.getInt("TeacherId", 0);
        authorSchoolId = json.getInt("TeacherSchool", 0);
        areaId = FirstArea(json, {"area", "TeacherCounty", "TeacherCity", "TeacherPro"});
        return resourceId != 0;
    }
    recordTime = vq_parse_date_time(json.getString("rec_time", ""));
    resourceId = json.getInt("res_id", 0);
    useCount = json.getInt("cnt_use", 0);
    viewCount = json.getInt("cnt_view", 0);
    scoreCount = json.getInt("score_cnt", 0);
    averageScore = json.getInt("score_avg", 0);
    resourceState = json.getInt("res_state", 0);
    downloadCount = json.getInt("cnt_download", 0);
    authorId = json.getInt("author", 0);
    authorSchoolId = json.getInt("author_school", 0);
    areaId = FirstArea(json, {"area", "author_county", "author_city", "author_province"});
    return resourceId != 0;
}

bool CBookRscMainInfo::ToJson(vqJson& out) const {
    if (fromLessonPreparation)
        out.setInt("beike", 1);
    out.setInt("res_id", resourceId);
    out.setInt("author", authorId);
    out.setInt("author_school", authorSchoolId);
    out.setInt("area", areaId);
    return true;
}
