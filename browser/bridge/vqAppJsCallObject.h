#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

class vqAppJSDelayCallObject;
class vqAppJSReturnBufObject;
class vqAppJsCallVideoChatInfo;
class vqJSSpeechRecognition;
class vqSpeechPage;
class vqAppJsCallTaoBaoInfo;
class vqAppJsCallPickFileInfo;
class vqAppJsAudioRecordInfo;
struct vqAppJsCombineJob;
class vqAppJsResourceDownloadInfo;
class vqAppJsUploadFilesInfo;
class CUploadTask;
class vqHttpResponse;
struct vqReturnRecord;
struct vqFetchRequest;
class vqJson;
class vqWebViewContext;

// The native worker of one web view's bridge: runs the page's delayed calls once per frame, answers the
// page later under its callback id, builds the local URLs through which pages read native files and keeps
// the page's small key-value store. The context keeps one reference and detaches itself when its web view
// goes; work that still holds the worker then finishes and its answers are dropped. UI thread, except
// AddDelayCall.
class vqAppJsCallObject : public cocos2d::CCObject {
public:
    // Local URLs (text and encoded form) longer than this are refused.
    static constexpr size_t kMaxLocalUrlBytes = 4095;
    // Whose path a local URL is made for: a page's names are taken only where the local server serves
    // them anyway; the client's own (a picked or recorded file) are granted to the server for this run.
    enum class PathFrom { Page, Client };

    explicit vqAppJsCallObject(vqWebViewContext* context);
    ~vqAppJsCallObject() override;

    vqWebViewContext* GetContext() const { return m_pContext; }
    // The web view is gone: later answers are dropped and a recording ends without its file.
    void DetachContext();

    // Any thread: the call (retained) runs on the next frame; null is ignored.
    void AddDelayCall(vqAppJSDelayCallObject* call);
    // Once per frame: runs the calls queued before it started, in queue order.
    void RunDelayCalls();
    // UI thread: the waiter (retained) is offered every return buffer this worker does not take itself,
    // until one matches it; null is ignored.
    void AddReturnBufWaiter(vqAppJSReturnBufObject* waiter);

    // Sends a later answer while the web view and its bridge exist; false when it was dropped.
    bool ReturnResult(const std::string& callback, vqJson* result);

    // The local server's URL of a file path or of a cached resource name (with its type prefix, "imfile"
    // when empty); "" when it cannot be made (no server, a page's path outside what the server serves,
    // no such resource, too long).
    std::string MakeLocalUrl(const std::string& prefix, const std::string& path, PathFrom from);
    // theAppObject.getLocalUrl: {"files":[{"type","name"}...]} -> the same list with local URLs.
    vqJson* GetLocalUrls(vqJson* params);
    vqJson* SetValueFromKey(const std::string& key, const std::string& value);
    vqJson* GetValueFromKey(const std::string& key);
    // theAppObject.openDoc: a document of the download or user data folder (or a cached resource) opens
    // with the desktop's program on the next frame.
    vqJson* OpenDoc(vqJson* params);
    // HttpInfo.fetch: sends the page's request over http or https and answers the page with the reply. The
    // login cookie goes only to hosts of the server table; other hosts are reached without it and never
    // on loopback, private or link-local addresses (the local web-app server only as "miniserver://").
    // False when it cannot be sent.
    bool Fetch(vqFetchRequest request, const std::string& callback);
    void OnFetchReply(int status, vqHttpResponse* response, void* userData);

    // The file a page's document name stands for, "" when there is none or it may not be opened.
    std::string ResolveDocument(const std::string& name) const;
    // Whether a page may name this absolute path: only where the local server serves files anyway.
    bool IsPagePath(const std::string& path);

    // AudioRecord.startAudioRecord: a new recording bound to the callback replaces the current one and
    // starts once "record_audio" is granted.
    bool StartAudioRecord(const std::string& callback);
    // The answer to the recording's "record_audio".
    void OnAudioRecordPermission(bool granted);
    // Null without a recording.
    vqAppJsAudioRecordInfo* GetAudioRecord() const { return m_pRecord.get(); }
    // The per-frame update that drives the recording's reports.
    void ScheduleUpdate();
    void UnscheduleUpdate();
    void update(float dt) override;

    // theAppObject.synthesizeAudio: the page's WAVE track as MP3 in the download folder, muxed with the
    // video into the output MP4 when a video is given; the page hears the end under the callback. Every
    // path must be one the page may name.
    void SynthesizeAudio(const std::string& video, const std::string& audio, const std::string& background,
                         const std::string& output, const std::string& callback);
    // A stage of the job ended: status 0 done, 1 progress (ignored), anything else failed.
    void OnCombineDone(const std::shared_ptr<vqAppJsCombineJob>& job, int status);
    // While a job combines a video, its track and output may not be written again.
    bool IsCombining() const { return m_nCombining > 0; }

