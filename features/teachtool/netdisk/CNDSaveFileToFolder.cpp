/*
 * Saves a file to a disk folder as a chain of steps: resolve the folder, upload the files,
 * register the main one and, if asked, remove an older version. OnStep moves the chain on and
 * m_nStep says which answer is awaited. SetThumbnail and AddExtraFileList belong before Start,
 * because Upload takes the files as they stand at that moment.
 */
#include "features/teachtool/netdisk/CNDSaveFileToFolder.h"

#include "app/public/CUploadFiles.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/teachtool/netdisk/CNDTaskNameID.h"
#include "ui/common/vqNodeRendering.h"

#include <strings.h>

#include <algorithm>

CNDSaveFileToFolder* CNDSaveFileToFolder::create() {
    auto* task = new CNDSaveFileToFolder();
    task->autorelease();
    return task;
}

CNDSaveFileToFolder::~CNDSaveFileToFolder() {
    ReleaseUploader();
}

bool CNDSaveFileToFolder::Init(unsigned zoneId, const std::string& folderName, const std::string& mainFile,
                               const std::string& resName, const std::string& content,
                               const std::string& removeFirst, cocos2d::CCObject* requester,
                               SEL_EventHandler callback, void* userData) {
    SetListener(zoneId, requester, callback, userData);
    m_strTargetFolder = folderName;
    m_strMainFile = mainFile;
    m_strResName = resName;
    m_strContent = content;
    // When the old and new references are equal, removing the old one would delete the file just
    // saved, so the request is dropped.
    m_strRemoveFirst = removeFirst == mainFile ? std::string() : removeFirst;
    return !folderName.empty() && !mainFile.empty() && !resName.empty();
}

// Call it after Init, which would overwrite the content set here. On success the picture's
// description replaces the content given to Init; on failure both the content and the thumbnail
// stay as they were.
void CNDSaveFileToFolder::SetThumbnail(cocos2d::CCNode* node) {
    std::string reference;
    int width = 0;
    int height = 0;
    if (!node || !SaveNodeAsDownloadPicture(node, &reference, &width, &height))
        return;
    vqJson description;
    description.setStdString("rsc", reference);
    description.setInt("w", width);
    description.setInt("h", height);
    std::string text;
    if (!description.toString(&text))
        return;
    m_strContent = text;
    m_strThumbnail = reference;
}

void CNDSaveFileToFolder::AddExtraFileList(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        // References are compared without regard to case, so "A.png" and "a.png" are uploaded
        // once.
        const bool held = std::any_of(
            m_extraFiles.begin(), m_extraFiles.end(),
            [&](const std::string& known) { return strcasecmp(known.c_str(), file.c_str()) == 0; });
        if (!held && !file.empty())
            m_extraFiles.push_back(file);
    }
}

void CNDSaveFileToFolder::Start() {
    m_nStep = kResolving;
    ResolveFolder(0, m_strTargetFolder);
}

// The usual run is kResolving, kUploading, kRegistering and, with an older version to remove,
// kRemoving. Codes that match no branch end the task through Finish.
bool CNDSaveFileToFolder::OnStep(int code, CNDTaskBase*, void* data) {
    if (m_nStep == kResolving && code == kFolderKnown) {
        m_nStep = kUploading;
        Upload();
        return true;
    }
    if (m_nStep == kUploading && code == kUploaded) {
        Register();
        return true;
    }
    // Comes before the general ending so that no code from the removal can turn a finished save
    // into a failure.
    if (m_nStep == kRemoving) {
        // The new version is registered: a failed removal only leaves the older one on the disk.
        if (code != kRemoved)
            cocos2d::CCLog("network disk: the older version of a saved file was not removed");
        return Finish(kSaved, nullptr);
    }
    if (m_nStep == kRegistering && code == kSaved && !m_strRemoveFirst.empty()) {
        const unsigned folder = CNDTaskNameID::Find(m_nZoneId, 0, m_strTargetFolder);
        const std::string older = m_strRemoveFirst;
        m_strRemoveFirst.clear();
        // Without a known folder id the removal cannot be sent, but the save itself has succeeded.
        if (folder == 0)
            return Finish(kSaved, nullptr);
        m_nStep = kRemoving;
        RemoveResources(folder, older);
        return true;
    }
    return Finish(code, data);
}

