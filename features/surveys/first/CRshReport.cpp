/*
 * Builds two texts from a survey's statistics: a CSV table with a line per area and a column per
 * choice option, and an HTML page with the area table followed by a block per question. AreaCsv
 * takes its columns once from the statistics document and fits each area's own counts to them
 * through Matching. Html works from top to bottom, with AppendAreaTable and AppendQuestion adding
 * to one string. Pictures are only referred to by name here; the chart callback is what makes
 * them.
 */
#include "features/surveys/first/CRshReport.h"

#include "base/vqCsvField.h"
#include "base/vqExportWriter.h"
#include "base/vqJson.h"
#include "features/surveys/first/CRSHBase.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CRichAnalyse.h"

using namespace cocos2d;

namespace {

// The head element is left open: Html adds the title and the style block after this text and then
// closes it.
constexpr const char* kHead =
    "<!DOCTYPE html><head><meta charset=\"UTF-8\"><meta name=\"viewport\" content=\"width=device-width, "
    "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"><meta name=\"apple-mobile-web-app-capable\" "
    "content=\"yes\" />";
constexpr const char* kStyle =
    "html,body,ul,li,ol,dl,dd,dt,p,h1,h2,h3,h4,h5,h6,form,fieldset,legend,img{margin: 0;padding: 0;}"
    "fieldset,img{border: none;}img{display: inline-block;*zoom: 1;}address,caption,cite,code,dfn,th,"
    "var{font-style: normal;font-weight: normal;}ul,ol{list-style: none;}"
    "input{padding-top: 0;padding-bottom: 0;font-family: \"\\5fae\\8f6f\\96c5\\9ed1\", \"SimSun\";}"
    "input::-moz-focus-inner{border: none;padding: 0;}select,input{vertical-align: middle;}select,input,"
    "textarea{font-size: 12px;margin: 0;}input[type=\"text\"],input[type=\"password\"],"
    "textarea{outline-style: none;-webkit-appearance: none;}textarea{resize: none;}input,"
    "textarea{background: none;border: none;}table{border-collapse: collapse;}"
    "body{color: #333;font: 12px/20px \"\\5fae\\8f6f\\96c5\\9ed1\", \"SimSun\", \"Arial Narrow\", "
    "HELVETICA;background: #fff;}a{color: #666;text-decoration: none;}a:visited{color: #666;}"
    "a:hover,a:active,a:focus{color: #ff8400;text-decoration: underline;}.tc{text-align: center;}"
    ".f14{font-size: 14px;}h1{font-size: 22px;}.c1{color: #9f9f9f;}.c2{color: #4a38be;}"
    ".mr10{margin-right: 10px;}.tit{padding:20px 10px;}.hlan{border-top: 1px solid #efefef;border-bottom: "
    "1px solid #efefef;padding: 5px 10px;}.content{padding: 20px 10px;font-size:16px;}"
    ".dtb{margin: 10px;background-color: #f4f4f4;}.datatb{width: 100%;}.datatb th,"
    ".datatb td{text-align: center;font-size: 16px;padding: 8px 10px;border: 1px solid #ffffff;}"
    ".datatb td{color: #4a38be;}.item{margin-bottom: 20px;}.item-tit{background-color: #d6f5d4;text-align: "
    "center;font-size: 18px;padding: 10px;}.item-tip{padding:15px 10px;border-bottom: 1px solid "
    "#efefef;font-size: 16px;}.item-ls li{padding: 10px;border-bottom: 1px solid #efefef;font-size:16px;}"
    ".item-img{margin: 10px;text-align: center;}.item-img img{max-width: 100%;}";

// Only single and multiple choice questions have counts per option, so this decides both the CSV
// columns and which report blocks get a table and a chart.
bool IsChoice(vqJson* question) {
    const int type = question->getInt("question_type", 0);
    return type == CRshStatistics::kSingle || type == CRshStatistics::kMultiple;
}

std::string Text(const char* key) {
    return GetRscString(key, "");
}

// Escapes the text itself, so callers pass it raw; text escaped beforehand would show its entities
// on the page. HeadCell differs in taking a text table key instead of the text.
std::string Cell(const std::string& text) {
    return "<td>" + CRshReport::Escape(text) + "</td>";
}

std::string HeadCell(const char* key) {
    return "<th>" + CRshReport::Escape(Text(key)) + "</th>";
}

// The value is already in percent, as nothing is multiplied here: 12.5 gives "12.50%".
std::string Percent(float value) {
    return CRshStatistics::Format("%.2f%%", static_cast<double>(value));
}

// The element of `array` with the id of `wanted` there, or at its position where the ids are missing.
vqJson* Matching(const std::vector<vqJson*>& array, vqJson* wanted, size_t position, const char* idKey) {
    // An id of 0 stands for a missing one, and only then does the position count. With an id that
    // no element has, the result is null, not the element at that position, so counts are not put
    // under a wrong heading.
    const int id = wanted->getInt(idKey, 0);
    if (id == 0)
        return position < array.size() ? array[position] : nullptr;
    for (vqJson* element : array)
        if (element->getInt(idKey, 0) == id)
            return element;
    return nullptr;
}

// Questions without options are left out, as they would have a heading but no column below it. The
// order is that of the document, and the header lines and the area lines both rely on it.
std::vector<vqJson*> CsvQuestions(vqJson* statistics) {
    std::vector<vqJson*> columns;
    for (vqJson* question : CRshStatistics::Objects(statistics, "detail"))
        if (IsChoice(question) && !CRshStatistics::Objects(question, "options_body").empty())
            columns.push_back(question);
    return columns;
}

// One cell per option of the header's question, from the area's own question.
void AppendAreaCells(vqJson* header, size_t position, vqJson* area, std::string* line) {
    const std::vector<vqJson*> areaQuestions = CRshStatistics::Objects(area, "detail");
    vqJson* own = Matching(areaQuestions, header, position, "question_id");
    const std::vector<vqJson*> ownOptions = CRshStatistics::Objects(own, "options_body");
    // The base of the shares is the sum over the area's own options, including those the header's
    // question lacks.
    int sum = 0;
    for (vqJson* option : ownOptions)
        sum += CRshStatistics::Count(option, "cnt_submit");
    // Only a single choice gets a share beside its count. In a multiple choice one respondent can
    // pick several options, so the sum of the picks is not a number of people.
    const bool single = own && own->getInt("question_type", 0) == CRshStatistics::kSingle;
    const std::vector<vqJson*> options = CRshStatistics::Objects(header, "options_body");
    // The loop runs over the header's options, not the area's, and writes a cell for each one even
    // when the area has no match. Skipping a cell would shift all later figures of the line to the
    // left.
    for (size_t i = 0; i < options.size(); ++i) {
        vqJson* option = own ? Matching(ownOptions, options[i], i, "option_id") : nullptr;
        std::string cell;
        if (option) {
            const int count = CRshStatistics::Count(option, "cnt_submit");
            float share = 0;
            cell = std::to_string(count);
            if (single && sum > 0 && CRshStatistics::Share(count, sum, &share))
                cell += " (" + Percent(share) + ")";
        }
        *line += vqCsvField::Of(cell) + ",";
    }
}

}  // namespace

