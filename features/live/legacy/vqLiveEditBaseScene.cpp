#include "features/live/legacy/vqLiveEditBaseScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveBaseForm.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveStartChooser.h"
#include "features/live/vqLiveScope.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <ctime>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kTeacherNameLength = 8;
// Rows a meeting does not have.
constexpr const char* kLessonRows[] = {"Panel_teacher_name", "Panel_teacher_tx", "Panel_71",
                                       "Panel_live_fare",    "Panel_target",     "Panel_0"};

}  // namespace

vqLiveEditBaseScene::vqLiveEditBaseScene(vqLiveData* hub, vqLiveItemInfo* item)
    : vqLiveEditBaseOver(hub, item) {}

vqLiveEditBaseScene::~vqLiveEditBaseScene() {
    if (m_pStart)
        m_pStart->release();
}

CCScene* vqLiveEditBaseScene::scene(vqLiveData* hub, vqLiveItemInfo* item) {
    if (!hub || !item)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveEditBaseScene(hub, item));
}

bool vqLiveEditBaseScene::isMeeting() const {
    return m_pItem->isMeeting();
}

bool vqLiveEditBaseScene::init() {
    if (!initFrame(kLayout, "ListView_71"))
        return false;
    if (isMeeting())
        for (const char* name : kLessonRows)
            dropRow(name);
    m_pNameEdit = adoptCoverAndName(m_pItem->img, "Panel_course", "Panel_course_name", m_pItem->name, false);
    initTime();
    initTeacher();
    initPrice();
    adoptChoices(m_pItem->scope, m_pItem->grade, m_pItem->subject);
    adoptRoles(m_pItem->recRole);
    initChannel();
    adopt("Panel_end");
    initRowTouches();
    addRowTouch(m_pTimeRow);
    refreshList();
    m_pStart = new vqLiveStartChooser(this, m_pItem, [this] { showStart(); });
    return m_pNameEdit != nullptr;
}

// The start's field only shows it: a tap on the row opens the calendar.
void vqLiveEditBaseScene::initTime() {
    m_pTimeRow = adopt("Panel_live_time");
    m_pTimeEdit = m_pTimeRow ? dynamic_cast<CLCEdit*>(m_pTimeRow->FindByName("TextField_13")) : nullptr;
    // The arrow says that a tap picks the start.
    if (CLCBase* arrow = m_pTimeRow ? m_pTimeRow->FindByName("Image_14") : nullptr)
        arrow->setVisible(true);
    if (m_pTimeEdit) {
        m_pTimeEdit->inputEnabled = false;
        m_pTimeEdit->SetTouchPriority(0);
    }
    showStart();
}

void vqLiveEditBaseScene::showStart() {
    if (!m_pTimeEdit || m_pItem->beginT <= 0)
        return;
    const std::time_t start = static_cast<std::time_t>(m_pItem->beginT);
    std::tm local{};
    localtime_r(&start, &local);
    std::string text;
    FormatRscString(&text, "@livevideo_time_format", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min);
    m_pTimeEdit->SetPlainText(text);
}

void vqLiveEditBaseScene::initTeacher() {
    if (isMeeting())
        return;
    m_pTeacherNameEdit =
        adoptTeacherName("Panel_teacher_name", m_pItem->teacherName, kTeacherNameLength, false);
    adoptTeacherPicture("Panel_teacher_tx", m_pItem->headImg);
}

// Always one decimal here: 1200 shows as 12.0.
void vqLiveEditBaseScene::initPrice() {
    if (isMeeting())
        return;
    m_pPriceEdit = editOf(adopt("Panel_live_fare"), false);
    if (!m_pPriceEdit)
        return;
    filterPrices(m_pPriceEdit);
    if (m_pItem->livePrice >= 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", m_pItem->livePrice / 100.0);
        m_pPriceEdit->SetPlainText(text);
    }
}

void vqLiveEditBaseScene::initChannel() {
    CLCBase* row = isMeeting() ? nullptr : adopt("Panel_0");
    m_hasChannel = row && m_channel.bind(row);
    if (m_hasChannel)
        m_channel.load(m_pItem->appId, m_pItem->subTag);
}

void vqLiveEditBaseScene::onOwnRowTapped(CLCBase* row) {
    if (row == m_pTimeRow)
        onTimeTapped();
}

void vqLiveEditBaseScene::onTimeTapped() {
    if (m_pStart && m_pTimeEdit)
        m_pStart->open(m_pTimeEdit->getContentSize().width);
}

bool vqLiveEditBaseScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqLegacyLiveBaseForm form;
    form.name = TextOf(m_pNameEdit);
    form.hasPrice = m_pPriceEdit != nullptr;
    form.price = TextOf(m_pPriceEdit);
    form.hasTeacher = m_pTeacherNameEdit != nullptr;
    form.teacherName = TextOf(m_pTeacherNameEdit);
    form.teacherImage = teacherAddress();
    form.hasCover = coverImage() != nullptr;
    form.cover = coverAddress();
    form.roles = tickedRoles();
    if (m_hasChannel)
        m_channel.read(&form);
    form.scope = vqLiveVideoV2::WriteLiveScope(scope());
    form.grades = grades();
    form.subject = subjectKey();
    const std::string refused = ApplyLegacyLiveBaseForm(form, m_pItem);
    if (!refused.empty()) {
        GetDialogServices().ShowMsgBox(refused.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return true;
    }
    if (m_pTeacherNameEdit)
        RememberTeacher(m_pItem->teacherName, m_pItem->headImg);
    CCDirector::sharedDirector()->popScene();
    return true;
}
