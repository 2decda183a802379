#pragma once

#include "features/classmoments/vqClassMomentsTalentWork.h"

#include <cstdint>
#include <memory>

class vqJson;

// One art-show record of a "gettalent" reply, turned into a feed item shaped like a post's.
class vqClassMomentsTalentInfo {
public:
    vqClassMomentsTalentInfo();
    ~vqClassMomentsTalentInfo();

    // True when the record has its ids, a known type and a content that parses.
    bool parseJson(vqJson* record);
    // Appends the record's feed item to the page's "list".
    void appendFeedItem(vqJson* page) const;
    // Record types whose plain works are a voice with a picture.
    bool showsVoiceWithPicture() const;

    // The feed's converter: the talent id of a record that made an item, else 0.
    static int AppendToPage(vqJson* record, vqJson* page);

    int talentId = 0;
    int userId = 0;
    int proxyUserId = 0;
    int classId = 0;
    int schoolId = 0;
    int commentCount = 0;
    int type = 104;
    int64_t inTime = 0;
    int star = 0;
    int starCount = 0;
    int awardFlag = 0;
    std::unique_ptr<vqClassMomentsTalentWork> work;
};
