/*
 * Lets the user choose a template for a channel's home page, edit it, preview it and publish it.
 * m_state drives the screen: applyState sets the controls for a state, and the buttons and the
 * back key move between states. loadTemplate replaces all controls, so applyState has to follow it
 * before the user sees the result, and Fill where the stored page is to appear. Publishing is a
 * chain: picked pictures are uploaded, the page document is stored under the channel's key, the
 * column update is posted, and an accepted reply closes the screen.
 */
#include "features/news_channels/vqNewsModelDetailScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCUserDefault.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCoverUpload.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchLayerCore.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsModelDetailScene;
using Template = vqNewsHomeTemplate;

namespace {

// The values travel as the handlers' userData pointer, hence the pointer-sized type.
enum Button : intptr_t {
    kBack = 1,
    kPreviewButton,
    kRight,
    kEdit,
    kTemplateOne,
    kTemplateTwo,
    kTemplateThree
};
constexpr int kCroppedImage = 1;
constexpr int kHintOrder = 8;
// Where the chooser is parked during editing.
const CCPoint kAway(10000, 10000);
constexpr int kAreaPriority = -30;

// The second template's layout has another name for the edit button; binding and applyState both
// have to ask here.
const char* EditButtonOf(int type) {
    return type == Template::kTwo ? "Button_19_0_0_0_0_1_2" : "Button_19_0_0_0_0_1";
}

}  // namespace

// The page is cloned, so the screen does not depend on the caller's document. A null page means
// there is nothing stored yet, and the screen then starts in kChoosing instead of kViewing.
Scene::vqNewsModelDetailScene(int channelId, int columnId, std::string channelName, vqJson* page)
    : m_nChannelId(channelId),
      m_nColumnId(columnId),
      m_strChannelName(std::move(channelName)),
      m_pStored(page ? page->clone() : nullptr) {}

Scene* Scene::create(int channelId, int columnId, const std::string& channelName, vqJson* page) {
    return vqInitScreen(new vqNewsModelDetailScene(channelId, columnId, channelName, page));
}

CCScene* Scene::scene(int channelId, int columnId, const std::string& channelName, vqJson* page) {
    Scene* screen = create(channelId, columnId, channelName, page);
    return screen ? SceneHolding(screen) : nullptr;
}

// The upload callbacks capture this object and the requests name it as their target, so both are
// ended before it goes away.
Scene::~vqNewsModelDetailScene() {
    EndUploads();
    vqApp::CancelRequestsOf(this);
}

bool Scene::init() {
    // The first template is loaded whatever is stored; onEnter swaps it if the stored page uses
    // another one.
    if (!CEasyScene::init() || !loadTemplate(Template::kOne))
        return false;
    m_template.SetEditable(false);
    return true;
}

void Scene::onEnter() {
    // onEnter runs again when a scene pushed on top of this one is closed. Setting up then would
    // throw away the state and the edited content.
    if (IsFirstEnter()) {
        // A page without "modeltype" counts as the first template. A type without a layout keeps
        // the template init loaded, and the page is still filled into it.
        const int stored = m_pStored ? m_pStored->getInt("modeltype", Template::kOne) : 0;
        if (m_pStored && stored != Template::kOne && Template::LayoutOf(stored))
            loadTemplate(stored);
        if (m_pStored) {
            applyState(kViewing);
            m_template.Fill(m_pStored.get());
        } else {
            applyState(kChoosing);
            CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
            // The flag is written when the hint is closed, not when it is shown, so a hint that
            // was never closed appears again next time.
            if (!defaults->getBoolForKey(kFirstUseKey, false))
                GetDialogServices().ShowMsgBox("@msg_news_home_edit_first", nullptr, kMsgBoxOk, this,
                                               msgbox_selector(Scene::onFirstHintClosed));
        }
    }
    CEasyScene::onEnter();
}

void Scene::onFirstHintClosed(int, int, void*, void*) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey(kFirstUseKey, true);
    defaults->flush();
}

