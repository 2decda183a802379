#pragma once

#include "ui/scene/CEasyScene.h"

class vqCampageCamlist;
class vqUserActionUpload;

// One campaign list under a title: the campaigns of an area or a school, those a user published, or those
// of a list kind (kind 13: the recommended ones). UI thread only.
class vqCamlistScene : public CEasyScene {
public:
    static constexpr int kRecommendedKind = 13;

    // A null or empty title names the list by its user.
    static cocos2d::CCScene* sceneForUser(int userId, const char* title);
    static cocos2d::CCScene* sceneForKind(int kind, int value, const char* title);
    static cocos2d::CCScene* sceneForZone(int areaId, int schoolId);
    ~vqCamlistScene() override;

    vqCampageCamlist* list() const { return m_pList; }

private:
    vqCamlistScene() = default;
    static cocos2d::CCScene* make(vqCamlistScene* screen, const char* title);
    bool init() override;
    void CreateList();
    void SetTitle(const char* text);

    int m_nUserId = 0;
    int m_nSchoolId = 0;
    int m_nAreaId = 0;
    int m_nListKind = 0;
    int m_nKindValue = 0;
    vqCampageCamlist* m_pList = nullptr;
    vqUserActionUpload* m_pLog = nullptr;  // retained
};
