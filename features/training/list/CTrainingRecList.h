#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/training/list/CTrainingListParam.h"
#include "runtime/CVQEvent.h"

#include <vector>

class CTrainingInfo;
class vqHttpResponse;
class vqJson;

// One institution list, loaded in two steps: the ordered ids of the search, then pages of records by id.
// A short top list (the promoted institutions) loads the same way. Records are shared through the
// session's record cache. Each LoadPage reports once as kLoaded with the top flag as second parameter.
class CTrainingRecList : public cocos2d::CCObject, public CVQEvent {
public:
    static constexpr int kLoaded = 2001;
    static constexpr int kPageSize = 20;
    // The main list keeps at most this many ids, the top list fewer.
    static constexpr size_t kMaxIds = 10000;
    static constexpr size_t kMaxTopIds = 50;

    static CTrainingRecList* create();
    ~CTrainingRecList() override;

    bool Init(cocos2d::CCObject* owner, const CTrainingListParam& parameter);
    bool LoadPage(bool top, bool showWaitingBox);
    // The record of that id in the signed-in session's cache, or null.
    static CTrainingInfo* FindCachedTrainingInfo(int id);
    // Ids not yet asked for remain on the main list.
    bool HasMoreIds() const;

    void OnIdsReply(int status, vqHttpResponse* response, void* userData);
    void OnUnitsReply(int status, vqHttpResponse* response, void* userData);
    void OnNothingToLoad(float dt);

    bool idsKnown = false;
    std::vector<int> ids;
    std::vector<int> topIds;
    int pageIndex = 0;
    int pageSize = kPageSize;
    CTrainingListParam parameter;
    cocos2d::CCRetainedList<CTrainingInfo> mainList;
    cocos2d::CCRetainedList<CTrainingInfo> topList;
    bool pendingTop = false;
    bool pendingWaitingBox = false;

private:
    void addPosition(vqJson* body) const;
    void requestIds();
    void requestUnits(const std::vector<int>& page);
    void report();
};
