// The board's geometry objects and pictures: creating them by type, handing the board's own touches to
// them, selection, snapping and the object commands (copy, delete, to the bottom, group, ungroup).
#include "features/teachtool/board/view/CTTWhiteBoardView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTouch.h"
#include "features/teachtool/bars/CTTMenuBar.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngleNo.h"
#include "features/teachtool/board/objects/CTTDrawObjectGroup.h"
#include "features/teachtool/board/objects/CTTDrawObjectSprite.h"
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum Item { kInsertItem = 2003 };
enum Action { kInsertAction = 120 };
constexpr int kLabelledAngle = 201;
// A menu command is the object type plus 8000, so 8201 becomes type 201 in StartCreating, the same
// value KeepsCreating tests.
constexpr int kLabelledAngleCommand = 8201;
constexpr int kPictureType = 1;
constexpr int kGroupType = 900;

// Lines and the labelled angle are drawn one after another while the insert menu stays open.
bool KeepsCreating(int type) {
    return (type >= 100 && type <= 103) || type == kLabelledAngle;
}

cocos2d::CCPoint DesignScales() {
    return GetScreenStateServices().GetDesignScales();
}

// Null while there is no menu, so each caller tests the result before it records a recent type.
CTTDrawInfo* Settings() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu ? &menu->GetDrawInfo() : nullptr;
}

// The point of the segment a-b nearest to p. With a (0,0), b (10,0) and p (4,3), t is 40 / 100 =
// 0.4 and the result is (4,0); with p (15,3), t is clamped from 1.5 to 1 and the result is b
// itself.
cocos2d::CCPoint Projection(const cocos2d::CCPoint& p, const cocos2d::CCPoint& a, const cocos2d::CCPoint& b) {
    const cocos2d::CCPoint ab = b - a;
    const float length = ab.x * ab.x + ab.y * ab.y;
    // length holds the squared length. A segment whose ends coincide would divide by zero below,
    // and the negated test turns away NaN as well.
    if (!(length > 0))
        return a;
    const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length, 0.f, 1.f);
    return a + ab * t;
}

// The nearest vertex within its radius wins over the nearest point on a segment within its own.
struct SnapSearch {
    // World coordinates, like the candidates offered, so objects with different positions or
    // transforms can be compared by plain distance.
    cocos2d::CCPoint point;
    float vertexRadius;
    float segmentRadius;
    bool haveVertex = false;
    // Starting at the largest float lets the first candidate within the radius win, whatever its
    // distance.
    float vertexDistance = std::numeric_limits<float>::max();
    cocos2d::CCPoint vertex;
    bool haveSegment = false;
    float segmentDistance = std::numeric_limits<float>::max();
    cocos2d::CCPoint onSegment;

    void OfferVertex(const cocos2d::CCPoint& v) {
        const float d = point.getDistance(v);
        // The radius itself still counts. Of two vertices equally far away the first one offered
        // stays, because the second comparison is strict.
        if (d <= vertexRadius && d < vertexDistance) {
            haveVertex = true;
            vertexDistance = d;
            vertex = v;
        }
    }
    void OfferSegment(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b) {
        const cocos2d::CCPoint q = Projection(point, a, b);
        const float d = point.getDistance(q);
        if (d <= segmentRadius && d < segmentDistance) {
            haveSegment = true;
            segmentDistance = d;
            onSegment = q;
        }
    }
    // Primitives are stored in their owner's node space, so each point goes through the owner's
    // transform first. A line offers its two ends and the stretch between them; anything else is
    // treated as a polygon and offers its vertices and sides.
    void OfferPrimitive(CTTDrawObjectBase* owner, CTTDrawInfoBase* primitive) {
        const auto world = [owner](const cocos2d::CCPoint& p) { return owner->convertToWorldSpace(p); };
        if (primitive->IsLine()) {
            auto* line = static_cast<CTTDrawLineInfo*>(primitive);
            OfferVertex(world(line->from));
            OfferVertex(world(line->to));
            OfferSegment(world(line->from), world(line->to));
            return;
        }
        auto* polygon = static_cast<CTTDrawPolygonInfo*>(primitive);
        const std::vector<cocos2d::CCPoint>& outline = polygon->outline;
        for (size_t i = 0; i < outline.size(); ++i) {
            OfferVertex(world(outline[i]));
            if (i + 1 < outline.size())
                OfferSegment(world(outline[i]), world(outline[i + 1]));
        }
        // The outline does not repeat its first point, so the closing side is offered separately.
        // With two points it would be the one side already offered.
        if (polygon->closed && outline.size() > 2)
            OfferSegment(world(outline.back()), world(outline.front()));
    }
};

}  // namespace

