#pragma once

#include "engine/core/CCObject.h"
#include "features/surveys/NewResearchSelectedOption.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CStatNode;
class NewResearchInfo;
class vqHttpResponse;
class vqJson;

// Saves the statistics of the screen as an HTML report with bar pictures, or as a CSV table of one line per
// scope of the level shown, made from one statistics request per scope, one at a time. Zones are named by
// one look-up matched by id. From the kind's choice until the file is saved or the export ends the waiting
// box shows and no other export starts.
class NewResearchStatExport : public cocos2d::CCObject {
public:
    enum Kind { kHtml = 1, kCsv = 2 };
    static constexpr size_t kMostScopes = 2000;
    static constexpr size_t kZoneBatch = 500;
    static constexpr const char* kCsvName = "rsh_data.csv";
    static constexpr const char* kHtmlName = "rsh_stat.html";

    // The screen's conditions are read at each export.
    NewResearchStatExport(NewResearchInfo* survey, const NewResearchConditions* conditions);
    ~NewResearchStatExport() override;

    bool IsRunning() const { return running; }
    // Starts an export of the statistics object; nothing when one is on its way or the object has no level.
    void Start(int kind, vqJson* statData);
    bool PrepareScopeNames();
    void RequestZoneNames();
    void OnZoneNamesReply(int status, vqHttpResponse* response, void* userData);
    bool StartCsvExport();
    void RequestNextScopeStatistics();
    void OnScopeStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void WriteCsv();
    void WriteHtmlReport();
    void AppendScopeTableHtml(std::string* text) const;
    void AppendQuestionHtml(std::string* text, size_t q);

    // The texts written, for the checks of their layout.
    std::string CsvText() const;
    std::string HtmlText();
    // Markup characters as character references.
    static std::string Escaped(const std::string& text);

private:
    void BeginExport();
    void End();
    void Report(const std::string& error) const;
    void ReleasePictures();

    NewResearchInfo* survey = nullptr;  // retained
    const NewResearchConditions* conditions = nullptr;
    vqJson* statData = nullptr;  // owned copy
    int kind = kHtml;
    bool running = false;
    int levelType = 0;
    std::vector<std::pair<int, int>> scopes;  // the level's (id, count), at most kMostScopes
    std::map<int, std::string> names;         // by scope id
    size_t nextScope = 0;
    size_t nextNamed = 0;
    std::vector<vqJson*> results;                        // owned, each with "area_name"
    std::vector<std::pair<int, CStatNode*>> pictures;    // N and the bar node, retained
};
