/*
 * Uploads a batch of files, then registers its videos and posts its votes, one request at a time.
 * Added files become tasks; StartAll starts the first few, and the tasks' own events drive the
 * progress and start the rest. When every byte is stored, m_bFinishing is set and FinishNext takes
 * over, called again by each good reply until the videos and then the votes are used up. A failure
 * on the way goes through Fail, which cancels the batch. Outcomes go to the waiting box if there
 * is one, else out as events.
 */
#include "app/public/CUploadFiles.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/uploads/vqReducedCopies.h"
#include "base/vqDateTime.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CUploadTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqRichMarkup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int kPictureKind = 10;
constexpr char kVoteUrl[] = "/vote/route.ashx?method=PostAddVote";

// Carries a number in an event's pointer argument. It is no address and must be cast back, not
// dereferenced.
void* tag(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// True only for status 200 with a JSON body whose normalized result is 0. A true answer therefore
// also means that the response is not null, which OnVoteReply relies on.
bool resultZero(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    return reply && NormalizeReplyResult(reply) == 0;
}

std::string voteText(const CUploadFiles::Vote& vote) {
    vqJson param;
    param.setString("appid", std::to_string(vote.appId).c_str());
    param.setString("actionid", std::to_string(vote.actionId).c_str());
    param.setString("title", vote.title.c_str());
    param.setString("description", vote.description.c_str());
    param.setString("voteddescription", vote.votedDescription.c_str());
    param.setInt("mode", vote.multiple ? 2 : 1);
    param.setInt64("voteendtime", vq_add_local_offset(vote.endTime));
    // Labels and sequence numbers follow the order of the options: the third gets label "C" and
    // sequence 2.
    for (size_t i = 0; i < vote.options.size(); ++i) {
        auto* option = new vqJson();
        option->setString("contents", vote.options[i].c_str());
        option->setString("label", std::string(1, static_cast<char>('A' + i)).c_str());
        option->setInt("sequence", static_cast<int>(i));
        param.appendObjectToArray("options", option, true);
    }
    std::string text;
    param.toString(&text);
    return text;
}

// The video's registration: its size as stored (the compressed one when it was compressed, measured from
// the file when the caller did not know it) and its id, which is a file name and so encoded.
std::string registrationUrl(const CUploadTask& video) {
    const bool compressed = video.IsCompressed();
    const CResourceRef ref(video.GetPath().c_str());
    int width = compressed ? video.GetCompressedWidth() : video.GetWidth();
    int height = compressed ? video.GetCompressedHeight() : video.GetHeight();
    double duration = video.duration;
    vqMediaFacts facts;
    // One missing side is enough to measure the file, and the duration is then replaced as well.
    // If the probe fails, the known values are sent as they are.
    if ((width == 0 || height == 0) && vqProbeMedia(ref.GetLocalPath(), &facts)) {
        width = facts.width;
        height = facts.height;
        duration = facts.durationSeconds;
    }
    // Only the numbers go into the fixed buffer; the encoded id, whose length varies, is appended
    // as a string.
    char sizes[160];
    std::snprintf(sizes, sizeof sizes,
                  "/rest/video/add.ashx?w=%d&h=%d&duration=%.2f&priority=%d&type=%d&video_id=", width, height,
                  duration, video.GetPriority(), compressed ? 1 : 0);
    return sizes + vq_url_encode_component(ref.GetId()) + "&app_id=" + std::to_string(video.GetAppId()) +
           "&app_sub_id=" + std::to_string(video.GetAppSubId());
}

}  // namespace

// An empty function is replaced by GetRunningApiClient, so ApiClient can call m_apiClient without
// testing it.
CUploadFiles::CUploadFiles(std::function<CVQHttpClient*()> apiClient)
    : m_apiClient(apiClient ? std::move(apiClient) : GetRunningApiClient) {}

CUploadFiles::~CUploadFiles() {
    // Tasks and pending requests both hold this object as their target, so both are cut off before
    // it goes away.
    CancelAll();
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
}

CVQHttpClient* CUploadFiles::ApiClient() {
    return m_apiClient();
}

