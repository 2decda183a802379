// The sender's result exports and the question blocks of the result screen are made of the survey
// service's statistics and count documents: any bytes. The first half of the input is read as the
// statistics, the second as the count document, whose rows stand in for the fetched area documents too.
// Both texts must stay valid UTF-8 when the input is, the report must hold no tag the data brought in,
// shares stay within 0 and 100, and every chart the screen would draw builds to a finite size.
#include "features/surveys/first/CRshReport.h"
#include "features/surveys/first/CRshStatistics.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/content/CLCStat.h"

#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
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

// The shares and the chart of each choice question, as the result screen shows them.
void CheckQuestionBlocks(vqJson* statistics) {
    for (vqJson* question : CRshStatistics::Objects(statistics, "detail")) {
        const int type = question->getInt("question_type", 0);
        if (type != CRshStatistics::kSingle && type != CRshStatistics::kMultiple)
            continue;
        const int denominator = CRshStatistics::Denominator(question);
        CLCStat* chart = denominator != 0 ? CLCStat::create() : nullptr;
        int position = 0;
        for (vqJson* option : CRshStatistics::Objects(question, "options_body")) {
            const int count = CRshStatistics::Count(option, "cnt_submit");
            float share = 0;
            if (CRshStatistics::Share(count, denominator, &share) && (share < 0 || share > 100))
                std::abort();
            if (chart && position < 64)
                chart->GetStatNode()->AddItem(CRshStatistics::Letter(position).c_str(), count);
            ++position;
        }
        if (!chart)
            continue;
        chart->SetLayoutWidth(600);
        if (chart->GetStatNode()->ShowStat(
                denominator, type == CRshStatistics::kSingle ? CStatNode::kPie : CStatNode::kBars))
            CheckBuiltSize(chart->GetStatNode());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFixedMetricFonts();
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
    CheckQuestionBlocks(&statistics);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    const bool validInput = vq_utf8_sanitize(text) == text;
    if (validInput && (vq_utf8_sanitize(csv) != csv || vq_utf8_sanitize(html) != html))
        std::abort();
    return 0;
}
