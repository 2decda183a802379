#pragma once

#include <cstdint>

class CReportType;

// What a report screen is asked to show, copied from screen to screen through the named parameter
// "ReportCond": the kind, the area (0 the nation, -1 for a school report) or school, and the period.
class CReportCondition {
public:
    static constexpr const char* kParamName = "ReportCond";
    static constexpr int kSchoolReportApp = 8;
    static constexpr int kAccountsApp = 11;

    // The app id every request of the report carries: the accounts report of a school is app 8, but the
    // user's own centre school (not opened as a branch school) keeps 11.
    int RequestAppId(int appId) const;
    // The period as the list opens a report: it ends at the start of today, now's local midnight.
    void SetPeriodFromList(int code, int64_t now);
    // A change of period on a report's screen: false when the start stays as it was; otherwise the code is
    // saved and the start replaced.
    bool ChangePeriod(int code);

    CReportType* report = nullptr;  // not owned
    int areaId = 0;
    unsigned schoolId = 0;
    bool centreSchool = false;
    bool branchSchool = false;
    int64_t start = 0;
    int64_t end = 0;
};
