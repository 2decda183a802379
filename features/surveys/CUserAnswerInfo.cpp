/*
 * Fills one respondent's record from three separate replies. Each reader works on its own fields
 * and leaves them untouched when its reply is null, so the order of the calls does not matter.
 */
#include "features/surveys/CUserAnswerInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <vector>

namespace {

bool IsClassForm(int form) {
    return form >= 200 && form <= 203;
}

bool IsSchoolForm(int form) {
    return form >= 100 && form <= 103;
}

}  // namespace

void CUserAnswerInfo::ReadAnswers(vqJson* given) {
    if (!given)
        return;
    submitTime = given->getInt64("submittime", 0);
    // Kept as JSON text, which the export parses again when it writes the row.
    given->toString(&answers);
}

void CUserAnswerInfo::ReadZones(vqJson* reply) {
    std::vector<vqJsonNode*>* zones = reply ? reply->getArray("zone") : nullptr;
    for (size_t i = 0; zones && i < zones->size(); ++i) {
        vqJson* zone = (*zones)[i] ? (*zones)[i]->getObject() : nullptr;
        const int form = zone ? zone->getInt("mode_form", 0) : 0;
        if (IsClassForm(form)) {
            classId = zone->getInt("zone_id", 0);
            className = zone->getString("zone_name", "");
            const int parent = zone->getInt("parent_zone_id", 0);
            // A class's parent stands in as the school while none is known: parent 12 gives
            // schoolId 12 with no name, so NeedsSchoolName() is true. A school zone later in the
            // array replaces both.
            if (schoolName.empty() && schoolId == 0 && parent > 0)
                schoolId = parent;
        } else if (IsSchoolForm(form)) {
            schoolId = zone->getInt("zone_id", 0);
            schoolName = zone->getString("zone_name", "");
        } else {
            continue;
        }
        // Reached only by a class or school zone; a first zone of another form leaves the region
        // at 0.
        if (i == 0) {
            cityId = zone->getInt("city", 0);
            countyId = zone->getInt("county", 0);
            provinceId = zone->getInt("province", 0);
        }
    }
}

void CUserAnswerInfo::ReadProfile(vqJson* profile) {
    if (!profile)
        return;
    name = profile->getString("name", "");
    role = profile->getInt("user_role", 0);
}