// A new template replaces the whole layout: what was typed or picked in the last one is dropped.
bool Scene::loadTemplate(int type) {
    // The old root is fetched before loading and removed only after the new one is in, so an
    // unknown type or a failed load leaves the old layout on screen.
    CCNode* old = FindControl(nullptr);
    const char* layout = Template::LayoutOf(type);
    if (!layout || !LoadLayoutAsControls(layout))
        return false;
    if (old && old != FindControl(nullptr))
        old->removeFromParent();
    m_popup.Close();
    // The copy was a child of the old scroll view and went with it, so the pointer is only
    // cleared. The target picture is an index into the old template's list and would otherwise
    // name a picture of the new one.
    m_pHintCopy = nullptr;
    m_nTargetPicture = -1;
    if (!m_template.Collect(type, dynamic_cast<CLCScrollView*>(FindControl(Template::kScrollName))))
        return false;
    BindTopBar();
    // Growing fields are fitted to the text they start with, before Stack places the sections.
    for (Template::Field& field : m_template.Fields()) {
        field.edit->event.SetHandler(this, event_selector(Scene::onFieldEvent), nullptr);
        if (field.kind == Template::Kind::Growing)
            m_template.Grow(field);
    }
    for (const Template::Picture& picture : m_template.Pictures()) {
        picture.area->AddTouchNode(picture.area, this, touchnode_selector(Scene::onPictureAreaTouch), false);
        if (type != Template::kOne)
            picture.area->EnsureTouchPriority(kAreaPriority);
    }
    // A transparent, childless copy of the hint panel serves as the spacer: it adds the panel's
    // height below the last section in the states that show the panel. Without the panel the
    // spacer is null and Stack uses the sections alone.
    if (CLCBase* hint = CLCBase::AsControl(FindControl("Panel_68"))) {
        m_pHintCopy = CLCBase::Clone(hint);
        if (m_pHintCopy) {
            m_pHintCopy->removeAllChildren();
            m_pHintCopy->setOpacity(0);
            m_template.GetView()->addChild(m_pHintCopy, kHintOrder);
        }
    }
    m_template.SetSpacer(m_pHintCopy);
    m_template.Stack();
    m_template.GetView()->ScrollToTop(false);
    updateTitle();
    return true;
}

// Runs for each loaded layout, because its controls are new and have no handlers. Controls that a
// layout lacks are skipped.
void Scene::BindTopBar() {
    const std::pair<const char*, Button> bindings[] = {
        {"Button_back", kBack},        {"Button_22", kPreviewButton},
        {"Button_22_0", kRight},       {EditButtonOf(m_template.GetType()), kEdit},
        {"Button_27", kTemplateThree}, {"Button_27_0", kTemplateTwo},
        {"Button_27_1", kTemplateOne},
    };
    for (const auto& [name, button] : bindings)
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(Scene::onButton), reinterpret_cast<void*>(button));
    if (CLCBase* title = CLCBase::AsControl(FindControl("Panel_78")))
        title->AddTouchNode(title, this, touchnode_selector(Scene::onTitleTouch), false);
    m_pChooser = CLCBase::AsControl(FindControl("Panel_26"));
    // applyState moves the chooser away for editing and needs this position to bring it back.
    if (m_pChooser)
        m_chooserPosition = m_pChooser->getPosition();
    // ShowChooser returns early when nothing changes. Claiming that the chooser is shown makes the
    // next call really hide it, whatever the layout's own setting is.
    m_bChooserShown = true;
    ShowChooser(false);
}

void Scene::updateTitle() {
    // The preview shows the channel's name as its title; the other states show the template's
    // name.
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        title->SetText(m_state == kPreview ? m_strChannelName.c_str()
                                           : GetRscString(Template::TitleOf(m_template.GetType()), ""));
}

