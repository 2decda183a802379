#include "features/news_channels/vqNewsChannelEditScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsAreaIcon.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCoverUpload.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace cocos2d;
using Scene = vqNewsChannelEditScene;

namespace {

enum Button : intptr_t { kBack = 1, kCover, kName, kSynopsis, kColumns, kSwitch, kReporters, kRatio16x9 };
constexpr int kCroppedImage = 1;
constexpr float kStartAspect = 9.0f / 16.0f;

struct Binding {
    const char* name;
    intptr_t button;
};
constexpr Binding kButtons[] = {
    {"Button_back", kBack},         {"Button_8", kCover},        {"Button_13", kName},
    {"Button_41", kSynopsis},       {"Button_17", kColumns},     {"CheckBox_375", kSwitch},
    {"Button_21", kReporters},      {"Button_16x9", kRatio16x9}, {"Button_4x3", kRatio16x9 + 1},
    {"Button_3x2", kRatio16x9 + 2},
};
// The rows of the scroll view, top-down.
constexpr const char* kRows[] = {"Button_8",    "Button_13", "Button_41", "Button_17",
                                 "Button_13_0", "Panel_376", "Button_21"};

CCScene* MadeScene(CEasyScene* screen) {
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

}  // namespace

Scene* Scene::create(int channelId) {
    return vqInitScreen(new vqNewsChannelEditScene(channelId));
}

CCScene* Scene::scene(int channelId) {
    return MadeScene(create(channelId));
}

Scene::vqEditScene* Scene::vqEditScene::create(int channelId) {
    return vqInitScreen(new vqEditScene(channelId));
}

Scene::vqSynopsisScene* Scene::vqSynopsisScene::create(int channelId) {
    return vqInitScreen(new vqSynopsisScene(channelId));
}

Scene::~vqNewsChannelEditScene() {
    CC_SAFE_RELEASE(m_pCoverUpload);
    vqApp::CancelRequestsOf(this);
}

vqNewsChannelInfo* Scene::Record(int channelId) {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    if (!home)
        return nullptr;
    std::vector<vqNewsChannelInfo>& channels = home->Channels();
    auto found = std::find_if(channels.begin(), channels.end(),
                              [channelId](const vqNewsChannelInfo& c) { return c.channelId == channelId; });
    return found == channels.end() ? nullptr : &*found;
}

bool Scene::PostUpdate(CCObject* target, int channelId, const char* field, const std::string& value,
                       SEL_HttpResponse handler, void* userData) {
    vqHttpParams form;
    form.addInt("chaid", channelId);
    form.add("cobjt", field);
    form.add("cobjv", value.c_str());
    return vqNewsChannelScreens::PostForm(target, "/edunews/updChannel.ashx", &form, handler, userData, true);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindRows())
        return false;
    m_pCoverUpload = vqNewsCoverUpload::create();
    m_pCoverUpload->retain();
    HideStartPictureButtons();
    return true;
}

bool Scene::BindRows() {
    for (const Binding& binding : kButtons) {
        CLCBase* button = CLCBase::AsControl(FindControl(binding.name));
        if (!button)
            return false;
        button->event.SetHandler(this, event_selector(Scene::OnButton),
                                 reinterpret_cast<void*>(binding.button));
    }
    m_pCover = dynamic_cast<CLCImage*>(FindControl("_userImage"));
    m_pName = dynamic_cast<CLCText*>(FindControl("_UserNickName"));
    m_pSynopsis = dynamic_cast<CLCText*>(FindControl("Label_43"));
    m_pRows = dynamic_cast<CLCScrollView*>(FindControl("ScrollView_9"));
    m_pRatioPanel = CLCBase::AsControl(FindControl("Panel_376"));
    m_pSwitch = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_375"));
    if (!m_pCover || !m_pName || !m_pSynopsis || !m_pRows || !m_pRatioPanel || !m_pSwitch)
        return false;
    // The switch changes only when its handler decides.
    m_pSwitch->manualCheck = true;
    for (const char* row : kRows)
        if (!FindControl(row))
            return false;
    return true;
}

void Scene::onEnter() {
    CEasyScene::onEnter();
    if (const vqNewsChannelInfo* channel = Record(m_nChannelId))
        ShowRecord(*channel);
    else
        vqNewsChannelScreens::Pop(this);
}

