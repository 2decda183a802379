/*
 * Builds the addresses and the form post of the report service; nothing is sent from here. The two
 * dates and the id list of the post go through FormatReportDate and RangeValue, so their text form
 * is decided in one place.
 */
#include "features/scores/reports/vqReportRequests.h"

#include "base/vqUrl.h"
#include "runtime/vqStringFunctions.h"

std::string vqReportRequests::SupportUrl(int powerKind) {
    return "/reportform/support.ashx?type=" + std::to_string(powerKind);
}

std::string vqReportRequests::FormNameUrl(int formKind, int scope, int appId) {
    // Kind 1, scope 4 and app 7 give "type=1&range=4&app_id=7"; numbers need no encoding.
    return "/reportform/find_form_name.ashx?type=" + std::to_string(formKind) +
           "&range=" + std::to_string(scope) + "&app_id=" + std::to_string(appId);
}

std::string vqReportRequests::FormLayoutUrl(int appId, const std::string& formName) {
    return "/reportform/discovery.ashx?app_id=" + std::to_string(appId) +
           "&form_name=" + vq_url_encode_component(formName);
}

std::string vqReportRequests::RangeValue(const std::vector<unsigned>& ids) {
    std::string text = "[";
    // The comma goes before each id but the first, so no trailing one has to be removed.
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text + "]";
}

std::string vqReportRequests::FormatReportDate(int64_t time) {
    return FormatDate(&time);
}

// The name is added as it stands, unlike in FormLayoutUrl, where it is encoded by hand. The page
// index is sent in 64 bits.
vqHttpParams vqReportRequests::DataForm(int appId, const std::string& formName, int scope, int type,
                                        const std::vector<unsigned>& ids, int64_t start, int64_t end,
                                        int64_t pageIndex, int pageSize) {
    vqHttpParams form;
    form.addInt("app_id", appId);
    form.add("form_name", formName.c_str());
    form.addInt("object_range", scope);
    form.addInt("object_type", type);
    form.add("range_value", RangeValue(ids).c_str());
    form.add("from_time", FormatReportDate(start).c_str());
    form.add("end_time", FormatReportDate(end).c_str());
    form.addInt64("page_index", pageIndex);
    form.addInt("page_size", pageSize);
    return form;
}