bool CTTWhiteBoardView::IsInsertMenuShown() const {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    CTTMenuItem* item = menu ? menu->FindItem(kInsertItem) : nullptr;
    return item && item->m_pSubMenu && !item->m_pSubMenu->IsHidden();
}

// Arms the board for the next touch; no object exists until BeginObjectTouch calls MakeCreating.
// Command 8101 gives type 101, while 8503 gives 501 instead of 503. The letter counter is reset
// per command, so labelled angles drawn one after another without a new command share one run of
// it.
bool CTTWhiteBoardView::StartCreating(int command) {
    if (command == kLabelledAngleCommand)
        CTTDrawObjectAngleNo::ResetLetterCounter();
    // The regular polygon's item makes the polygon of equal sides.
    const int type = command == 8503 ? 501 : command - 8000;
    // Putting the drawing overlay away first lets the touch that starts the object reach the
    // board.
    UseMouseTool();
    DiscardCreating();
    m_nCreationType = type;
    return true;
}

// Drops an unfinished object. The handler goes first, so nothing the object does while being
// removed can call back into the board. The release balances the retain in MakeCreating.
void CTTWhiteBoardView::DiscardCreating() {
    if (!m_pCreating)
        return;
    m_pCreating->ClearHandler();
    m_pCreating->removeFromParent();
    m_pCreating->release();
    m_pCreating = nullptr;
}

// Turns list order into drawing order: index 0 lies lowest. It also lowers a selected object from
// its raised z, so callers clear the selection before it or select after it.
void CTTWhiteBoardView::Renumber() {
    for (size_t i = 0; i < m_objects.size(); ++i)
        getContainer()->reorderChild(m_objects[i], kObjectZ + static_cast<int>(i));
}

// Keeps at most one object selected and draws it above the rest without touching its place in
// m_objects. Selecting the current object again changes nothing.
void CTTWhiteBoardView::Select(CTTDrawObjectBase* object) {
    if (m_pSelected == object)
        return;
    if (m_pSelected) {
        m_pSelected->SetSelected(false);
        // The list index gives the object its old layer back: the second object returns to
        // kObjectZ + 1. An object that is no longer in the list keeps its z.
        auto at = std::find(m_objects.begin(), m_objects.end(), m_pSelected);
        if (at != m_objects.end())
            getContainer()->reorderChild(m_pSelected, kObjectZ + static_cast<int>(at - m_objects.begin()));
    }
    m_pSelected = object;
    if (!object)
        return;
    object->SetSelected(true);
    getContainer()->reorderChild(object, kSelectedZ + static_cast<int>(m_objects.size()));
}

// The handler is what brings the object's commands to OnObjectEvent. MakeCreating sets the same
// one itself, because an object being created joins the list only in OnObjectCreated.
void CTTWhiteBoardView::AttachObject(CTTDrawObjectBase* object) {
    object->SetHandler(this, event_selector(CTTWhiteBoardView::OnObjectEvent), nullptr);
    AddObject(object);
}

