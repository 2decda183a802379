#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCEdit;
class vqSchoolMgrInfo;

// The centre-school choice: mode 1 shows the school's own id for branch schools to enter, mode 2 binds the
// school to the centre school whose id the manager types. A binding on its way takes no second tap.
class vqSchoolCenterSelectScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/zxx2.json";
    enum Mode { kShowOwnId = 1, kJoinCentre = 2 };

    static vqSchoolCenterSelectScene* create(int mode);
    static cocos2d::CCScene* scene(int mode);
    ~vqSchoolCenterSelectScene() override;

    bool init() override;
    void cleanup() override;

    bool join(int id, void* p1, void* p2, void* userData);
    void onBindReply(int code, void* userData);

    // The typed id as a zone id: decimal digits only, within the range of zone ids; 0 for anything else.
    static int ParseZoneId(const std::string& text);

    // Not owned; set after a successful binding.
    bool* changedFlag = nullptr;
    int Mode() const { return mode; }

private:
    explicit vqSchoolCenterSelectScene(int mode) : mode(mode) {}
    void Refuse(const char* key);

    int mode;
    CLCEdit* idField = nullptr;
    int centreZoneId = 0;
    vqSchoolMgrInfo* mgrInfo = nullptr;  // retained, made on the first join
    bool m_sending = false;
};
