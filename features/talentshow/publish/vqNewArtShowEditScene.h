#pragma once

#include "base/vqJson.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

class CCommonEditParamInfo;
class CLCBase;
class CLCEdit;
class CLCListView;
class CUploadFiles;
class vqHttpResponse;

class vqNewArtSelectFor;
class vqNewArtShowContentEdit;

// The publishing editor of a work: for whom or which class, the title, the content item the common editor
// made and the note; the item's local files go up first, then the work is posted. Made while
// "ArtShowType" names the kind and "CommonEditParam" the edit parameter holding the item.
class vqNewArtShowEditScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewArtShowScene/fb.json";
    static constexpr const char* kAddPath = "/rest/talent/addtalent.ashx";
    static constexpr const char* kTypeParam = "ArtShowType";

    CREATE_FUNC(vqNewArtShowEditScene);
    ~vqNewArtShowEditScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool OnPickerChanged(int id, void* sender, void* p2, void* userData);
    bool OnSendClicked(int id, void* p1, void* p2, void* userData);
    void OnSendConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnUploadEvent(int code, void* userData);
    void OnPostReply(int status, vqHttpResponse* response, void* userData);
    void OnPublished(int eventId, int buttonId, void* box, void* sender);

    vqNewArtSelectFor* GetChildRow() const { return forChildRow; }
    vqNewArtSelectFor* GetClassRow() const { return forClassRow; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCEdit* GetNoteEdit() const { return noteEdit; }
    vqNewArtShowContentEdit* GetContentEdit() const { return contentEdit; }

private:
    bool TakePanels();
    void BuildForm();
    vqNewArtSelectFor* MakeRow(const char* caption, float fontSize, float width);
    void AppendPiece(CLCBase* piece, int group);
    void UploadAndPublish();
    void PostWork();
    bool OnBack(int id, void* p1, void* p2, void* userData);

    CLCListView* formList = nullptr;
    CLCBase* titlePanel = nullptr;   // retained
    CLCBase* notePanel = nullptr;    // retained
    CLCBase* middlePanel = nullptr;  // retained
    CLCEdit* titleEdit = nullptr;
    CLCEdit* noteEdit = nullptr;
    vqNewArtSelectFor* forChildRow = nullptr;
    vqNewArtSelectFor* forClassRow = nullptr;
    vqNewArtShowContentEdit* contentEdit = nullptr;  // retained
    int workType = 0;
    CCommonEditParamInfo* editParam = nullptr;  // retained
    std::unique_ptr<vqJson> contentCopy;
    CUploadFiles* uploads = nullptr;  // retained
};
