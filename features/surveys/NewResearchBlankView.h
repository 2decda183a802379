#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <utility>
#include <vector>

class CLCBase;
class CLCImage;
class CLCListView;
class NewResearchInfo;
class vqHttpResponse;
class vqJson;

// The respondents' answers to one fill-in question of a survey, twenty at a time, within the audience
// scope and the answer conditions the statistics chose; the whole selection can be saved as a text file.
// Made while "NewResearchInfo", "NewResearchQuestionIndex", "NewResearchScopetype", "NewResearchScopeID"
// and "NewResearchSelectOption" (a list of (question id, option) conditions) are set.
class NewResearchBlankView : public CEasyScene {
public:
    using Conditions = std::vector<std::pair<int, int>>;
    static constexpr const char* kLayout = "ui/NewResearch/result.json";
    static constexpr int kPageSize = 20;
    static constexpr int kExportPageSize = 100;

    CREATE_FUNC(NewResearchBlankView);
    static cocos2d::CCScene* scene();
    // A user's logo in the image, without the frame pictures beside it.
    static void ShowUserLogo(CLCImage* image, int userId);
    // The suggested name of the export: the survey id kept to letters, digits, "-" and "_".
    static std::string ExportName(const std::string& questid, int questionId);
    ~NewResearchBlankView() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void RequestPage();
    void StartExport();
    bool IsExporting() const { return exporting; }
    int GetRowsShown() const { return rowsShown; }
    CLCListView* GetList() const { return list; }
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnExportPage(int status, vqHttpResponse* response, void* userData);
    void OnExportNames(int status, vqHttpResponse* response, void* userData);

private:
    NewResearchBlankView() = default;
    bool SendPage(int begin, int count, SEL_HttpResponse callback);
    CLCBase* BuildRow(vqJson* answer);
    void RequestExportPage();
    void RequestNames();
    void AppendExportPage(vqJson* names);
    void SaveExport();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* survey = nullptr;  // retained
    int questionId = 0;
    int scopeType = 0;
    int scopeId = 0;
    Conditions conditions;
    CLCListView* list = nullptr;
    CLCBase* rowPrototype = nullptr;  // retained
    CLCBase* gapPrototype = nullptr;  // retained
    int rowsShown = 0;
    int nextOrder = 1;
    bool loading = false;
    bool exporting = false;
    std::string exportText;
    int exportPosition = 0;
    int exportTotal = 0;
    vqJson* exportPage = nullptr;  // owned
    bool namesRetried = false;
};
