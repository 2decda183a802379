#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCClickText;
class CListView;
class CRHWInfo;
class vqHttpResponse;
class vqJson;

// The line of a parent's view of a homework that counts the class's pupils who have not read it; a tap
// unfolds their names (asked from the class's progress), another folds it again.
class HWUnreadLine : public cocos2d::CCObject {
public:
    static constexpr int64_t kShownSeconds = 7 * 24 * 3600;
    static constexpr size_t kMaxNames = 500;

    // Whether the line belongs on the view at `now` (seconds): somebody has not read it and it started at
    // most a week ago (or starts later).
    static bool IsShown(const CRHWInfo& record, int64_t now);
    static HWUnreadLine* create(CRHWInfo* record, CListView* list, float fontSize, float width);
    ~HWUnreadLine() override;

    CLCClickText* Line() const { return line; }
    bool IsUnfolded() const { return unfolded; }
    // The ids of the pupils of a progress reply who have not read, in its order, each once.
    static std::vector<int> UnreadPupils(vqJson* reply);

    bool OnUnreadLineClicked(int id, void* p1, void* p2, void* userData);
    void OnUnreadStatReply(int status, vqHttpResponse* response, void* userData);

private:
    HWUnreadLine(CRHWInfo* record, CListView* list, float fontSize);
    std::string CountText() const;
    void Fold();
    void Rebuild();

    CRHWInfo* record;  // retained
    CListView* list;   // the view's, which outlives this object
    float fontSize;
    CLCClickText* line = nullptr;  // retained
    bool unfolded = false;
    bool asking = false;
};
