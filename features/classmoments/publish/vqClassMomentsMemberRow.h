#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
struct vqClassMomentsPost;

// A member a growth record can be published for: one of the user's children (relation 201).
struct vqClassMomentsMember {
    int id = 0;
    std::string name;
    int classId = 0;
};

// The member row of a growth record ("Panel_record" with the name and the arrow) and its drop-down list
// ("Panel_more" with one "Panel_name" row a member): no child gives the user's own name, exactly one
// child in the class gives that child, fixed; otherwise the first child of the class is preset and the
// row opens the list of the class's children.
class vqClassMomentsMemberRow : public cocos2d::CCObject {
public:
    // The children with their display names (the remark when set, else the name).
    static std::vector<vqClassMomentsMember> RelatedMembers();

    ~vqClassMomentsMemberRow() override;
    // False without the widgets.
    bool Bind(CLCBase* record, CLCBase* more);
    // Fills the post's member for the class and builds the list.
    void Setup(int classId, vqClassMomentsPost* post);
    void Toggle();
    void Choose(size_t index);

    bool IsOpen() const { return m_bOpen; }
    bool IsToggle() const { return m_bToggle; }
    float GetListHeight() const { return m_fListHeight; }
    const std::vector<vqClassMomentsMember>& GetClassMembers() const { return m_classMembers; }
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }
    // Told the height the list added (positive when it opened).
    std::function<void(float dy)> onToggled;

private:
    void onRecordTouched(cocos2d::CCNode* node, int phase);
    void onRowTouched(cocos2d::CCNode* node, int phase);
    void showName(const std::string& name);

    CLCBase* m_pRecord = nullptr;
    CLCBase* m_pMore = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    vqClassMomentsPost* m_pPost = nullptr;
    std::vector<vqClassMomentsMember> m_classMembers;
    std::vector<CLCBase*> m_rows;
    bool m_bToggle = false;
    bool m_bOpen = false;
    float m_fListHeight = 0;
};