// Sets every control that depends on the state, not just the differences from the last one, so it
// may be called from any state and right after a new layout was loaded.
void Scene::applyState(State state) {
    // Must come first, since updateTitle at the end reads it.
    m_state = state;
    // Entering the editor allows publishing again.
    if (state == kEditing)
        m_bPublishStarted = false;
    m_template.SetEditable(state == kEditing);
    const bool viewing = state == kViewing;
    if (CLCBase* title = CLCBase::AsControl(FindControl("Panel_78")))
        title->setVisible(state == kChoosing || state == kPreview);
    vqNewsChannelScreens::ShowButton(CLCBase::AsControl(FindControl("Button_25")), state == kChoosing);
    vqNewsChannelScreens::ShowButton(CLCBase::AsControl(FindControl("Button_22")), state == kEditing);
    auto* right = dynamic_cast<CLCButton*>(FindControl("Button_22_0"));
    vqNewsChannelScreens::ShowButton(right, state == kPreview || viewing);
    // One button has two jobs: it changes the template in kViewing and publishes in kPreview.
    // onButton decides by the same states, so label and action have to be changed together.
    if (right && (state == kPreview || viewing))
        right->SetText(viewing ? "@education_news_model_change" : "@education_news_model_push");
    auto* edit = dynamic_cast<CLCButton*>(FindControl(EditButtonOf(m_template.GetType())));
    vqNewsChannelScreens::ShowButton(edit, state == kChoosing || viewing);
    // From kViewing the button edits the stored page, from kChoosing the template just picked;
    // both lead to kEditing.
    if (edit && (state == kChoosing || viewing))
        edit->SetText(viewing ? "@education_news_model_edit" : "@education_news_current_model_edit");
    if (CLCBase* hint = CLCBase::AsControl(FindControl("Panel_68")))
        hint->setVisible(state == kChoosing || viewing);
    ShowChooser(false);
    if (m_pChooser)
        m_pChooser->setPosition(state == kEditing ? kAway : m_chooserPosition);
    ShowHintCopy(state == kChoosing || viewing);
    updateTitle();
}

void Scene::ShowHintCopy(bool shown) {
    if (m_pHintCopy)
        m_pHintCopy->setVisible(shown);
    // The spacer counts only while visible, so each change of its visibility needs a new layout.
    m_template.Stack();
}

void Scene::ShowChooser(bool shown) {
    if (!m_pChooser || shown == m_bChooserShown)
        return;
    m_bChooserShown = shown;
    m_pChooser->setVisible(shown);
    // The template buttons are switched one by one in addition to the panel that holds them.
    for (const char* name : {"Button_27", "Button_27_0", "Button_27_1"})
        vqNewsChannelScreens::ShowButton(m_pChooser->FindByName(name), shown);
}

void Scene::onTitleTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && m_state == kChoosing)
        ShowChooser(!m_bChooserShown);
}

void Scene::onTemplateChosen(int type) {
    if (!m_bChooserShown)
        return;
    const State state = m_state;
    // BindTopBar has closed the chooser by now, and the new controls have the layout's own
    // visibility, so the state is applied again. If loading fails, nothing is applied.
    if (loadTemplate(type))
        applyState(state);
}

bool Scene::onButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (static_cast<Button>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            onBackOfState();
            break;
        case kPreviewButton:
            applyState(kPreview);
            break;
        case kRight:
            if (m_state == kPreview) {
                onPublishClicked();
            } else if (m_state == kViewing) {
                // Remembers that a stored page is being replaced, so that going back from
                // kChoosing returns to that page instead of leaving the screen.
                m_bReplacingStored = true;
                applyState(kChoosing);
            }
            break;
        case kEdit:
            if (m_state == kChoosing || m_state == kViewing) {
                // The editor can be entered from two states; this tells onBackOfState which one to
                // return to.
                m_bEnteredFromChoosing = m_state == kChoosing;
                applyState(kEditing);
            }
            break;
        case kTemplateOne:
            onTemplateChosen(Template::kOne);
            break;
        case kTemplateTwo:
            onTemplateChosen(Template::kTwo);
            break;
        case kTemplateThree:
            onTemplateChosen(Template::kThree);
            break;
    }
    return true;
}

// The back key goes back one state as the back button does: leaving the editor drops what was typed.
void Scene::keyBackClicked() {
    // The key is ignored while the waiting box is up, so it cannot leave the screen in the middle
    // of publishing.
    if (!GetDialogServices().IsWaitingBoxShown())
        onBackOfState();
}