    // Device requests: the answers come later as return buffers (OnReturnBuf).
    // theAppObject.pickfile: a new pick replaces the pending one, whose answer is lost.
    void PickFile(const std::string& type, int maxCount, const std::string& filter, const std::string& ext,
                  const std::string& param, const std::string& callback);
    void OpenScan(const std::string& callback);
    void GetCurrentGeoPosition(const std::string& callback);
    void TakeMathPhoto(const std::string& callback);
    // MathProblem.judgeMathProblem: the picture judged by the math evaluator.
    void JudgeMathProblem(const std::string& image, const std::string& callback);
    // The answer of a permission the worker asked for, by the kind it asked under.
    void OnPermissionResult(bool granted, int kind);
    // A platform result offered while this web view is on top; true when the worker took it.
    bool OnReturnBuf(const vqReturnRecord& buf);
    // The pending pick lets the worker go once it answered.
    void DropPickFile(vqAppJsCallPickFileInfo* pick);
    vqAppJsCallPickFileInfo* GetPickFile() const { return m_pPickFile; }
    // The user chose the file or folder in a dialog: the page may have files written there.
    void GrantChosenPath(const std::string& path) { m_chosenPaths.insert(path); }
    const std::set<std::string>& ChosenPaths() const { return m_chosenPaths; }

    // Transfers: each answers the page with "code" 0 started, 1 in progress, 2 finished, negative on failure.
    // HttpInfo.upload: the page's array of files, uploaded one after another.
    void Upload(vqJson* params, const std::string& callback);
    // HttpInfo.download: the page's array of references or addresses, downloaded one after another.
    void Download(vqJson* params, const std::string& callback);
    // HttpInfo.downloadvideo: a server video as one MP4 file, into a file or folder the page may write.
    void DownloadVideo(vqJson* params, const std::string& callback);
    // HttpInfo.getResourceLocalUrl and getResourceData; false when the reference cannot be fetched.
    bool GetResourceLocalUrl(const std::string& resource, int viewWidth, int viewHeight, int width, int height,
                             const std::string& callback);
    bool GetResourceData(const std::string& resource, const std::string& callback);
    // HttpInfo.queryPreviewDoc: the preview pages of a document, or where its conversion stands.
    void QueryPreviewDoc(vqJson* params, const std::string& callback);
    // UserInfo.getUserLogo: type 0 a user's, 1 a group's, 2 an app's logo as a local URL.
    bool GetUserLogo(int type, int id, const std::string& callback);
    // Tells the platform of a video the page uploaded; the page hears nothing of it.
    void RegisterUploadedVideo(CUploadTask* task, const std::string& videoId);

    // The local file of a page's upload source: a cached resource, or a file where the local server serves
    // anyway; "" when the page may not upload it.
    std::string ResolveUploadSource(const std::string& resource) const;
    bool IsLocalServerAddress(const std::string& address) const;
    // Whether a page may have a file written there: where the local server serves anyway, or a file the
    // user chose to save under in this web view.
    bool MayWritePath(const std::string& path) const;
    // Whether a page's download names a resource or an http or https address.
    static bool MayDownload(const std::string& url);
    void WatchUpload(CUploadTask* task, vqAppJsUploadFilesInfo* job);
    void AddResourceDownload(vqAppJsResourceDownloadInfo* record) { m_resourceDownloads.push_back(record); }
    void RemoveResourceDownload(vqAppJsResourceDownloadInfo* record);

    // vqTaobao: the platform's result object at once, or null when the platform answers later through
    // the shop link (vqAppJsCallObjectShop.cpp).
    vqJson* ShopLogin(const std::string& callback);
    vqJson* ShopLogout(const std::string& callback);
    vqJson* ShopOpenTrade(const std::string& trade, const std::string& callback);
    // Permission kinds of the speech operations; the return buffers of an evaluation's recorder.
    enum : int { kAskEvaluation = 4, kAskRecognition = 5, kBufEvaluation = 2000 };
    // Speech: evaluation through the provider, recognition, word translation (vqAppJsCallObjectSpeech.cpp).
    void InitEvaluate(const std::string& callback);
    // speechInfo.startEvalute: a later request replaces one still waiting for the permission.
    void StartEvaluate(const std::string& requestJson);
    bool StartRecognise(vqJson* params, const std::string& callback);
    // False when no recognition runs.
    bool StopRecognise();
    // The word goes percent-encoded into the store's key; {"code":1,"msg":"error!"} at once for a word of
    // more than 64 bytes or with control characters.
    vqJson* GetTranslationFromWord(const std::string& word, const std::string& callback);
    void OnTranslation(int result, void* userData, const char* text);
    void OnRecognitionResult(int status, const std::string& text);
    // The web view goes: its recognition is cancelled and an evaluation it started is stopped, so that
    // the microphone does not stay open.
    void StopSpeech();

