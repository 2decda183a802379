/*
 * Exports a survey's statistics as a CSV table or an HTML report with bar charts. Start clones the
 * data, finds the scopes to list and gets their names, at once or by requests in batches. The HTML
 * report is then written from the cloned data alone, while the CSV first asks the server for each
 * scope's statistics, one after another. `running` spans the whole chain of replies: BeginExport
 * sets it and shows the waiting box, End clears it, and a new Start is ignored in between. Charts
 * are held in `pictures` until the report has been saved and its folder is known.
 */
#include "features/surveys/NewResearchStatExport.h"

#include "app/public/vqAppClients.h"
#include "base/vqCsvField.h"
#include "base/vqDateTime.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/surveys/NewResearchAnswerCsv.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchStatLevels.h"
#include "features/surveys/NewResearchStatistics.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/layers/CStatNode.h"

#include <cstdint>
#include <cstdio>
#include <numeric>

namespace {

constexpr const char* kStatisticsPath = "/questionnaire/stat/getqueststatjson";
constexpr const char* kZoneInfoPath = "/rest/zone/info.ashx";
constexpr int kOriginDateParts = 54;
constexpr int kOkButton = 1000;
constexpr float kPictureWidth = 900;

// Leaves the head element open; HtmlText adds the title and the style rules and then closes it.
constexpr const char* kHead =
    "<!DOCTYPE html><head><meta charset=\"UTF-8\"><meta name=\"viewport\" content=\"width=device-width, "
    "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"><meta name=\"apple-mobile-web-app-capable\" "
    "content=\"yes\" />";
// The strings are joined with nothing between them, and one that ends in a comma is the first part
// of a selector list that the next string goes on with. "select," and "input{vertical-align:
// middle;}" make one rule, so strings must not be sorted or dropped singly.
constexpr const char* kStyleRules[] = {
    "html,body,ul,li,ol,dl,dd,dt,p,h1,h2,h3,h4,h5,h6,form,fieldset,legend,", "img{margin: 0;padding: 0;}",
    "fieldset,img{border: none;}", "img{display: inline-block;*zoom: 1;}", "address,caption,cite,code,dfn,th,",
    "var{font-style: normal;font-weight: normal;}", "ul,", "ol{list-style: none;}",
    "input{padding-top: 0;padding-bottom: 0;font-family: \"\\5fae\\8f6f\\96c5\\9ed1\", \"SimSun\";}",
    "input::-moz-focus-inner{border: none;padding: 0;}", "select,", "input{vertical-align: middle;}", "select,",
    "input,", "textarea{font-size: 12px;margin: 0;}", "input[type=\"text\"],", "input[type=\"password\"],",
    "textarea{outline-style: none;-webkit-appearance: none;}", "textarea{resize: none;}", "input,",
    "textarea{background: none;border: none;}", "table{border-collapse: collapse;}",
    "body{color: #333;font: 12px/20px \"\\5fae\\8f6f\\96c5\\9ed1\", \"SimSun\", \"Arial Narrow\", HELVETICA;"
    "background: #fff;}",
    "a{color: #666;text-decoration: none;}", "a:visited{color: #666;}", "a:hover,a:active,",
    "a:focus{color: #ff8400;text-decoration: underline;}", ".tc{text-align: center;}", ".f14{font-size: 14px;}",
    "h1{font-size: 22px;}", ".c1{color: #9f9f9f;}", ".c2{color: #4a38be;}", ".mr10{margin-right: 10px;}",
    ".tit{padding:20px 10px;}", ".hlan{border-top: 1px solid #efefef;border-bottom: 1px solid #efefef;padding: 5px 10px;}",
    ".content{padding: 20px 10px;font-size:16px;}", ".dtb{margin: 10px;background-color: #f4f4f4;}",
    ".datatb{width: 100%;}", ".datatb th,",
    ".datatb td{text-align: center;font-size: 16px;padding: 8px 10px;border: 1px solid #ffffff;}",
    ".datatb td{color: #4a38be;}", ".item{margin-bottom: 20px;}",
    ".item-tit{background-color: #d6f5d4;text-align: center;font-size: 18px;padding: 10px;}",
    ".item-tip{padding:15px 10px;border-bottom: 1px solid #efefef;font-size: 16px;}",
    ".item-ls li{padding: 10px;border-bottom: 1px solid #efefef;font-size:16px;}",
    ".item-img{margin: 10px;text-align: center;}", ".item-img img{max-width: 100%;}"};

// Anything past 255 characters is cut off, so this suits short formats with numbers, not names or
// other text of unknown length.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
    char text[256];
    std::snprintf(text, sizeof(text), format, values...);
    return text;
}

