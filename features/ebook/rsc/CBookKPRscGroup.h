#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CBookRscBase;

// Resources of one kind in a chapter's list ("jiaoan", "video", ...), no two with the same file.
class CBookKPRscGroup : public cocos2d::CCObject {
public:
    enum Type { kPlan = 1, kSlides, kImage, kAudio, kVideo, kTest, kExtra, kFlash, kPreparation };
    static constexpr int kTypes = 9;

    // A group of that type named by its display name.
    static CBookKPRscGroup* create(int type);
    // A new group with the same name, type and resources (the resources are shared, the list is not).
    CBookKPRscGroup* Copy() const;
    ~CBookKPRscGroup() override;

    CBookRscBase* FindByPath(const char* path) const;
    // Appended unless a resource of the same file is there; false then.
    bool AddUnique(CBookRscBase* rsc);
    bool Remove(CBookRscBase* rsc);
    const std::vector<CBookRscBase*>& GetResources() const { return m_resources; }
    int GetType() const { return m_nType; }

    std::string name;

private:
    explicit CBookKPRscGroup(int type) : m_nType(type) {}

    int m_nType;
    std::vector<CBookRscBase*> m_resources;  // retained
};

// The JSON word of a group type by index (type minus 1, 0 to 8), else null.
const char* GetRscTypeWord(int index);
// The display name of a group type; "unknown" for another type.
std::string GetRscGroupName(int type);