// A path already in the batch answers kAdded and keeps its first task unchanged, whatever sizes or
// app ids come with the second call.
int CUploadFiles::AddFile(const char* path, int appId, int appSubId, bool isVideo, int width, int height,
                          int displayWidth, int displayHeight, float duration) {
    const std::string name = path ? path : "";
    // Linux names differ by case: only the same path is the same file.
    if (std::any_of(m_tasks.begin(), m_tasks.end(),
                    [&](CUploadTask* task) { return task->GetPath() == name; }))
        return kAdded;
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(name.c_str(), appId, appSubId, "", 0, width, height))
        return kNotAdded;
    if (isVideo) {
        task->displayWidth = displayWidth;
        task->displayHeight = displayHeight;
        task->duration = duration;
        task->uploadType = CUploadTask::kVideo;
    } else if (reduceImages && GetFileTypeByExt(name.c_str()) == kPictureKind) {
        // A picture whose reduced copies cannot be written is left out of the batch and its path
        // is kept in m_unprepared.
        if (!PrepareReducedCopies(name, width, height)) {
            m_unprepared.push_back(name);
            return kNotPrepared;
        }
        task->uploadType = CUploadTask::kPicture;
    }
    // This reference belongs to m_tasks and is given back in CancelAll. m_videos holds the same
    // pointer without a reference of its own, so a video must stay in m_tasks until it is
    // registered.
    task->retain();
    m_tasks.push_back(task);
    if (isVideo)
        m_videos.push_back(task);
    task->SetHandler(this, event_selector(CUploadFiles::OnTaskEvent), task);
    return kAdded;
}

bool CUploadFiles::PrepareReducedCopies(const std::string& path, int width, int height) {
    CResourceRef ref(path.c_str());
    // Level 0 is the full-size picture, the source of the copies, so it must already exist on
    // disk.
    const std::string fullSize = ref.GetCachePath(0);
    if (!vq_is_absolute_path(fullSize.c_str()) || !vq_file_exists(fullSize.c_str()))
        return false;
    return WriteReducedCopies(fullSize, width, height, [&](int level) {
        CResourceRef image("image", ref.GetId().c_str());
        const std::string copy = image.GetCachePath(level);
        // A reference that names a local file has no folder of reduced copies.
        return copy == fullSize ? std::string() : copy;
    });
}

bool CUploadFiles::AddFilesFromMarkup(const std::string& text, const std::string& pattern) {
    // The files are the names of the segments the reader finds: text typed to look like a tag is a
    // payload and names no file.
    std::vector<std::string> names;
    // Names are collected first and added only when the whole text was read and each matching
    // segment had a name, so a bad text adds nothing for this pattern.
    bool named = true;
    const bool whole = vqReadRichSegments(text, [&](vqRichSegment& segment) {
        if ("type=\"" + segment.type + "\"" != pattern)
            return;
        named = named && !segment.name.empty();
        names.push_back(segment.name);
    });
    if (!whole || !named)
        return false;
    for (const std::string& file : names)
        AddFile(file.c_str(), 0, 0, false, 0, 0, 0, 0, 0);
    return true;
}

// Stops at the first kind that fails; files of the kinds before it stay in the batch.
bool CUploadFiles::AddFilesFromRichText(const std::string& text) {
    return AddFilesFromMarkup(text, "type=\"dlimage\"") && AddFilesFromMarkup(text, "type=\"dlvoice\"") &&
           AddFilesFromMarkup(text, "type=\"dldoc\"");
}

// A task that cannot start fires failed, which cancels the batch: the task is held until Start returns.
bool CUploadFiles::StartNext() {
    // The caller makes sure a task is left. The count goes up before Start, so an event fired
    // during Start already finds this task among the started ones.
    CUploadTask* task = m_tasks[m_nStarted++];
    task->retain();
    const bool started = task->Start();
    task->release();
    return started;
}

void CUploadFiles::SetWaitingBox(cocos2d::CCObject* scene, SEL_vqUploadBoxCallback callback, void* userData,
                                 bool showBox) {
    // The first box stays: later calls are ignored until it is released.
    if (!m_pWaitingBox)
        m_pWaitingBox = vqUploadWaitingBox::create(scene, callback, userData, showBox);
}

void CUploadFiles::Report(int event, int boxCode) {
    if (m_pWaitingBox)
        m_pWaitingBox->Notify(boxCode);
    else
        Fire(event, nullptr, this);
}

void CUploadFiles::ReleaseWaitingBox() {
    if (!m_pWaitingBox)
        return;
    m_pWaitingBox->Close();
    // The member is cleared before the release, so code run by the release finds no box.
    std::exchange(m_pWaitingBox, nullptr)->release();
}

int CUploadFiles::StartAll() {
    // The box keeps the program busy while it exists.
    if (!m_pWaitingBox)
        GetPlatformInterface().SetBusy();
    Report(kStarted, vqUploadWaitingBox::kStarted);
    // Without files there may still be votes to post.
    if (m_tasks.empty()) {
        FinishNext();
        return 1;
    }
    m_nStarted = 0;
    m_bFinishing = false;
    // Starts at most kFirstStart tasks; OnProgress starts the others as these finish.
    while (m_nStarted < m_tasks.size() && m_nStarted < kFirstStart) {
        if (!StartNext()) {
            // A failing Start may already have run Fail through OnTaskEvent. The flag tells, so
            // the failure is reported once.
            if (!m_bFinishing)
                Fail();
            return 0;
        }
    }
    return 1;
}

