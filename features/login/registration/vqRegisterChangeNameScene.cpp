/*
 * Asks for a different pupil name and lets it through only after a search of the class finds no
 * pupil using it. A confirm first turns away names that are empty, break the nickname rules or
 * equal the taken one, then posts the rest under a running number. Only the reply with the latest
 * number decides: a hit shows a message and keeps the screen open, no hit passes the name to the
 * form and leaves. m_nSearch and m_strAsked change together, once a search is on its way.
 */
#include "features/login/registration/vqRegisterChangeNameScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "features/login/vqLayoutFormat.h"
#include "features/login/signin/vqPasswordForm.h"
#include "features/login/registration/vqRegisterSPScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/vqTextEntry.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kSearchPath = "/platform/search/searchuserfromclass";
constexpr int kPupilUserType = 1;
constexpr int kMaxName = 10;

// Takes a text key with its leading @ as well as finished text, which is what the same-name
// message passes.
void ShowBox(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

vqRegisterChangeNameScene::vqRegisterChangeNameScene(vqRegisterSPScene* form, int classId,
                                                     std::string takenName)
    : m_pForm(form), m_nClassId(classId), m_strTakenName(std::move(takenName)) {
    // Held until the destructor, since the search reply hands the new name to the form.
    m_pForm->retain();
}

CCScene* vqRegisterChangeNameScene::scene(vqRegisterSPScene* form, int classId,
                                          const std::string& takenName) {
    if (!form)
        return nullptr;
    auto* screen = new vqRegisterChangeNameScene(form, classId, takenName);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqRegisterChangeNameScene::~vqRegisterChangeNameScene() {
    // Null when initScreen gave up before the entry was made; the form is set in either case.
    if (m_pName)
        m_pName->release();
    m_pForm->release();
}

bool vqRegisterChangeNameScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::TextField* field = vqPasswordForm::LimitedField(layoutRoot, "TextField_3", kMaxName);
    if (!field || !GetWidget("top", "Button_back") || !GetWidget(nullptr, "Button_34")) {
        CCLog("registration: %s lacks its widgets", kLayout);
        return false;
    }
    m_pName = vqPasswordForm::KeptEntry(field);
    SetTouchHandler("top", "Button_back", toucheventselector(vqRegisterChangeNameScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_34", toucheventselector(vqRegisterChangeNameScene::OnConfirmClicked));
    return true;
}

void vqRegisterChangeNameScene::onEnter() {
    // The explanation is filled in on the first entry alone: setText overwrites the format, so a
    // second pass would find no places left for the name.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // The layout's own text is the format of the explanation, the taken name in each of its places.
    if (auto* note = first ? dynamic_cast<ui::Label*>(GetWidget(nullptr, "Label_31")) : nullptr)
        note->setText(FillLayoutFormat(note->getStringValue(), m_strTakenName, 3));
}

void vqRegisterChangeNameScene::onExit() {
    m_pName->Blur();
    CEasyScene::onExit();
}

void vqRegisterChangeNameScene::OnConfirmClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const std::string name = m_pName->GetText();
    std::string messageKey;
    if (name.empty()) {
        ShowBox("@msg_mysetup_input_name");
        return;
    }
    if (!CheckNickname(name.c_str(), &messageKey)) {
        ShowBox(messageKey.c_str());
        return;
    }
    // Compared exactly, before any search: this name is already known to be in the class, so
    // asking the platform would only cost a round trip.
    if (name == m_strTakenName) {
        ShowBox("@msg_reg_no_same_name");
        return;
    }
    vqHttpParams form;
    form.addInt("zone_id", m_nClassId);
    form.add("name", name.c_str());
    form.addInt("user_type", kPupilUserType);
    // The search carries m_nSearch + 1 as its user data, a plain number in the pointer and not an
    // address. The first one sends 1 and m_nSearch then becomes 1; a second sends 2, after which a
    // late reply carrying 1 no longer matches.
    CVQHttpClient* client = GetRunningApiClient();
    if (!client ||
        !client->PostForm(kSearchPath, this, httpresponse_selector(vqRegisterChangeNameScene::OnSearchReply),
                          reinterpret_cast<void*>(static_cast<intptr_t>(m_nSearch + 1)), true, &form))
        return;
    // Moves on only when the post was accepted. Otherwise number and name stay those of the search
    // before, whose reply still counts.
    ++m_nSearch;
    m_strAsked = name;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Only the answer for the name asked last counts: an earlier name's answer says nothing about it.
void vqRegisterChangeNameScene::OnSearchReply(int status, vqHttpResponse* response, void* userData) {
    // Leaves before the waiting box is hidden, because that box now belongs to the newer search.
    if (reinterpret_cast<intptr_t>(userData) != m_nSearch)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    // A reply without data or users is read like an empty list: no pupil of the class has the
    // name.
    std::vector<vqJsonNode*>* users = data ? data->getArray("users") : nullptr;
    if (users && !users->empty()) {
        std::string text;
        FormatMsgString(&text, "@msg_reg_have_same_name_in_class", m_strAsked.c_str());
        ShowBox(text.c_str());
        return;
    }
    // Hands over the name that was searched, not the field's present text, which may differ by
    // now. This comes before the pop, so the form has the name when it shows.
    m_pForm->SetNewName(m_strAsked);
    CCDirector::sharedDirector()->popToSceneStackLevel(-2);
}

void vqRegisterChangeNameScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterChangeNameScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