std::string CRshReport::AreaCsv(vqJson* statistics, const std::vector<vqJson*>& areas) {
    const std::vector<vqJson*> columns = CsvQuestions(statistics);
    std::string text = std::string(vqCsvField::kByteOrderMark) + vqCsvField::Of(Text("@rsh_view_name")) + ",";
    for (vqJson* question : columns) {
        text += vqCsvField::Of(CRichAnalyse::PlainTextOf(question->getString("content", "")));
        // The question's text fills the first of its columns and the commas leave the others
        // empty: with three options, the text and three commas make one filled and two empty
        // cells, and the next question starts in the fourth column.
        text += std::string(CRshStatistics::Objects(question, "options_body").size(), ',');
    }
    // The leading comma keeps the area name's column empty in the line of option texts.
    text += "\n,";
    for (vqJson* question : columns)
        for (vqJson* option : CRshStatistics::Objects(question, "options_body"))
            text += vqCsvField::Of(option->getString("option_text", "")) + ",";
    text += "\n";
    const std::vector<vqJson*> all = CRshStatistics::Objects(statistics, "detail");
    for (vqJson* area : areas) {
        text += vqCsvField::Of(area->getString("area_name", "")) + ",";
        for (vqJson* question : columns) {
            // The position is counted among all questions, not among the columns, because an
            // area's document is searched by position in its full question list. With a fill-in
            // question first and a choice second, the choice is column 0 but position 1. The
            // comparison is by pointer, which works because both lists point into the same
            // statistics document.
            size_t position = 0;
            while (position < all.size() && all[position] != question)
                ++position;
            AppendAreaCells(question, position, area, &text);
        }
        text += "\n";
    }
    return text;
}

