#pragma once

#include "engine/core/CCNode.h"

#include <functional>
#include <string>

class CLCBase;
class CLCButton;
class vqHttpResponse;

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// The draft and publish buttons of a lesson's preview and the publishing run behind them: the time check,
// the phone check of meetings, the uploads of the lesson's local pictures and courseware, the registration
// of the courseware with the resource service and the "newlive" or "newmeeting" call; on success the user
// lands on the lessons he created. One attempt runs at a time: until it ends both buttons do nothing.
class vqLivePublisher : public cocos2d::CCNode {
public:
    // The cover the preview shows for a lesson without one (a resource name); empty when none.
    using ShownCover = std::function<std::string()>;

    // Sets the preview's bottom bar to its draft and publish buttons; false when the bar has no place for
    // them. The hub and the record are held while the bar lives.
    static bool AttachToPreview(CLCBase* bottomBar, vqLiveData* hub, vqLiveItemInfo* record,
                                ShownCover cover);
    ~vqLivePublisher() override;

    bool isPublishing() const { return m_bPublishing; }

    bool onDraftClicked(int id, void* sender, void* data, void* userData);
    void onDraftSavedBox(int eventId, int buttonId, void* box, void* sender);
    bool onReleaseClicked(int id, void* sender, void* data, void* userData);
    bool onPhoneChecked(int result, void* sender, void* data, void* userData);
    void uploadFiles();
    void onUploadEvent(int kind, void* userData);
    void onRegisterReply(int status, vqHttpResponse* response, void* userData);
    void submitLesson();
    void onSubmitReply(int status, vqHttpResponse* response, void* userData);
    void onSubmitDone(int eventId, int buttonId, void* box, void* sender);

private:
    vqLivePublisher(vqLiveData* hub, vqLiveItemInfo* record, ShownCover cover);
    void setUpButtons(CLCBase* bar);
    bool passesTimeCheck() const;
    // Adds the lesson's local files to the batch; false (after telling the user) when one cannot be.
    bool queueFiles();
    bool queuePicture(const std::string& path);
    void registerCourseware();
    // The attempt is over: the buttons take taps again.
    void endAttempt();

    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pRecord;
    ShownCover m_shownCover;
    cocos2d::CCObject* m_pUploads = nullptr;
    bool m_bPublishing = false;
};

}  // namespace vqLiveVideoV2