void Scene::onBackOfState() {
    switch (m_state) {
        case kEditing:
            applyState(m_bEnteredFromChoosing ? kChoosing : kViewing);
            break;
        case kPreview:
            applyState(kEditing);
            break;
        case kChoosing:
            // The flag is set only in kViewing, and that state is reached only with a stored page,
            // so m_pStored is not null here.
            if (m_bReplacingStored) {
                // The stored page comes back as it was kept.
                m_bReplacingStored = false;
                const int stored = m_pStored->getInt("modeltype", Template::kOne);
                // Loading the layout afresh also brings back the template's own pictures, which
                // Fill leaves alone where the page holds one blank.
                loadTemplate(Template::LayoutOf(stored) ? stored : Template::kOne);
                applyState(kViewing);
                m_template.Fill(m_pStored.get());
                break;
            }
            vqNewsChannelScreens::Pop(this);
            break;
        case kViewing:
            vqNewsChannelScreens::Pop(this);
            break;
    }
}

bool Scene::onFieldEvent(int id, void* field, void*, void*) {
    // -1 means that the event came from a control that is not a field of the current template.
    const int index = m_template.FieldOf(static_cast<CLCBase*>(field));
    if (index < 0)
        return true;
    Template::Field& target = m_template.Fields()[static_cast<size_t>(index)];
    if (id == CLCEdit::kEventFocus)
        target.pencil->setVisible(false);
    else if (id == CLCEdit::kEventChanged && target.kind == Template::Kind::Growing)
        m_template.Grow(target);
    return true;
}

void Scene::onPictureAreaTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || m_state != kEditing)
        return;
    const int index = m_template.PictureOfArea(CLCBase::AsControl(node));
    if (index < 0)
        return;
    // The picture arrives later through SaveReturnedImage, which has no other way to know which
    // one was tapped.
    m_nTargetPicture = index;
    const CCSize size = m_template.Pictures()[static_cast<size_t>(index)].image->getContentSize();
    // A picture of 300 by 200 gives 1.5, which GetClipSize turns into the shape of the clip frame.
    // A height of 0 falls back to a square.
    m_fTargetAspect = size.height > 0 ? size.width / size.height : 1.0f;
    m_popup.Open(this, nullptr, [this](vqAvatarChooser::Choice choice) {
        if (choice == vqAvatarChooser::kTakePhoto)
            OnTakePhotoAltClicked(nullptr, vqEvents::kClicked);
        else if (choice == vqAvatarChooser::kPickPicture)
            OnPickFileStorageClicked(nullptr, vqEvents::kClicked);
    });
}

void Scene::OnReturnBuf(const vqReturnRecord& result) {
    // A refused result ends here and never reaches the base class, so no clipping starts for it.
    if (!vqNewsCoverUpload::RefusedAnimated(result))
        CEasyScene::OnReturnBuf(result);
}

void Scene::GetClipSize(CCSize* out) {
    // The width is a fixed share of the window and the height follows the tapped picture: at
    // aspect 1.5 a width of 600 gives a height of 400.
    const float width = CCDirector::sharedDirector()->getWinSize().width * kClipWidthShare;
    *out = CCSize(width, m_fTargetAspect > 0 ? width / m_fTargetAspect : width);
}

// Results that are not a cropped image, or that have no target picture, are passed over with true;
// false is returned only when the picture could not be saved.
bool Scene::SaveReturnedImage(int result, void* image, void*, void*) {
    if (result != kCroppedImage || !image)
        return true;
    if (m_nTargetPicture < 0 || static_cast<size_t>(m_nTargetPicture) >= m_template.Pictures().size())
        return true;
    const std::string path = vqNewsCoverUpload::SaveClipped(image);
    if (path.empty())
        return false;
    Template::Picture& picture = m_template.Pictures()[static_cast<size_t>(m_nTargetPicture)];
    // The reference keeps its old value until the upload is done. The non-empty pickedFile is what
    // marks the picture as waiting.
    picture.pickedFile = path;
    picture.image->SetImageFile(path.c_str());
    return true;
}

