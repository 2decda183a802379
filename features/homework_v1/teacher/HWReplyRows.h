#pragma once

namespace cocos2d {
class CCArray;
}
class CHWClassStatInfo;
class CHWItemShowInfo;
class CHWInfo;
class vqJson;

// The rows the teacher's views read from replies: objects only, each pupil once.
struct HWReplyRows {
    // Appends the pupils of "stu_stat_array" the row does not hold yet; how many were added.
    static int AddPupils(CHWClassStatInfo* row, vqJson* reply);
    // Replaces the answers with those of "stu_array", each pupil's first one.
    static void ReadAnswers(vqJson* reply, cocos2d::CCArray* answers);
    // The item result held for the item, else null.
    static CHWItemShowInfo* FindShown(CHWInfo* record, const void* item);
};
