#pragma once

#include "features/teachtool/netdisk/CNDTaskBase.h"

#include <string>

// Lists a named folder of the disk: ends with 8 and a CCArray of CNDFileInfo in the server's order, or 1.
class CNDGetFileList : public CNDTaskBase {
public:
    enum State { kResolving = 1, kListing = 4 };
    // Entries beyond this many are not read.
    static constexpr size_t kMaxEntries = 10000;

    static CNDGetFileList* create();
    // False when folderName is empty.
    bool Init(unsigned zoneId, const std::string& folderName, cocos2d::CCObject* requester,
              SEL_EventHandler callback, void* userData);

    void Start() override;
    bool OnStep(int code, CNDTaskBase* task, void* data) override;

private:
    void OnListReply(int status, vqHttpResponse* response, void* userData);

    std::string m_strListFolder;
};
