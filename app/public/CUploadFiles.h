#pragma once

#include "app/public/vqUploadWaitingBox.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CUploadTask;
class CVQHttpClient;
class vqHttpResponse;

// The attachments of one post, uploaded as a batch: pictures get their reduced copies first, at most 150
// uploads start at once and more follow while fewer than 50 are unfinished; once everything is stored
// the videos are registered and the votes posted. The batch fires 1000 started, 1001 progress (percent),
// 1002 failed and 1004 finished, each with the batch as second parameter; with a waiting box its owner
// hears 1 started, 2 failed and 3 finished instead, and the box shows the progress. UI thread.
class CUploadFiles : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event { kStarted = 1000, kProgress = 1001, kFailed = 1002, kFinished = 1004 };
    // Results of AddFile.
    enum Added { kNotAdded = 0, kAdded = 1, kNotPrepared = 2 };
    static constexpr int kFirstStart = 150;
    static constexpr int kRefillBelow = 50;

    // A vote to publish with the post; voteId receives the server's id.
    struct Vote {
        int appId = 0;
        int actionId = 0;
        std::string title;
        std::string description;
        std::string votedDescription;
        bool multiple = false;
        int64_t endTime = 0;
        std::vector<std::string> options;
        std::string voteId;
        // Told the server's id once the vote is published.
        std::function<void(const std::string& voteId)> posted;
    };

    // apiClient gives the API server's request client (null: the running application's).
    explicit CUploadFiles(std::function<CVQHttpClient*()> apiClient = nullptr);
    ~CUploadFiles() override;

    // A picture whose cached copy is missing or whose reduced copies cannot be written is not added and is
    // listed in Unprepared(), so that the composing screen can say so.
    int AddFile(const char* path, int appId, int appSubId, bool isVideo, int width, int height,
                int displayWidth, int displayHeight, float duration);
    // Adds the file named by each segment whose type attribute reads as pattern (type="dlimage"); false,
    // adding nothing, when the markup is cut off or such a segment names no file.
    bool AddFilesFromMarkup(const std::string& text, const std::string& pattern);
    bool AddFilesFromRichText(const std::string& text);
    void AddVote(Vote vote) { m_votes.push_back(std::move(vote)); }
    int StartAll();
    // Cancels every task and lets the waiting box go.
    bool CancelAll();
    // Made once; showBox: the box is shown, else the owner only hears of the batch.
    void SetWaitingBox(cocos2d::CCObject* scene, SEL_vqUploadBoxCallback callback, void* userData,
                       bool showBox);

    bool reduceImages = true;
    const std::vector<CUploadTask*>& Tasks() const { return m_tasks; }
    const std::vector<std::string>& Unprepared() const { return m_unprepared; }
    const std::vector<Vote>& PostedVotes() const { return m_postedVotes; }

private:
    bool OnTaskEvent(int id, void* p1, void* p2, void* userData);
    bool PrepareReducedCopies(const std::string& path, int width, int height);
    bool StartNext();
    void OnProgress(bool refill);
    void Fail();
    // An event, or without a box the box owner's code.
    void Report(int event, int boxCode);
    void ReleaseWaitingBox();
    // The finishing steps: the videos one by one, then the votes, then done.
    void FinishNext();
    void OnVideoReply(int status, vqHttpResponse* response, void* userData);
    void OnVoteReply(int status, vqHttpResponse* response, void* userData);
    CVQHttpClient* ApiClient();

    std::function<CVQHttpClient*()> m_apiClient;
    std::vector<CUploadTask*> m_tasks;  // retained
    std::deque<CUploadTask*> m_videos;  // held through m_tasks
    std::deque<Vote> m_votes;
    std::vector<Vote> m_postedVotes;
    std::vector<std::string> m_unprepared;
    vqUploadWaitingBox* m_pWaitingBox = nullptr;
    size_t m_nStarted = 0;
    bool m_bFinishing = false;
};
