#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class vqHttpResponse;

// Pupils imported into a class from a filled-in spreadsheet: the platform's template is offered for
// download, the picked ".xls" or ".xlsx" file uploaded and then imported; the result screen lists the
// rows.
class vqClassMgrImportScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/bulk_import.json";

    static vqClassMgrImportScene* create();
    // A new scene with the screen of the class (retained) and the opener's member kind.
    static cocos2d::CCScene* scene(CClassMgrClassInfo* classInfo, int mode);
    ~vqClassMgrImportScene() override;

    bool init() override;
    void onEnter() override;
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;

    // The local name the template is saved under: the dated template text and the letters and digits of
    // the extension from the first "." of the server name's last part (".xls" when none are left).
    static std::string TemplateFileName(const std::string& serverName, int64_t now);
    const std::string& GetPickedFile() const { return m_strPicked; }
    // The picked file is still going up: it cannot be imported yet.
    bool IsUploading() const { return m_pUploads != nullptr; }

private:
    vqClassMgrImportScene() = default;
    CLCBase* Panel() const;
    void RequestTemplateName();
    void OnTemplateReply(int status, vqHttpResponse* response, void* userData);
    void DownloadTemplate();
    using CEasyScene::OnBackClicked;
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);
    bool OnDownloadTemplateClicked(int id, void* p1, void* p2, void* userData);
    bool OnImportClicked(int id, void* p1, void* p2, void* userData);
    void OnUploadEvent(int step, void* userData);
    void OnImportReply(int status, int userValue);
    void ForgetPickedFile();

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    int m_nMode = 1;
    std::string m_strTemplatePath;            // the template's name on the server
    std::string m_strTemplateName;            // the local name it is saved under
    bool m_bDownloadWaits = false;            // a download asked for before the name arrived
    std::string m_strPicked;                  // the upload key of the picked spreadsheet
    cocos2d::CCObject* m_pUploads = nullptr;  // the running upload batch (one reference)
};
