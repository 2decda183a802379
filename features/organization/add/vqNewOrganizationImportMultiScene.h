#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/CDownloadDocs.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqSchoolTeacherImportResultInfo;

// Teachers imported from a filled-in spreadsheet: the school's template is offered for download, the
// picked ".xls" or ".xlsx" workbook is checked, uploaded and imported, and the result page lists the
// teachers imported and refused. Only a file the platform received in full can be imported.
class vqNewOrganizationImportMultiScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/biaoge.json";
    enum Page { kPickPage = 1, kResultPage = 2, kDonePage = 3 };

    static vqNewOrganizationImportMultiScene* create();
    ~vqNewOrganizationImportMultiScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    void keyBackClicked() override;
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;

    // The local name the template is saved under: the dated template text and the extension from the
    // first "." of the server name's last part, ".xls" unless that is ".xls" or ".xlsx".
    static std::string TemplateFileName(const std::string& serverName, int64_t now);
    void showPage(int mode);
    // The picked file's upload id once the platform has it in full; empty otherwise.
    const std::string& GetImportableFile() const { return uploadBatch ? kNone : pickedFileId; }

    std::vector<vqSchoolTeacherImportResultInfo*> resultRows;  // retained
    int pageMode = kPickPage;
    vqDocItem templateDoc;
    std::string pickedFileId;
    cocos2d::CCObject* uploadBatch = nullptr;  // one reference, while the upload runs
    CLCBase* pickPage = nullptr;
    CLCBase* resultPage = nullptr;
    CLCBase* donePage = nullptr;
    CLCBase* removeFileButton = nullptr;
    CLCText* fileNameLabel = nullptr;
    CLCListView* resultList = nullptr;
    CLCBase* failedHeaderTemplate = nullptr;    // retained
    CLCBase* failedRowTemplate = nullptr;       // retained
    CLCBase* importedHeaderTemplate = nullptr;  // retained
    CLCBase* importedRowTemplate = nullptr;     // retained
    int failedCount = 0;
    int importedCount = 0;
    vqOrgChangedFlag importedFlag;

    void OnTemplateReply(int status, vqHttpResponse* response, void* userData);
    void OnImportReply(int status, vqHttpResponse* response, void* userData);
    void OnUploadStep(int step, void* userData);
    void OnFailedRowTouch(cocos2d::CCNode* node, int phase);

private:
    static const std::string kNone;

    vqNewOrganizationImportMultiScene() = default;
    bool bindWidgets();
    void requestTemplateName();
    void downloadTemplate();
    void forgetPickedFile();
    void releaseRows();
    void buildResultList();
    CLCBase* appendCopy(CLCBase* rowTemplate);
    void goBack();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onDownload(int id, void* p1, void* p2, void* userData);
    bool onImport(int id, void* p1, void* p2, void* userData);
    bool onRemoveFile(int id, void* p1, void* p2, void* userData);
    bool onResultDone(int id, void* p1, void* p2, void* userData);

    // A download asked for before the template's name arrived.
    bool downloadWaits = false;
    bool templateAsked = false;
};
