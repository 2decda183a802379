// The sender's result exports are made of the survey service's statistics and count documents: any bytes.
// The first half of the input is read as the statistics, the second as the count document, whose rows
// stand in for the fetched area documents too. Both texts must stay valid UTF-8 when the input is, and
// the report must hold no tag the data brought in.
#include "features/surveys/first/CRshReport.h"
#include "features/surveys/first/CRshStatistics.h"

#include "base/vqJson.h"
#include "base/vqText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kTags[] = {
    "<!DOCTYPE html>", "<head>",   "</head>", "<meta ",   "<title>", "</title>", "<style>",
    "</style>",        "<body>",   "<div ",   "</div>",   "<h1>",    "</h1>",    "<br>",
    "<table ",         "</table>", "<thead>", "</thead>", "<tbody>", "</tbody>", "<tr>",
    "</tr>",           "<th>",     "</th>",   "<td>",     "</td>",   "<img "};

bool OnlyOwnTags(const std::string& html) {
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        bool known = false;
        for (const char* tag : kTags)
            known = known || html.compare(at, std::char_traits<char>::length(tag), tag) == 0;
        if (!known)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson statistics;
    vqJson counts;
    if (!statistics.parse(text.substr(0, size / 2).c_str()))
        statistics.clear(true);
    if (!counts.parse(text.substr(size / 2).c_str()))
        counts.clear(true);
    const std::vector<vqJson*> rows = CRshStatistics::Objects(&counts, "detail");
    const std::string csv = CRshReport::AreaCsv(&statistics, rows);
    CRshReport::Header header{statistics.getString("title", ""), counts.getString("name", ""), "all", 7};
    const std::string html = CRshReport::Html(header, &statistics, rows, nullptr);
    if (!OnlyOwnTags(html))
        std::abort();
    const bool validInput = vq_utf8_sanitize(text) == text;
    if (validInput && (vq_utf8_sanitize(csv) != csv || vq_utf8_sanitize(html) != html))
        std::abort();
    return 0;
}
