#pragma once

#include "features/live/vqLivePublishRun.h"

#include <functional>
#include <string>

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// The draft and publish buttons of a lesson's preview: the time check on the lesson's end (a series' on
// its first part), the phone check of meetings outside supervise mode unless "IgnoreSMSCheck" is set, the
// teacher picture, the cover (or the default the preview shows) and the courseware picked by the user.
class vqLivePublisher : public vqLivePublishOver<vqLiveData, vqLiveItemInfo> {
public:
    // The cover the preview shows for a lesson without one (a resource name); empty when none.
    using ShownCover = std::function<std::string()>;

    // Sets the preview's bottom bar to its draft and publish buttons; false when the bar has no place for
    // them. The hub and the record are held while the bar lives.
    static bool AttachToPreview(CLCBase* bottomBar, vqLiveData* hub, vqLiveItemInfo* record,
                                ShownCover cover);

    void onDraftSavedBox(int eventId, int buttonId, void* box, void* sender);

private:
    vqLivePublisher(vqLiveData* hub, vqLiveItemInfo* record, ShownCover cover);
    bool passesTimeCheck() const override;
    bool giveDefaultCover() override;
    bool queueFiles() override;
    bool isMeeting() const override;
    bool asksPhoneCheck() const override;
    const vqLiveSMSCheck::Design& phoneDesign() const override { return vqLiveSMSCheck::kSecondDesign; }
    bool writeForm(vqJson* form) const override;
    bool supervising() const override;
    std::string successText(vqJson* payload) const override;
    void saveDraft() override;
    void land() override;

    ShownCover m_shownCover;
};

}  // namespace vqLiveVideoV2
