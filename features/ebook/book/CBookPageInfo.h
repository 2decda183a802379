#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CBookInfo;
class CPageFixRscBase;
class vqJson;

// One page of a book: its number, its picture and the page-fixed resources on it.
class CBookPageInfo : public cocos2d::CCObject {
public:
    static constexpr size_t kMaxFixRsc = 200;
    static constexpr int kMaxSide = 20000;

    static CBookPageInfo* create();
    ~CBookPageInfo() override;

    bool ParseJson(CBookInfo* owner, vqJson* json);
    bool ToJson(vqJson* out, const char* label) const;
    bool Set(CBookInfo* owner, int number, const char* image, int width, int height);
    // The smallest area holding the point (page coordinates, y from the top); null when none does.
    CPageFixRscBase* FindFixRscAt(const cocos2d::CCPoint& point, bool skipMarkers) const;
    bool SortFixRsc();
    bool HasChantText() const;
    bool HasKind(int kind) const;
    // Takes a retain on the resource.
    void AddFixRsc(CPageFixRscBase* rsc);
    // False when the page does not hold it.
    bool RemoveFixRsc(CPageFixRscBase* rsc);
    // Takes every resource of that kind off the page; how many went.
    int RemoveFixRscOfKind(int kind);
    const std::vector<CPageFixRscBase*>& GetFixRsc() const { return m_fixRsc; }
    // Known without reading every resource: a page shown as it scrolls in asks it.
    bool HasMarkers() const { return m_nMarkers > 0; }

    CBookInfo* book = nullptr;  // not retained
    int no = 0;
    std::string img;
    int w = 0;
    int h = 0;

private:
    CBookPageInfo() = default;
    void ClearFixRsc();

    std::vector<CPageFixRscBase*> m_fixRsc;  // retained
    int m_nMarkers = 0;
};
