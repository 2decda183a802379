/*
 * Edits a lesson's attachments on a copy: the constructor turns the record's list into the
 * LiveAttachment entries the base works with, and writeBack() turns edited entries back into the
 * record's own type. The record is held by a bare pointer, so it must outlive the screen.
 */
#include "features/live/legacy/vqLiveEditResourceScene.h"

#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;
using vqLiveVideoV2::LiveAttachment;

namespace {

std::vector<LiveAttachment> WorkingCopy(const std::vector<vqLegacyAttachment>& attach) {
    std::vector<LiveAttachment> files;
    files.reserve(attach.size());
    for (const vqLegacyAttachment& file : attach)
        files.push_back({file.unique, file.name, file.fromDraft});
    return files;
}

}  // namespace

vqLiveEditResourceScene::vqLiveEditResourceScene(vqLiveItemInfo* item)
    : vqLiveEditResourceBase(WorkingCopy(item->attach)), m_pItem(item) {}

CCScene* vqLiveEditResourceScene::scene(vqLiveItemInfo* item) {
    if (!item)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveEditResourceScene(item));
}

bool vqLiveEditResourceScene::init() {
    if (!initEditor(kLayout, m_pItem->isMeeting()))
        return false;
    list()->listView->spacing = 0;
    return true;
}

CLCBase* vqLiveEditResourceScene::takeAddRow(CLCListView* list) {
    CLCBase* addRow = CLCBase::TakeOut(list->FindByName("Panel_upload"));
    if (!addRow)
        return nullptr;
    if (auto* add = dynamic_cast<CLCButton*>(addRow->FindByName("Button_40")))
        add->event.SetHandler(this, event_selector(vqLiveEditResourceScene::onAddFileClicked), nullptr);
    return addRow;
}

void vqLiveEditResourceScene::writeBack(const std::vector<LiveAttachment>& files) {
    // The whole list is replaced, so removals and a new order carry over. The three fields written
    // here are the ones WorkingCopy() reads; a field added to one side has to be added to the
    // other.
    m_pItem->attach.clear();
    for (const LiveAttachment& file : files)
        m_pItem->attach.push_back({file.unique, file.name, file.fromDraft});
}
