/*
 * Holds resources in groups by type and gives the loading subclasses their shared steps: building
 * resources from parsed elements, and reporting the end of a query. Groups come in through
 * AddGroup, which retains them, and go out through ClearGroups, which releases them, so the two
 * must stay paired. Touch marks an edit and moves a serial number, which a save can compare before
 * and after its round trip.
 */
#include "features/ebook/rsc/CBookKPRsc.h"

#include "app/public/vqAppClients.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"

#include <cstring>

using namespace cocos2d;

CBookKPRsc* CBookKPRsc::create() {
    auto* list = new CBookKPRsc();
    list->autorelease();
    return list;
}

CBookKPRsc::~CBookKPRsc() {
    // Replies are delivered to this object, so requests still open are cancelled before it goes.
    vqApp::CancelRequestsOf(this);
    ClearGroups();
}

void CBookKPRsc::ClearGroups() {
    for (CBookKPRscGroup* group : m_groups)
        group->release();
    m_groups.clear();
}

void CBookKPRsc::AddGroup(CBookKPRscGroup* group) {
    group->retain();
    m_groups.push_back(group);
}

bool CBookKPRsc::CopyFrom(const CBookKPRsc* other) {
    // Copying a list onto itself would clear the groups before they are read.
    if (!other || other == this)
        return false;
    id = other->id;
    recordType = other->recordType;
    ClearGroups();
    for (const CBookKPRscGroup* group : other->m_groups) {
        AddGroup(group->Copy());
    }
    // Set whatever the other list's flags say: a copy counts as loaded and without unsaved edits.
    // Owner and origin are left to the subclasses.
    loaded = true;
    changed = false;
    return true;
}

// Resets requested as well, so a following Load is not turned away; the id, the record type and
// the changed flag stay.
bool CBookKPRsc::Clear() {
    ClearGroups();
    requested = false;
    loaded = false;
    return true;
}

void CBookKPRsc::Touch() {
    changed = true;
    changeTime = vq_now();
    // The time counts whole seconds, so two edits within one second share it; the serial still
    // tells them apart.
    ++m_nEditSerial;
}

int CBookKPRsc::CountResources() const {
    int count = 0;
    for (const CBookKPRscGroup* group : m_groups)
        count += static_cast<int>(group->GetResources().size());
    return count;
}

// Appends to what the array already holds, group by group in creation order.
void CBookKPRsc::CollectResources(CCArray* out) const {
    if (!out)
        return;
    for (const CBookKPRscGroup* group : m_groups) {
        for (CBookRscBase* rsc : group->GetResources())
            out->addObject(rsc);
    }
}

// Returns the first group of the type, even if several share it. A group made here belongs to the
// list, so the caller must not release it.
CBookKPRscGroup* CBookKPRsc::FindGroup(int type, bool create) {
    for (CBookKPRscGroup* group : m_groups) {
        if (group->GetType() == type)
            return group;
    }
    if (!create)
        return nullptr;
    CBookKPRscGroup* group = CBookKPRscGroup::create(type);
    AddGroup(group);
    return group;
}

// A null or empty path matches nothing, and outType is written only on a hit.
CBookRscBase* CBookKPRsc::FindResourceByPath(const char* path, int* outType) const {
    if (!path || !*path)
        return nullptr;
    for (const CBookKPRscGroup* group : m_groups) {
        if (CBookRscBase* rsc = group->FindByPath(path)) {
            if (outType)
                *outType = group->GetType();
            return rsc;
        }
    }
    return nullptr;
}

void CBookKPRsc::RemoveResource(CBookRscBase* rsc) {
    for (CBookKPRscGroup* group : m_groups)
        group->Remove(rsc);
}

void CBookKPRsc::AddElements(std::vector<vqJsonNode*>* elements, int groupType, bool nameFromPath) {
    if (!elements)
        return;
    for (vqJsonNode* element : *elements) {
        vqJson* object = element->getObject();
        CBookRscBase* rsc = object ? CBookRscBase::CreateFromJson(*object, nameFromPath) : nullptr;
        if (!rsc)
            continue;
        // Looked up after the resource has been built, so an array without one usable element
        // leaves no empty group behind.
        CBookKPRscGroup* group = FindGroup(groupType, true);
        rsc->SetKindLabel(group->name.c_str());
        group->AddUnique(rsc);
    }
}

void CBookKPRsc::FinishQueryLoad() {
    // Both flags are settled before the event, so a handler may read the list or call Load again.
    requested = false;
    loaded = true;
    Fire(CountResources() > 0 ? kLoaded : kLoadedEmpty, this, nullptr);
}