// A touch the objects take goes on to the same object until it ends.
bool CTTWhiteBoardView::BeginObjectTouch(cocos2d::CCTouch* touch) {
    // An object still without points after the insert menu has closed is given up. For the
    // repeating types this also ends the run; any other type stays armed, so this same touch
    // starts a new object of it.
    if (m_pCreating && m_pCreating->points.empty() && !IsInsertMenuShown()) {
        DiscardCreating();
        if (KeepsCreating(m_nCreationType))
            m_nCreationType = 0;
    }
    const cocos2d::CCPoint world = touch->getLocation();
    // The order decides who gets the touch: the unfinished object, then a new one if a type is
    // armed, then the selected object, which is drawn on top, then the others.
    CTTDrawObjectBase* target = m_pCreating;
    if (!target && m_nCreationType != 0)
        target = MakeCreating(world);
    if (!target && m_pSelected && m_pSelected->HitTest(world))
        target = m_pSelected;
    // Backwards, because the later an object stands in the list the higher it is drawn, so the
    // topmost one under the finger is found first.
    for (auto it = m_objects.rbegin(); !target && it != m_objects.rend(); ++it) {
        if ((*it)->HitTest(world)) {
            target = *it;
            Select(target);
        }
    }
    // A touch on empty board clears the selection and is left for others to use.
    if (!target) {
        Select(nullptr);
        return false;
    }
    if (!target->OnTouchBegan(world.x, world.y))
        return false;
    // Held until EndObjectTouch, because the object may be deleted or grouped in the middle of its
    // own touch.
    target->retain();
    m_pObjectTouch = touch;
    m_pTouchedObject = target;
    return true;
}

// Makes the armed type at the touched point. The retain is the creation's own reference:
// OnObjectCreated passes it to m_objects, DiscardCreating releases it. Until then the object is
// not in the list, so neither hit testing nor snapping finds it there.
CTTDrawObjectBase* CTTWhiteBoardView::MakeCreating(const cocos2d::CCPoint& world) {
    Select(nullptr);
    CTTDrawObjectBase* object = CreateDrawObject(m_nCreationType);
    if (!object)
        return nullptr;
    object->setPosition(getContainer()->convertToNodeSpace(world));
    object->SetHandler(this, event_selector(CTTWhiteBoardView::OnObjectEvent), nullptr);
    object->retain();
    m_pCreating = object;
    // Listed objects numbered by index reach at most kObjectZ + size - 1, so the new one is drawn
    // above them.
    getContainer()->addChild(object, kObjectZ + 1 + static_cast<int>(m_objects.size()));
    return object;
}

bool CTTWhiteBoardView::MoveObjectTouch(cocos2d::CCTouch* touch) {
    // Other fingers are declined, so a second touch cannot drag the object held by the first.
    if (!m_pObjectTouch || touch != m_pObjectTouch)
        return false;
    const cocos2d::CCPoint world = touch->getLocation();
    m_pTouchedObject->OnTouchMoved(world.x, world.y);
    return true;
}

bool CTTWhiteBoardView::EndObjectTouch(cocos2d::CCTouch* touch) {
    if (!m_pObjectTouch || touch != m_pObjectTouch)
        return false;
    const cocos2d::CCPoint world = touch->getLocation();
    CTTDrawObjectBase* object = m_pTouchedObject;
    // Both fields are cleared before the object hears of the end, so whatever it sets off sees no
    // touch in progress. The local pointer and the reference from BeginObjectTouch keep it alive
    // until the release.
    m_pObjectTouch = nullptr;
    m_pTouchedObject = nullptr;
    object->OnTouchEnded(world.x, world.y);
    object->release();
    return true;
}

bool CTTWhiteBoardView::OnObjectEvent(int event, void* p1, void* p2, void*) {
    // Only the created and failed events use this pointer. For kEventPlacePoint p1 is a CCPoint,
    // and the remaining commands act on m_pSelected, not on the sender.
    auto* object = static_cast<CTTDrawObjectBase*>(p1);
    switch (event) {
        case CTTDrawObjectBase::kEventCreated:
            return OnObjectCreated(object);
        case CTTDrawObjectBase::kEventFailed:
            return OnObjectCancelled(object);
        case CTTDrawObjectBase::kEventPlacePoint:
            return SnapPoint(static_cast<cocos2d::CCPoint*>(p1), static_cast<cocos2d::CCNode*>(p2));
        case CTTDrawObjectBase::kEventDuplicate:
            return CopySelected();
        case CTTDrawObjectBase::kEventDelete:
            return DeleteSelected();
        case CTTDrawObjectBase::kEventToBottom:
            return SendSelectedToBottom();
        case CTTDrawObjectBase::kEventGroup:
            return GroupSelected();
        case CTTDrawObjectBase::kEventUngroup:
            return UngroupSelected();
        default:
            return false;
    }
}

