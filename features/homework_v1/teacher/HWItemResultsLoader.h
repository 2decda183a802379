#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class CHWItemShowInfo;
class CHWInfo;
class vqHttpResponse;

// Loads what an item's results view needs before it opens: the pupils' answers of the item (an item
// result joins the record's cache only once they arrived, so a failure asks again next time) and the
// class's pupils when they are missing. One load at a time; the owner holds it and its destruction
// drops the replies.
class HWItemResultsLoader : public cocos2d::CCObject {
public:
    using Done = std::function<void(CHWItemShowInfo*)>;

    static HWItemResultsLoader* create();
    ~HWItemResultsLoader() override;

    // False when a load is on its way or nothing could be sent; classId 0 asks for all classes.
    bool Start(CHWInfo* record, CHWItemShowInfo* shown, int classId, Done done);
    bool IsBusy() const { return shown != nullptr; }

    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);
    void OnPupilsReply(int status, vqHttpResponse* response, void* userData);

private:
    HWItemResultsLoader() = default;
    bool LoadPupilsOrFinish();
    bool Get(const std::string& url, void (HWItemResultsLoader::*callback)(int, vqHttpResponse*, void*));
    void Finish(bool ok);

    CHWInfo* record = nullptr;       // retained while loading
    CHWItemShowInfo* shown = nullptr;  // retained while loading
    Done done;
};
