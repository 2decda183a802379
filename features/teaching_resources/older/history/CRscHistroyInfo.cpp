/*
 * Moves between a stored revision's key or text and usable data. A key is built from template id
 * and revision, and its tail can be read back as a number. The held JSON text is parsed afresh by
 * both readers, which first turn away text over kMaxValueBytes so that the parser never meets it.
 */
#include "features/teaching_resources/older/history/CRscHistroyInfo.h"

#include "base/vqJson.h"
#include "features/teaching_resources/older/CRscInfo.h"

#include <climits>
#include <cstdio>
#include <utility>

CRscHistroyInfo* CRscHistroyInfo::create(int revision, std::string value) {
    auto* info = new CRscHistroyInfo();
    info->revision = revision;
    info->value = std::move(value);
    info->autorelease();
    return info;
}

bool CRscHistroyInfo::ReadRevisionNumber(const std::string& key, int* revision) {
    const size_t underscore = key.rfind('_');
    if (underscore == std::string::npos || underscore + 1 >= key.size())
        return false;
    long long number = 0;
    // The limit is tested after each digit, so number stays below about ten times INT_MAX and
    // cannot overflow a long long. "rsc_his_12_7" gives 7; "rsc_his_12_" and "rsc_his_12_7a" give
    // false and leave *revision untouched.
    for (size_t i = underscore + 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return false;
        number = number * 10 + (key[i] - '0');
        if (number > INT_MAX)
            return false;
    }
    *revision = static_cast<int>(number);
    return true;
}

std::string CRscHistroyInfo::KeyOf(int templateId, int revision) {
    char key[64];
    std::snprintf(key, sizeof(key), "rsc_his_%d_%d", templateId, revision);
    return key;
}

CRscInfo* CRscHistroyInfo::ReadVersion() const {
    vqJson json;
    if (value.size() > kMaxValueBytes || !json.parse(value.c_str()))
        return nullptr;
    CRscInfo* version = CRscInfo::create();
    return version->ReadJson(json, false) ? version : nullptr;
}

std::string CRscHistroyInfo::ReviseNote() const {
    vqJson json;
    if (value.size() > kMaxValueBytes || !json.parse(value.c_str()))
        return "";
    return json.getString("revise_note", "");
}
