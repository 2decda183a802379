#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}

class CUploadFiles;
class vqJson;

// One thing that happened in a lesson, as the class-log service stores it (a "talent"): the common
// members and the two JSON forms, the kind object ("title") and the whole record. Each kind adds its own
// members, kind JSON, title and attachments.
class CCTLogBase : public cocos2d::CCObject {
public:
    // Kind bits of the tag; a record has exactly one.
    enum Tag {
        kCopyScreen = 0x4,
        kRedFlower = 0x8,
        kProblem = 0x10,
        kShake = 0x20,
        kRush = 0x100,
        kAction = 0x200,
        kException = 0x400,
    };

    // A record of one element of the service's list reply, autoreleased; null for a kind the service
    // does not list or an element that does not read.
    static CCTLogBase* CreateFromJson(vqJson* json);

    virtual bool ReadKindJson(vqJson* kind);
    virtual bool WriteKindJson(vqJson* out);
    // False without a user id; otherwise what the kind makes of "title" (a text that is no JSON object
    // reads as an empty one).
    bool ReadJson(vqJson* json);
    // False, without "title", when the kind writes nothing.
    bool WriteJson(vqJson* out);
    // The kind object's text; false when the kind writes nothing.
    bool WriteKindText(std::string* out);
    // Texts beginning with "@" are RscStrings keys.
    virtual void GetTitle(std::string* out);
    virtual bool AddUploadFiles(CUploadFiles* batch);
    virtual void GetSuccessMsg(std::string* out);
    // The record's row content at that width, autoreleased; null for kinds the list does not show.
    virtual cocos2d::CCNode* CreateContentNode(float /*width*/) { return nullptr; }
    bool IsRetry() const { return retry; }

    int talentId = 0;
    // Unix seconds (UTC).
    int64_t inTime = 0;
    int userId = 0;
    int classId = 0;
    int schoolId = 0;
    int area = 0;
    int tag = 0;
    int type = 0;
    int proxyUserId = 0;
    bool retry = true;
    bool showSaveError = true;
    // The content node's plain text, filled when the node is made.
    std::string displayText;

protected:
    explicit CCTLogBase(int kindTag) : tag(kindTag) {}
};
