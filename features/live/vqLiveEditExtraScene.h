#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCEdit;
class CLCListView;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveItemInfo;

// The other hosts (at most two) and the aide (at most one) of a lesson, typed as account names or mobile
// numbers. Writes the record's two lists only when both texts pass; back leaves them as they were. The
// record is not owned: the new-lesson screen keeps it alive.
class vqLiveEditExtraScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/basic_course_information.json";
    static constexpr size_t kMaxHosts = 2;
    static constexpr size_t kMaxAides = 1;

    explicit vqLiveEditExtraScene(vqLiveItemInfo* item) : m_pItem(item) {}
    ~vqLiveEditExtraScene() override;
    static cocos2d::CCScene* scene(vqLiveItemInfo* item);

    bool init() override;
    void onEnter() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData);
    CLCEdit* hostsEdit() const { return m_pHostsEdit; }
    CLCEdit* aidesEdit() const { return m_pAidesEdit; }

private:
    CLCBase* takeRow(CLCListView* list, const char* name, const std::vector<std::string>& accounts,
                     CLCEdit** edit);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does.
    void keyBackClicked() override;

    vqLiveItemInfo* m_pItem;
    CLCListView* m_pList = nullptr;
    CLCEdit* m_pHostsEdit = nullptr;
    CLCEdit* m_pAidesEdit = nullptr;
};

}  // namespace vqLiveVideoV2
