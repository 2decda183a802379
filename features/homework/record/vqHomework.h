#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"
#include "runtime/vqDialogServices.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class CLCVideo;
class CMultiContentEdit;
class CNewRscInfo;
class CUploadFiles;
class vqDateObject;
class vqHttpResponse;
class vqJson;
class vqStudentInfo;
class vqTopicObject;

// One homework as every homework screen holds it: its kind ("hw_type"), its questions and content items
// (question objects, owned in order), dates, options, state bits and counters, read from the server's JSON
// and written back. Each kind derives from it. The record publishes itself, submits a pupil's answers
// after their files are uploaded and reports how much of a micro-lesson was watched; it fires its own event
// once such an operation ended (doneEventId: 1000 publish, 1001 draft, 1002 submit; first parameter 1 for
// success, 0 for failure).
//
// Homework times travel shifted by the local zone's offset, and the server spells two keys its own way
// ("hw_sumbit_type" written, "readestate" read): both are kept.
class vqHomework : public cocos2d::CCObject, public CVQEvent {
public:
    enum Kind { kNotice = 1, kWeike = 2, kRecord = 3, kMultiMedia = 4, kOnline = 5, kFlipClass = 6 };
    enum StateBit { kExpired = 0x01, kSubmitted = 0x10, kApproved = 0x20, kRead = 0x40 };
    enum Behaviour { kBehaviourOnlineSubmit = 0x08, kBehaviour16 = 0x10 };
    enum DoneEvent { kEventPublished = 1000, kEventDraftSaved = 1001, kEventSubmitted = 1002 };
    static constexpr int kDraftState = -1;
    static constexpr int kPublishState = 200;

    // A record of the kind with its first item, also the first of its items; null for an unknown kind.
    static vqHomework* create(int hwType);
    static vqHomework* createFromJson(vqJson* json);
    ~vqHomework() override;

    virtual void setType(int value) { type = value; }
    virtual int getType() const { return type; }
    // The record as the server's JSON, in the record's own cached object rebuilt on each call: a caller
    // copies what it keeps.
    virtual vqJson* toJson();
    virtual bool fromJson(vqJson* json);
    virtual bool initFromResource(CNewRscInfo* resource);
    // Asks every item in order to add its local files; false at the first that cannot.
    virtual bool collectUploadFiles(CUploadFiles* batch);
    // The files of the pupil's answers only: the questions' own media are the teacher's and already stored.
    virtual bool collectAnswerUploadFiles(CUploadFiles* batch);
    // The items' JSON as an array text, each with its "priority" in item order; "[]" without items.
    virtual std::string getItemsJsonText();
    // The answers of the answered questions, as the elements of the submit's "answers" array (one object,
    // or one per sub-item of a flip class). False, with out untouched, when an answer cannot be written
    // whole: a submit never leaves one out.
    virtual bool getAnswersJsonText(std::string* out);
    virtual vqTopicObject* getFirstItem() const { return firstItem; }
    virtual bool isFlipClass() const { return type == kFlipClass; }
    // Whether there is something to submit.
    virtual bool hasAnswer();
    virtual bool isOnlineSubmit() const { return (tagBehf & kBehaviourOnlineSubmit) != 0; }
    virtual bool isBehfFlag16() const { return (tagBehf & kBehaviour16) != 0; }
    // A micro-lesson's watched share, with the student watching, else the one kept on this computer.
    virtual void reportReadingProgress(vqStudentInfo* student);
    virtual bool isEmpty();

    std::string getName() const { return name; }
    std::string getId() const { return id; }
    // The text is used the next time the record writes itself.
    void SetName(std::string text);
    // Null out of range.
    vqTopicObject* getItemAt(int index) const;
    vqTopicObject* findItemById(int itemId) const;
    // The first item whose "item_md5" is md5 byte for byte.
    vqTopicObject* findItemByMd5(const std::string& md5) const;
    // One pupil's checked work as the server sends it ("percent", "info" per answered question): the
    // percent (a negative one counts as 0), each question's result, score, mastery and answer. Entries
    // find their question by "item_id", else by "md5"; entries of no question are skipped.
    bool ApplyCheckResult(vqJson* result);
    int getItemCount() const { return static_cast<int>(items.size()); }
    // Replaces the first readers (0x40), submitters (0x10) or, for any other bit, approved students.
    void setTop5(int stateBit, const std::vector<int>& users);
    // Submitted for 0x10, approved for any other bit.
    int getCount(int stateBit) const;
    // Appends a read-only view of the first item to the list: its text, then a control per content element
    // (notes in grey under theirs), orders and tags counted from 1, and a closing spacer; the view takes
    // order as its cell order. A micro-lesson's video (or one that came from a resource) becomes the video
    // whose watched share is reported. False without a first item or a list, or when the view cannot be
    // made.
    bool buildPreview(CLCListView* listView, int order, float width);
    // The video of the last preview, held by the record.
    CLCVideo* GetProgressVideo() const { return progressVideo; }
    void SetProgressVideo(CLCVideo* video);
    bool hasState(int bit) const { return (state & bit) != 0; }