std::string CRshReport::Escape(const std::string& text) {
    return vqExportWriter::EscapeHtml(text);
}

std::string CRshReport::ContentHtml(const std::string& content) {
    // Escaping comes before the loop puts in its own markup; the other way round, the added
    // "&nbsp;" and "<br>" would be escaped too and appear as text.
    const std::string plain = Escape(CRichAnalyse::PlainTextOf(content));
    std::string html;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == ' ')
            html += "&nbsp;";
        else if (plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n')
            continue;
        else if (plain[i] == '\n')
            html += "<br>";
        else
            html += plain[i];
    }
    return html;
}

std::string CRshReport::Html(const Header& header, vqJson* statistics, const std::vector<vqJson*>& rows,
                             const ChartSink& charts) {
    const std::string title = Escape(header.title);
    std::string text = kHead;
    if (!title.empty())
        text += "<title>" + title + "</title>";
    text += std::string("<style>") + kStyle + "</style></head><body>";
    if (!title.empty())
        text += "<div class=\"tit tc\"><h1>" + title + "</h1></div>";
    text += "<div class=\"hlan tc f14\">" + Escape(header.publisherLine) + "</div>";
    const std::string content = statistics ? statistics->getString("content", "") : "";
    if (!content.empty())
        text += "<div class=\"content\">" + ContentHtml(content) + "</div>";
    AppendAreaTable(statistics, rows, header, &text);
    text += "\n\n";
    std::vector<vqJsonNode*>* questions = statistics ? statistics->getArray("detail") : nullptr;
    // The index counts the raw array entries, including those skipped below, because it also
    // numbers the pictures. Counting only the printed questions would change the number of a
    // picture whenever an entry before it is skipped. A missing array ends the loop at once.
    for (size_t i = 0; questions && i < questions->size(); ++i) {
        vqJson* question = CRshStatistics::ObjectOf((*questions)[i]);
        const int type = question ? question->getInt("question_type", 0) : 0;
        if (type < CRshStatistics::kSingle || type > CRshStatistics::kFillIn)
            continue;
        AppendQuestion(question, static_cast<int>(i), header, charts, &text);
        text += "\n";
    }
    return text;
}

