/*
 * Builds text only and keeps no state: each call takes its data as arguments and returns one file
 * name or one finished CSV line. Column titles and fixed cell words are resource keys that
 * GetRscString turns into text, while the other cells come from a JSON element or an already
 * parsed work. Nothing ties a header to its lines in code, so cells match their titles by position
 * alone. Work list lines look names up in the resolver, which therefore has to be filled before
 * they are built.
 */
#include "features/newcampaign/export/vqCampaignExportTables.h"

#include "base/vqExportWriter.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/newcampaign/export/CCampaignExportResolver.h"
#include "features/newcampaign/export/vqCampaignWorkItem.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

// The campaign name decides: if cleaning leaves nothing of it, the fallback is used and the scope
// name is ignored. "Spring" and "North" with ".html" give "Spring-North.html" when cleaning
// changes neither; the dash is added even for an empty scope name.
std::string FileName(const std::string& campaignName, const std::string& scopeName, const char* ending,
                     const char* fallback) {
    const std::string name = vqExportWriter::SafeNamePart(campaignName);
    if (name.empty())
        return fallback;
    return vqExportWriter::SafeFileName(name + "-" + vqExportWriter::SafeNamePart(scopeName) + ending, fallback);
}

std::string Header(std::initializer_list<const char*> keys) {
    vqExportCsvRow row;
    for (const char* key : keys)
        row.Text(GetRscString(key));
    return row.Line();
}

// Works on its own copy, so the caller's text is untouched: "a,b" becomes "a b".
std::string CommasAsSpaces(std::string text) {
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

// Returns a resource key, so the result still has to go through GetRscString. Type 0, which a
// missing field reads as, falls to the text kind.
const char* ContentKindOf(int type) {
    switch (type) {
    case 20:
    case 21:
    case 24: return "@ic_image";
    case 30: return "@ic_video";
    case 51:
    case 52: return "@ic_doc";
    case 22: return "@ic_voice";
    default: return "@ic_text";
    }
}

// Column 9 and 10: the kind of the work's main content and the link of its first attached document.
std::pair<std::string, std::string> RemarkColumns(const char* remarkText, const std::string& downloadServer) {
    vqJson remark;
    // A missing, empty or unparseable remark yields two empty strings, so the row still gets both
    // cells and the columns after them do not shift.
    if (!remarkText || !*remarkText || !remark.parse(remarkText))
        return {};
    vqJson* main = remark.getObject("main", false);
    // Without a main object the kind stays empty, whereas a main object without a type counts as
    // text.
    const std::string kind = main ? GetRscString(ContentKindOf(main->getInt("type", 0))) : "";
    vqJson* attachment = remark.getObject("attachment", false);
    const std::vector<vqJsonNode*>* documents = attachment ? attachment->getArray("doclist") : nullptr;
    // The order of the tests matters: front() may not be called on an empty list, and the entry
    // itself may be null.
    vqJson* first = documents && !documents->empty() && documents->front() ? documents->front()->getObject() : nullptr;
    const std::string reference = first ? first->getString("rsc", "") : "";
    if (reference.empty())
        return {kind, ""};
    return {kind, downloadServer + "/rest/dl/" + vq_url_encode_rfc3986(reference)};
}

}  // namespace

std::string vqCampaignExportTables::PageFileName(const std::string& campaignName, const std::string& scopeName) {
    return FileName(campaignName, scopeName, ".html", "main.html");
}

std::string vqCampaignExportTables::TableFileName(const std::string& campaignName, const std::string& scopeName) {
    return FileName(campaignName, scopeName, "_detail.csv", "detail.csv");
}

std::string vqCampaignExportTables::DetailHeader() {
    return Header({"@campaign_works_new_uaid", "@common_username", "@campaign_works_new_account", "@common_school",
                   "@common_class", "@campaign_works_new_name_nodot", "@campaign_works_new_detail",
                   "@campaign_works_new_teacher", "@campaign_works_new_uatype", "@campaign_works_new_doc",
                   "@campaign_works_new_parent", "@campaign_works_to_id", "@common_province", "@common_city",
                   "@common_county", "@btntxt_status"});
}

std::string vqCampaignExportTables::DetailLine(vqJson& element, const std::string& downloadServer) {
    const auto [kind, document] = RemarkColumns(element.getString("remark", ""), downloadServer);
    vqExportCsvRow row;
    // Cells follow the order of DetailHeader, so a column has to be added or moved in both. Only
    // an active_state of 4 shows as deleted; a missing one reads as 0 and shows as online.
    row.Integer(element.getInt("ua_id", 0))
        .Text(element.getString("name", ""))
        .Text(element.getString("login_name", ""))
        .Text(element.getString("sch_name", ""))
        .Text(element.getString("class_name", ""))
        .Text(CommasAsSpaces(element.getString("title", "")))
        .Text(CommasAsSpaces(element.getString("note", "")))
        .Text(element.getString("instructor", ""))
        .Text(kind)
        .Text(document)
        .Text(element.getString("p_mobile", ""))
        .Integer(element.getInt("user_id", 0))
        .Text(element.getString("province", ""))
        .Text(element.getString("city", ""))
        .Text(element.getString("county", ""))
        .Text(GetRscString(element.getInt("active_state", 0) == 4 ? "@common_deleted" : "@mysetup_online"));
    return row.Line();
}

std::string vqCampaignExportTables::WorkListHeader(bool topManager) {
    if (!topManager) {
        return Header({"@common_province", "@common_city", "@common_county", "@common_school", "@common_class",
                       "@common_username", "@campaign_works_new_name"});
    }
    // The first seven titles repeat the shorter list above, so a change to one of them belongs in
    // both.
    return Header({"@common_province", "@common_city", "@common_county", "@common_school", "@common_class",
                   "@common_username", "@campaign_works_new_name", "@campaign_works_to_id",
                   "@campaign_works_new_note"});
}

std::string vqCampaignExportTables::WorkListLine(const vqCampaignWorkItem& work, const CCampaignExportResolver& names,
                                                 const AreaNames& area, bool topManager) {
    using Kind = CCampaignExportResolver::NameKind;
    vqExportCsvRow row;
    row.Text(area.province)
        .Text(area.city)
        .Text(area.county)
        .Text(work.schoolId != 0 ? names.NameOf(work.schoolId, Kind::kGroup) : "")
        .Text(work.classId != 0 ? names.NameOf(work.classId, Kind::kGroup) : "")
        .Text(work.authorId != 0 ? names.NameOf(work.authorId, Kind::kUser) : "")
        .Text(work.workName);
    // Needs the same topManager value as WorkListHeader got, or the row has two cells more or
    // fewer than the titles.
    if (topManager)
        row.Integer(work.authorId).Text(work.workNote);
    return row.Line();
}
