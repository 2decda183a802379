#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

class CBookInfo;
class vqJson;

// One node of a book's table of contents: a chapter with its printed page label and its sub-chapters.
class CBookKPInfo : public cocos2d::CCObject {
public:
    // Chapter trees are server data: deeper nodes are not read.
    static constexpr int kMaxDepth = 16;

    static CBookKPInfo* create(CBookInfo* book, CBookKPInfo* parent);
    ~CBookKPInfo() override;

    // Children that fail are dropped; a child without a page label fails, a top-level node needs only a name.
    bool ParseJson(vqJson* json);
    bool ToJson(vqJson* out) const;
    int FirstPage() const;
    CBookKPInfo* FindByPage(int page);
    CBookKPInfo* FindById(uint64_t id);
    bool HasChantText() const;
    bool HasDictation() const;
    int Depth() const;

    CBookInfo* book = nullptr;      // not retained
    CBookKPInfo* parent = nullptr;  // not retained
    uint64_t index_id = 0;
    std::string name;
    std::string page;
    int pageNo = -1;
    std::vector<CBookKPInfo*> children;  // retained

private:
    CBookKPInfo() = default;
    bool AnyPageInRange(bool (*test)(const class CBookPageInfo*)) const;
};
