#pragma once

#include "app/public/vqEmbeddedPagedList.h"
#include "features/classmoments/vqClassMomentsCellArgs.h"

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
struct vqClassRoomInfo;

// What the cell of an art-show (4), campaign (5) or check-in (8) item is made of.
struct vqClassMomentsKindCellArgs {
    int kind = 0;
    float width = 0;
    // The item, its content panel (a copy the cell takes as it is), the shared templates and the feed.
    vqClassMomentsCellArgs cell;
    // Check-ins: 1 text, 2 pictures, 3 audio, 6 video, 8 documents; works: the last object's type.
    int cellKind = 0;
};

// A list another subsystem shows inside a kind of the feed (the blogs, the class honours).
using vqClassMomentsEmbeddedList = vqEmbeddedPagedList;

// What later parts of class moments and other subsystems add to the feed: the single post's page, the
// class ranking, the art-show and check-in cells, the talent works as feed items, the blog and
// class-honour lists. Until one is set its part is left out (nothing opens, the items stay cached
// without a cell). UI thread only.
class vqClassMomentsFactories {
public:
    static vqClassMomentsFactories& Get();

    // Made while "ClassMomentsClassID" and "ClassMomentsContentID" name the post.
    std::function<cocos2d::CCScene*()> sharedPostScene;
    // The zone-level ranking at its start range (province, city, county, school and class id, level).
    std::function<cocos2d::CCScene*(int province, int city, int county, int schoolId, int classId, int level)>
        rankingScene;
    // The class's level and contribution page, from the class record.
    std::function<cocos2d::CCScene*(const vqClassRoomInfo& record)> contributionScene;
    // The cell of an art-show, campaign or check-in item; null when it makes none.
    std::function<cocos2d::CCNode*(const vqClassMomentsKindCellArgs& args)> kindCell;
    // A talent work of a "gettalent" reply: its id (0 when it is not a work) after appending its item.
    std::function<int(vqJson* work, vqJson* cache)> appendTalentWork;
    std::function<std::unique_ptr<vqClassMomentsEmbeddedList>()> blogList;
    std::function<std::unique_ptr<vqClassMomentsEmbeddedList>()> honourList;

    cocos2d::CCScene* MakeSharedPostScene() const { return sharedPostScene ? sharedPostScene() : nullptr; }
};
