#pragma once

#include "base/vqHttpParams.h"

#include <cstdint>
#include <string>
#include <vector>

// The four requests of the report-form service and its scope codes ("range" and "type").
class vqReportRequests {
public:
    enum Scope { kClass = 2, kSchool = 4, kProvince = 101, kCity = 102, kCounty = 103 };
    enum FormKind { kSchoolForm = 1, kAreaForm = 2 };
    static constexpr int kPageSize = 20;
    static constexpr const char* kDataPath = "/reportform/query_data.ashx";

    // The kinds of the user's power (2 area, 1 school only, -1 none).
    static std::string SupportUrl(int powerKind);
    static std::string FormNameUrl(int formKind, int scope, int appId);
    // The form name comes from the server and is encoded as a query value.
    static std::string FormLayoutUrl(int appId, const std::string& formName);
    // The form post of one page (counted from 1).
    static vqHttpParams DataForm(int appId, const std::string& formName, int scope, int type,
                                 const std::vector<unsigned>& ids, int64_t start, int64_t end,
                                 int64_t pageIndex, int pageSize);
    // "[5,7]", or "[]" without ids.
    static std::string RangeValue(const std::vector<unsigned>& ids);
    // The local date of the time as "msg_export_onlydate_string" prints it.
    static std::string FormatReportDate(int64_t time);
};