// Both reports use this to keep fill-in questions out of the option figures.
bool IsChoice(const NewResearchProblemInfo& question) {
    return question.type == NewResearchProblemInfo::kSingleChoice ||
           question.type == NewResearchProblemInfo::kMultipleChoice;
}

// A kind text that names another key is looked up once more.
std::string KindText(int type) {
    const char* key = type == NewResearchProblemInfo::kSingleChoice     ? "@research_fill_type_single"
                      : type == NewResearchProblemInfo::kMultipleChoice ? "@research_fill_type_multi"
                      : type == NewResearchProblemInfo::kFillIn         ? "@research_fill_type_blank"
                                                                        : nullptr;
    std::string text = key ? GetRscString(key, "") : "";
    if (!text.empty() && text[0] == '@')
        text = GetRscString(text.c_str(), "");
    return text;
}

// Starts again at "A" after 26 options. The table rows and the bars both take their letters from
// here, so a bar can be matched to its row.
std::string Letter(size_t k) {
    return std::string(1, static_cast<char>('A' + k % 26));
}

// Puts a comma after every field, the last one included; headings and rows both count on this to
// stay in the same columns.
void CsvField(std::string* line, const std::string& text) {
    *line += vqCsvField::Of(text);
    *line += ',';
}

}  // namespace

// The survey is retained and must not be null. The conditions are only borrowed: they are read
// anew for each scope's request, so they must outlive the export, and a change halfway would
// affect the scopes still to come.
NewResearchStatExport::NewResearchStatExport(NewResearchInfo* survey, const NewResearchConditions* conditions)
    : survey(survey), conditions(conditions) {
    survey->retain();
}

NewResearchStatExport::~NewResearchStatExport() {
    // Requests are cancelled first, so that no reply reaches a deleted exporter. No reply can then
    // end an unfinished export, so its waiting box is taken down here.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    if (running)
        GetDialogServices().HideWaitingBox();
    for (vqJson* result : results)
        delete result;
    ReleasePictures();
    delete statData;
    survey->release();
}

// Looks at each source character once, so the ampersand of an entity just written is not escaped
// again. All other bytes, those of UTF-8 letters included, pass unchanged.
std::string NewResearchStatExport::Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The data is cloned because the export can go on after this call returns, with replies still to
// come. Any kind other than kHtml is exported as CSV.
void NewResearchStatExport::Start(int chosen, vqJson* data) {
    if (running || !data)
        return;
    kind = chosen == kHtml ? kHtml : kCsv;
    delete statData;
    statData = data->clone();
    PrepareScopeNames();
}

