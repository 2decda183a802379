// Voices in a conversation: the first play marks the record heard, and a voice that ends plays the next
// voice below it that another user sent and that was never played.
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqWeChatVoiceNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"

#include <string>

using namespace cocos2d;

namespace {

// Links the voice clips shown in message cells to their records. bindVoice routes a clip's events
// to OnVoiceEvent, which finds the record key through keyOfVoice, then either saves the heard flag
// or calls playNextVoice. The clip started there can report its own end the same way, so a run of
// unheard voices continues one by one.
vqWeChatVoiceNode* voiceOf(CCNode* cell) {
    return cell ? dynamic_cast<vqWeChatVoiceNode*>(cell->getChildByTag(vqWeChatMessageCell::kContentTag))
                : nullptr;
}

}  // namespace

void vqWeChatDetailScene::bindVoice(CCNode* cell) {
    if (vqWeChatVoiceNode* voice = voiceOf(cell))
        voice->clip()->SetHandler(this, event_selector(vqWeChatDetailScene::OnVoiceEvent), nullptr);
}

bool vqWeChatDetailScene::OnVoiceEvent(int id, void*, void* p2, void*) {
    if (id != CUpDownVoiceNode::kEventFirstPlay && id != CUpDownVoiceNode::kEventPlayEnded)
        return false;
    // The cast relies on p2 being the clip that raised the event. An empty key means no current
    // cell holds that clip.
    const std::string key = keyOfVoice(static_cast<CUpDownVoiceNode*>(p2));
    vqIMRecordItemInfo* record = key.empty() ? nullptr : findRecord(key);
    if (record == nullptr)
        return false;
    if (id == CUpDownVoiceNode::kEventPlayEnded) {
        playNextVoice(key);
    } else if (record->m_nReadFlag == 0) {
        // Saved only on the change from 0, so replaying a heard voice writes nothing.
        record->m_nReadFlag = 1;
        record->save();
    }
    return true;
}

// Finds the key by comparing clip pointers across the records' cells, so a record without a cell
// is passed over.
std::string vqWeChatDetailScene::keyOfVoice(const CUpDownVoiceNode* clip) {
    for (int position = 0; position < m_records.size(); ++position) {
        const std::string* key = m_records.objectAt(position);
        vqWeChatVoiceNode* voice = key ? voiceOf(cellNodeOf(*key)) : nullptr;
        if (voice && voice->clip() == clip)
            return *key;
    }
    return std::string();
}

void vqWeChatDetailScene::playNextVoice(const std::string& ended) {
    const int me = vqChatEntry::GetLoginUserId();
    // Position 0 is the newest: the records below the one that ended have smaller positions.
    for (int position = m_records.indexOf(ended) - 1; position >= 0; --position) {
        const std::string* key = m_records.objectAt(position);
        vqIMRecordItemInfo* record = key ? findRecord(*key) : nullptr;
        if (record == nullptr || record->m_nFrom == me || record->getContent() == nullptr ||
            record->getContent()->getKind() != vqWeChatContentBaseInfor::kVoice)
            continue;
        // A voice without a cell node can't be started, so the search moves on to newer records.
        vqWeChatVoiceNode* voice = voiceOf(cellNodeOf(*key));
        if (voice == nullptr || voice->isPlayed())
            continue;
        // Starting one clip ends the search. If position 3 ended, positions 2, 1 and 0 are tried
        // in that order.
        voice->clip()->OnClicked();
        return;
    }
}
