#pragma once

#include "features/teachtool/netdisk/CNDTaskBase.h"

#include <string>

// Removes files (references joined by "|") from a named folder of the disk: ends with 9 or 1.
class CNDRemoveFile : public CNDTaskBase {
public:
    enum State { kResolving = 1, kRemoving = 5 };

    static CNDRemoveFile* create();
    // False when either text is empty.
    bool Init(unsigned zoneId, const std::string& folderName, const std::string& names,
              cocos2d::CCObject* requester, SEL_EventHandler callback, void* userData);

    void Start() override;
    bool OnStep(int code, CNDTaskBase* task, void* data) override;

private:
    std::string m_strRemoveFolder;
    std::string m_strNames;
};
