/*
 * Turns a period code into its days and text key, and keeps the chosen code and province in the
 * user's settings. Codes count from 1 and the tables from 0, so callers pass IsPeriod before code
 * - 1 is used as an index. Reads check the stored value again, while saves write what they are
 * given.
 */
#include "features/scores/reports/vqReportPeriods.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

namespace {

constexpr const char* kSection = "report";
constexpr const char* kCodeKey = "daterange";
constexpr const char* kProvinceKey = "province";
constexpr const char* kTextKeys[] = {"@stat_date_day",   "@stat_date_week",        "@stat_date_twoweeks",
                                     "@stat_date_month", "@stat_date_threemonths", "@stat_date_halfyear",
                                     "@stat_date_year"};
constexpr int kListDays[] = {1, 7, 14, 30, 90, 180, 365};
// Differs from the list's days in the half year alone, 183 instead of 180; both tables must stay
// in code order.
constexpr int kReportDays[] = {1, 7, 14, 30, 90, 183, 365};
constexpr int kMaxAreaId = 999999;

// An int member of the section, else the fallback: a text, a fraction or a missing member reads as unset.
int ReadInt(const char* key, int fallback) {
    vqJson* settings = vqApp::GetUserSettings();
    vqJson* section = settings ? settings->getObject(kSection, false) : nullptr;
    vqJsonNode* node = section ? section->findNode(key, false) : nullptr;
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return fallback;
    const int64_t value = node->getNumberAsInt64();
    // A 64-bit member outside the int range gives the fallback instead of being cut to 32 bits.
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : fallback;
}

void SaveInt(const char* key, int value) {
    vqJson* settings = vqApp::GetUserSettings();
    if (!settings)
        return;
    settings->setChildInt(kSection, key, value);
    vqApp::SaveUserSettings();
}

}  // namespace

const char* GetPeriodTextKey(int index) {
    return index >= 0 && index < 7 ? kTextKeys[index] : kTextKeys[0];
}

int vqReportPeriods::Days(int code, Where where) {
    if (!IsPeriod(code))
        return 0;
    return (where == Where::List ? kListDays : kReportDays)[code - 1];
}

const char* vqReportPeriods::TextKeyOfCode(int code) {
    return IsPeriod(code) ? GetPeriodTextKey(code - 1) : "@stat_date_all";
}

int vqReportPeriods::ReadCode() {
    const int code = ReadInt(kCodeKey, kDefaultCode);
    // A missing or non-integer member becomes 4 through the fallback, while a stored integer that
    // is no period, such as 0 or 9, becomes kAll.
    return IsPeriod(code) ? code : kAll;
}

void vqReportPeriods::SaveCode(int code) {
    SaveInt(kCodeKey, code);
}

int vqReportPeriods::ReadProvince() {
    const int province = ReadInt(kProvinceKey, kDefaultProvince);
    return province > 0 && province <= kMaxAreaId ? province : kDefaultProvince;
}

void vqReportPeriods::SaveProvince(int areaId) {
    SaveInt(kProvinceKey, areaId);
}
