#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CUploadFiles;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// How an older editor saves: the local files upload, the documents are registered, the state being
// replaced is stored as a revision (when modifying), then the resource is sent. Each step starts only
// after the one before succeeded; a failure says why and leaves the form as it was for another try.
class vqRscSaveChain : public cocos2d::CCObject {
public:
    static constexpr int kHistoryAppId = 1062;
    static constexpr const char* kRegisterPath = "/rest/resource/register.ashx";

    struct Steps {
        // The resource ids to register, read once the uploads are done.
        std::function<std::vector<std::string>()> resourceIds;
        // The revision's key and value; an empty key stores none.
        std::function<std::pair<std::string, std::string>()> revision;
        // Fills the save's form and answers its path.
        std::function<std::string(vqHttpParams* form)> save;
        // The save's reply passed the check.
        std::function<void(vqJson* reply)> saved;
    };

    // The owner, whose steps these are, is held while the chain lives.
    static vqRscSaveChain* create(Steps steps, cocos2d::CCObject* owner);
    ~vqRscSaveChain() override;

    // Takes over the batch (new, with its queued files; may be empty) and starts; the chain holds itself
    // until it ends.
    void Start(CUploadFiles* uploads);

    void OnUploadEvent(int type, void* userData);
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);
    void OnRevisionStored(int result, void* userData, const char* text);
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);

private:
    vqRscSaveChain(Steps steps, cocos2d::CCObject* owner);
    void Register();
    void StoreRevision();
    void Save();
    void Fail(const char* key);
    void Finish();

    Steps steps;
    cocos2d::CCObject* owner = nullptr;  // retained
    CUploadFiles* uploads = nullptr;     // owned
    bool running = false;
};