void CRshReport::AppendAreaTable(vqJson* statistics, const std::vector<vqJson*>& rows, const Header& header,
                                 std::string* text) {
    const bool scores = CRshStatistics::HasScores(statistics);
    *text += "<div class=\"dtb\"><table class=\"datatb\"><thead><tr>" + HeadCell("@rsh_view_name") +
             HeadCell("@rsh_view_send") + HeadCell("@rsh_view_submit") + HeadCell("@btntxt_common_rate");
    if (scores)
        *text += HeadCell("@rsh_view_score");
    *text += "</tr></thead><tbody>";
    int sent = 0;
    int submitted = 0;
    for (vqJson* row : rows) {
        const int rowSent = CRshStatistics::Count(row, "send_cnt");
        const int rowSubmitted = CRshStatistics::Count(row, "submit_cnt");
        // The last line's rate is worked out from these sums and not averaged over the rows: areas
        // with 1 of 1 and 1 of 9 submitted count as 2 of 10.
        sent += rowSent;
        submitted += rowSubmitted;
        float rate = 0;
        float score = 0;
        const bool rated = CRshStatistics::SubmitRate(rowSubmitted, rowSent, &rate);
        const bool scored = scores && CRshStatistics::AreaScore(row, &score);
        *text += "<tr>" + Cell(row->getString("area_name", "")) + Cell(std::to_string(rowSent)) +
                 Cell(std::to_string(rowSubmitted)) + Cell(rated ? Percent(rate) : "") +
                 Cell(scored ? CRshStatistics::Format("%.2f", static_cast<double>(score)) : "") + "</tr>";
    }
    // Without area rows there is nothing to add up, so the totals come from the statistics
    // document and the line is named after the condition.
    if (rows.empty()) {
        sent = CRshStatistics::Count(statistics, "cnt_send");
        submitted = CRshStatistics::Count(statistics, "cnt_submit");
    }
    float rate = 0;
    const bool rated = CRshStatistics::SubmitRate(submitted, sent, &rate);
    // The overall score is taken from the statistics document, not from the rows, and stays empty
    // when nothing was sent.
    const std::string total =
        scores && sent != 0
            ? CRshStatistics::Format("%.2f", static_cast<double>(CRshStatistics::TotalScore(statistics)))
            : std::string();
    *text += "<tr>" + Cell(rows.empty() ? header.conditionText : Text("@rsh_view_all")) +
             Cell(std::to_string(sent)) + Cell(std::to_string(submitted)) + Cell(rated ? Percent(rate) : "") +
             Cell(total) + "</tr></tbody></table></div>";
}

void CRshReport::AppendQuestion(vqJson* question, int position, const Header& header, const ChartSink& charts,
                                std::string* text) {
    const std::string kind =
        GetQuestionKindName(question->getInt("question_type", 0), question->getInt("content_type", 0));
    std::string title = kind.empty() ? std::string() : Text(kind.c_str());
    const int tag = question->getInt("tag", 0);
    // Bit 1 of the tag marks a required question and bit 2 an anonymous one. A tag of 3 puts both
    // words in one pair of brackets with a space between them; a tag with neither bit adds no
    // brackets.
    if (tag & 3)
        title += "(" + std::string((tag & 1) ? Text("@rsh_problem_option_mustdo") : "") +
                 ((tag & 3) == 3 ? " " : "") + ((tag & 2) ? Text("@rsh_problem_option_cryptonym") : "") + ")";
    *text += "<div class=\"item\"><div class=\"item-tit\">" + Escape(title) +
             "</div><div class=\"item-tip\">" + ContentHtml(question->getString("content", "")) + "</div>";
    bool charted = false;
    if (IsChoice(question) && question->getArray("options_body")) {
        // With a denominator of 0 the options are still listed, but their count cells stay empty
        // and no chart is asked for.
        const int denominator = CRshStatistics::Denominator(question);
        std::vector<std::pair<std::string, int>> bars;
        *text += "<div class=\"dtb\"><table class=\"datatb\"><tbody>";
        int letter = 0;
        for (vqJson* option : CRshStatistics::Objects(question, "options_body")) {
            const int count = CRshStatistics::Count(option, "cnt_submit");
            float share = 0;
            const bool shared = CRshStatistics::Share(count, denominator, &share);
            *text += "<tr>" + Cell(CRshStatistics::OptionLabel(letter, option)) +
                     Cell(denominator != 0 ? std::to_string(count) : "") +
                     Cell(shared ? Percent(share) : "") + "</tr>";
            // The letter moves on only here, after the row's label has used it, so a bar and its
            // table row carry the same letter.
            bars.emplace_back(CRshStatistics::Letter(letter++), count);
        }
        *text += "</tbody></table></div>";
        // Without a chart callback the picture is taken to exist and is still referred to; with
        // one, its result decides. The number passed is the one used in the file name below:
        // position 2 with a picture base of 100 gives "stat102.jpg".
        charted =
            denominator != 0 &&
            (!charts || charts(denominator, question->getInt("question_type", 0) == CRshStatistics::kSingle,
                               bars, position + header.pictureBase));
    }
    if (charted)
        *text += "<div class=\"item-img\"><img src=\"images/stat" +
                 std::to_string(position + header.pictureBase) + ".jpg\" /></div>";
    *text += "</div>";
}
