#include "features/classmgr/append/vqClassMgrImportResultScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrListScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kRowGap = 10;

float TopOf(CLCBase* node) {
    return node->getPositionY() + node->getContentSize().height;
}

// How far the list's rows reach down from its top.
float RowsHeight(CListView* list) {
    list->Reload();
    list->MeasureAllFrom(0);
    const int count = list->GetLayoutCount();
    return count > 0 ? -list->GetLayoutCell(count - 1)->position.y : 0;
}

const char* GenderText(int gender) {
    return gender == 1 ? GetRscString("@male", "") : gender == 2 ? GetRscString("@female", "") : "";
}

}  // namespace

vqClassMgrImportResultScene::~vqClassMgrImportResultScene() {
    for (CLCBase* rowTemplate : {m_pName, m_pPhone, m_pMessage, m_pHeader, m_pSuccess})
        CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(m_pClass);
}

vqClassMgrImportResultScene* vqClassMgrImportResultScene::create() {
    auto* screen = new vqClassMgrImportResultScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrImportResultScene::scene(CClassMgrClassInfo* classInfo, int mode) {
    vqClassMgrImportResultScene* screen = classInfo ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return nullptr;
    classInfo->retain();
    screen->m_pClass = classInfo;
    screen->m_nMode = mode;
    return holder;
}

bool vqClassMgrImportResultScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pFailures = FindChildAs<CLCListView>(root, "ListView_20");
    m_pSuccesses = FindChildAs<CLCListView>(root, "ListView_45");
    if (!m_pFailures || !m_pSuccesses || !root->FindByName("cuowutishi") || !root->FindByName("zhengque")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    m_pName = CLCBase::TakeTemplate(m_pFailures, "mingzi");
    m_pPhone = CLCBase::TakeTemplate(m_pFailures, "fuqin");
    m_pMessage = CLCBase::TakeTemplate(m_pFailures, "tishi");
    m_pHeader = CLCBase::TakeTemplate(m_pSuccesses, "biaoti");
    m_pSuccess = CLCBase::TakeTemplate(m_pSuccesses, "xinxi");
    if (!m_pName || !m_pPhone || !m_pMessage || !m_pHeader || !m_pSuccess) {
        CCLog("class management: %s lacks its row templates", kLayout);
        return false;
    }
    m_pFailures->listView->spacing = kRowGap;
    m_pSuccesses->listView->spacing = kRowGap;
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrImportResultScene::OnBackClicked), nullptr);
    vqClassMgrHelper::BindClick(root->FindByName("anniu"), "button", this,
                                event_selector(vqClassMgrImportResultScene::OnFinishClicked), nullptr);
    return true;
}

void vqClassMgrImportResultScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_pClass || m_bFilled)
        return;
    m_bFilled = true;
    AddRow(m_pSuccesses, m_pHeader);
    int failures = 0;
    int successes = 0;
    for (CClassStudentImportResultInfo* row : m_pClass->m_importResults) {
        if (row->m_nCode != 0) {
            ++failures;
            AddFailure(row);
        } else {
            ++successes;
            AddSuccess(row);
        }
    }
    auto* root = static_cast<CLCBase*>(rootControl);
    std::string text;
    FormatRscString(&text, "@class_mgr_import_fail", failures);
    vqClassMgrHelper::SetChildTextString(text, root->FindByName("cuowutishi"), "error");
    FormatRscString(&text, "@class_mgr_import_sucess", successes);
    vqClassMgrHelper::SetChildTextString(text, root->FindByName("zhengque"), "Label_44");
    PlaceParts(failures);
    m_pFailures->listView->Reload();
    m_pSuccesses->listView->Reload();
}

CLCBase* vqClassMgrImportResultScene::AddRow(CLCListView* list, CLCBase* rowTemplate) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    return row;
}