void Scene::ShowRecord(const vqNewsChannelInfo& channel) {
    ShowCover(channel);
    // Names are the manager's own text: shown as typed, never looked up.
    m_pName->SetOverflowEllipsis(true, "..");
    m_pName->SetText(channel.name.c_str());
    m_pSynopsis->SetText(channel.synopsis.c_str());
    if (channel.startImage.empty()) {
        m_pSwitch->SetChecked(false);
        HideStartPictureButtons();
    } else {
        m_pSwitch->SetChecked(true);
        showStartPictureButtons(channel);
    }
}

void Scene::ShowCover(const vqNewsChannelInfo& channel) {
    if (!channel.image.empty()) {
        m_pCover->SetImageURL(channel.image.c_str());
        return;
    }
    // A level the record does not know keeps the cover as it is.
    const std::string picture = NewsAreaIconPath(channel);
    if (!picture.empty())
        m_pCover->SetImageFile(CCFileUtils::sharedFileUtils()->fullPathForFilename(picture.c_str()).c_str());
}

void Scene::showStartPictureButtons(const vqNewsChannelInfo& channel) {
    m_pRatioPanel->setVisible(true);
    vqJson pictures;
    const bool parsed = !channel.startImage.empty() && pictures.parse(channel.startImage.c_str());
    for (int ratio = 1; ratio <= 3; ++ratio) {
        const char* name = kRatios[ratio - 1];
        auto* button = dynamic_cast<CLCButton*>(FindControl((std::string("Button_") + name).c_str()));
        if (!button)
            continue;
        const bool set = parsed && pictures.getObject(name, false) != nullptr;
        std::string title;
        FormatRscString(&title, set ? "@news_mdf_start_pic_type" : "@news_set_start_pic_type", name);
        button->SetText(title.c_str());
    }
    StackRows();
}

void Scene::HideStartPictureButtons() {
    m_pRatioPanel->setVisible(false);
    StackRows();
}

// The visible rows one under the other without gaps, from the top of the view.
void Scene::StackRows() {
    std::vector<CCNode*> rows;
    float total = 0;
    for (const char* name : kRows) {
        CCNode* row = FindControl(name);
        if (row && row->isVisible()) {
            rows.push_back(row);
            total += row->getContentSize().height;
        }
    }
    float top = std::max(total, m_pRows->GetSize().height);
    for (CCNode* row : rows) {
        const CCSize size = row->getContentSize();
        top -= size.height;
        row->setPosition(
            ccp(row->getAnchorPoint().x * size.width, top + row->getAnchorPoint().y * size.height));
    }
    m_pRows->FitContent();
    m_pRows->ScrollToTop(false);
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const auto button = reinterpret_cast<intptr_t>(userData);
    vqNewsChannelInfo* channel = Record(m_nChannelId);
    switch (button) {
        case kBack:
            vqNewsChannelScreens::Pop(this);
            break;
        case kCover:
            OpenPopup(true);
            break;
        case kName:
            PushScene(MadeScene(vqEditScene::create(m_nChannelId)));
            break;
        case kSynopsis:
            PushScene(MadeScene(vqSynopsisScene::create(m_nChannelId)));
            break;
        case kColumns:
            vqNewsChannelScreens::PushOrTell(
                vqNewsChannelScreens::columnManage && channel
                    ? vqNewsChannelScreens::columnManage(m_nChannelId, channel->name)
                    : nullptr);
            break;
        case kReporters:
            vqNewsChannelScreens::PushOrTell(
                vqNewsChannelScreens::reporters ? vqNewsChannelScreens::reporters(m_nChannelId) : nullptr);
            break;
        case kSwitch:
            onStartPictureSwitch();
            break;
        default:
            onRatioClicked(static_cast<int>(button - kRatio16x9 + 1));
            break;
    }
    return true;
}

void Scene::PushScene(CCScene* scene) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

void Scene::OpenPopup(bool cover) {
    m_bStartPicturePick = !cover;
    m_popup.Open(this, cover ? "@news_delete_cover" : nullptr,
                 [this](vqAvatarChooser::Choice choice) { OnPopupChoice(choice); });
}

