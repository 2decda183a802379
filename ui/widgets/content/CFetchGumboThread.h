#pragma once

#include "runtime/CThreadObject.h"
#include "ui/widgets/content/CGumboPageReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vqAppContentParser;
class vqHttpResponse;
class vqJson;

// Imports a web page as content: fetches it, reads its title, text and pictures (CGumboPageReader),
// downloads the pictures into the download folder as "imfile" resources and builds a content document.
// A link of the client's own scheme to a blog post is taken from the blog's content parser instead.
//
// Pages and pictures are fetched with the client for outside pages (no login cookie, no sign; http and
// https only, certificates checked) under size and time limits; the site rules come once per run from
// the platform's key-value store. The worker only hands the start to the UI thread: every request, reply
// and state change happens there. Owners poll GetState and GetStatus every frame, start ParsePage when the
// page is fetched and read GetResult once the state is kFinished.
class CFetchGumboThread : public CThreadObject {
public:
    enum State { kNotStarted = 0, kStarted = 1, kPageFetched = 2, kCollectingPictures = 3, kFinished = 4 };
    static constexpr int kStatusOk = 200;
    static constexpr int kStatusFailed = 400;
    static constexpr int kBlogApp = 1093;
    static constexpr const char* kSiteRulesKey = "WebSiteProterty";
    static constexpr int64_t kLargestPageBytes = 5LL << 20;
    static constexpr int64_t kLargestPictureBytes = 10LL << 20;
    static constexpr int kPageSeconds = 30;
    static constexpr int kPictureSeconds = 30;

    static CFetchGumboThread* create();
    CFetchGumboThread();
    ~CFetchGumboThread() override;

    // UI thread. Stores the address and starts the worker; false when it cannot start.
    bool Start(const char* url);
    void Run() override;
    // UI thread, once the page is fetched with status 200: walks it and downloads its pictures. False
    // when there is no page to walk.
    bool ParsePage();
    // UI thread. Drops the replies and the blog request still on their way; nothing changes afterwards.
    bool Stop() override;

    int GetState() const { return m_nState; }
    int GetStatus() const { return m_nStatus; }
    bool HasDocument() const { return m_reader.HasDocument(); }
    // The content document once finished; kept by the importer.
    vqJson* GetResult() const { return m_pResult.get(); }
    // The next import reads the site rules from the server again.
    static void ClearSiteRules();

    void OnSiteRules(int result, void* userData, const char* text);
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnImageReply(int status, vqHttpResponse* response, void* userData);

private:
    // Started only with its input: a text literal would pick the bare start over the text overload.
    using CThreadObject::Start;
    enum : int { kBegin = 1 };
    bool OnWorkerEvent(int id, void* p1, void* p2, void* userData);
    void Begin();
    bool StartBlogImport(const std::string& postId);
    void OnContentParsed(int result, const char* message, void* data, void* userData);
    void FetchPage();
    bool Get(const std::string& url, int64_t maxBytes, int seconds,
             void (CFetchGumboThread::*callback)(int, vqHttpResponse*, void*), void* userData);
    void Fail(int status);
    void BuildResult();

    std::string m_url;
    int m_nStatus = kStatusOk;
    int m_nState = kNotStarted;
    bool m_bStopped = false;
    CGumboPageReader m_reader;
    std::vector<CGumboContentInfo> m_pieces;
    std::vector<bool> m_failed;
    int m_nPendingImages = 0;
    std::unique_ptr<vqJson> m_pResult;
    vqAppContentParser* m_pParser = nullptr;  // retained while the blog post is asked for
};