// A line or labelled angle keeps its type while the insert menu is open, so the next touch draws
// another. With the menu closed, or for any other type, the type drops to 0 and touches select
// again.
void CTTWhiteBoardView::AfterCreation() {
    if (!KeepsCreating(m_nCreationType) || !IsInsertMenuShown())
        m_nCreationType = 0;
}

bool CTTWhiteBoardView::OnObjectCreated(CTTDrawObjectBase* object) {
    // Only the object under creation is accepted; the same event from another object would add it
    // to the list a second time.
    if (object != m_pCreating)
        return false;
    AfterCreation();
    if (CTTDrawInfo* settings = Settings())
        settings->AddRecentType(object->type);
    m_objects.push_back(object);  // takes over the creation's reference
    getContainer()->reorderChild(object, kObjectZ + static_cast<int>(m_objects.size()));
    m_pCreating = nullptr;
    m_bModified = true;
    return true;
}

bool CTTWhiteBoardView::OnObjectCancelled(CTTDrawObjectBase* object) {
    if (object != m_pCreating)
        return false;
    // A cancelled object counts as an attempt made: a repeating type stays armed here just as
    // after a success.
    AfterCreation();
    DiscardCreating();
    return true;
}

// Moves the point, given in the node's space, onto the nearest geometry of the other objects.
// Without a hit it returns false and leaves the point as it was.
bool CTTWhiteBoardView::SnapPoint(cocos2d::CCPoint* point, cocos2d::CCNode* node) {
    if (!point || !node)
        return false;
    const cocos2d::CCPoint scales = DesignScales();
    // The reach for a vertex is twice that for a segment: 40 and 20 world units at a horizontal
    // scale of 2.
    SnapSearch search{node->convertToWorldSpace(*point), 20 * scales.x, 10 * scales.x};
    for (CTTDrawObjectBase* other : m_objects) {
        if (other == node || !other->primitives || !isNodeVisible(other))
            continue;
        for (unsigned i = 0; i < other->primitives->count(); ++i) {
            auto* primitive = static_cast<CTTDrawInfoBase*>(other->primitives->objectAtIndex(i));
            // Primitives tagged 0 take no part in snapping.
            if (primitive->tag != 0)
                search.OfferPrimitive(other, primitive);
        }
    }
    // A vertex in reach beats a segment even when the segment is closer: at scale 1, a vertex 18
    // away wins over a side 3 away.
    if (!search.haveVertex && !search.haveSegment)
        return false;
    *point = node->convertToNodeSpace(search.haveVertex ? search.vertex : search.onSegment);
    return true;
}

bool CTTWhiteBoardView::CopySelected() {
    CTTDrawObjectBase* source = m_pSelected;
    CTTDrawObjectBase* copy = source ? CreateDrawObject(source->type) : nullptr;
    // Nothing on the board has changed up to here, so a type that cannot be made or copied leaves
    // the selection alone.
    if (!copy || !copy->CopyFrom(*source))
        return false;
    Select(nullptr);
    // Never exactly on its source, however small that is.
    const float d = std::max(40 * DesignScales().y, source->getContentSize().width / 4);
    // Right and down by a quarter of the source's width, but at least 40 scaled units: at scale 1
    // a width of 400 shifts by 100, a width of 80 by 40.
    copy->setPosition(source->getPosition() + cocos2d::CCPoint(d, -d));
    AttachObject(copy);
    Select(copy);
    m_bModified = true;
    return true;
}

bool CTTWhiteBoardView::DeleteSelected() {
    CTTDrawObjectBase* object = m_pSelected;
    if (!object)
        return false;
    // Cleared directly, since restoring the look and layer of an object about to go would be
    // wasted.
    m_pSelected = nullptr;
    m_nCreationType = 0;
    RemoveObject(object);
    Renumber();
    return true;
}

