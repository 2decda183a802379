#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"
#include "runtime/CVQEvent.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpParams;
class vqHttpResponse;
class vqJson;

// One request to the user's network disk under "/rest/skydrive/". A task resolves its folder's name to
// an id first (through the cache of CNDTaskNameID), steps through its states on replies and reports
// exactly one final result on its event object: (code, task, data). UI thread.
class CNDTaskBase : public cocos2d::CCObject, public CVQEvent, public CLockObject {
public:
    enum Code {
        kFailed = 1,        // data: the registration reply's "msg" text (const char*), else null
        kUploadFailed = 3,  // the remaining uploads were cancelled
        kFolderKnown = 5,   // internal; data: the folder id
        kUploaded = 6,      // internal
        kSaved = 7,
        kListed = 8,   // data: CCArray of CNDFileInfo
        kRemoved = 9,  // internal for a save
    };
    // The step of a task that has reported its final result.
    static constexpr int kEnded = -1;

    ~CNDTaskBase() override;

    // The requester is held until the task goes, so that the result can tell whether anyone else still
    // holds it.
    virtual bool SetListener(unsigned zoneId, cocos2d::CCObject* requester, SEL_EventHandler callback,
                             void* userData);
    virtual void Start() = 0;
    // A step's outcome; the base fires it as the final result.
    virtual bool OnStep(int code, CNDTaskBase* task, void* data);
    virtual void AddExtraFiles() {}

    cocos2d::CCObject* GetRequester() const { return m_pRequester; }
    SEL_EventHandler GetRequesterCallback() const { return m_pRequesterCallback; }
    void* GetRequesterData() const { return m_pRequesterData; }
    unsigned GetZoneId() const { return m_nZoneId; }
    int GetStep() const { return m_nStep; }

protected:
    void ResolveFolder(unsigned parent, const std::string& name);
    void CreateFolder(unsigned parent, const std::string& name);
    void RemoveResources(unsigned folderId, const std::string& names);
    // Reports code 1 at once when the request cannot be sent.
    void SendGet(const std::string& url, SEL_HttpResponse callback);
    void SendForm(const char* path, vqHttpParams* params, SEL_HttpResponse callback);
    // A reply whose status is 200, body JSON and result ("result", else "code") 0; null otherwise.
    // parsed receives the body whenever it is JSON.
    static vqJson* CheckReply(int status, vqHttpResponse* response, vqJson** parsed = nullptr);
    // Hands the code to OnStep; after the final result every later code is dropped.
    void Report(int code, void* data);
    // Fires the final result once.
    bool Finish(int code, void* data);

    int m_nStep = 0;
    unsigned m_nZoneId = 0;
    unsigned m_nParentFolder = 0;
    std::string m_strFolderName;

private:
    void OnFolderIdReply(int status, vqHttpResponse* response, void* userData);
    void OnCreateFolderReply(int status, vqHttpResponse* response, void* userData);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);
    void FolderFound(unsigned id);

    cocos2d::CCObject* m_pRequester = nullptr;  // retained
    SEL_EventHandler m_pRequesterCallback = nullptr;
    void* m_pRequesterData = nullptr;
};
