#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDownloadFiles;
class CVQHttpClient;
class vqHttpResponse;

// Saves a server video, published as an HLS playlist of segments, as one MP4 file: asks the server for the
// playlist's address when none is given, fetches the playlist and the segments that end after the start
// position, joins them with the merge job (which cuts off the part of the first segment before the start
// position), deletes the segments and tells the server how far the download came. Events on the
// downloader (p1 the progress where one goes with it): 1000 started, 1001 progress (percent), 1002 failed,
// 1004 the MP4 is complete, 2001 cancelled by the user or the merge failed, 2002 (p1 = 2) the server has
// no playable stream, 2003 the address is not an HLS playlist. One video at a time; UI thread.
class CDownloadVideo : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event {
        kStarted = 1000,
        kProgress = 1001,
        kFailed = 1002,
        kCancelled = 1003,
        kComplete = 1004,
        kUserCancelled = 2001,
        kNoStream = 2002,
        kNotPlaylist = 2003,
    };
    // Progress values of the failed and the cancelled segment batch.
    static constexpr int kProgressFailed = -2;
    static constexpr int kProgressCancelled = -1;

    // apiClient gives the API server's request client (null: the running application's).
    static CDownloadVideo* create(std::function<CVQHttpClient*()> apiClient = nullptr);
    ~CDownloadVideo() override;

    // folder: where the MP4 goes (empty: the user picks the file); name: the video's file name, also its
    // id for the server (empty: taken from uri); uri: the playlist (empty: the server is asked for it);
    // startPosition: seconds to skip. Null texts count as empty.
    void Start(const char* folder, const char* name, const char* uri, float startPosition, bool showProgress);
    // Tells the server how far the segment download came; false without an API client.
    bool ReportProgress();

    // The MP4's file name: name with its extension replaced by ".mp4", stripped of any folder part.
    static std::string OutputName(const std::string& name);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetUri() const { return m_strUri; }
    const std::string& GetOutputPath() const { return m_strOutputPath; }
    int GetProgress() const { return m_nProgress; }
    float GetFirstSegmentOffset() const { return m_fFirstSegmentOffset; }
    const std::vector<std::string>& GetSegments() const { return m_segments; }

private:
    explicit CDownloadVideo(std::function<CVQHttpClient*()> apiClient);

    CVQHttpClient* ApiClient();
    void RequestAddress();
    void OnCheckReply(int status, vqHttpResponse* response, void* userData);
    void DownloadPlaylist();
    bool OnPlaylistEvent(int id, void* p1, void* p2, void* userData);
    void ParsePlaylist();
    bool OnSegmentEvent(int id, void* p1, void* p2, void* userData);
    void Merge();
    void OnMergeResult(int code);
    // Runs work at the start of the next frame, keeping the downloader alive until then.
    void RunNextFrame(void (CDownloadVideo::*work)());
    std::shared_ptr<CDownloadVideo> Hold();

    // A new, empty segment batch answering to handler.
    void NewBatch(SEL_EventHandler handler);
    void DropBatch();
    void ShowProgressBox();
    void SetBoxProgress(int percent);
    void RemoveProgressBox();
    void OnProgressBoxAnswer(int eventId, int buttonId, void* box, void* sender);
    // A failed (-2) or cancelled (-1) step: the box goes, a failure is told.
    void EndStep(int progress);
    void ShowExclamation(const char* textKey);
    bool FireValue(int id, int value);
    std::string LocalPathOf(const std::string& url);

    std::function<CVQHttpClient*()> m_apiClient;
    std::string m_strFolder;
    std::string m_strName;
    std::string m_strOutputPath;
    std::string m_strUri;
    float m_fStartPosition = 0;
    float m_fFirstSegmentOffset = 0;
    bool m_bShowProgress = false;
    int m_nProgress = 0;
    CDownloadFiles* m_pFiles = nullptr;  // retained
    bool m_bProgressBox = false;
    bool m_bParseScheduled = false;
    std::vector<std::string> m_segments;
};
