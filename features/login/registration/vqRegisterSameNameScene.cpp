#include "features/login/registration/vqRegisterSameNameScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/vqLayoutFormat.h"
#include "features/login/signin/vqLoginNameMask.h"
#include "features/login/registration/vqRegisterBindChildInClassScene.h"
#include "features/login/registration/vqRegisterChangeNameScene.h"
#include "features/login/registration/vqRegisterSPScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr const char* kParentListPath = "/platform/relation/getparentlist";

const char* GenderKey(int gender) {
    return gender == 1 ? "@male" : gender == 2 ? "@female" : "@news_unknow_gender";
}

}  // namespace

vqRegisterSameNameScene::vqRegisterSameNameScene(vqRegisterSPScene* form, int classId, bool phoneRegistered,
                                                 int mode, std::string phone)
    : m_pForm(form),
      m_nClassId(classId),
      m_bPhoneRegistered(phoneRegistered),
      m_nMode(mode),
      m_strPhone(std::move(phone)) {
    m_pForm->retain();
}

CCScene* vqRegisterSameNameScene::scene(vqRegisterSPScene* form, int classId, bool phoneRegistered, int mode,
                                        const std::string& phone) {
    if (!form)
        return nullptr;
    auto* screen = new vqRegisterSameNameScene(form, classId, phoneRegistered, mode, phone);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqRegisterSameNameScene::~vqRegisterSameNameScene() {
    for (CLCBase* kept : {m_pRowTemplate, m_pParentTemplate}) {
        if (kept)
            kept->release();
    }
    m_pForm->release();
}

bool vqRegisterSameNameScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_19"));
    CLCBase* holder = CLCBase::AsControl(FindControl("Panel_83"));
    CLCBase* rename = CLCBase::AsControl(FindControl("Label_84_0"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pRowTemplate = CLCBase::TakeOut(m_pList ? m_pList->FindByName("Panel_91") : nullptr);
    m_pParentTemplate = CLCBase::TakeOut(holder ? holder->FindByName("fuqin") : nullptr);
    if (!m_pList || !holder || !rename || !back || !m_pRowTemplate || !m_pParentTemplate) {
        CCLog("registration: %s lacks its widgets", kLayout);
        return false;
    }
    holder->setVisible(false);
    back->event.SetHandler(this, event_selector(vqRegisterSameNameScene::OnBackButton), nullptr);
    if (CLCBase* owner = CLCBase::AsControl(rename->getParent()))
        owner->AddTouchNode(rename, this, touchnode_selector(vqRegisterSameNameScene::OnRenameTouched),
                            false);
    return true;
}

void vqRegisterSameNameScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    const std::vector<vqRegisterUserItem>& pupils = m_pForm->GetSameNamePupils();
    if (!first || pupils.empty())
        return;
    // The layout's own text is the format of the headline.
    if (auto* headline = dynamic_cast<CLCText*>(FindControl("error")))
        headline->SetText(FillLayoutFormat(headline->text, pupils.front().name, 1).c_str());
    m_rows.reserve(pupils.size());
    for (const vqRegisterUserItem& pupil : pupils)
        AddRow(pupil);
    m_pList->Relayout(0);
}

void vqRegisterSameNameScene::AddRow(const vqRegisterUserItem& pupil) {
    CLCBase* node = CLCBase::Clone(m_pRowTemplate);
    if (!node)
        return;
    node->setVisible(true);
    SetChildText(node, "name", pupil.name + "  " + MaskLoginName(pupil.loginName));
    SetChildText(node, "nan", GetRscString(GenderKey(pupil.gender), ""));
    const size_t index = m_rows.size();
    m_rows.push_back({pupil.id, 0, node});
    if (CLCBase* bind = node->FindByName("Button_82"))
        bind->event.SetHandler(this, event_selector(vqRegisterSameNameScene::OnBindClicked),
                               reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    m_pList->AddItem(node, -1);
    vqHttpParams form;
    form.addInt("user_id", pupil.id);
    form.add("phone", m_strPhone.c_str());
    CVQHttpClient* client = GetRunningApiClient();
    if (client && client->PostForm(kParentListPath, this,
                                   httpresponse_selector(vqRegisterSameNameScene::OnParentListReply),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(index)), true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqRegisterSameNameScene::OnParentListReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* parents = data ? data->getArray("parents") : nullptr;
    if (!parents || index >= m_rows.size())
        return;
    std::vector<vqRegisterUserItem> lines;
    for (vqJsonNode* element : *parents) {
        if (vqJson* parent = element->getObject())
            lines.push_back({parent->getInt("id", 0), parent->getInt("gender", 0),
                             parent->getString("login_name", ""), parent->getString("name", "")});
    }
    m_rows[index].parentCount = static_cast<int>(parents->size());
    AddParentLines(m_rows[index], lines);
    m_pList->Relayout(0);
}

// Each parent gets a line above the last one; the name block and the row grow up by as many lines.
void vqRegisterSameNameScene::AddParentLines(Row& row, const std::vector<vqRegisterUserItem>& parents) {
    const float lineHeight = m_pParentTemplate->getContentSize().height;
    const CCPoint origin = m_pParentTemplate->getPosition();
    for (size_t i = 0; i < parents.size(); ++i) {
        CLCBase* line = CLCBase::Clone(m_pParentTemplate);
        if (!line)
            continue;
        if (auto* name = dynamic_cast<CLCText*>(line->FindByName("father"))) {
            name->SetOverflowEllipsis(true, "..");
            name->SetText(parents[i].name.c_str());
        }
        SetChildText(line, "iphone", MaskLoginName(parents[i].loginName));
        line->setPosition(origin + CCPoint(0, lineHeight * static_cast<float>(i)));
        row.node->addChild(line);
    }
    if (parents.empty())
        return;
    const float grown = lineHeight * static_cast<float>(parents.size());
    if (CLCBase* block = row.node->FindByName("mingzi1"))
        block->setPositionY(block->getPositionY() + grown);
    CCSize size = row.node->getContentSize();
    size.height += grown;
    row.node->SetSize(size);
}

int vqRegisterSameNameScene::GetParentCount(int pupilId) const {
    for (const Row& row : m_rows) {
        if (row.pupilId == pupilId)
            return row.parentCount;
    }
    return -1;
}

bool vqRegisterSameNameScene::OnBindClicked(int id, void*, void*, void* userData) {
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (id != CLCButton::kEventClicked || index >= m_rows.size())
        return false;
    if (m_rows[index].parentCount >= kMaxParents) {
        GetDialogServices().ShowMsgBox("@msg_reg_max_bind_parents", nullptr, kMsgBoxOk, nullptr, nullptr);
        return true;
    }
    for (const vqRegisterUserItem& pupil : m_pForm->GetSameNamePupils()) {
        if (pupil.id != m_rows[index].pupilId)
            continue;
        if (CCScene* bind = vqRegisterBindChildInClassScene::scene(m_pForm, pupil, m_bPhoneRegistered,
                                                                   m_nMode + 1, m_strPhone))
            CCDirector::sharedDirector()->pushScene(bind);
        break;
    }
    return true;
}

void vqRegisterSameNameScene::OnRenameTouched(CCNode*, int phase) {
    const std::vector<vqRegisterUserItem>& pupils = m_pForm->GetSameNamePupils();
    if (phase != kTouchNodeTapped || pupils.empty())
        return;
    if (CCScene* rename = vqRegisterChangeNameScene::scene(m_pForm, m_nClassId, pupils.front().name))
        CCDirector::sharedDirector()->pushScene(rename);
}

bool vqRegisterSameNameScene::OnBackButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqSideScene::Pop(this);
    return true;
}

void vqRegisterSameNameScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
