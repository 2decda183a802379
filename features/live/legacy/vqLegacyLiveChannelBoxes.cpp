/*
 * Keeps a channel box and two tag boxes consistent with each other. bind must succeed first, since
 * it finds the controls and routes their taps to onBoxTapped; load then sets them from a record
 * and read copies their state into a form. The ticks live in the controls themselves, and a tag
 * box or label that was not found is skipped.
 */
#include "features/live/legacy/vqLegacyLiveChannelBoxes.h"

#include "features/live/legacy/vqLegacyLiveBaseForm.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

namespace {

// The position is the sub-tag bit, not the number in the name: CheckBox_g_3 stands for bit 0 and
// CheckBox_g_2 for bit 1. Swapping them would exchange the stored tags.
constexpr const char* kTagBoxes[] = {"CheckBox_g_3", "CheckBox_g_2"};
constexpr const char* kTagLabels[] = {"Label_j", "Label_x"};

}  // namespace

bool vqLegacyLiveChannelBoxes::bind(CLCBase* row) {
    m_pChannel = row ? dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_g_1")) : nullptr;
    if (!m_pChannel)
        return false;
    for (int bit = 0; bit < 2; ++bit) {
        m_tags[bit] = dynamic_cast<CLCCheckButton*>(row->FindByName(kTagBoxes[bit]));
        m_labels[bit] = row->FindByName(kTagLabels[bit]);
    }
    for (CLCCheckButton* box : {m_pChannel, m_tags[0], m_tags[1]}) {
        if (!box)
            continue;
        // The tap handler flips the tick itself, so that it can adjust the other boxes in the same
        // step.
        box->manualCheck = true;
        box->SetChecked(false);
        box->event.SetHandler(this, event_selector(vqLegacyLiveChannelBoxes::onBoxTapped), nullptr);
    }
    enableTags(false);
    return true;
}

void vqLegacyLiveChannelBoxes::load(int32_t appId, int32_t subTag) {
    if (!m_pChannel)
        return;
    enableTags(appId == kReadingClubApp);
    // A sub-tag of 2 unticks the first box, as 2 & 1 is 0, and ticks the second, as 2 >> 1 is 1.
    for (int bit = 0; bit < 2; ++bit)
        tick(m_tags[bit], (subTag >> bit) & 1);
}

void vqLegacyLiveChannelBoxes::read(vqLegacyLiveBaseForm* form) const {
    form->hasChannel = m_pChannel != nullptr;
    // Reads the ticks whether or not the boxes are visible.
    form->channel = m_pChannel && m_pChannel->checked;
    for (int bit = 0; bit < 2; ++bit)
        form->tags[bit] = m_tags[bit] && m_tags[bit]->checked;
}

void vqLegacyLiveChannelBoxes::enableTags(bool on) {
    // Besides showing or hiding the tags this sets the channel's own tick; the ticks of the tags
    // are not changed.
    tick(m_pChannel, on);
    for (int bit = 0; bit < 2; ++bit) {
        if (m_tags[bit])
            m_tags[bit]->setVisible(on);
        if (m_labels[bit])
            m_labels[bit]->setVisible(on);
    }
}

bool vqLegacyLiveChannelBoxes::onBoxTapped(int id, void* sender, void*, void*) {
    auto* box = static_cast<CLCCheckButton*>(sender);
    if (id != vqEvents::kClicked || !box || (box != m_pChannel && box != m_tags[0] && box != m_tags[1]))
        return false;
    // Flipped first, so the tests below see the new state.
    tick(box, !box->checked);
    if (box == m_pChannel) {
        // Hidden tags would still be reported by read, so they are unticked before they are
        // hidden.
        if (!box->checked)
            for (CLCCheckButton* tagBox : m_tags)
                tick(tagBox, false);
        enableTags(box->checked);
    } else if (box->checked) {
        tick(m_pChannel, true);
    } else if (!(m_tags[0] && m_tags[0]->checked) && !(m_tags[1] && m_tags[1]->checked)) {
        // Uses tick instead of enableTags, which would hide the tags too. With only tag 0 ticked,
        // a tap on it unticks the channel, but tag 1 can still be tapped and ticks the channel
        // again.
        tick(m_pChannel, false);
    }
    return true;
}

void vqLegacyLiveChannelBoxes::tick(CLCCheckButton* box, bool on) {
    if (box)
        box->SetChecked(on);
}
