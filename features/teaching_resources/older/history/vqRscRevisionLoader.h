#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <map>
#include <vector>

class CRscHistroyInfo;

// Reads a resource's stored revisions from the key-value store, the newest kMaxRevisions at most, with a
// few requests out at a time. Each reply counts for the revision it was asked for; replies that fail, name
// another key or hold no record are left out.
class vqRscRevisionLoader : public cocos2d::CCObject {
public:
    static constexpr int kAppId = 1062;
    static constexpr int kMaxRevisions = 200;
    static constexpr int kInFlight = 4;
    // The revisions that arrived, highest first.
    using Done = std::function<void(const std::vector<CRscHistroyInfo*>& revisions)>;

    static vqRscRevisionLoader* create(int templateId, int revisionCount, Done done);
    ~vqRscRevisionLoader() override;

    // Done is called once, at once when there is nothing to read. The loader holds itself until then.
    void Start();
    void OnValue(int result, void* userData, const char* text);

private:
    vqRscRevisionLoader(int templateId, int revisionCount, Done done);
    void AskNext();
    void Finish();

    int templateId;
    int next;    // the next revision to ask for
    int lowest;  // the oldest revision read
    int pending = 0;
    bool started = false;
    bool finished = false;
    Done done;
    std::map<int, CRscHistroyInfo*> arrived;  // retained
};