// Only pictures picked on this screen go up; the others keep the address the stored page gave them.
void Scene::onPublishClicked() {
    // Further taps are ignored while a publishing is under way.
    if (m_bPublishStarted)
        return;
    m_bPublishStarted = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    std::vector<Template::Picture>& pictures = m_template.Pictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].pickedFile.empty())
            continue;
        vqNewsCoverUpload* upload = vqNewsCoverUpload::create();
        // Each entry of m_uploads holds one reference, which EndUploads gives back.
        upload->retain();
        m_uploads.push_back(upload);
        // The callback finds its picture by index, so the template must not be replaced while
        // uploads are running.
        if (!upload->Start(pictures[i].pickedFile,
                           [this, i, upload](bool uploaded) { onPictureUploaded(i, upload, uploaded); })) {
            // The user was told; nothing is stored.
            EndUploads();
            GetDialogServices().HideWaitingBox();
            return;
        }
    }
    // With no picked picture nothing is waiting, and the page is stored straight away.
    checkUploadsDone();
}

// One failed upload ends all of them. Pictures that were finished before keep their new reference
// and have no pickedFile left, so a later publishing does not send them again.
void Scene::onPictureUploaded(size_t picture, vqNewsCoverUpload* upload, bool uploaded) {
    if (!uploaded) {
        EndUploads();
        GetDialogServices().HideWaitingBox();
        return;
    }
    Template::Picture& target = m_template.Pictures()[picture];
    target.reference = upload->GetReference();
    target.pickedFile.clear();
    checkUploadsDone();
}

void Scene::EndUploads() {
    for (vqNewsCoverUpload* upload : m_uploads) {
        upload->Drop();
        upload->release();
    }
    // Clearing the list makes a second call, such as the destructor's, harmless.
    m_uploads.clear();
}

void Scene::checkUploadsDone() {
    const std::vector<Template::Picture>& pictures = m_template.Pictures();
    // What is still open is read from the pictures, not from the upload list. With two picked
    // pictures the first callback still finds one waiting and returns; the second one stores the
    // page.
    if (std::any_of(pictures.begin(), pictures.end(),
                    [](const Template::Picture& picture) { return !picture.pickedFile.empty(); }))
        return;
    EndUploads();
    storeTemplate();
}

void Scene::storeTemplate() {
    // Written only now, because the references of the uploaded pictures have just been filled in.
    const std::string page = m_template.Write();
    if (!GetApiServerServices().PutServerValue(
            Template::PageKey(m_nChannelId).c_str(), page.c_str(), this,
            static_cast<vqApiServerServices::SEL_ServerValue>(&Scene::onTemplateStored), nullptr))
        onTemplateStored(-1, nullptr, nullptr);
}

// A page that was not stored is not announced: the preview stays and publishing may be tried again.
void Scene::onTemplateStored(int result, void*, const char*) {
    if (result != 0) {
        GetDialogServices().HideWaitingBox();
        m_bPublishStarted = false;
        GetDialogServices().ShowMsgBox("@msg_news_home_page_not_stored", nullptr, kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return;
    }
    // The column update is sent only after the page itself is stored, so the column never
    // announces a page that is not there yet.
    vqHttpParams form;
    form.addInt("chaid", m_nChannelId);
    form.addInt("colid", m_nColumnId);
    form.add("coln", GetRscString("@classspace_back_main", ""));
    form.addInt("colv", 1);
    form.addInt("colc", 0);
    form.addInt("range", vqNewsHomeTemplate::kAllReaders);
    GetDialogServices().HideWaitingBox();
    // If the request cannot be started no reply will come, so publishing is allowed again here.
    if (!vqNewsChannelScreens::PostForm(this, "/edunews/updColumnForChannel.ashx", &form,
                                        httpresponse_selector(Scene::onColumnUpdateReply), nullptr, true))
        m_bPublishStarted = false;
}

void Scene::onColumnUpdateReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // The screen closes only on an accepted reply; otherwise the preview stays open.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        vqNewsChannelScreens::Pop(this);
}
