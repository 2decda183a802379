#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class CCAction;
class CCNode;

// Runs the actions of every node, as the scheduler's first update target. Holds each target and
// action while it runs; a target's actions may be paused (nodes that are not running). Endless actions
// (CCAction::isEndless) of a target that is not shown are held: nobody would see them move.
class CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager() override;

    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* target);
    void removeAction(CCAction* action);
    void removeActionByTag(unsigned int tag, CCObject* target);
    CCAction* getActionByTag(unsigned int tag, CCObject* target);
    unsigned int numberOfRunningActionsInTarget(CCObject* target);
    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    // Whether the next frame steps an action: one of a target that is not paused, and not an endless one
    // of a target that is not shown.
    bool hasRunningActions() const;

    void update(float dt) override;

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    Entry* find(const CCObject* target) const;
    void removeFromEntry(Entry* entry, CCAction* action);
    void dropIfEmpty(Entry* entry);
    void stepEntry(Entry* entry, float dt);
    static bool runsNow(const Entry& entry, CCAction* action);

    std::vector<EntryPtr> m_entries;
    std::unordered_map<const CCObject*, EntryPtr> m_byTarget;
    Entry* m_pCurrentEntry = nullptr;
    std::vector<CCObject*> m_releaseAfterStep;
};

}  // namespace cocos2d