bool CUploadFiles::CancelAll() {
    std::vector<CUploadTask*> tasks;
    // The list is emptied before any task is touched, and each handler is cleared before Cancel,
    // so cancelling cannot call back into a half-cleared batch.
    tasks.swap(m_tasks);
    m_videos.clear();
    for (CUploadTask* task : tasks) {
        task->ClearHandler();
        task->Cancel();
        task->release();
    }
    m_nStarted = 0;
    ReleaseWaitingBox();
    return true;
}

bool CUploadFiles::OnTaskEvent(int id, void* /*p1*/, void* /*p2*/, void* /*userData*/) {
    // Events that arrive after the batch failed or moved on to its requests are ignored.
    if (m_bFinishing)
        return true;
    if (id == CBackgroundTask::kRunning || id == CBackgroundTask::kDone)
        OnProgress(id == CBackgroundTask::kDone);
    else if (id == CBackgroundTask::kFailed)
        Fail();
    return true;
}

// Weighs progress by file size, counting tasks not yet started in the total. With files of 300 and
// 100 bytes, the first done and the second at 50, stored is 350 of 400, which gives 87 percent.
void CUploadFiles::OnProgress(bool refill) {
    int64_t total = 0;
    int64_t stored = 0;
    size_t unfinished = 0;
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        const int64_t size = m_tasks[i]->GetFileSize();
        total += size;
        if (i >= m_nStarted)
            continue;
        const int progress =
            m_tasks[i]->GetState() == CBackgroundTask::kDone ? 100 : m_tasks[i]->GetProgress();
        // A finished file adds its exact size, so that stored can reach total; a partial one is
        // rounded down.
        stored += progress >= 100 ? size : size * progress / 100;
        unfinished += progress < 100;
    }
    while (refill && unfinished < kRefillBelow && m_nStarted < m_tasks.size()) {
        if (!StartNext()) {
            if (!m_bFinishing)
                Fail();
            // Must return here: the failure has emptied m_tasks, and the sums above no longer
            // describe it.
            return;
        }
        ++unfinished;
    }
    if (stored < total) {
        // Reached only while stored is below total, so rounding down keeps the figure under 100:
        // 999 of 1000 gives 99.
        const int percent = static_cast<int>(stored * 100 / total);
        if (m_pWaitingBox)
            m_pWaitingBox->SetProgress(percent);
        else
            Fire(kProgress, tag(percent), this);
        return;
    }
    m_bFinishing = true;
    FinishNext();
}

// The order matters: the flag silences further task events, and the report comes before CancelAll,
// which closes the box that has to receive it.
void CUploadFiles::Fail() {
    m_bFinishing = true;
    Report(kFailed, vqUploadWaitingBox::kFailed);
    if (!m_pWaitingBox)
        GetPlatformInterface().ClearBusy();
    CancelAll();
}

void CUploadFiles::FinishNext() {
    CVQHttpClient* client = ApiClient();
    if (!m_videos.empty()) {
        CUploadTask* video = m_videos.front();
        // A video leaves the queue before its request, as its reply needs nothing from it. A vote
        // stays at the front until OnVoteReply, which adds the id to it.
        m_videos.pop_front();
        const std::string url = registrationUrl(*video);
        if (!client ||
            !client->Request(url.c_str(), this, httpresponse_selector(CUploadFiles::OnVideoReply), nullptr))
            Fail();
        return;
    }
    if (!m_votes.empty()) {
        vqHttpParams params;
        params.add("param", voteText(m_votes.front()).c_str());
        if (!client || !client->PostForm(kVoteUrl, this, httpresponse_selector(CUploadFiles::OnVoteReply),
                                         nullptr, true, &params))
            Fail();
        return;
    }
    Report(kFinished, vqUploadWaitingBox::kFinished);
    // StartAll marks the program busy only when there is no box, so only then is the mark cleared
    // here.
    if (!m_pWaitingBox)
        GetPlatformInterface().ClearBusy();
    ReleaseWaitingBox();
}

void CUploadFiles::OnVideoReply(int status, vqHttpResponse* response, void* /*userData*/) {
    if (resultZero(status, response))
        FinishNext();
    else
        Fail();
}

void CUploadFiles::OnVoteReply(int status, vqHttpResponse* response, void* /*userData*/) {
    if (!resultZero(status, response)) {
        Fail();
        return;
    }
    Vote vote = std::move(m_votes.front());
    m_votes.pop_front();
    vqJson* reply = response->getJson();
    vote.voteId = reply->getString("data", "");
    // The id may come as text or as a number: "data" of 57 also ends up as "57".
    if (vote.voteId.empty())
        vote.voteId = std::to_string(reply->getInt64("data", 0));
    // Told once; whatever the callback holds is let go of with it.
    if (auto posted = std::exchange(vote.posted, nullptr))
        posted(vote.voteId);
    // Kept with its id after the callback has run; then the next vote is sent or the batch ends.
    m_postedVotes.push_back(std::move(vote));
    FinishNext();
}
