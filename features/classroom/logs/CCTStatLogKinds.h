#pragma once

#include "features/classroom/logs/CCTStatLogItem.h"

#include <cstdint>
#include <string>
#include <vector>

class CCTLogRedFlower;

// The statistics kinds: records stamped when made, and the lesson (class session) record.

// A record of a type and subtype, stamped with the service-corrected time when made.
class CCTStatLogSimple : public CCTStatLogItem {
public:
    static CCTStatLogSimple* create(int type, int subtype);

protected:
    CCTStatLogSimple(int type, int subtype);
};

// Red flowers given (type 7): the line carries the red-flower log record as its content.
class CCTStatLogFlower : public CCTStatLogSimple {
public:
    static CCTStatLogFlower* create();
    ~CCTStatLogFlower() override;

    void ReadKindJson(vqJson* json) override;
    // Retained.
    void SetFlower(CCTLogRedFlower* flower);
    CCTLogRedFlower* Flower() const { return m_pFlower; }

protected:
    // The red-flower record, filed as the content.
    void AppendContent(std::string* out) override;

private:
    CCTStatLogFlower() : CCTStatLogSimple(kFlowers, 0) {}

    CCTLogRedFlower* m_pFlower = nullptr;
    // The content is the text the red-flower record was read from.
    bool m_bContentIsFlower = false;
};

// Students picked at random (type 9).
class CCTStatLogShake : public CCTStatLogSimple {
public:
    static CCTStatLogShake* create();

    // A line of another process lists the picks in "content"; they become {"studentId":[...]}.
    void ReadKindJson(vqJson* json) override;

    int shakeType = 0;
    std::vector<int> studentIds;

protected:
    // The picks, filed as the content.
    void AppendContent(std::string* out) override;

private:
    CCTStatLogShake() : CCTStatLogSimple(kShake, 0) {}
};

// Answers a class page reports (types 5, 13 and 19; 13 is one student's own answer).
class CCTStatLogAnswer : public CCTStatLogSimple {
public:
    static CCTStatLogAnswer* create(int type, int subtype);

    void ReadKindJson(vqJson* json) override;

protected:
    void AppendKindMembers(std::string* out) override;

private:
    CCTStatLogAnswer(int type, int subtype) : CCTStatLogSimple(type, subtype) {}
};

// A video file (type 21); the content is the file name.
class CCTStatLogVideo : public CCTStatLogSimple {
public:
    static CCTStatLogVideo* create();

private:
    CCTStatLogVideo() : CCTStatLogSimple(kVideo, 0) {}
};

// One lesson: its begin record with where its unsent records start in the statistics file.
class CCTStatClassSession : public CCTStatLogItem {
public:
    static CCTStatClassSession* create();

    void ReadKindJson(vqJson* json) override;

    // File offset of the latest accepted record; -1 before any.
    int64_t unsentOffset = -1;
    // File offsets of the records the service refused.
    std::vector<int64_t> failedOffsets;

protected:
    void AppendKindMembers(std::string* out) override;

private:
    CCTStatClassSession() = default;
};