// Every way out of an export must reach End, or the waiting box stays up and Start goes on
// refusing.
void NewResearchStatExport::BeginExport() {
    running = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// Does nothing when no export is running, so the waiting box is hidden once for each time it was
// shown.
void NewResearchStatExport::End() {
    if (!running)
        return;
    running = false;
    GetDialogServices().HideWaitingBox();
}

void NewResearchStatExport::Report(const std::string& error) const {
    std::string text;
    FormatMsgString(&text, "@msg_export_research_failed", error.c_str());
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", kOkButton}});
}

// Areas are named here; zones by one look-up, whose reply starts the export.
bool NewResearchStatExport::PrepareScopeNames() {
    names.clear();
    // Without a level or without scopes the method leaves before BeginExport, so there is no
    // waiting box to take down.
    levelType = NewResearchStatLevels::ExportedType(statData);
    if (levelType == 0)
        return false;
    scopes = NewResearchStatLevels::ScopesOf(statData, levelType);
    if (scopes.empty())
        return false;
    // Each scope in a CSV costs a request of its own. The list is cut to its first kMostScopes
    // entries, the user is told, and the export goes on with those.
    if (scopes.size() > kMostScopes) {
        scopes.resize(kMostScopes);
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_rsh_export_scopes_cut", ""), {{"@btntxt_ok", kOkButton}});
    }
    BeginExport();
    // At these levels the names need no request, so the report starts within this call. For the
    // others it starts in OnZoneNamesReply, after the last batch.
    if (levelType < 16) {
        for (const auto& [id, count] : scopes)
            names[id] = NewResearchStatLevels::ScopeName(levelType, id);
        kind == kHtml ? WriteHtmlReport() : (void)StartCsvExport();
        return true;
    }
    nextNamed = 0;
    RequestZoneNames();
    return true;
}

// The zones are looked up in batches: a form of thousands of ids is more than servers take.
void NewResearchStatExport::RequestZoneNames() {
    std::string ids;
    // `nextNamed` moves on as the ids are written, not when they are answered, so a failed batch
    // is not asked for again and the chain comes to an end. If kZoneBatch were 2, scopes 5, 8 and
    // 9 would go out as "5_8" and then "9".
    const size_t end = std::min(scopes.size(), nextNamed + kZoneBatch);
    for (; nextNamed < end; ++nextNamed)
        ids += (ids.empty() ? "" : "_") + std::to_string(scopes[nextNamed].first);
    CVQHttpClient* client = vqApp::GetApiClient();
    vqHttpParams params;
    params.add("zone_id", ids.c_str());
    // A request that cannot be sent is treated as a failed reply, so the remaining batches still
    // get their turn.
    if (!client || !client->PostForm(kZoneInfoPath, this, httpresponse_selector(NewResearchStatExport::OnZoneNamesReply),
                                     nullptr, true, &params))
        OnZoneNamesReply(0, nullptr, nullptr);
}

// Names are matched to the scopes by the reply's ids; a zone it leaves out keeps its display name, if known.
void NewResearchStatExport::OnZoneNamesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 ? ParseHttpJson(status, response, 0, 0, 0, false) : nullptr;
    const bool good = reply && NormalizeReplyResult(reply) == 0;
    std::vector<vqJsonNode*>* zones = good ? reply->getArray("data") : nullptr;
    for (size_t i = 0; zones && i < zones->size(); ++i)
        if (vqJson* zone = (*zones)[i] ? (*zones)[i]->getObject() : nullptr)
            names[zone->getInt("zone_id", 0)] = zone->getString("zone_name", "");
    // The next batch goes out only when the last one is settled. After a failure the export
    // continues, and the loop below names the zones that were left out.
    if (nextNamed < scopes.size())
        return RequestZoneNames();
    for (const auto& [id, count] : scopes)
        if (!names.count(id))
            names[id] = GetNameServices().GetDisplayName(id, true, false, nullptr);
    kind == kHtml ? WriteHtmlReport() : (void)StartCsvExport();
}

// Results of an earlier CSV export are kept after its file is written, so they are deleted here
// before new ones are collected.
bool NewResearchStatExport::StartCsvExport() {
    for (vqJson* result : results)
        delete result;
    results.clear();
    nextScope = 0;
    if (scopes.empty()) {
        End();
        return false;
    }
    RequestNextScopeStatistics();
    return true;
}

// The question goes zero-based, as the screen's own request sends it.
void NewResearchStatExport::RequestNextScopeStatistics() {
    // Only one request is under way at a time, so `results` fills in the order of `scopes`. Once
    // every scope is answered, the file is written.
    if (nextScope >= scopes.size())
        return WriteCsv();
    const int id = scopes[nextScope].first;
    vqJson request;
    request.setString("questid", survey->questid.c_str());
    if (conditions && !conditions->empty()) {
        for (const NewResearchSelectedOption& condition : *conditions) {
            auto* item = new vqJson();
            // A condition on question 3 goes out as 2, while its option goes out as it is stored.
            item->setInt("question", condition.question - 1);
            item->setInt("option", condition.option);
            request.appendObjectToArray("condition", item, true);
        }
    }
    request.setInt("scopetype", levelType);
    request.setInt("scopeid", id);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(kStatisticsPath, this,
                                    httpresponse_selector(NewResearchStatExport::OnScopeStatisticsReply),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(id)), &request))
        OnScopeStatisticsReply(0, nullptr, nullptr);
}

void NewResearchStatExport::OnScopeStatisticsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // One failed scope ends the whole export: the results so far are deleted and no file is
    // written, rather than a table with scopes missing.
    if (!data) {
        for (vqJson* result : results)
            delete result;
        results.clear();
        return End();
    }
    vqJson* copy = data->clone();
    // The user data is the scope's id from the request. Its name is stored in the copy, so that
    // CsvText can label the row from the result alone.
    copy->setString("area_name", names[static_cast<int>(reinterpret_cast<intptr_t>(userData))].c_str());
    results.push_back(copy);
    ++nextScope;
    RequestNextScopeStatistics();
}