// Takes an object off the board and drops the list's reference, which comes last because it may
// destroy the object. An object not in the list is ignored. The layers are not renumbered here;
// DeleteSelected and UngroupSelected do that afterwards.
void CTTWhiteBoardView::RemoveObject(CTTDrawObjectBase* object) {
    auto at = std::find(m_objects.begin(), m_objects.end(), object);
    if (at == m_objects.end())
        return;
    m_objects.erase(at);
    if (m_pSelected == object)
        m_pSelected = nullptr;
    object->ClearHandler();
    object->removeFromParent();
    object->release();
    m_bModified = true;
}

bool CTTWhiteBoardView::SendSelectedToBottom() {
    CTTDrawObjectBase* object = m_pSelected;
    if (!object)
        return false;
    // Deselecting comes before the move, since Select works out the layer from the list index.
    // From A, B, C with C selected the list becomes C, A, B, and C ends up unselected. The
    // selected object must be in the list, as erase cannot take end().
    Select(nullptr);
    m_objects.erase(std::find(m_objects.begin(), m_objects.end(), object));
    m_objects.insert(m_objects.begin(), object);
    Renumber();
    m_bModified = true;
    return true;
}

// Everything within the margin of what is collected joins, however far from the selected object.
bool CTTWhiteBoardView::GroupSelected() {
    CTTDrawObjectBase* selected = m_pSelected;
    cocos2d::CCPoint min, max;
    // Only the answer matters: the corners are never read, and an object that has none cannot take
    // part in a group.
    if (!selected || !selected->GetCornersInParent(&min, &max))
        return false;
    std::vector<CTTDrawObjectBase*> rest;
    for (CTTDrawObjectBase* object : m_objects) {
        if (object != selected)
            rest.push_back(object);
    }
    const float margin = 40 * DesignScales().y;
    cocos2d::CCRect united = selected->boundingBox();
    std::vector<CTTDrawObjectBase*> collected{selected};
    // Each object taken in widens the reach, so the search starts over until a pass adds nothing.
    // With a margin of 40 and objects side by side spanning 0-100, 130-200 and 230-300, the second
    // joins the first, the reach grows to 240, and the third joins too.
    for (bool grew = true; grew;) {
        grew = false;
        const cocos2d::CCRect reach(united.getMinX() - margin, united.getMinY() - margin,
                                    united.size.width + 2 * margin, united.size.height + 2 * margin);
        for (auto it = rest.begin(); it != rest.end(); ++it) {
            if (!(*it)->GetCornersInParent(&min, &max) || !(*it)->boundingBox().intersectsRect(reach))
                continue;
            united = united.unionWithRect((*it)->boundingBox());
            collected.push_back(*it);
            // The erase invalidates the iterator, so the loop is left at once and begins again
            // with the wider reach.
            rest.erase(it);
            grew = true;
            break;
        }
    }
    if (collected.size() == 1) {
        ShowAutoClearMsg(GetMsgString("@ct_nogroup", ""));
        return false;
    }
    return MakeGroup(collected, united);
}

// Replaces the collected objects by one group lying over their common rectangle. Members go in as
// they were collected, the selected object first, not in drawing order.
bool CTTWhiteBoardView::MakeGroup(const std::vector<CTTDrawObjectBase*>& collected,
                                  const cocos2d::CCRect& united) {
    CTTDrawObjectGroup* group = CTTDrawObjectGroup::create();
    group->SetType(kGroupType);
    cocos2d::CCArray* members = cocos2d::CCArray::create();
    for (CTTDrawObjectBase* object : collected)
        members->addObject(object);
    group->setAnchorPoint(cocos2d::CCPoint(0, 0));
    group->setPosition(united.origin);
    // The selection is cleared while the object is still the container's child, because Select
    // reorders it there.
    Select(nullptr);
    for (CTTDrawObjectBase* object : collected)
        object->removeFromParent();
    // When the group refuses its members they return to the container, and Renumber restores their
    // layers from the untouched list. The list's references kept them alive while they had no
    // parent.
    if (!group->SetMembers(members, united.size)) {
        for (CTTDrawObjectBase* object : collected)
            getContainer()->addChild(object);
        Renumber();
        return false;
    }
    // The group stands for the members from now on, so the list gives up their places and its
    // references; the members array still holds them during the release.
    for (CTTDrawObjectBase* object : collected) {
        m_objects.erase(std::find(m_objects.begin(), m_objects.end(), object));
        object->release();
    }
    AttachObject(group);
    // Renumber before Select, as the other way round it would undo the raised layer of the new
    // selection.
    Renumber();
    Select(group);
    m_bModified = true;
    return true;
}

