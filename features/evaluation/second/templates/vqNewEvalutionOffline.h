#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCButton;
class vqHttpResponse;
class vqJson;
class vqNewEvalutionMgrData;

// A grade's template of one role as a spreadsheet to save, and the filled-in exam results uploaded back:
// the picked workbook goes up through an upload batch, then the server is told the upload's name and
// answers what it added, changed and deleted.
class vqNewEvalutionOffline : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/lixian.json";
    static constexpr const char* kTemplateName = "template.xls";
    static constexpr const char* kExtensions = ".xls;.xlsx;";

    // The screen keeps copies of the title ids and the parameters; the manager is not used. Null when the
    // screen cannot be made.
    static cocos2d::CCScene* scene(const std::vector<int>& titleIds, vqNewEvalutionMgrData* manager,
                                   const stNewEvaluationParam* param);
    ~vqNewEvalutionOffline() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    bool OnPickFile(int id, void* p1, void* p2, void* userData);
    bool OnUpload(int id, void* p1, void* p2, void* userData);
    bool OnDownloadTemplate(int id, void* p1, void* p2, void* userData);
    void OnUploadEvent(int event, void* userData);
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    void OnUploadReply(int status, vqHttpResponse* response, void* userData);
    void OnTemplateReply(int status, vqHttpResponse* response, void* userData);

    // The picked workbook's upload name (never a path of this computer); empty before a pick.
    const std::string& GetFilePath() const { return filePath; }

private:
    vqNewEvalutionOffline(const std::vector<int>& titleIds, const stNewEvaluationParam& param);
    // School, grade, role and title ids, the members both requests begin with.
    void FillRequest(vqJson* body) const;
    void SendUploadRequest();
    void ShowUploadResult(vqJson* data);
    void DropUploads(bool cancel);

    CLCButton* fileButton = nullptr;
    std::string filePath;
    stNewEvaluationParam param;
    std::vector<int> titleIds;
    cocos2d::CCObject* uploads = nullptr;
};
