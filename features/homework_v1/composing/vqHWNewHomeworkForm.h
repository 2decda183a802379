#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class vqHttpParams;
class vqJson;

// The form of "/hw2/new.ashx": what the composing screen chose, written in the service's field order. Every
// number is written from an integer and every list by the JSON writer or from integers.
struct vqHWNewHomeworkForm {
    enum Range { kClasses = 1, kSchool = 2, kArea = 3 };
    enum Selection { kGrades = 1, kClassIds = 3 };
    static constexpr int kUrgent = -1;
    // The book place of the teaching resource the items came from.
    struct Resource {
        int course = -1;
        int bookVersion = -1;
        int volume = -1;
        int unit = -1;
        int section = -1;
    };

    // The behaviour flags: 2 and 4 always, 8 with a question, and for classes 1 (confirmation) and 64
    // (urgent); 128 with a text message.
    int BehaviourFlags() const;
    // False when the start time cannot be sent.
    bool Write(vqHttpParams* form) const;

    std::optional<Resource> resource;
    std::string title;
    int rangeKind = kClasses;
    int selectionKind = kClassIds;
    int replyMode = 3;
    int confirmMode = 0;
    int autoSms = 120;
    bool smsChosen = false;
    std::string smsText;
    bool anyQuestion = false;
    // The school zone (range 2) or the first zone or area with the homework power (range 3).
    int placeId = 0;
    std::vector<int> grades;
    std::vector<int> classIds;
    // The sent forms of the items, in order; each is given its "priority".
    std::vector<vqJson*> items;
    // Seconds; 0 not set. A start not later than now sends at once.
    int64_t startTime = 0;
    int64_t now = 0;
};
