/*
 * Works out the app id a report's requests carry and turns a period code into a start time. Both
 * period methods count whole days back from end and use start 0 when the code gives no days.
 */
#include "features/scores/reports/CReportCondition.h"

#include "base/vqDateTime.h"
#include "features/scores/reports/vqReportPeriods.h"

namespace {

constexpr int64_t kDaySeconds = 86400;

}  // namespace

int CReportCondition::RequestAppId(int appId) const {
    if (schoolId != 0 && appId == kAccountsApp)
        appId = kSchoolReportApp;
    // Runs after the step above, so a centre school's 11 turns to 8 and back to 11.
    if (!branchSchool && centreSchool && appId == kSchoolReportApp)
        appId = kAccountsApp;
    return appId;
}

void CReportCondition::SetPeriodFromList(int code, int64_t now) {
    end = vq_day_start(now);
    const int days = vqReportPeriods::Days(code, vqReportPeriods::Where::List);
    start = days > 0 ? end - days * kDaySeconds : 0;
}

bool CReportCondition::ChangePeriod(int code) {
    const int days = vqReportPeriods::Days(code, vqReportPeriods::Where::Report);
    const int64_t changed = days > 0 ? end - days * kDaySeconds : 0;
    if (changed == start)
        return false;
    vqReportPeriods::SaveCode(code);
    start = changed;
    return true;
}
