/*
 * Steps the actions of each target once per update and keeps targets and actions alive meanwhile.
 * A target has one entry, listed in m_entries for stepping order and in m_byTarget for look-up;
 * the entry appears with the first action and goes with the last. Steps may add or remove actions,
 * so the loops walk copies and check the live entry before each step. A target dropped during its
 * own step is released only after that step.
 */
#include "engine/core/CCActionManager.h"

#include "engine/core/CCNode.h"
#include "engine/core/actions/CCAction.h"

#include <algorithm>

namespace cocos2d {

// The manager holds one reference to the target for as long as the entry is listed, and one to
// each action in the vector. An entry marked dead has left both containers, but update's copy may
// still reach it.
struct CCActionManager::Entry {
    CCObject* target = nullptr;
    CCNode* node = nullptr;  // the same target
    std::vector<CCAction*> actions;
    bool paused = false;
    bool dead = false;
};

CCActionManager::CCActionManager() = default;

CCActionManager::~CCActionManager() {
    removeAllActions();
}

// Every node asks on entering, leaving and cleaning up, most of them without actions: a plain pointer
// spares each look-up the shared count's atomic increment and decrement.
CCActionManager::Entry* CCActionManager::find(const CCObject* target) const {
    if (m_byTarget.empty())
        return nullptr;
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second.get();
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    if (!action || !target)
        return;
    Entry* entry = find(target);
    // The paused argument counts only here, for a target's first action; later actions follow the
    // state the entry already has.
    if (!entry) {
        EntryPtr made = std::make_shared<Entry>();
        made->target = target;
        made->node = target;
        made->paused = paused;
        target->retain();
        target->markHeldByManagers();
        m_byTarget.emplace(target, made);
        m_entries.push_back(made);
        entry = made.get();
    }
    // An action already listed is neither restarted nor retained a second time.
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end())
        return;
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void CCActionManager::removeFromEntry(Entry* entry, CCAction* action) {
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end())
        return;
    entry->actions.erase(it);
    action->release();
}

void CCActionManager::dropIfEmpty(Entry* entry) {
    // The dead mark makes a second call harmless, so the target's reference is given back once.
    if (entry->dead || !entry->actions.empty())
        return;
    entry->dead = true;
    // The entry lives on while update's copy of the list holds it; otherwise it goes with these two.
    CCObject* target = entry->target;
    const bool stepping = entry == m_pCurrentEntry;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [entry](const EntryPtr& listed) { return listed.get() == entry; }),
                    m_entries.end());
    m_byTarget.erase(target);
    if (stepping) {
        // One of the target's actions is still stepping.
        m_releaseAfterStep.push_back(target);
    } else {
        target->release();
    }
}

void CCActionManager::removeAllActions() {
    // Walks a copy, because each removal takes an entry out of m_entries.
    std::vector<EntryPtr> entries = m_entries;
    for (const EntryPtr& entry : entries)
        removeAllActionsFromTarget(entry->target);
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
    Entry* entry = find(target);
    if (!entry)
        return;
    // The list is emptied before the releases, so an action's destructor that looks here finds
    // none of them.
    std::vector<CCAction*> actions;
    actions.swap(entry->actions);
    for (CCAction* action : actions)
        action->release();
    dropIfEmpty(entry);
}

void CCActionManager::removeAction(CCAction* action) {
    if (!action)
        return;
    // The entry is found through the action's own original target, so an action whose target has
    // no entry is ignored.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry)
        return;
    removeFromEntry(entry, action);
    dropIfEmpty(entry);
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* target) {
    if (CCAction* action = getActionByTag(tag, target))
        removeAction(action);
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* target) {
    Entry* entry = find(target);
    if (!entry)
        return nullptr;
    // Several actions may share a tag; the one added first is returned, and removeActionByTag
    // removes just that one.
    for (CCAction* action : entry->actions) {
        if (static_cast<unsigned int>(action->getTag()) == tag)
            return action;
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) {
    Entry* entry = find(target);
    return entry ? static_cast<unsigned int>(entry->actions.size()) : 0;
}

void CCActionManager::pauseTarget(CCObject* target) {
    // The pause is kept in the entry, so nothing is remembered for a target without actions.
    if (Entry* entry = find(target))
        entry->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    if (Entry* entry = find(target))
        entry->paused = false;
}

bool CCActionManager::runsNow(const Entry& entry, CCAction* action) {
    // An action that can end runs even on a hidden target, so it still reaches its end. An endless
    // one is passed over but stays listed, and goes on when the target is shown.
    return !action->isEndless() || entry.node->isShown();
}

bool CCActionManager::hasRunningActions() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const EntryPtr& entry) {
        return !entry->dead && !entry->paused &&
               std::any_of(entry->actions.begin(), entry->actions.end(),
                           [&entry](CCAction* action) { return runsNow(*entry, action); });
    });
}

void CCActionManager::update(float dt) {
    // The copy shares ownership, so entries dropped during the pass stay readable. Entries made
    // during the pass are first stepped at the next update.
    std::vector<EntryPtr> entries = m_entries;
    for (const EntryPtr& entry : entries) {
        if (entry->dead || entry->paused)
            continue;
        m_pCurrentEntry = entry.get();
        stepEntry(entry.get(), dt);
        m_pCurrentEntry = nullptr;
        // m_pCurrentEntry is null by now, so if one of these releases causes another entry to be
        // dropped, that target is released directly.
        std::vector<CCObject*> objects;
        objects.swap(m_releaseAfterStep);
        for (CCObject* o : objects)
            o->release();
    }
}

void CCActionManager::stepEntry(Entry* entry, float dt) {
    // This copy holds no references, so an action removed by an earlier step may already be gone.
    // The search below therefore compares pointers before anything uses the action. With three
    // actions, if the first removes the second, the second is skipped and the third still steps.
    std::vector<CCAction*> actions = entry->actions;
    for (CCAction* action : actions) {
        // A step may stop other actions of the target, or all of them.
        if (entry->dead || entry->paused)
            return;
        if (std::find(entry->actions.begin(), entry->actions.end(), action) == entry->actions.end() ||
            !runsNow(*entry, action))
            continue;
        // Held across the step, which may remove this action and with it the entry's reference.
        action->retain();
        action->step(dt);
        bool stillListed =
            std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end();
        if (stillListed && action->isDone()) {
            // Only an action that finished by itself gets stop(); the remove methods just release.
            action->stop();
            removeFromEntry(entry, action);
        }
        action->release();
    }
    dropIfEmpty(entry);
}

}  // namespace cocos2d