void Scene::OnPopupChoice(int choice) {
    if (choice == vqAvatarChooser::kClear) {
        m_pCoverUpload->Drop();
        PostCover(std::string());
    } else if (choice == vqAvatarChooser::kTakePhoto) {
        if (m_bStartPicturePick)
            OnTakePhotoClicked(nullptr, vqEvents::kClicked);
        else
            OnTakePhotoAltClicked(nullptr, vqEvents::kClicked);
    } else if (choice == vqAvatarChooser::kPickPicture) {
        if (m_bStartPicturePick)
            OnInsertImageClicked(nullptr, vqEvents::kClicked);
        else
            OnPickFileStorageClicked(nullptr, vqEvents::kClicked);
    }
}

void Scene::OnReturnBuf(const vqReturnRecord& result) {
    if (vqNewsCoverUpload::RefusedAnimated(result))
        return;
    // A start picture is placed on its own screen, never cropped here.
    if (m_bStartPicturePick)
        clipRequired = false;
    CEasyScene::OnReturnBuf(result);
}

void Scene::OnReturnFile(const char* path, int, int) {
    if (m_bStartPicturePick && path && *path)
        OpenStartPicture(path, true, m_nChosenRatio);
}

void Scene::GetClipSize(CCSize* out) {
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    if (m_bStartPicturePick) {
        if (screen.width / 16 > screen.height / 9) {
            const float height = 0.7f * screen.height;
            *out = CCSize(height * 16 / 9, height);
        } else {
            const float width = 0.8f * screen.width;
            *out = CCSize(width, width * 9 / 16);
        }
        return;
    }
    const float side = screen.height > screen.width ? 0.8f * screen.width : 0.7f * screen.height;
    *out = CCSize(side, side);
}

float Scene::GetClipAspectRatio() {
    return m_bStartPicturePick ? kStartAspect : 1.0f;
}

bool Scene::SaveReturnedImage(int result, void* image, void*, void*) {
    if (result != kCroppedImage || !image)
        return true;
    const std::string path = vqNewsCoverUpload::SaveClipped(image);
    if (path.empty())
        return false;
    if (!m_bStartPicturePick)
        UploadCover(path);
    return true;
}

// One cover upload at a time: a new pick cancels the last, whose report no longer counts.
void Scene::UploadCover(const std::string& picture) {
    m_pCoverUpload->Start(picture, [this](bool uploaded) {
        if (uploaded)
            PostCover(m_pCoverUpload->GetReference());
    });
}

void Scene::PostCover(const std::string& cover) {
    auto* sent = new std::string(cover);
    if (!PostUpdate(this, m_nChannelId, "cimg", cover, httpresponse_selector(Scene::onCoverUpdateReply),
                    sent))
        delete sent;
}

void Scene::onCoverUpdateReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    std::unique_ptr<std::string> cover(static_cast<std::string*>(userData));
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    if (vqNewsChannelInfo* channel = Record(m_nChannelId)) {
        channel->image = *cover;
        ShowCover(*channel);
    }
}

void Scene::onStartPictureSwitch() {
    const bool checked = !m_pSwitch->checked;
    m_pSwitch->SetChecked(checked);
    if (checked) {
        if (const vqNewsChannelInfo* channel = Record(m_nChannelId))
            showStartPictureButtons(*channel);
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_news_hide_home_pic", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::onHideStartPictureAnswer));
}

void Scene::onHideStartPictureAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk ||
        !PostUpdate(this, m_nChannelId, "cfimg", std::string(),
                    httpresponse_selector(Scene::onHideStartPictureReply), nullptr))
        m_pSwitch->SetChecked(true);
}

void Scene::onHideStartPictureReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        m_pSwitch->SetChecked(true);
        return;
    }
    m_pSwitch->SetChecked(false);
    HideStartPictureButtons();
    if (vqNewsChannelInfo* channel = Record(m_nChannelId))
        channel->startImage.clear();
    GetDialogServices().ShowMsgBox("@msg_news_del_home_pic_success", nullptr, kMsgBoxOk, nullptr, nullptr);
}

void Scene::onRatioClicked(int ratio) {
    const vqNewsChannelInfo* channel = Record(m_nChannelId);
    if (!channel)
        return;
    if (!channel->startImage.empty()) {
        OpenStartPicture(channel->startImage, false, ratio);
        return;
    }
    m_nChosenRatio = ratio;
    OpenPopup(false);
}

void Scene::OpenStartPicture(const std::string& source, bool newPicture, int ratio) {
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::startPicture
            ? vqNewsChannelScreens::startPicture(m_nChannelId, source, newPicture, ratio)
            : nullptr);
}
