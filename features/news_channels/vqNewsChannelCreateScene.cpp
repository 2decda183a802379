#include "features/news_channels/vqNewsChannelCreateScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCoverUpload.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdlib>

using namespace cocos2d;
using Scene = vqNewsChannelCreateScene;

namespace {

enum Button : intptr_t { kBack = 1, kCover, kName, kSynopsis, kCreate };
constexpr int kCroppedImage = 1;
constexpr int kChannelPowerApp = 1065;

struct Binding {
    const char* name;
    Button button;
};
constexpr Binding kButtons[] = {
    {"Button_back", kBack},   {"Button_8", kCover},     {"Button_13", kName},
    {"Button_21", kSynopsis}, {"Button_19_0", kCreate},
};

vqSessionPowerZones ChannelPowers() {
    vqSessionPowerZones powers;
    GetSessionInfoServices().GetPowerZones(kChannelPowerApp, true, &powers);
    return powers;
}

void Tell(const char* text, int icon) {
    GetDialogServices().ShowMsgBox(text, nullptr, icon, nullptr, nullptr);
}

// The integer a reply text holds; 0 when it holds none.
int IdOf(const char* text) {
    if (!text)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && value > 0 && value <= INT32_MAX ? static_cast<int>(value) : 0;
}

}  // namespace

Scene* Scene::create() {
    auto* screen = new vqNewsChannelCreateScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene() {
    Scene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

Scene::~vqNewsChannelCreateScene() {
    CC_SAFE_RELEASE(m_pCoverUpload);
    vqApp::CancelRequestsOf(this);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    for (const Binding& binding : kButtons) {
        CLCBase* button = CLCBase::AsControl(FindControl(binding.name));
        if (!button)
            return false;
        button->event.SetHandler(this, event_selector(Scene::OnButton),
                                 reinterpret_cast<void*>(binding.button));
    }
    m_pCover = dynamic_cast<CLCImage*>(FindControl("_userImage"));
    m_pNameLabel = dynamic_cast<CLCText*>(FindControl("_UserNickName"));
    m_pSynopsisLabel = dynamic_cast<CLCText*>(FindControl("blurb"));
    if (!m_pCover || !m_pNameLabel || !m_pSynopsisLabel)
        return false;
    m_pCover->SetImageFile("");
    m_pNameLabel->SetText("");
    m_pSynopsisLabel->SetText("");
    m_pHome = vqNewsHomeScene::Registered();
    return true;
}

void Scene::onEnter() {
    if (IsFirstEnter()) {
        m_strName = DefaultName();
        showDefaultPicture();
    }
    // Names are the user's own text: shown as typed, never looked up.
    m_pNameLabel->SetText(m_strName.c_str());
    m_pSynopsisLabel->SetText(m_strSynopsis.c_str());
    CEasyScene::onEnter();
}

std::string Scene::DefaultName() {
    const vqSessionPowerZones powers = ChannelPowers();
    vqSessionDataServices& session = GetSessionDataServices();
    if (!powers.areas.empty()) {
        CAreaInfo* area = session.GetArea(powers.areas.front());
        return area ? area->GetFullName() : std::string();
    }
    if (!powers.schools.empty())
        if (CGroupInfo* zone = session.FindZone(powers.schools.front()))
            return zone->m_strZoneName;
    return std::string();
}

std::string Scene::DefaultPicture() {
    vqSessionDataServices& session = GetSessionDataServices();
    if (session.GetSchoolRecord())
        return "ui/NewsScene/xue.png";
    const vqSessionPowerZones powers = ChannelPowers();
    CAreaInfo* area = powers.areas.empty() ? nullptr : session.GetArea(powers.areas.front());
    if (!area || area->m_nLevel == 0)
        return std::string();
    if (area->m_nLevel >= 3 && area->m_nId > 0)
        return "ui/NewsScene/qu.png";
    if (area->m_nLevel != 1 && area->m_nCityId > 0)
        return "ui/NewsScene/shi.png";
    return area->m_nProvinceId > 0 ? "ui/NewsScene/sheng.png" : std::string();
}

void Scene::showDefaultPicture() {
    const std::string picture = DefaultPicture();
    m_pCover->SetImageFile(
        picture.empty() ? "" : CCFileUtils::sharedFileUtils()->fullPathForFilename(picture.c_str()).c_str());
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (static_cast<Button>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            vqNewsChannelScreens::Pop(this);
            break;
        case kCover:
            onPictureClicked();
            break;
        case kName:
            PushEditor(vqEditScene::create(this));
            break;
        case kSynopsis:
            PushEditor(vqSynopsisScene::create(this));
            break;
        case kCreate:
            onCreateClicked();
            break;
    }
    return true;
}

void Scene::PushEditor(CEasyScene* editor) {
    if (editor)
        CCDirector::sharedDirector()->pushScene(SceneHolding(editor));
}

void Scene::onPictureClicked() {
    m_popup.Open(this, "@news_use_default_pic",
                 [this](vqAvatarChooser::Choice choice) { OnCoverChoice(choice); });
}

void Scene::OnCoverChoice(int choice) {
    if (choice == vqAvatarChooser::kClear) {
        m_strPickedCover.clear();
        showDefaultPicture();
    } else if (choice == vqAvatarChooser::kTakePhoto) {
        OnTakePhotoAltClicked(nullptr, vqEvents::kClicked);
    } else if (choice == vqAvatarChooser::kPickPicture) {
        OnPickFileStorageClicked(nullptr, vqEvents::kClicked);
    }
}

void Scene::OnReturnBuf(const vqReturnRecord& result) {
    if (!vqNewsCoverUpload::RefusedAnimated(result))
        CEasyScene::OnReturnBuf(result);
}

void Scene::GetClipSize(CCSize* out) {
    const float side = CCDirector::sharedDirector()->getWinSize().width * kClipWidthShare;
    *out = CCSize(side, side);
}

bool Scene::SaveReturnedImage(int result, void* image, void*, void*) {
    if (result != kCroppedImage || !image)
        return true;
    const std::string path = vqNewsCoverUpload::SaveClipped(image);
    if (path.empty())
        return false;
    m_strPickedCover = path;
    m_pCover->SetImageFile(path.c_str());
    return true;
}

void Scene::onCreateClicked() {
    if (m_bCreating)
        return;
    if (m_strName.empty()) {
        Tell("@msg_news_enter_channle_name", kMsgBoxExclamationIcon);
        return;
    }
    if (m_strPickedCover.empty()) {
        GetDialogServices().ShowMsgBox("@msg_news_is_use_def_pic", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(Scene::OnDefaultPictureAnswer));
        return;
    }
    uploadPicture();
}

void Scene::OnDefaultPictureAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk && !m_bCreating)
        PostCreate(std::string());
}

