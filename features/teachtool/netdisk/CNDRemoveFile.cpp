/*
 * Removes named files from a folder: Start resolves the folder's name, and OnStep passes the
 * resulting id and the names to RemoveResources.
 */
#include "features/teachtool/netdisk/CNDRemoveFile.h"

#include <cstdint>

CNDRemoveFile* CNDRemoveFile::create() {
    auto* task = new CNDRemoveFile();
    task->autorelease();
    return task;
}

bool CNDRemoveFile::Init(unsigned zoneId, const std::string& folderName, const std::string& names,
                         cocos2d::CCObject* requester, SEL_EventHandler callback, void* userData) {
    SetListener(zoneId, requester, callback, userData);
    m_strRemoveFolder = folderName;
    m_strNames = names;
    return !folderName.empty() && !names.empty();
}

void CNDRemoveFile::Start() {
    m_nStep = kResolving;
    ResolveFolder(0, m_strRemoveFolder);
}

bool CNDRemoveFile::OnStep(int code, CNDTaskBase*, void* data) {
    // The id arrives as the pointer value of data. Later codes, the removal's result among them,
    // fall through to Finish.
    if (m_nStep == kResolving && code == kFolderKnown) {
        m_nStep = kRemoving;
        RemoveResources(static_cast<unsigned>(reinterpret_cast<uintptr_t>(data)), m_strNames);
        return true;
    }
    return Finish(code, data);
}
