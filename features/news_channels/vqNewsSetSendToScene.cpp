/*
 * Shows the channels and the chosen channel's columns as two groups of check rows with one choice
 * in each, and passes the result to the editor. onEnter fills the channel rows from m_pHome; a tap
 * on another channel requests its columns, and the reply replaces the column rows. m_nColumn is an
 * index into m_columns, not an id, and -1 means none. The editor and channel must be set before
 * the scene is entered, as sceneWithEditor does.
 */
#include "features/news_channels/vqNewsSetSendToScene.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelTexts.h"
#include "features/news_channels/vqNewsEditColumns.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using Chooser = vqNewsEditScene::vqNewsSetSendToScene;

Chooser* Chooser::create() {
    auto* chooser = new vqNewsSetSendToScene();
    if (!chooser->init()) {
        chooser->release();
        return nullptr;
    }
    // This may be null; onEnter then adds no rows, and onOkClicked passes a null channel.
    chooser->m_pHome = vqNewsHomeScene::Registered();
    chooser->autorelease();
    return chooser;
}

CCScene* Chooser::sceneWithEditor(vqNewsEditScene* editor, vqNewsChannelInfo* channel) {
    Chooser* chooser = create();
    if (!chooser)
        return nullptr;
    chooser->SetEditor(editor);
    // Without a channel the id is -1: no row is checked and onEnter requests no columns.
    chooser->m_nChannelId = channel ? channel->channelId : -1;
    return SceneHolding(chooser);
}

void Chooser::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first || !m_pEditor || !m_pHome)
        return;
    SetTitle("@news_send_channel_column");
    AddHeader(kChannelHeader, "@news_channel_list");
    const std::vector<vqNewsChannelInfo>& channels = m_pHome->Channels();
    // The position given to AddRow comes back as layoutSubOrder, which the touch handlers use as
    // an index.
    for (size_t i = 0; i < channels.size(); ++i)
        if (CLCBase* row = AddRow(kChannelRow, static_cast<int>(i), channels[i].name, true))
            if (CLCCheckButton* check = CheckOf(row)) {
                check->SetChecked(channels[i].channelId == m_nChannelId);
                check->UpdateState();
            }
    AddHeader(kColumnHeader, "@news_column_list");
    if (m_nChannelId != -1)
        requestColumns(m_nChannelId);
    SortAndShow();
}

void Chooser::onRowTapped(CLCBase* row) {
    if (row->layoutOrder == kChannelRow)
        onChannelRowTouch(row);
    else if (row->layoutOrder == kColumnRow)
        onColumnRowTouch(row);
}

void Chooser::onChannelRowTouch(CLCBase* row) {
    const std::vector<vqNewsChannelInfo>& channels = m_pHome->Channels();
    const size_t index = static_cast<size_t>(row->layoutSubOrder);
    CLCCheckButton* check = CheckOf(row);
    // A tap on the channel already chosen does nothing, which spares a second request and keeps
    // the picked column.
    if (index >= channels.size() || (check && check->checked) || channels[index].channelId == m_nChannelId)
        return;
    // The new id is stored before the request, because the reply is accepted only if its channel
    // equals m_nChannelId.
    m_nChannelId = channels[index].channelId;
    requestColumns(m_nChannelId);
    CheckOnly(kChannelRow, row);
}

void Chooser::onColumnRowTouch(CLCBase* row) {
    const size_t index = static_cast<size_t>(row->layoutSubOrder);
    if (index >= m_columns.size())
        return;
    m_nColumn = static_cast<int>(index);
    CheckOnly(kColumnRow, row);
}

void Chooser::CheckOnly(int order, CLCBase* chosen) {
    for (CLCBase* row : Rows(order))
        if (CLCCheckButton* check = CheckOf(row)) {
            check->SetChecked(row == chosen);
            check->UpdateState();
        }
}

void Chooser::requestColumns(int channelId) {
    m_bColumnsAsked =
        vqNewsEditColumns::Request(this, httpresponse_selector(Chooser::onColumnListReply), channelId, true);
}

void Chooser::onColumnListReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    const int channelId = vqNewsEditColumns::ChannelOf(userData);
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    // A reply for a channel the user has left since keeps what the list shows.
    if (channelId != m_nChannelId)
        return;
    // Cleared only for the current channel's reply; after a late one for another channel the
    // awaited reply is still to come.
    m_bColumnsAsked = false;
    if (!reply)
        return;
    m_columns.clear();
    // The old index must go together with the old columns, or onOkClicked could read past the end
    // of the new ones.
    m_nColumn = -1;
    RemoveRows(kColumnRow);
    if (!vqNewsEditColumns::Read(reply, m_pHome, channelId, &m_columns))
        return;
    m_nColumn = vqNewsEditColumns::PickDefault(m_columns);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const vqNewsColumnInfo& column = m_columns[i];
        // Such a column gets no row but keeps its place in m_columns. If the second of three is
        // skipped, the rows carry 0 and 2, so a tap on the last still finds the right column.
        if (!column.contribute)
            continue;
        CLCBase* row = AddRow(kColumnRow, static_cast<int>(i), column.name, true);
        if (!row)
            continue;
        if (auto* readers = dynamic_cast<CLCText*>(row->FindByName("Label_21_0"))) {
            readers->setVisible(true);
            readers->SetText(NewsReaderRangeText(column.range).c_str());
        }
        if (CLCCheckButton* check = CheckOf(row)) {
            check->SetChecked(static_cast<int>(i) == m_nColumn);
            check->UpdateState();
        }
    }
    SortAndShow();
}

void Chooser::onOkClicked() {
    // With no column picked, 0 is stored as the default.
    const int column = m_nColumn >= 0 ? m_columns[static_cast<size_t>(m_nColumn)].columnId : 0;
    vqNewsEditColumns::StoreDefault(column, true);
    vqNewsChannelInfo* channel = nullptr;
    if (m_pHome)
        for (vqNewsChannelInfo& candidate : m_pHome->Channels())
            if (candidate.channelId == m_nChannelId)
                channel = &candidate;
    // The pointer leads into the home scene's own list, so it holds only while that list is
    // unchanged. It is null when no channel there has the chosen id.
    m_pEditor->onChannelChosen(channel);
    vqNewsChannelScreens::Pop(this);
}
