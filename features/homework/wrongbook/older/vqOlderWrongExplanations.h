#pragma once

#include "engine/core/CCObject.h"
#include "features/homework/wrongbook/older/vqWrongViewer.h"

#include <functional>
#include <map>

namespace cocos2d {
class CCArray;
}
class CWrongInfo;
class CWrongResolve;
class vqHttpResponse;

// The explanations under the questions of the older book: each question's pages, shown five at a time
// when the user opens them, rated by the question's owner, deleted by who may, and added on a screen of
// their own. What the server answers is kept in the question's record, and `changed` shows that question
// again.
class vqOlderWrongExplanations : public cocos2d::CCObject {
public:
    // Some explanation request is still on its way.
    bool IsWaiting() const { return !pending.empty(); }
    // records: the listed questions (not retained; the list outlives this object).
    vqOlderWrongExplanations(cocos2d::CCArray* records, const vqWrongViewer& viewer,
                             std::function<void(int commId)> changed);

    // The list goes: later replies and answers change nothing.
    void Detach();
    // Asks for a page (from 1) of the question's explanations.
    bool Load(CWrongInfo* record, int page);
    // The toggle, "more" and add buttons of a question.
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    // The author bars: rating, taps on a rating, delete.
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    // An explanation of the question was added or removed: its first page again.
    void Reload(int commId);
    // Who may add one: outside pupils and parents, in the application's school, to a question that does
    // not ask for help; anybody whose role holds the book's module.
    static bool MayAdd(const CWrongInfo& record, const vqWrongViewer& viewer);

private:
    CWrongInfo* OwnerOf(int extId, CWrongResolve** explanation) const;
    void OpenNewExplanation(CWrongInfo* record);
    void OnScoreTapped(CWrongInfo* record, const CWrongResolve& explanation, bool* showStars);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void OnRemoveAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);
    void OnGradeReply(int status, vqHttpResponse* response, void* userData);

    // A request sent and not answered yet: the question, and the page or the explanation and its score.
    struct Pending {
        int commId = 0;
        int page = 0;
        int extId = 0;
        int score = 0;
    };
    int Remember(const Pending& pending);
    bool Take(void* userData, Pending* pending);

    cocos2d::CCArray* records;
    vqWrongViewer viewer;
    std::function<void(int commId)> changed;
    std::map<int, Pending> pending;
    int nextSerial = 1;
    // The explanation the open box is about.
    int askedExtId = 0;
};
