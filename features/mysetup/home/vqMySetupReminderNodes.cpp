/*
 * Creates the two badges and refreshes their numbers at draw time: visit takes the count from the
 * subclass's ReadCount, stores it and then lets CReminderNode draw.
 */
#include "features/mysetup/home/vqMySetupReminderNodes.h"

#include "app/public/vqShellServices.h"

#include <new>

namespace {

template <class Badge>
Badge* MakeBadge() {
    auto* badge = new (std::nothrow) Badge();
    // Callers get an initialised, autoreleased badge or null; a badge whose init fails is deleted
    // here.
    if (badge && !badge->init()) {
        delete badge;
        return nullptr;
    }
    if (badge)
        badge->autorelease();
    return badge;
}

}  // namespace

void vqMySetupCounterBadge::visit() {
    // The count is set before the base class draws, so the same frame shows it.
    SetCount(ReadCount());
    CReminderNode::visit();
}

vqMySetupHomeScene::vqMomentReminderNode* vqMySetupHomeScene::vqMomentReminderNode::create() {
    return MakeBadge<vqMomentReminderNode>();
}

int vqMySetupHomeScene::vqMomentReminderNode::ReadCount() {
    return GetShellServices().GetMomentsCount();
}

vqMySetupHomeScene::vqUpdateVersionReminderNode* vqMySetupHomeScene::vqUpdateVersionReminderNode::create() {
    return MakeBadge<vqUpdateVersionReminderNode>();
}

int vqMySetupHomeScene::vqUpdateVersionReminderNode::ReadCount() {
    return GetShellServices().GetNewVersionCount();
}
