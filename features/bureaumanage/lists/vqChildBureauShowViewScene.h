#pragma once

#include "engine/core/CCRetained.h"
#include "features/bureaumanage/home/vqBureauBannerFade.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCImage;
class CLCListView;
class CLCText;
class vqSchoolDepartmentInfo;
class vqSchoolInfo;
class vqSchoolMgrInfo;

// One unit below the manager's bureau: a child bureau (mode 2) or a school (mode 3), with its banner picture
// (a tap opens the banner's link), its name and member count, an entry to its members and, for a child
// bureau above county level, one to its own child bureaus. The unit shown is held by the view.
class vqChildBureauShowViewScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BureauManager/xsdw.json";
    enum Mode { kChildBureau = 2, kSchool = 3 };

    // childBureaus: mode 2 shows the entry to the child bureau's own child bureaus.
    static vqChildBureauShowViewScene* create(int mode, bool childBureaus);
    static cocos2d::CCScene* scene(int mode, bool childBureaus);
    ~vqChildBureauShowViewScene() override;

    void setChildBureau(vqSchoolDepartmentInfo* bureau);
    void setSchool(vqSchoolInfo* school);

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    void onBannerInfo(int status, void* userData);
    // The pages of the entries, as their taps open them; false when there is none.
    bool openMembers();
    bool openChildBureaus();

    CLCListView* GetList() const { return m_pList; }
    CLCText* GetTitle() const { return m_pTitle; }
    CLCText* GetNameLabel() const { return m_pName; }
    CLCText* GetCountLabel() const { return m_pCount; }
    CLCImage* GetBannerImage() const { return m_fade.image(); }
    CLCImage* GetBannerPlaceholder() const { return m_fade.placeholder(); }
    const std::string& GetBannerLink() const;
    // The picture last loaded into the banner; empty while the layout's shows.
    const std::string& GetShownImage() const { return m_strShownImage; }

private:
    vqChildBureauShowViewScene(int mode, bool childBureaus);
    bool TakeRows();
    void RequestBanner();
    void ShowUnit();
    void onBannerTouched(cocos2d::CCNode* node, int phase);
    bool onBannerEvent(int event, void* sender, void* unused, void* userData);
    void onBannerTick(float dt);
    bool onMembersClicked(int event, void* sender, void* unused, void* userData);
    bool onChildBureausClicked(int event, void* sender, void* unused, void* userData);

    int m_nMode;
    bool m_bChildBureaus;
    cocos2d::CCRetained<vqSchoolDepartmentInfo> m_pChildBureau;
    cocos2d::CCRetained<vqSchoolInfo> m_pSchool;
    cocos2d::CCRetained<vqSchoolInfo> m_pBannerRecord;
    cocos2d::CCRetained<vqSchoolMgrInfo> m_pRequests;
    vqBureauBannerFade m_fade;
    std::string m_strShownImage;
    CLCListView* m_pList = nullptr;
    CLCText* m_pTitle = nullptr;
    CLCText* m_pName = nullptr;
    CLCText* m_pCount = nullptr;
};