    // Publishing (teachers): hwState -1 saves a draft. Ends with 1000 or 1001.
    void publish(int hwState);
    void sendPublishRequest();
    void OnPublishReply(int status, vqHttpResponse* response, void* userData);
    void OnDraftSavedClosed(int eventId, int buttonId, void* box, void* sender);
    // Submitting a pupil's answers; false and nothing else for a student without uid or class. The
    // student's ids are kept until the end (event 1002).
    bool submit(vqStudentInfo* student);
    void sendSubmitRequest();
    void OnSubmitReply(int status, vqHttpResponse* response, void* userData);
    void OnUploadBoxEvent(int code, void* userData);
    void OnReadingProgressReply(int status, vqHttpResponse* response, void* userData);

    int type = 0;
    std::string name;
    std::string id;
    std::vector<vqTopicObject*> items;  // retained
    vqDateObject* startDate = nullptr;   // retained
    vqDateObject* expireDate = nullptr;  // retained
    int tagShare = 0;
    int tagBehf = 33;
    int tagComment = 1;
    // Answer content allowed: 1 text, 2 image, 4 audio, 8 video, 16 document.
    int submitType = 0;
    int recvRange = 0;
    int editTag = 0;
    int province = 0, city = 0, county = 0, schid = 0;
    int hwState = kPublishState;
    int redflowerTag = 0;
    // The teacher's SMS allowance: the count shown with urgent messages and the urgent ones left, each
    // kept in 0..255.
    int smsTimes = 1;
    int smsRemaining = 1;
    std::vector<int> receivers;
    std::vector<std::string> receiverNames;
    int ownerUser = 0;
    int subject = -1, bv = -1, vol = -1, unit = -1, section = -1;
    vqTopicObject* firstItem = nullptr;  // one of items
    int state = 0;
    std::vector<int> readTop5, submitTop5, approveTop5;
    int cntRead = 0, cntSubmit = 0, cntApprove = 0;
    float avgCorrectRate = 0;
    bool isRedflower = false;
    int doneEventId = 0;
    bool editing = false;
    bool publishAsNew = false;
    int answerMode = 0;

protected:
    vqHomework();
    // Makes the first item of the kind (item type 1 or 2) as the only item.
    bool ResetFirstItem(int itemType);
    void ClearItems();
    void AppendItem(vqTopicObject* item);
    // The record's cached object, emptied.
    vqJson* EmptyJsonCache();
    // The content editor of the first item, made when it has none.
    CMultiContentEdit* FirstItemEditor();

    vqJson* jsonCache = nullptr;  // owned

private:
    // Fires doneEventId once with the outcome.
    void Finish(bool success);
    // Makes a new batch and collects the files into it; shows failureKey and fires failure when it cannot.
    bool CollectFiles(const char* failureKey, bool answersOnly);
    // Sends at once without files, else after the batch's uploads.
    void SendAfterUploads();
    void SendPendingRequest();
    void ReleaseUploads();
    void ShowMessage(const char* key, int flags, cocos2d::CCObject* target, SEL_MsgBoxHandler handler);
    void FailSubmit();
    // The answers' text up to their list: {"subid":…,"answer_items":[
    std::string AnswersOpening() const;

    CUploadFiles* uploads = nullptr;  // retained
    // The student of a submit, copied: a screen let go meanwhile (a sign-out while uploading) leaves the
    // post nothing freed to read.
    int submitterUid = 0;
    int submitterClassId = 0;
    // The student of the reading-progress report.
    int progressUid = 0;
    int progressClassId = 0;
    // Held: the preview's list may be gone by the next report.
    CLCVideo* progressVideo = nullptr;
};

// The "RscStrings" text of a homework kind's name; empty for other values.
std::string GetHomeworkKindName(int hwType);
// The first control among the list's cells, in list order, whose layout order is order; null when none.
CLCBase* FindListControlByOrder(CLCListView* listView, int order);
