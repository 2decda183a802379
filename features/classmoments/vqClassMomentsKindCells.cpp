/*
 * Picks the cell class for a feed item by its kind: check-ins get one cell, art-show and campaign
 * works share another, and other kinds give null, which a caller must handle.
 */
#include "features/classmoments/vqClassMomentsKindCells.h"

#include "features/classmoments/vqClassFeedItems.h"
#include "features/classmoments/vqClassMomentsArtCell.h"
#include "features/classmoments/vqClassMomentsDakaCell.h"
#include "features/classmoments/vqClassMomentsFactories.h"

cocos2d::CCNode* vqClassMomentsKindCells::Make(const vqClassMomentsKindCellArgs& args) {
    if (args.kind == vqClassFeed::kCheckIns)
        return vqClassMomentsDakaCell::create(args.cell);
    if (args.kind == vqClassFeed::kArtShow || args.kind == vqClassFeed::kCampaigns)
        return vqClassMomentsArtCell::create(args.cell);
    return nullptr;
}