void vqClassMgrImportResultScene::AddFailure(CClassStudentImportResultInfo* result) {
    if (CLCBase* row = AddRow(m_pFailures, m_pName)) {
        vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(result->m_strName), row, "name");
        vqClassMgrHelper::SetChildText(row, "nan", GenderText(result->m_nGender));
    }
    const std::pair<const char*, const std::string*> phones[] = {
        {"@class_mgr_father", &result->m_strFatherPhone},
        {"@class_mgr_mother", &result->m_strMotherPhone},
        {"@class_mgr_guardian", &result->m_strOtherPhone},
    };
    for (const auto& [caption, phone] : phones) {
        if (phone->empty())
            continue;
        if (CLCBase* row = AddRow(m_pFailures, m_pPhone)) {
            vqClassMgrHelper::SetChildText(row, "father", GetRscString(caption, ""));
            vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(*phone), row, "iphone");
        }
    }
    if (CLCBase* row = AddRow(m_pFailures, m_pMessage))
        ShowMessage(row, vqClassMgrHelper::ShownText(GetMsgString(result->m_strMessage.c_str())));
}

// The message wraps; its row grows by what the text needs beyond the template's height.
void vqClassMgrImportResultScene::ShowMessage(CLCBase* row, const std::string& message) {
    auto* text = FindChildAs<CLCText>(row, "xinxi");
    if (!text)
        return;
    text->multiLine = true;
    const CCSize box = text->getContentSize();
    const float grown = std::max(box.height, text->MeasureHeight(message.c_str()));
    text->setContentSize(CCSize(box.width, grown));
    text->SetText(message.c_str());
    const CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, size.height + grown - box.height));
}

void vqClassMgrImportResultScene::AddSuccess(CClassStudentImportResultInfo* result) {
    CLCBase* row = AddRow(m_pSuccesses, m_pSuccess);
    if (!row)
        return;
    vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(result->m_strName), row, "name");
    vqClassMgrHelper::SetChildText(row, "nan", GenderText(result->m_nGender));
    vqClassMgrHelper::SetChildTextString(result->m_strFatherPhone, row, "shouji");
    vqClassMgrHelper::SetChildTextString(result->m_strMotherPhone, row, "shouji2");
    vqClassMgrHelper::SetChildTextString(result->m_strOtherPhone, row, "shouji3");
}

// A few failures leave room under their list: it shrinks to its rows, keeping its top, and the success
// part moves up by the room freed. Without failures their header and list go, and the success part moves
// up into their room.
void vqClassMgrImportResultScene::PlaceParts(int failures) {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* failureHeader = root->FindByName("cuowutishi");
    CLCBase* successHeader = root->FindByName("zhengque");
    failureHeader->setVisible(failures > 0);
    m_pFailures->setVisible(failures > 0);
    const CCSize view = m_pFailures->GetViewSize();
    float shown = 0;
    float room = view.height;
    if (failures > 0) {
        shown = RowsHeight(m_pFailures->listView);
    } else {
        room = TopOf(failureHeader) - TopOf(successHeader);
    }
    if (room <= shown)
        return;
    const float rise = room - shown;
    successHeader->setPositionY(successHeader->getPositionY() + rise);
    const CCSize successes = m_pSuccesses->GetViewSize();
    m_pSuccesses->SetViewSize(CCSize(successes.width, successes.height + rise));
    m_pFailures->setPositionY(m_pFailures->getPositionY() + rise);
    m_pFailures->SetViewSize(CCSize(view.width, shown));
}

bool vqClassMgrImportResultScene::OnBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

// Back to the member list, which reads its members again, whatever lies between.
bool vqClassMgrImportResultScene::OnFinishClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    CCDirector* director = CCDirector::sharedDirector();
    int keep = 1;
    for (int level = director->getSceneStackCount() - 1; level >= 1 && keep == 1; --level) {
        CCScene* scene = director->getSceneStackLevelScene(level);
        if (scene && dynamic_cast<vqClassMgrListScene*>(scene->getUserObject()))
            keep = level + 1;
    }
    director->popToSceneStackLevel(keep);
    return true;
}
