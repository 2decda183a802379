#pragma once

#include "features/live/vqLivePublishRun.h"

#include <string>

class vqLiveData;
class vqLiveItemInfo;

// The first design's draft and publish buttons of a lesson's preview: publishing is allowed before the
// start (or with "-super-editor" for a lesson not on air); a meeting's author proves his number unless he
// holds the global lobby power; the teacher picture, the cover (or the default the preview shows) and the
// courseware the user picked are uploaded; the accepted lesson leads to the user's created lessons.
class vqLegacyLivePublisher : public vqLivePublishOver<vqLiveData, vqLiveItemInfo> {
public:
    // Sets the preview's bottom bar to its draft and publish buttons; false when the bar has no place for
    // them. `shownCover` is the default cover the preview shows for a lesson without one. The hub and the
    // record are held while the bar lives.
    static bool AttachToPreview(CLCBase* bottomBar, vqLiveData* hub, vqLiveItemInfo* record,
                                const std::string& shownCover);

private:
    vqLegacyLivePublisher(vqLiveData* hub, vqLiveItemInfo* record, std::string shownCover);
    bool passesTimeCheck() const override;
    bool giveDefaultCover() override;
    bool queueFiles() override;
    bool isMeeting() const override;
    bool asksPhoneCheck() const override;
    const vqLiveVideoV2::vqLiveSMSCheck::Design& phoneDesign() const override {
        return vqLiveVideoV2::vqLiveSMSCheck::kFirstDesign;
    }
    bool writeForm(vqJson* form) const override;
    bool supervising() const override;
    std::string successText(vqJson* payload) const override;
    void saveDraft() override;
    void land() override;

    std::string m_shownCover;
};