void CNDSaveFileToFolder::Upload() {
    ReleaseUploader();
    // The batch starts with one reference, owned by this task until ReleaseUploader gives it up.
    m_pUploader = new CUploadFiles();
    // The disk's files are read back whole by their references: no reduced copies, which would leave a
    // picture without its own copy on the disk.
    m_pUploader->reduceImages = false;
    // Only the main file's result counts. Thumbnail and extra files that are not accepted do not
    // stop the save.
    bool added =
        m_pUploader->AddFile(m_strMainFile.c_str(), kAppId, 0, false, 0, 0, 0, 0, 0) == CUploadFiles::kAdded;
    AddExtraFiles();
    m_pUploader->SetHandler(this, event_selector(CNDSaveFileToFolder::OnUploadEvent), nullptr);
    // A file that cannot be uploaded fails the save instead of registering nothing as saved.
    if (!added || m_pUploader->StartAll() <= 0) {
        m_pUploader->CancelAll();
        Report(kUploadFailed, nullptr);
    }
}

void CNDSaveFileToFolder::AddExtraFiles() {
    if (!m_strThumbnail.empty())
        m_pUploader->AddFile(m_strThumbnail.c_str(), kAppId, 0, false, 0, 0, 0, 0, 0);
    for (const std::string& file : m_extraFiles)
        m_pUploader->AddFile(file.c_str(), kAppId, 0, false, 0, 0, 0, 0, 0);
}

bool CNDSaveFileToFolder::OnUploadEvent(int id, void*, void*, void*) {
    // The final result may release this task, and with it the batch that is still reporting.
    m_pUploader->retain();
    m_pUploader->autorelease();
    if (id == CUploadFiles::kFailed) {
        m_pUploader->CancelAll();
        Report(kUploadFailed, nullptr);
    } else if (id == CUploadFiles::kFinished) {
        Report(kUploaded, nullptr);
    }
    return true;
}

// Looks the folder id up by name again, since the answer to the first step was not stored in the
// task. An id of 0 ends the save as failed.
void CNDSaveFileToFolder::Register() {
    const unsigned folder = CNDTaskNameID::Find(m_nZoneId, 0, m_strTargetFolder);
    if (folder == 0) {
        Finish(kFailed, nullptr);
        return;
    }
    m_nStep = kRegistering;
    vqHttpParams params;
    params.addUInt("zone_id", m_nZoneId);
    params.addUInt("folder_id", folder);
    // The server gets the reference up to its first dot: "abc.pdf" is sent as "abc". Without a
    // dot, find gives npos and substr keeps the whole text.
    params.add("res_id", m_strMainFile.substr(0, m_strMainFile.find('.')).c_str());
    params.add("res_name", m_strResName.c_str());
    if (!m_strContent.empty())
        params.add("content", m_strContent.c_str());
    SendForm("/rest/skydrive/addrsc.ashx", &params,
             httpresponse_selector(CNDSaveFileToFolder::OnRegisterReply));
}

void CNDSaveFileToFolder::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    vqJson* parsed = nullptr;
    if (CheckReply(status, response, &parsed)) {
        Report(kSaved, nullptr);
        return;
    }
    // The server's own message goes along with the failure; it is null when the reply could not be
    // parsed or has none. The cast is there because event data is passed as a non-const pointer.
    const char* message = parsed ? parsed->getString("msg", nullptr) : nullptr;
    Report(kFailed, const_cast<char*>(message));
}

// Does nothing without a batch, so Upload and the destructor can both call it at any time.
void CNDSaveFileToFolder::ReleaseUploader() {
    if (!m_pUploader)
        return;
    // The handler is cleared before the cancel, so that cancelling cannot call back into a task
    // that may be in its destructor.
    m_pUploader->ClearHandler();
    m_pUploader->CancelAll();
    m_pUploader->release();
    m_pUploader = nullptr;
}