// Builds two heading lines and then a line for each scope. The first heading sets a question's
// text over as many columns as it has options, the second names the options. For a view name N and
// a question Q with options X and Y, the headings are "N,Q,," and ",X,Y,", and each row has the
// scope's name and two counts.
std::string NewResearchStatExport::CsvText() const {
    std::string first;
    std::string second = ",";
    CsvField(&first, GetRscString("@rsh_view_name", ""));
    for (const auto& question : survey->questions) {
        // A question without options would add its text but no comma, and the next question's text
        // would run into it.
        if (!IsChoice(*question) || question->options.empty())
            continue;
        first += vqCsvField::Of(question->describe);
        first += std::string(question->options.size(), ',');
        for (const auto& option : question->options)
            CsvField(&second, option->text);
    }
    // A byte order mark works only as the very start of a file, so it goes before the headings.
    std::string text = std::string(vqCsvField::kByteOrderMark) + first + "\n" + second + "\n";
    for (vqJson* result : results) {
        std::string line;
        CsvField(&line, NewResearchAnswerCsv::ReplaceCommas(result->getString("area_name", "")));
        for (size_t i = 0; i < survey->questions.size(); ++i) {
            const NewResearchProblemInfo& question = *survey->questions[i];
            if (!IsChoice(question))
                continue;
            // `i` counts the fill-in questions too, because the statistics are looked up by a
            // question's place in the survey; skipping one must not renumber the rest.
            const std::vector<int> counts = NewResearchStatistics::CountsOf(result, i, question.options.size());
            const int total = std::accumulate(counts.begin(), counts.end(), 0);
            // `total` is the sum of this question's counts, not the number of respondents. A
            // single choice with counts 1 and 2 gives "1 (33.33%)" and "2 (66.67%)". Other kinds
            // give the bare count, and so does a question without votes, which keeps the division
            // away from zero.
            for (int c : counts)
                CsvField(&line, question.type == NewResearchProblemInfo::kSingleChoice && total > 0
                                    ? Printed("%d (%.2f%%)", c, static_cast<double>(static_cast<float>(c) * 100 / total))
                                    : std::to_string(c));
        }
        text += line + "\n";
    }
    return text;
}

// The export is ended before the save, so the waiting box is gone by then. A negative result is
// reported as a failure; any other ends without a message.
void NewResearchStatExport::WriteCsv() {
    const std::string text = CsvText();
    End();
    std::string error;
    if (GetPlatformInterface().SaveDocumentAs(kCsvName, text.data(), static_cast<int>(text.size()), &error,
                                              nullptr) < 0)
        Report(error);
}

void NewResearchStatExport::AppendScopeTableHtml(std::string* text) const {
    *text += "<div class=\"dtb\"><table class=\"datatb\"><thead><tr><th>" + Escaped(GetRscString("@rsh_view_name", "")) +
             "</th><th>" + Escaped(GetRscString("@rsh_view_submit", "")) + "</th></tr></thead><tbody>";
    // The counts come with the scopes themselves, so this table needs no statistics request.
    for (const auto& [id, count] : scopes) {
        auto name = names.find(id);
        if (name == names.end())
            continue;
        *text += "<tr><td>" + Escaped(name->second) + "</td><td>" + std::to_string(count) + "</td></tr>";
    }
    *text += "</tbody></table></div>";
}

