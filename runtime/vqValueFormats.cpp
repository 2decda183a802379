#include "runtime/vqValueFormats.h"

#include "runtime/vqSchoolTableServices.h"
#include "runtime/vqTextTables.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kOtherSubject = 1;
constexpr int kNoticeTemplate = 10010000;
constexpr int kWeikeTopicTemplate = 10010001;

}  // namespace

std::string FormatLargeCount(int n) {
    if (n <= 9999)
        return std::to_string(n);
    std::string out;
    if (n > 99999999) {
        AppendFormat(&out, "%.2f%s", n / 100000000.0, GetRscString("@btntxt_common_yi"));
        return out;
    }
    const double tenThousands = n / 10000.0;
    const bool fraction = tenThousands - std::floor(tenThousands) >= 0.1;
    AppendFormat(&out, fraction ? "%.2f%s" : "%.0f%s", tenThousands, GetRscString("@btntxt_common_wan"));
    return out;
}

std::string FormatRatingAverage(int total, int count) {
    if (count == 0)
        return GetRscString("@btntxt_common_none");
    std::string out;
    AppendFormat(&out, "%.1f/%d", total / (2.0 * count), count);
    return out;
}

std::string FormatNumber(float value) {
    std::string out;
    if (value == std::floor(value) && std::fabs(value) < static_cast<float>(INT_MAX)) {
        AppendFormat(&out, "%d", static_cast<int>(value));
    } else {
        AppendFormat(&out, "%.2f", static_cast<double>(value));
    }
    return out;
}

std::string IntListToJsonArray(const std::vector<int>& list, bool skipZero) {
    std::string out = "[";
    for (int value : list) {
        if (skipZero && value == 0)
            continue;
        if (out.size() > 1)
            out += ',';
        out += std::to_string(value);
    }
    return out + "]";
}

std::string GetSubjectName(int subjectId) {
    std::string name;
    if (subjectId != kOtherSubject && GetSchoolTableServices().FindSubjectName(subjectId, &name))
        return name;
    if (subjectId == kNoticeTemplate)
        return GetRscString("@rsc_template_notice");
    if (subjectId == kWeikeTopicTemplate)
        return GetRscString("@rsc_template_weike_topic");
    return GetRscString("@subject_other");
}
