#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CBookKPRscGroup;
class CBookRscBase;
class vqJson;

// The teaching resources of one chapter from one origin, in typed groups. Loads itself and reports on its
// own event: kLoaded, kLoadedEmpty, kSaved, kSaveFailed.
class CBookKPRsc : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event { kLoaded = 4001, kLoadedEmpty = 4002, kSaved = 4003, kSaveFailed = 4004 };
    enum Origin {
        kPlain = 1,
        kOwnList = 2,
        kResourceCentre = 3,
        kTeacherPreparation = 12,
        kSchoolPreparation = 13
    };

    static CBookKPRsc* create();
    ~CBookKPRsc() override;

    // Takes the other list's id and groups (copies of its groups holding the same resources): a change to
    // either list's groups stays in that list.
    virtual bool CopyFrom(const CBookKPRsc* other);
    // Which list this is, for the screens that show several: see the kinds.
    virtual int GetSourceCode() const { return 1; }
    virtual bool Load() { return false; }
    virtual bool Save(bool /*interactive*/) { return false; }
    virtual bool Clear();

    void Touch();
    int CountResources() const;
    void CollectResources(cocos2d::CCArray* out) const;
    CBookKPRscGroup* FindGroup(int type, bool create);
    CBookRscBase* FindResourceByPath(const char* path, int* outType) const;
    void RemoveResource(CBookRscBase* rsc);
    const std::vector<CBookKPRscGroup*>& GetGroups() const { return m_groups; }

    int origin = kPlain;
    uint64_t id = 0;
    int recordType = 0;
    int owner = 0;
    bool requested = false;
    bool loaded = false;
    bool changed = false;
    int64_t changeTime = 0;  // seconds

protected:
    CBookKPRsc() = default;
    void ClearGroups();
    void AddGroup(CBookKPRscGroup* group);
    // Builds each element of the array into the group of that type (resources named by their group).
    void AddElements(std::vector<class vqJsonNode*>* elements, int groupType, bool nameFromPath);
    // kLoaded, or kLoadedEmpty when no group holds a resource.
    void FinishQueryLoad();
    // Counts edits, so that a save's reply knows whether a later edit is still unsaved.
    uint64_t GetEditSerial() const { return m_nEditSerial; }

private:
    std::vector<CBookKPRscGroup*> m_groups;  // retained, in creation order
    uint64_t m_nEditSerial = 0;
};
