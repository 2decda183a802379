#pragma once

#include "engine/core/CCCommon.h"
#include "engine/core/CCNode.h"
#include "features/live/vqLiveSMSCheck.h"

#include <string>

class CLCBase;
class vqHttpResponse;
class vqJson;

// The publishing run both designs' previews share behind their draft and publish buttons: the time check,
// the phone check of meetings, one upload batch of the lesson's local files, the courseware's registration
// with the resource service and the "newlive" or "newmeeting" call, then the user lands on the lessons he
// created. One attempt runs at a time: until it ends both buttons do nothing. Each design gives its rules,
// its files, its form and its hub.
class vqLivePublishRun : public cocos2d::CCNode {
public:
    static constexpr int kOkButton = 1000;

    bool isPublishing() const { return m_bPublishing; }

    bool onDraftClicked(int id, void* sender, void* data, void* userData);
    bool onReleaseClicked(int id, void* sender, void* data, void* userData);
    bool onPhoneChecked(int result, void* sender, void* data, void* userData);
    void uploadFiles();
    void onUploadEvent(int kind, void* userData);
    void onRegisterReply(int status, vqHttpResponse* response, void* userData);
    void submitLesson();
    void onSubmitReply(int status, vqHttpResponse* response, void* userData);
    void onSubmitDone(int eventId, int buttonId, void* box, void* sender);

protected:
    vqLivePublishRun() = default;
    ~vqLivePublishRun() override;
    // Joins the preview's button bar (inside its bottom bar, both shown): binds the publish button, and the
    // draft button for a local draft; otherwise the draft button goes and the publish button takes the
    // middle of the two places.
    void attachTo(CLCBase* bottomBar, CLCBase* bar, bool draft);
    // Queues a local file of the lesson; false (after telling the user) when it cannot be queued.
    bool queueFile(const std::string& path, int appId);
    // A picture is queued only when it names a file of this computer, not an address of a server.
    bool queuePicture(const std::string& path, int appId);
    // Queues a video of this computer under its resource name; false (after telling the user) when it
    // cannot be queued.
    bool queueVideo(const std::string& name, const std::string& path, int appId);
    // Queues the files of this computer that a content text names (its pictures, voices and videos); false
    // (after telling the user) when one cannot be queued. Only for content the user made.
    bool queueContent(const std::string& content);
    static void ShowOk(const char* text);

    virtual bool passesTimeCheck() const = 0;
    virtual bool isMeeting() const = 0;
    // Whether a meeting's author proves his number first, and the panel's design.
    virtual bool asksPhoneCheck() const = 0;
    virtual const vqLiveVideoV2::vqLiveSMSCheck::Design& phoneDesign() const = 0;
    // Queues the lesson's local files with `queueFile`; false when one cannot be.
    virtual bool queueFiles() = 0;
    // The courseware's references joined by ","; empty when there is none.
    virtual std::string coursewareReferences() const = 0;
    // The "v1" form; false when the lesson does not fit it.
    virtual bool writeForm(vqJson* form) const = 0;
    virtual bool supervising() const = 0;
    virtual bool postSubmission(const char* method, vqJson* params) = 0;
    // The accepted reply's text to show, from its payload.
    virtual std::string successText(vqJson* payload) const = 0;
    virtual void saveDraft() = 0;
    // A published lesson leaves the drafts; the lists reload.
    virtual void takePublished() = 0;
    // Lands on the lessons the user created, in place of the editing screens.
    virtual void land() = 0;

private:
    void registerCourseware();
    // The attempt is over: the buttons take taps again.
    void endAttempt();

    cocos2d::CCObject* m_pUploads = nullptr;
    bool m_bPublishing = false;
};

// The lesson and hub of a design's publishing run, whose records both name their files alike.
template <class Hub, class Record>
class vqLivePublishOver : public vqLivePublishRun {
protected:
    // The hub and the record are held while the run lives.
    vqLivePublishOver(Hub* hub, Record* record) : m_pHub(hub), m_pRecord(record) {
        m_pHub->retain();
        m_pRecord->retain();
    }
    ~vqLivePublishOver() override {
        m_pRecord->release();
        m_pHub->release();
    }
    // Gives a lesson without a cover the default one; false when it cannot be.
    virtual bool giveDefaultCover() = 0;

    bool queueFiles() override {
        if (!queuePicture(m_pRecord->headImg, Hub::kAppId))
            return false;
        if (!giveDefaultCover()) {
            ShowOk("msg_livevideo_empty_file");
            return false;
        }
        if (!queuePicture(m_pRecord->img, Hub::kAppId))
            return false;
        // Only files the user picked, or his own drafts name, are local: the server's entries never are.
        for (const auto& file : m_pRecord->attach)
            if (file.fromDraft && !queueFile(file.unique, Hub::kAppId))
                return false;
        return true;
    }
    std::string coursewareReferences() const override {
        std::string references;
        for (const auto& file : m_pRecord->attach)
            references += (references.empty() ? "" : ",") + file.unique;
        return references;
    }
    bool postSubmission(const char* method, vqJson* params) override {
        return m_pHub->postRequest(method, params, this,
                                   httpresponse_selector(vqLivePublishOver::onSubmitReply), nullptr);
    }
    void takePublished() override {
        // A lesson already on the server never had a draft, even one whose number equals its id.
        if (m_pRecord->isDraft && !m_pHub->removeDraft(m_pRecord->id))
            cocos2d::CCLog("live lessons: the drafts could not be saved after publishing");
        m_pHub->listDirty = true;
    }

    Hub* m_pHub;
    Record* m_pRecord;
};
