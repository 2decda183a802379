#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>

class CLCBase;
class CLCCheckButton;
struct vqLegacyLiveBaseForm;

// The reading-club row of the first design's basic-information editor: a channel box and two tag boxes
// (sub-tag bits 0 and 1) with their labels. The tags show only while the channel is ticked; ticking a tag
// ticks the channel, unticking the last tag unticks it but leaves the tags in view, and unticking the
// channel unticks and hides both tags. The row's controls are not owned.
class vqLegacyLiveChannelBoxes : public cocos2d::CCObject {
public:
    static constexpr int32_t kReadingClubApp = 1133;

    // Finds the boxes in the row ("Panel_0"); false when the channel box is missing.
    bool bind(CLCBase* row);
    // Shows a record's channel and tags.
    void load(int32_t appId, int32_t subTag);
    // Writes the row's state into the form, or leaves the form without a channel when the row is missing.
    void read(vqLegacyLiveBaseForm* form) const;
    void enableTags(bool on);
    bool onBoxTapped(int id, void* sender, void* data, void* userData);

    CLCCheckButton* channel() const { return m_pChannel; }
    CLCCheckButton* tag(int bit) const { return m_tags[bit]; }
    CLCBase* tagLabel(int bit) const { return m_labels[bit]; }

private:
    void tick(CLCCheckButton* box, bool on);

    CLCCheckButton* m_pChannel = nullptr;
    CLCCheckButton* m_tags[2] = {};
    CLCBase* m_labels[2] = {};
};
