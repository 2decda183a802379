#pragma once

#include "engine/core/CCRetained.h"
#include "features/schoolmgr/helpers/vqSchoolBannerFade.h"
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
class vqSchoolInfo;
class vqSchoolMgrInfo;

// One school of a centre relation: its banner fading in, its name and member count, whose row opens its
// teachers read-only. Mode 1 (a branch seen by its centre) lets a manager dissolve the branch's binding after
// a confirmation; a dissolution on its way takes no second tap. UI thread only.
class vqSchoolCenterShowScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/centerschool.json";
    enum Mode { kSeenByBranch = 0, kBranchOfCentre = 1 };
    static constexpr int kBannerTag = 1001;

    static vqSchoolCenterShowScene* create(int mode, int viewerZoneId);
    static cocos2d::CCScene* scene(int mode, int viewerZoneId);
    ~vqSchoolCenterShowScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    // The school shown, held by the page; set before the push.
    void setSchool(vqSchoolInfo* record);
    vqSchoolInfo* School() const { return school.get(); }

    void onBannerReply(int status, void* userData);
    bool onBannerLoaded(int event, void* sender, void* unused, void* userData);
    void fadeStep(float dt);
    void openBannerLink(cocos2d::CCNode* node, int phase);
    bool onTeachersTapped(int event, void* sender, void* unused, void* userData);
    bool onDissolveTapped(int event, void* sender, void* unused, void* userData);
    bool onPopupButton(int event, void* sender, void* unused, void* userData);
    void onUnbindReply(int code, void* userData);

    // The opener's request object, whose `schoolsLoaded` a dissolution clears; held by the page.
    cocos2d::CCRetained<vqSchoolMgrInfo> openerMgrInfo;
    // Not owned; set after a dissolution.
    bool* changedFlag = nullptr;

    CLCText* TitleLabel() const { return titleLabel; }
    CLCListView* List() const { return list; }
    CLCImage* BannerImage() const { return bannerImage.get(); }
    CLCImage* BannerOverlay() const { return bannerOverlay.get(); }
    CLCBase* Popup() const { return popup.get(); }
    const vqSchoolBannerFade& Fade() const { return fade; }

private:
    vqSchoolCenterShowScene(int mode, int viewerZoneId);
    bool TakeRows();
    void AddRows();

    int mode;
    int viewerZoneId;
    cocos2d::CCRetained<vqSchoolMgrInfo> mgrInfo;
    cocos2d::CCRetained<vqSchoolInfo> school;
    CLCText* titleLabel = nullptr;
    CLCListView* list = nullptr;
    cocos2d::CCRetained<CLCImage> bannerImage;
    cocos2d::CCRetained<CLCImage> bannerOverlay;
    cocos2d::CCRetained<CLCBase> nameRow;
    cocos2d::CCRetained<CLCBase> countRow;
    cocos2d::CCRetained<CLCBase> dissolveRow;
    cocos2d::CCRetained<CLCBase> gapRow;
    cocos2d::CCRetained<CLCBase> popup;
    std::string currentBannerUrl;
    vqSchoolBannerFade fade;
    bool m_fading = false;
    bool m_dissolving = false;
};
