#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CLCQRImage;

// The page after a profession space was made: its name, number and the code others scan to join it.
class vqSuccessSpace : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ProfessionSpace/chenggong.json";
    static constexpr int kCodeZOrder = 10;

    // A new scene holding the page as its child and user data, or null.
    static cocos2d::CCScene* scene(int zoneId, const std::string& name);
    // The text the space's code holds.
    static std::string SpaceLink(int zoneId, int groupType, int openMode);
    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    CLCQRImage* GetCode() const { return m_pCode; }

private:
    vqSuccessSpace(int zoneId, std::string name) : m_nZoneId(zoneId), m_strName(std::move(name)) {}
    bool OnEnterClicked(int id, void* p1, void* p2, void* userData);
    void PlaceCode();
    void OnCodeTouched(cocos2d::CCNode* node, int phase);

    int m_nZoneId;
    std::string m_strName;
    CLCQRImage* m_pCode = nullptr;  // a child of the placeholder's parent
};