void Scene::uploadPicture() {
    if (!m_pCoverUpload) {
        m_pCoverUpload = vqNewsCoverUpload::create();
        m_pCoverUpload->retain();
    }
    m_bCreating = m_pCoverUpload->Start(m_strPickedCover, [this](bool uploaded) {
        if (uploaded)
            PostCreate(m_pCoverUpload->GetReference());
        else
            m_bCreating = false;
    });
}

void Scene::PostCreate(const std::string& cover) {
    vqHttpParams form;
    form.add("cimg", cover.c_str());
    form.add("came", m_strName.c_str());
    form.add("csyno", m_strSynopsis.c_str());
    m_bCreating =
        vqNewsChannelScreens::PostForm(this, "/edunews/createChannel.ashx", &form,
                                       httpresponse_selector(Scene::onCreateChannelReply), nullptr, true);
}

void Scene::onCreateChannelReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    const int channelId = reply ? IdOf(reply->getString("msg", nullptr)) : 0;
    vqHttpParams none;
    m_bCreating = reply && vqNewsChannelScreens::PostForm(
                               this, "/edunews/getUserChannelRelation.ashx", &none,
                               httpresponse_selector(Scene::onChannelRelationReply),
                               reinterpret_cast<void*>(static_cast<intptr_t>(channelId)), true);
}

void Scene::onChannelRelationReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    m_bCreating = false;
    const int channelId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    // The home may have gone meanwhile: the channel then shows on the next visit.
    if (vqNewsHomeScene* home = vqNewsHomeScene::Registered()) {
        std::vector<vqNewsChannelInfo> channels;
        for (vqJson* element : vqNewsObjectsOf(data, vqNewsHomeScene::kLargestChannels))
            channels.push_back(vqNewsChannelInfo::Read(element));
        home->TakeChannels(std::move(channels), channelId);
    }
    OpenChannel(channelId);
}

// The editing screen takes this screen's place, so that its back key returns below the creation.
void Scene::OpenChannel(int channelId) {
    CCScene* editing =
        vqNewsChannelScreens::channelEdit ? vqNewsChannelScreens::channelEdit(channelId) : nullptr;
    CCDirector* director = CCDirector::sharedDirector();
    if (!editing) {
        vqNewsChannelScreens::Pop(this);
        return;
    }
    if (director->getRunningScene())
        director->replaceScene(editing);
    else
        director->runWithScene(editing);
}

vqNewsChannelCreateScene::vqEditScene* vqNewsChannelCreateScene::vqEditScene::create(Scene* owner) {
    return vqInitScreen(new vqEditScene(owner));
}

void vqNewsChannelCreateScene::vqEditScene::OnOk(const std::string& text) {
    const std::string platformName = GetRscString("@appchinesename", "");
    if (!platformName.empty() && text == platformName) {
        Tell("@msg_news_nouse_vqzo", kMsgBoxExclamationIcon);
        return;
    }
    m_pOwner->SetChannelName(text);
    vqNewsChannelScreens::Pop(this);
}

vqNewsChannelCreateScene::vqSynopsisScene* vqNewsChannelCreateScene::vqSynopsisScene::create(Scene* owner) {
    return vqInitScreen(new vqSynopsisScene(owner));
}

void vqNewsChannelCreateScene::vqSynopsisScene::OnOk(const std::string& text) {
    m_pOwner->SetSynopsis(text);
    vqNewsChannelScreens::Pop(this);
}
