/*
 * Lets several draw objects be handled as one, with positions counted from the group. The members
 * array keeps them in order, and copying, writing, reading, scaling and redrawing go through it
 * one member at a time. Members come in through SetMembers, which leaves them without a parent
 * until BuildShape attaches them, or through AddMember, which attaches them at once. Groups may
 * hold groups, and both grouping and reading keep the nesting within kMaxDepth.
 */
#include "features/teachtool/board/objects/CTTDrawObjectGroup.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"

#include <algorithm>

using cocos2d::CCPoint;

namespace {

// How deep the group being read lies among groups (UI thread only).
int g_readingDepth = 0;

// Counts one level for as long as it lives, so each way out of ReadKindJson, early or not,
// restores the depth.
class ReadingLevel {
public:
    ReadingLevel() { ++g_readingDepth; }
    ~ReadingLevel() { --g_readingDepth; }
    // A copy would lower the counter a second time without having raised it.
    ReadingLevel(const ReadingLevel&) = delete;
    ReadingLevel& operator=(const ReadingLevel&) = delete;
};

// Anything that is not a group counts as 0, so a group of plain objects has depth 1.
int depthOf(cocos2d::CCObject* object) {
    auto* group = dynamic_cast<CTTDrawObjectGroup*>(object);
    return group != nullptr ? group->Depth() : 0;
}

}  // namespace

