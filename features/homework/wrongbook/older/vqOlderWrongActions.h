#pragma once

#include "engine/core/CCObject.h"
#include "features/homework/wrongbook/older/vqWrongRanges.h"

#include <functional>
#include <map>

namespace cocos2d {
class CCArray;
}
class CWrongInfo;
class vqHttpResponse;
class vqOlderWrongComments;
class vqOlderWrongExplanations;

// What a user does with a listed question of the older book: changing its status, reason or subject through
// its drop-downs, and through its interaction bar collecting it (or copying it to one of the user's
// classes), un-collecting it and deleting it; its comments and explanations have their own objects. Each asks
// first where a tap could lose something, and changes the question only once the server accepted it;
// `changed` then shows that question again (or takes it away once it went). Questions are named by id across
// a request, so a reloaded list loses nothing.
class vqOlderWrongActions : public cocos2d::CCObject {
public:
    static constexpr int kCollectButton = 2000;
    static constexpr int kFirstClassButton = 2001;

    // records: the listed questions (not retained; the list outlives this object).
    vqOlderWrongActions(cocos2d::CCArray* records, const vqWrongRanges::Source* source,
                        std::function<void(int commId)> changed);
    ~vqOlderWrongActions() override;

    // The list goes: replies and answers that come later change nothing.
    void Detach();
    // The bar's events, with the question's id as user data; its comment panel's go to the comments.
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    // The drop-downs' choices, with the cell's pair user data.
    bool OnPairEvent(int id, void* p1, void* p2, void* userData);
    void OnCollectTapped(CWrongInfo* record);
    void OnDeleteTapped(CWrongInfo* record);
    vqOlderWrongExplanations* GetExplanations() const { return explanations; }

private:
    CWrongInfo* Find(int commId) const;
    void Collect(CWrongInfo* record);
    void Delete(CWrongInfo* record);
    void OnDeleteAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnCollectAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnCollectReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnCopyReply(int status, vqHttpResponse* response, void* userData);
    void OnChangeReply(int status, vqHttpResponse* response, void* userData);

    // A change sent and not answered yet.
    struct Change {
        int commId;
        int pair;
        int value;
    };

    cocos2d::CCArray* records;
    const vqWrongRanges::Source* source;
    std::function<void(int commId)> changed;
    // The question the open box is about.
    int askedCommId = 0;
    std::map<int, Change> changes;
    int nextChange = 1;
    vqOlderWrongComments* comments;
    vqOlderWrongExplanations* explanations;
};
