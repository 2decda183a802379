#pragma once

#include "engine/core/CCObject.h"

#include <string>

class CDocInfo;
class vqHttpResponse;
class vqImageViewerTool;
class vqJson;

// Shows an attached document without leaving the client: a cached copy opens with the desktop's program;
// otherwise the platform converts the document into page pictures, the preview asks after them every
// 2 s (at most 10 times after asking for the conversion) and shows them in the picture viewer, from
// which the user may download the document itself. One preview runs at a time: a new one cancels the
// last. When the screen that asked has gone, its replies are dropped. UI thread only.
class CShowDocPreview : public cocos2d::CCObject {
public:
    static constexpr int kPollLimit = 10;
    static constexpr float kPollSeconds = 2.0f;
    // Documents of more pages are refused.
    static constexpr int kMaxPages = 10000;
    enum State { kConverting = 0, kNothing1 = 1, kNothing3 = 3, kNotConverted = 4, kNoSource = 9, kConverted = 200 };
    enum { kViewerSave = 1001, kViewerClosed = 1002, kAnswerOk = 1000, kAnswerDownload = 1008 };

    // The one preview of the process, made on first use.
    static CShowDocPreview* Get();

    void Start(cocos2d::CCObject* owner, CDocInfo* document);
    // Whether a preview holds a document (it waits, or shows pages or a message).
    bool IsActive() const { return m_pDocument != nullptr; }
    vqImageViewerTool* GetViewerTool() const { return m_pViewerTool; }

    void OnLoadReply(int status, vqHttpResponse* response, void* userData);
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);
    void OnLoadTimer(float dt);
    void OnMessageAnswer(int eventId, int buttonId, void* box, void* sender);
    bool OnViewerEvent(int id, void* p1, void* p2, void* userData);

private:
    CShowDocPreview() = default;

    bool SendRequest(const char* path, void (CShowDocPreview::*reply)(int, vqHttpResponse*, void*));
    bool SendLoad();
    bool OwnerGone() const;
    void OnConversionState(vqJson* page);
    void ShowPages(vqJson* page);
    void ShowMessage(const char* text, bool exclamation);
    void DownloadDocument();
    void EndSilently();
    void ReleaseAll();
    void CancelTimer();

    cocos2d::CCObject* m_pOwner = nullptr;       // retained
    CDocInfo* m_pDocument = nullptr;             // retained
    vqImageViewerTool* m_pViewerTool = nullptr;  // retained
    std::string m_strReference;
    bool m_bPolling = false;
    int m_nPollCount = 0;
    int m_nPollLimit = kPollLimit;
};

// Starts the preview of a document attachment for the screen or control that shows it.
void ShowDocumentPreview(cocos2d::CCObject* owner, CDocInfo* document);
