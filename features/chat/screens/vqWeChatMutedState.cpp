/*
 * Works out whether a user is muted in a group and puts the input bar into the matching state.
 * check is the main path: MutedUntil gives the end of the mute, NoticeFor its wording, and set
 * applies both to the editor and the controls given to bind. Before bind, set only records the
 * flag, as there is no widget to change.
 */
#include "features/chat/screens/vqWeChatMutedState.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstdio>
#include <utility>

using namespace cocos2d;

namespace {

constexpr ccColor3B kNoticeGrey{166, 166, 166};

bool zoneWithoutMutes(const CGroupInfo* zone) {
    return zone->m_nModeForm == 301 || zone->m_nModeForm == 330;
}

}  // namespace

std::string vqWeChatMutedState::NoticeFor(int64_t until, int64_t now) {
    if (until != -1 && until <= now)
        return std::string();
    if (until == -1 || until - now > kLongMuteSeconds)
        return GetRscString("@chat_banned_infoall", "");
    // Both times are cut to whole minutes before subtracting: until 100000 and now 4000 give 1666
    // - 66 = 1600 minutes, shown as 1 day, 2 hours and 40 minutes. In the last minute all three
    // numbers can be 0 while the mute still holds.
    int64_t minutes = until / 60 - now / 60;
    if (minutes < 0)
        minutes = 0;
    char part[160];
    std::snprintf(part, sizeof part, "%lld%s%lld%s%lld%s", static_cast<long long>(minutes / 1440),
                  GetRscString("@common_day", ""), static_cast<long long>(minutes % 1440 / 60),
                  GetRscString("@common_hour", ""), static_cast<long long>(minutes % 60),
                  GetRscString("@common_min", ""));
    std::string notice;
    FormatRscString(&notice, "@chat_banned_info", part);
    return notice;
}

// A result of 0 covers a missing zone, a form without mutes, a list that could not be built and an
// unknown member. A stored 4294967295 becomes -1 through the 32-bit cast and so means a mute
// without end.
int64_t vqWeChatMutedState::MutedUntil(CGroupInfo* zone, int userId) {
    if (zone == nullptr || zoneWithoutMutes(zone) || !zone->BuildMutedList())
        return 0;
    // The muted list is made from the members' own mute ends.
    const CGroupUserInfo* member = zone->FindMember(userId);
    // The server's time is a 32-bit number: its low half, sign included, is what counts.
    return member ? static_cast<int32_t>(static_cast<uint32_t>(member->m_nBlockTime)) : 0;
}

void vqWeChatMutedState::bind(CLCEdit* editor, std::vector<CCNode*> controls) {
    m_pEditor = editor;
    m_controls = std::move(controls);
}

bool vqWeChatMutedState::check(CGroupInfo* zone, int userId, int64_t now) {
    // A null zone gives 0 here, so a one-to-one chat goes through set as well and has its editor
    // and controls enabled.
    const int64_t until = MutedUntil(zone, userId);
    // Muted or not is the time's to say, never the notice's text.
    set(until == -1 || until > now, NoticeFor(until, now));
    return m_bMuted;
}

void vqWeChatMutedState::set(bool muted, const std::string& notice) {
    m_bMuted = muted;
    CRichEdit* rich = m_pEditor ? m_pEditor->GetEditor() : nullptr;
    if (rich) {
        // The text is replaced only when there is a notice to show; otherwise what is in the
        // editor stays.
        if (muted && !notice.empty()) {
            rich->SetText("");
            rich->AppendStyledText(notice.c_str(), static_cast<int>(notice.size()), CLCBase::kControlFont,
                                   m_pEditor->fontSize, 1.0f, false, false, &kNoticeGrey);
        }
        rich->editable = !muted;
    }
    if (m_pEditor)
        m_pEditor->inputEnabled = !muted;
    for (CCNode* control : m_controls) {
        if (auto* layer = dynamic_cast<CTouchLayerColor*>(control))
            layer->setTouchEnabled(!muted);
    }
}