// Puts the members back on the board as separate objects and removes the group. Nothing is
// selected afterwards.
bool CTTWhiteBoardView::UngroupSelected() {
    auto* group = dynamic_cast<CTTDrawObjectGroup*>(m_pSelected);
    if (!group || group->type != kGroupType || !group->members)
        return false;
    Select(nullptr);
    // A copy of the array, which holds its own references, so the members survive leaving the
    // group and the loop does not depend on the group's list.
    cocos2d::CCArray* members = cocos2d::CCArray::createWithArray(group->members);
    for (unsigned i = 0; i < members->count(); ++i) {
        auto* member = static_cast<CTTDrawObjectBase*>(members->objectAtIndex(i));
        // Members are placed relative to the group's lower left corner: a member at (10,20) in a
        // group at (100,50) goes to (110,70). A node can have one parent only, so it leaves the
        // group before it is attached.
        const cocos2d::CCPoint position = member->getPosition() + group->getPosition();
        member->removeFromParent();
        member->setPosition(position);
        AttachObject(member);
    }
    group->ReleaseMembers();
    RemoveObject(group);
    Renumber();
    return true;
}

// Pictures go left to right from the visible top-left corner, a twentieth of the view apart.
bool CTTWhiteBoardView::InsertPictureFile(const std::string& path) {
    cocos2d::CCSprite* sprite = path.empty() ? nullptr : cocos2d::CCSprite::create(path.c_str());
    return sprite && InsertPicture(sprite, true);
}

bool CTTWhiteBoardView::InsertPictureNode(cocos2d::CCSprite* node) {
    return node && InsertPicture(node, false);
}

bool CTTWhiteBoardView::InsertPicture(cocos2d::CCSprite* sprite, bool fit) {
    CTTDrawObjectImage* image = CTTDrawObjectImage::create();
    if (!image)
        return false;
    // The type must be set before PlaceInsertedObject, which records it among the recent types.
    image->SetType(kPictureType);
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->LogAction(kInsertAction, 1, nullptr);
    if (!image->InitWithNode(sprite, fit, getViewSize()))
        return false;
    PlaceInsertedObject(image);
    return true;
}

// The negated offset is the visible lower left corner at scale 1. For a view of 1000 x 800 at
// offset (-200,-100) the inset is 40 and the point is (240,860).
void CTTWhiteBoardView::ResetInsertionPoint() {
    const float inset = getViewSize().height / 20;
    const cocos2d::CCPoint o = getContentOffset();
    m_insertPoint = cocos2d::CCPoint(-o.x + inset, -o.y + getViewSize().height - inset);
    m_bInsertPointSet = true;
}

void CTTWhiteBoardView::PlaceInsertedObject(CTTDrawObjectBase* object) {
    if (!m_bInsertPointSet)
        ResetInsertionPoint();
    Select(nullptr);
    const cocos2d::CCRect box = object->boundingBox();
    // The insertion point marks the box's top left corner, while setPosition moves the anchor. For
    // a 100 x 60 picture anchored at its centre the difference is (50,30), so the point (240,860)
    // gives the position (290,830).
    const cocos2d::CCPoint anchorOffset = object->getPosition() - box.origin;
    object->setPosition(cocos2d::CCPoint(m_insertPoint.x, m_insertPoint.y - box.size.height) + anchorOffset);
    if (CTTDrawInfo* settings = Settings())
        settings->AddRecentType(object->type);
    AttachObject(object);
    // A picture is not drawn by touch, and OnObjectCreated accepts only m_pCreating, so the
    // finishing steps are done here, after the object is attached.
    object->FinishCreate();
    object->state = CTTDrawObjectBase::kCreated;
    Select(object);
    object->Redraw(true);
    // The next picture starts beside this one at the same height: with a view 800 high and a width
    // of 100, x goes from 240 to 380.
    m_insertPoint.x += getViewSize().height / 20 + box.size.width;
    m_bModified = true;
}