    // Look-ups of the session's records, answered under the callback id once they are there.
    // A name look-up that waits for the names the client does not have yet.
    void GetUserNicknames(const std::vector<int>& groups, const std::vector<int>& users, const std::string& callback);
    // A department by id (with its children), or with an id below 0 the organisation's job titles.
    void GetDepartmentInfo(int id, const std::string& callback);
    void GetDepartRoleList(const std::string& callback);
    // theAppObject.getClassMembers: the answer at once when the members are there, else null and the
    // answer once they are read (a zone that is not the user's is asked of the platform).
    vqJson* GetClassMembers(int zoneId, bool studentsOnly, const std::string& callback);
    // theAppObject.getMySchoolInfo: the school answers on the next frame or once its lists are loaded.
    void GetMySchoolInfo(const std::string& callback);
    void OnZoneMembersReply(int status, vqHttpResponse* response, void* userData);
    // Video-chat rooms: one at a time, entered after the "video" permission; its status changes reach the
    // page as "VideoChatRoomStatusChanged".
    void EnterVideoChatRoom(vqJson* params, const std::string& callback);
    void LeaveVideoChatRoom(vqJson* params, const std::string& callback);
    // A return buffer of the room (kind 6001); false when it is not the room's.
    bool OnRoomReturnBuf(const vqReturnRecord& buf);

private:
    bool OfferToWaiters(const vqReturnRecord& buf);
    bool OnUploadEvent(int type, void* value, void* task, void* job);
    void EndUpload(vqAppJsUploadFilesInfo* job, vqJson* answer);
    bool QueueApiGet(const std::string& path, int kind, const std::string& callback, const std::string& name);
    void OnApiReply(int status, vqHttpResponse* response, void* userData);
    void AnswerVideoCheck(int status, vqJson* body, const std::string& callback);
    void AnswerPreview(int status, vqJson* body, const std::string& callback, const std::string& name);
    vqJson* AnswerShopCall(int started, const std::string& callback, bool doneIsSuccess);
    void OnEvaluatePermission(bool granted);
    void OnRecognisePermission(bool granted);
    void AskPermission(const char* permission, int kind);
    void AnswerPick(int code, const char* message);
    void AnswerRequest(int* requestId, std::string* callback, vqJson* answer);
    void AnswerMathPhoto(const vqReturnRecord& buf);

    vqWebViewContext* m_pContext;
    int m_nLocalServerPort = 0;
    int m_nRequestCounter = 0;
    struct PendingFetch {
        std::string callback;
        bool raw = false;
    };
    std::map<int, PendingFetch> m_fetches;
    // The platform requests of the resource methods, by request number.
    struct PendingRequest {
        int kind = 0;
        std::string callback;
        std::string name;
    };
    std::map<int, PendingRequest> m_requests;
    struct PendingMembers {
        std::string callback;
        bool studentsOnly = false;
    };
    std::map<int, PendingMembers> m_memberReads;
    vqAppJsCallVideoChatInfo* m_pRoom = nullptr;  // one reference held while the page is in the room
    bool m_bEnteringRoom = false;
    int m_nUploadCounter = 0;
    int m_nDownloadCounter = 0;
    std::vector<std::unique_ptr<vqAppJsUploadFilesInfo>> m_uploads;
    std::vector<vqAppJsResourceDownloadInfo*> m_resourceDownloads;  // not held: detached when the worker goes
    // Files and folders the user chose through a save or folder dialog of this web view.
    std::set<std::string> m_chosenPaths;
    std::map<std::string, std::string> m_values;
    vqAppJsCallPickFileInfo* m_pPickFile = nullptr;  // one reference held
    int m_nScanRequestId = 0;
    std::string m_strScanCallback;
    int m_nLocationRequestId = 0;
    std::string m_strLocationCallback;
    int m_nMathRequestId = 0;
    std::string m_strMathCallback;
    bool m_bJudging = false;
    std::unique_ptr<vqAppJsAudioRecordInfo> m_pRecord;
    int m_nCombining = 0;  // jobs between their queued combine and its end
    bool m_bUpdating = false;
    std::string m_strPendingEvaluation;
    bool m_bEvaluationAttached = false;
    std::shared_ptr<vqSpeechPage> m_pSpeechPage;
    std::string m_strRecognitionCallback;
    std::string m_strRecognitionResource;
    bool m_bRealtime = true;
    vqJSSpeechRecognition* m_pRecognition = nullptr;  // one reference held
    std::map<int, std::string> m_translations;       // callback by request number
    vqAppJsCallTaoBaoInfo* m_pShopLink = nullptr;     // one reference held
    CLockObject m_lock;
    std::vector<vqAppJSDelayCallObject*> m_delayCalls;  // each retained, guarded by m_lock
    std::vector<vqAppJSReturnBufObject*> m_returnBufWaiters;  // each retained, in the order they came
};
