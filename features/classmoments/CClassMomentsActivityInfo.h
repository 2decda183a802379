#pragma once

#include "features/classmoments/public/CArtShowAttachmentInformation.h"
#include "features/classmoments/vqClassFeedEntry.h"
#include "features/classmoments/vqClassMomentsWorkContent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class vqFeedItemWriter;
class vqJson;
class vqPlainWorkContent;

// The main content of an activity work.
class CClassMomentsActivityMainInfo : public vqClassMomentsWorkContent {
public:
    // The attachments and names are the owner's, read when the item is written.
    CClassMomentsActivityMainInfo(const vqAttachmentList* attachments, const std::string* activityName,
                                  const std::string* workName);
    ~CClassMomentsActivityMainInfo();

    // Always true. The object stays its owner's; this reads it again when writing.
    bool ParseJson(vqJson* main);
    // Takes the fields and pictures of a content read plainly; its main text must outlive this.
    void ReadPlain(vqPlainWorkContent* content);
    // Whether the item of a main object of type carries the object written out.
    static bool CarriesObjectText(int type);
    // Whether the main object was read as a document (else its item reads it from its text).
    bool HoldsObject() const { return m_object != nullptr; }
    // Writes the item's "object" list of one content object; nothing for a type it cannot show. A main
    // object read plainly is its "share" there.
    void WriteFeedObject(vqFeedItemWriter* item) const;
    // The content object's members, moved out rather than written out and read again; an empty object
    // after the first call, and for an object read plainly.
    std::unique_ptr<vqJson> TakeObject();

private:
    vqJson* m_object = nullptr;
    std::string_view m_objectText;
    // The pictures of a picture-list work's own "imagelist".
    std::string m_listPictures;
    const vqAttachmentList* m_attachments;
    const std::string* m_activityName;
    const std::string* m_workName;
};

// One work of a class's activities, as "/rest/activity/getclsdata.ashx" lists it, and its entry in the feed:
// its item is written once, the main content moving into it as its "share".
class CClassMomentsActivityInfo : public vqClassFeedEntry {
public:
    CClassMomentsActivityInfo();
    ~CClassMomentsActivityInfo() override;

    // False for a work without work id, activity id or main content.
    bool ParseJson(vqJson* work);

    int activityId = 0;
    int workId = 0;
    int areaId = 0;
    int schoolId = 0;
    int classId = 0;
    int author = 0;
    bool finished = false;
    std::string contentText;
    std::string workName;
    int64_t submitTime = 0;
    int score = 0;
    int scoreCount = 0;
    int likes = 0;
    int commentCount = 0;
    int awardType = 0;
    int awardFlowers = 0;
    int workType = 0;
    std::string activityName;
    int actionFlags = 3;
    std::unique_ptr<CClassMomentsActivityMainInfo> main;
    vqAttachmentList attachments;

protected:
    std::unique_ptr<vqJson> WriteItem() override;

private:
    // The "ua_content" read as a document, which holds main's object; null when read plainly.
    std::unique_ptr<vqJson> m_content;
};
