/*
 * Lists a folder in two requests: Start resolves its name to an id, and OnStep uses that id to ask
 * for the entries. OnListReply turns the reply into CNDFileInfo objects and reports them.
 */
#include "features/teachtool/netdisk/CNDGetFileList.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"

#include <cstdint>

CNDGetFileList* CNDGetFileList::create() {
    auto* task = new CNDGetFileList();
    task->autorelease();
    return task;
}

// The listener and the folder are stored even when the result is false.
bool CNDGetFileList::Init(unsigned zoneId, const std::string& folderName, cocos2d::CCObject* requester,
                          SEL_EventHandler callback, void* userData) {
    SetListener(zoneId, requester, callback, userData);
    m_strListFolder = folderName;
    return !folderName.empty();
}

void CNDGetFileList::Start() {
    m_nStep = kResolving;
    ResolveFolder(0, m_strListFolder);
}

bool CNDGetFileList::OnStep(int code, CNDTaskBase*, void* data) {
    // The step is tested along with the code, so a folder answer starts the listing only once. Any
    // other combination ends the task with the code it brought.
    if (m_nStep == kResolving && code == kFolderKnown) {
        m_nStep = kListing;
        // The folder id travels in the pointer value itself; data points to nothing here and must
        // not be dereferenced.
        const auto folder = static_cast<unsigned>(reinterpret_cast<uintptr_t>(data));
        SendGet("/rest/skydrive/getrsc.ashx?zone_id=" + std::to_string(m_nZoneId) +
                    "&folder_id=" + std::to_string(folder),
                httpresponse_selector(CNDGetFileList::OnListReply));
        return true;
    }
    return Finish(code, data);
}

void CNDGetFileList::OnListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckReply(status, response);
    std::vector<vqJsonNode*>* entries = reply ? reply->getArray("data") : nullptr;
    // A reply without a "data" array is a failure, while an empty array is a successful, empty
    // listing.
    if (!entries) {
        Report(kFailed, nullptr);
        return;
    }
    cocos2d::CCArray* files = cocos2d::CCArray::create();
    size_t read = 0;
    for (vqJsonNode* node : *entries) {
        // Counts entries read, including those left out below, so the limit bounds the work and
        // not just the result.
        if (read == kMaxEntries) {
            cocos2d::CCLog("network disk: a listing longer than %zu entries was cut", kMaxEntries);
            break;
        }
        ++read;
        CNDFileInfo* info = CNDFileInfo::create();
        // An entry that is not an object or that ReadJson refuses is skipped, and the rest of the
        // listing still counts.
        if (node && node->kind == vqJsonNode::kObject && info->ReadJson(node->getObject()))
            files->addObject(info);
    }
    Report(kListed, files);
}
