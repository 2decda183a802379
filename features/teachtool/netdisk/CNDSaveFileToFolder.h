#pragma once

#include "features/teachtool/netdisk/CNDTaskBase.h"

#include <string>
#include <vector>

class CUploadFiles;
namespace cocos2d {
class CCNode;
}

// Saves a file into a named folder of the disk: resolves (or creates) the folder, uploads the file with
// its thumbnail and extras, registers the resource and only then removes the older version it replaces,
// so that a refused registration never loses the version the teacher opened. Ends with 7 saved, 1 failed
// (registration refused: data is the reply's "msg") or 3 an upload failed.
class CNDSaveFileToFolder : public CNDTaskBase {
public:
    enum State { kResolving = 1, kUploading = 2, kRegistering = 3, kRemoving = 5 };
    static constexpr int kAppId = 1171;

    static CNDSaveFileToFolder* create();
    ~CNDSaveFileToFolder() override;

    // False when folderName, mainFile or resName is empty. A removeFirst equal to mainFile is dropped: a
    // file never removes itself.
    bool Init(unsigned zoneId, const std::string& folderName, const std::string& mainFile,
              const std::string& resName, const std::string& content, const std::string& removeFirst,
              cocos2d::CCObject* requester, SEL_EventHandler callback, void* userData);
    // Renders the node into a picture uploaded with the file and described in "content"; on failure
    // nothing changes.
    void SetThumbnail(cocos2d::CCNode* node);
    // Adds each reference not held yet (letter case ignored).
    void AddExtraFileList(const std::vector<std::string>& files);

    void Start() override;
    bool OnStep(int code, CNDTaskBase* task, void* data) override;
    void AddExtraFiles() override;

    const std::string& GetContent() const { return m_strContent; }
    const std::string& GetThumbnail() const { return m_strThumbnail; }
    const std::vector<std::string>& GetExtraFiles() const { return m_extraFiles; }

private:
    void Upload();
    bool OnUploadEvent(int id, void* p1, void* p2, void* userData);
    void Register();
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);
    void ReleaseUploader();

    std::string m_strTargetFolder;
    std::string m_strMainFile;
    std::string m_strResName;
    std::string m_strContent;
    std::string m_strRemoveFirst;
    std::string m_strThumbnail;
    std::vector<std::string> m_extraFiles;
    CUploadFiles* m_pUploader = nullptr;
};