// Besides writing the question's block, this adds a chart to `pictures` when a choice question has
// votes. A fill-in question gets just its kind, the mark for a required one, and its text.
void NewResearchStatExport::AppendQuestionHtml(std::string* text, size_t q) {
    const NewResearchProblemInfo& question = *survey->questions[q];
    *text += "<div class=\"item\"><div class=\"item-tit\">" + Escaped(KindText(question.type));
    if (question.required)
        *text += "(" + Escaped(GetRscString("@rsh_problem_option_mustdo", "")) + ")";
    *text += "</div><div class=\"item-tip\">" + Escaped(question.describe) + "</div>";
    if (IsChoice(question)) {
        const std::vector<int> counts = NewResearchStatistics::CountsOf(statData, q, question.options.size());
        const int total = std::accumulate(counts.begin(), counts.end(), 0);
        *text += "<div class=\"dtb\"><table class=\"datatb\"><tbody>";
        for (size_t k = 0; k < counts.size(); ++k) {
            *text += "<tr><td>" + Letter(k) + "." + Escaped(question.options[k]->text) + "</td><td>";
            // Without votes the option rows keep empty cells, and neither the division nor the
            // chart below is reached.
            if (total != 0)
                *text += std::to_string(counts[k]);
            *text += "</td><td>";
            if (total != 0)
                *text += Printed("%.2f%%", static_cast<double>(static_cast<float>(counts[k]) * 100 / total));
            *text += "</td></tr>";
        }
        *text += "</tbody></table></div>";
        if (total != 0) {
            // This number ties the image named in the page to the file that WriteHtmlReport saves
            // later. Adding the question's index keeps the charts of one report apart. A start
            // time of 8200 and question index 2 give 8 + 2, so "images/stat10.jpg".
            const int n = static_cast<int>(survey->startTime % 8192) + static_cast<int>(q);
            *text += Printed("<div class=\"item-img\"><img src=\"images/stat%d.jpg\" /></div>", n);
            if (CStatNode* bars = CStatNode::create()) {
                for (size_t k = 0; k < counts.size(); ++k)
                    bars->AddItem(Letter(k).c_str(), counts[k]);
                bars->setContentSize(cocos2d::CCSize(kPictureWidth, 0));
                bars->ShowStat(total, question.type == NewResearchProblemInfo::kSingleChoice ? 0 : 1);
                // The chart is not drawn to a file until the report is saved, so it is retained
                // here, and ReleasePictures gives the reference back.
                bars->retain();
                pictures.emplace_back(n, bars);
            }
        }
    }
    *text += "</div>";
}

std::string NewResearchStatExport::HtmlText() {
    // AppendQuestionHtml only adds to the list, so charts of an earlier report must go first or
    // they would be saved with this one.
    ReleasePictures();
    std::string text = kHead;
    if (!survey->name.empty())
        text += "<title>" + Escaped(survey->name) + "</title>";
    text += "<style>";
    for (const char* rule : kStyleRules)
        text += rule;
    text += "</style></head><body>";
    if (!survey->name.empty())
        text += "<div class=\"tit tc\"><h1>" + Escaped(survey->name) + "</h1></div>";
    // The name stored with the survey comes first; the creator's id is looked up only when that is
    // empty.
    const std::string creator = !survey->creatorName.empty()
                                    ? survey->creatorName
                                    : GetNameServices().GetDisplayName(survey->creator, false, false, nullptr);
    char start[kVqDateTextSize] = "";
    vq_format_date(start, survey->startTime, kOriginDateParts);
    text += "<div class=\"hlan tc f14\">" + Escaped(creator) + " " + start + " " +
            Escaped(GetRscString("@btntxt_common_release", "")) + "</div>";
    AppendScopeTableHtml(&text);
    text += "\n\n";
    for (size_t q = 0; q < survey->questions.size(); ++q) {
        AppendQuestionHtml(&text, q);
        text += "\n";
    }
    return text;
}

// The pictures go beside the report once it is written: "images/stat<N>.jpg".
void NewResearchStatExport::WriteHtmlReport() {
    const std::string text = HtmlText();
    End();
    std::string error;
    std::string path;
    const int saved = GetPlatformInterface().SaveDocumentAs(kHtmlName, text.data(), static_cast<int>(text.size()),
                                                            &error, &path);
    if (saved < 0)
        Report(error);
    // Only a result of 1 brings the charts, whose folder is derived from the saved path:
    // "/docs/report.html" gives "/docs/images", and a path without a slash gives "./images".
    if (saved == 1) {
        const size_t slash = path.find_last_of('/');
        const std::string images = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/images";
        vq_mkdir(images.c_str());
        for (const auto& [n, bars] : pictures)
            SaveNodeToImageFile(bars, (images + Printed("/stat%d.jpg", n)).c_str());
    }
    // Reached whatever the save returned, so the charts do not stay in memory after a failure.
    ReleasePictures();
}

// Emptying the list along with the release keeps a second call from releasing the same charts
// again.
void NewResearchStatExport::ReleasePictures() {
    for (auto& [n, bars] : pictures)
        bars->release();
    pictures.clear();
}
