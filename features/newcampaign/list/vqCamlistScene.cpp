/*
 * Wraps one campaign list in a titled scene. Each factory first stores its selectors in the fields
 * and then calls make, which runs init, CreateList and SetTitle in that order; the last two read
 * those fields to choose the source and the wording. An activity log runs from init until the
 * destructor.
 */
#include "features/newcampaign/list/vqCamlistScene.h"

#include "app/public/AreaName.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqCampaignRoot.h"
#include "features/newcampaign/list/vqCampageCamlist.h"
#include "features/newcampaign/log/vqUserActionUpload.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

CCScene* vqCamlistScene::sceneForUser(int userId, const char* title) {
    auto* screen = new vqCamlistScene();
    screen->m_nUserId = userId;
    return make(screen, title);
}

CCScene* vqCamlistScene::sceneForKind(int kind, int value, const char* title) {
    auto* screen = new vqCamlistScene();
    screen->m_nListKind = kind;
    screen->m_nKindValue = value;
    return make(screen, title);
}

CCScene* vqCamlistScene::sceneForZone(int areaId, int schoolId) {
    auto* screen = new vqCamlistScene();
    screen->m_nAreaId = areaId;
    screen->m_nSchoolId = schoolId;
    return make(screen, nullptr);
}

CCScene* vqCamlistScene::make(vqCamlistScene* screen, const char* title) {
    // Deleting here runs the destructor, which copes with a log that was not made yet.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    screen->CreateList();
    screen->SetTitle(title);
    return SceneHolding(screen);
}

bool vqCamlistScene::init() {
    // Retained before the first way out, because the destructor releases the templates even when
    // init fails.
    vqCampaignMgr::getInstance()->retainTemplates();
    if (!CEasyScene::init() || !BuildCampaignRoot(this))
        return false;
    for (const char* unused : {"Panel_13", "Panel_8", "Button_29", "Panel_35", "jia2"}) {
        if (CLCBase* part = CampaignRootPart(this, unused))
            part->removeFromParent();
    }
    m_pLog = new vqUserActionUpload();
    m_pLog->Start(0, 0, "");
    return true;
}

vqCamlistScene::~vqCamlistScene() {
    // Stop ends the ticking and sends the leave action; release then drops the reference that came
    // from new.
    if (m_pLog) {
        m_pLog->Stop();
        m_pLog->release();
    }
    vqCampaignMgr::getInstance()->releaseTemplates();
}

void vqCamlistScene::CreateList() {
    m_pList = vqCampageCamlist::create();
    if (!m_pList)
        return;
    // A user comes first, then a school or area, then the list kind. A user id of 0 therefore
    // falls through to list kind 0.
    if (m_nUserId != 0)
        m_pList->SetPublisher(m_nUserId);
    else if (m_nSchoolId != 0 || m_nAreaId != 0)
        m_pList->SetZone(m_nAreaId, m_nSchoolId);
    else if (m_nListKind == kRecommendedKind)
        m_pList->SetRecommended();
    else
        m_pList->SetListKind(m_nListKind, m_nKindValue);
    const CCSize root = rootControl->getContentSize();
    const CLCBase* header = CampaignRootPart(this, "Panel_2");
    // The list must have its size before it enters the scene, since it builds its grid from that
    // size in onEnter. With a root 1136 high and a header of 96 it gets 1040.
    m_pList->setContentSize(CCSize(root.width, root.height - (header ? header->getContentSize().height : 0)));
    m_pList->setPosition(CCPointZero);
    AddCampaignTabLayer(this, m_pList);
}

void vqCamlistScene::SetTitle(const char* text) {
    auto* title = dynamic_cast<CLCText*>(CampaignRootPart(this, "Label_5"));
    if (!title)
        return;
    // The nickname branches write to the label themselves and leave this empty, so the last step
    // does not overwrite them. A school wins over its area.
    std::string shown;
    if (text && *text)
        shown = text;
    else if (m_nSchoolId != 0)
        title->SetNickName(m_nSchoolId, true, GetRscString("@campaign_list_range_special"));
    else if (m_nAreaId != 0)
        FormatRscString(&shown, "@campaign_list_range_special", GetAreaName(m_nAreaId).c_str());
    else if (m_nUserId != 0)
        title->SetNickName(m_nUserId, false, GetRscString("@cam_n_m_send"));
    else
        shown = GetRscString("@cam_n_m_listscene");
    if (!shown.empty())
        title->SetText(shown.c_str());
}
