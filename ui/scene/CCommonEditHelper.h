#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"

class CBottomListView;
class CCommonEditParamInfo;
class CEasyScene;
class CInputVideoLink;

// The pick flow of one content-item edit: offers the record's sources, runs the chosen pick through the
// current screen (as its insert delegate), and opens the item's edit screen with what came back or builds
// the result from it. One flow at a time: starting another ends the one before. Every way a flow ends
// sets the record's done, with a result or without.
class CCommonEditHelper : public cocos2d::CCObject, public CVQEvent, public CInsertObjectDelegate {
public:
    // Sources a menu offers, by id.
    enum : int {
        kTakePhoto = 1,
        kAlbum = 2,
        kCapture = 3,
        kSystemImages = 4,
        kRecord = 10,
        kMp3 = 11,
        kLocalVideo = 16,
        kLibraryVideo = 17,
        kVideoLink = 18,
        kLocalDocuments = 80,
        kLibraryDocuments = 81,
        kGiveUp = 998,
    };
    static constexpr int kMenuTouchPriority = -203;

    // Ends the running flow, then starts one for the record; false when nothing was offered.
    static bool BeginPick(CCommonEditParamInfo* record);
    // The running flow, or null.
    static CCommonEditHelper* GetCurrent();
    // Ends the running flow without a result.
    static void EndCurrent();

    CCommonEditHelper();
    ~CCommonEditHelper() override;
    bool StartPick(CCommonEditParamInfo* record);
    bool OnSourceChosen(int id);
    CBottomListView* GetMenu() const { return m_pMenu; }
    CInputVideoLink* GetLinkBox() const { return m_pLinkBox; }

    void InsertImage(const char* path, int width, int height) override;
    void InsertImagesDone() override;
    void InsertDocument(const char* path, const char* name) override;
    void InsertDocumentsDone() override;
    void InsertVideo(const char* path) override;
    float GetClipRatio() override;

private:
    bool ShowMenu(const int* ids, const char* const* icons, int count);
    bool OnMenuEvent(int id, void* sender, void* value, void*);
    bool OnLinkEntered(int id, void* box, void* link, void*);
    void CloseMenu();
    // The edit screen with the record, or the result built from the pick when none can be made.
    void EditOrBuild(vqEditScreen screen);
    void BuildAndFinish();
    CEasyScene* PrepareScreen();

    void ForgetRecord();
    // The library's answer, checked every 0.1 s after the first second while its screen is up.
    // A library video, or library documents of the record's kinds.
    void OpenLibrary(bool video);
    void CheckLibrary(float dt);
    void StopLibraryCheck();

    // Held until the flow is over, so that ending it late never reaches a record its caller let go.
    CCommonEditParamInfo* m_pRecord = nullptr;
    CBottomListView* m_pMenu = nullptr;         // retained while shown
    CInputVideoLink* m_pLinkBox = nullptr;      // retained
    bool m_bMp3Mode = false;
    bool m_bLibraryVideo = false;
};