// The point is converted to the object's own space first, so its position, scale and rotation are
// accounted for. The edges belong to the area: with a size of 100 by 50, (100, 50) is inside.
bool IsInContent(CTTDrawObjectBase& object, const CCPoint& world) {
    CCPoint local = object.convertToNodeSpace(world);
    const cocos2d::CCSize& size = object.getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

CTTDrawObjectGroup* CTTDrawObjectGroup::create() {
    return vqCreateDrawObject<CTTDrawObjectGroup>();
}

CTTDrawObjectGroup::CTTDrawObjectGroup() {
    flags = kDuplicateItem;
    members = new cocos2d::CCArray();
    members->init();
}

CTTDrawObjectGroup::~CTTDrawObjectGroup() {
    ReleaseMembers();
    members->release();
}

// An empty group has depth 1; one holding a plain object and a group of plain objects has max(0,
// 1) + 1, which is 2.
int CTTDrawObjectGroup::Depth() const {
    int deepest = 0;
    for (unsigned i = 0; i < members->count(); ++i) {
        deepest = std::max(deepest, depthOf(members->objectAtIndex(i)));
    }
    return deepest + 1;
}

// The corners run from lower left over upper left and upper right to lower right, so 0 and 2 are
// opposite.
void CTTDrawObjectGroup::SetCorners(const cocos2d::CCSize& size) {
    setContentSize(size);
    points = {CCPoint(0, 0), CCPoint(0, size.height), CCPoint(size.width, size.height),
              CCPoint(size.width, 0)};
}

bool CTTDrawObjectGroup::SetMembers(cocos2d::CCArray* objects, const cocos2d::CCSize& size) {
    if (objects == nullptr) {
        return false;
    }
    // All objects are checked before anything changes, so a refusal leaves the present members and
    // the objects' parents untouched.
    for (unsigned i = 0; i < objects->count(); ++i) {
        if (depthOf(objects->objectAtIndex(i)) + 1 > kMaxDepth) {
            return false;
        }
    }
    // Held because ReleaseMembers may drop other references to the same objects before they are
    // taken over below.
    objects->retain();
    ReleaseMembers();
    for (unsigned i = 0; i < objects->count(); ++i) {
        auto* member = static_cast<CTTDrawObjectBase*>(objects->objectAtIndex(i));
        // Leaving the old parent gives up that parent's reference; this one bridges the time until
        // the array has taken its own.
        member->retain();
        // Turns a position beside the group into one inside it: (130, 80) with the group at (100,
        // 50) becomes (30, 30). The group must therefore be in its place before this call.
        member->setPosition(member->getPosition() - getPosition());
        if (member->getParent() != nullptr) {
            member->removeFromParentAndCleanup(false);
        }
        members->addObject(member);
        member->release();
    }
    objects->release();
    SetCorners(size);
    UpdateCenter();
    state = kCreated;
    return true;
}

void CTTDrawObjectGroup::ReleaseMembers() {
    for (unsigned i = 0; i < members->count(); ++i) {
        auto* member = static_cast<CTTDrawObjectBase*>(members->objectAtIndex(i));
        // The parent's child list and the members array account for two references. A higher count
        // means that something else still holds the member, so it keeps its parent and only leaves
        // the array.
        if (member->getParent() != nullptr && member->retainCount() <= 2) {
            member->removeFromParentAndCleanup(true);
        }
    }
    members->removeAllObjects();
}

void CTTDrawObjectGroup::AddMember(CTTDrawObjectBase* member) {
    members->addObject(member);
    addChild(member);
}

bool CTTDrawObjectGroup::CopyFrom(const CTTDrawObjectBase& other) {
    if (!CTTDrawObjectBase::CopyFrom(other)) {
        return false;
    }
    ReleaseMembers();
    const auto* source = dynamic_cast<const CTTDrawObjectGroup*>(&other);
    // A source that is no group leaves this one empty and still succeeds. Members that cannot be
    // created or copied are left out.
    for (unsigned i = 0; source != nullptr && i < source->members->count(); ++i) {
        auto* from = static_cast<CTTDrawObjectBase*>(source->members->objectAtIndex(i));
        CTTDrawObjectBase* copy = CreateDrawObject(from->type);
        if (copy != nullptr && copy->CopyFrom(*from)) {
            AddMember(copy);
        }
    }
    return true;
}

bool CTTDrawObjectGroup::WriteKindJson(vqJson* json, cocos2d::CCArray* resources) {
    // Written even without members, so an empty group still has its list.
    json->setEmptyArray("list");
    for (unsigned i = 0; i < members->count(); ++i) {
        auto* member = static_cast<CTTDrawObjectBase*>(members->objectAtIndex(i));
        auto* record = new vqJson();
        if (!member->WriteJson(record, resources)) {
            delete record;
            continue;
        }
        // The group adds the position itself after the member has written its record; ReadKindJson
        // reads the same two keys back.
        record->setFloat("x", member->getPosition().x);
        record->setFloat("y", member->getPosition().y);
        json->appendObjectToArray("list", record, true);
    }
    return true;
}

bool CTTDrawObjectGroup::ReadKindJson(vqJson* json, float sx, float sy) {
    ReleaseMembers();
    std::vector<vqJsonNode*>* list = json->getArray("list");
    if (list == nullptr) {
        return true;
    }
    ReadingLevel level;
    for (vqJsonNode* element : *list) {
        vqJson* record = element->getObject();
        if (record == nullptr) {
            continue;
        }
        // Past the deepest level grouping makes, members that are groups are left out.
        if (g_readingDepth >= kMaxDepth && record->getInt("type", 0) == 900) {
            continue;
        }
        float x, y;
        // A member without a usable position is skipped, and the rest of the list is still read.
        if (!ReadRecordNumber(record, "x", sx, &x) || !ReadRecordNumber(record, "y", sy, &y)) {
            continue;
        }
        CTTDrawObjectBase* member = ReadDrawObject(record, sx, sy);
        if (member != nullptr) {
            member->setPosition(CCPoint(x, y));
            AddMember(member);
        }
    }
    return true;
}

void CTTDrawObjectGroup::Scale(float f) {
    for (unsigned i = 0; i < members->count(); ++i) {
        static_cast<CTTDrawObjectBase*>(members->objectAtIndex(i))->Scale(f);
    }
    CTTDrawObjectBase::Scale(f);
}

// Emptying the handle list leaves the group without handles of its own.
bool CTTDrawObjectGroup::UpdateCenter() {
    anchor = CCPoint(0, 0);
    handlePoints.clear();
    return true;
}

bool CTTDrawObjectGroup::BuildShape() {
    for (unsigned i = 0; i < members->count(); ++i) {
        auto* member = static_cast<CTTDrawObjectBase*>(members->objectAtIndex(i));
        // Members from SetMembers get their parent here; those from AddMember already have one,
        // and adding them again would break cocos2d's rule of one parent.
        if (member->getParent() == nullptr) {
            addChild(member);
        }
        member->Redraw(false);
    }
    return true;
}

// The gaps between members count too, so the group can be hit anywhere within its content size.
bool CTTDrawObjectGroup::HitTest(CCPoint world) {
    return CTTDrawObjectBase::HitTest(world) || IsInContent(*this, world);
}
