#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherTeacherInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// A teacher's note on a class: the overall feedback, pronunciation items with their pictures and grammar
// items.
class CForeignTeacherNoteInfo : public cocos2d::CCObject {
public:
    class CPronunciationData : public cocos2d::CCObject {
    public:
        static CPronunciationData* CreateWithJson(vqJson* json);
        bool InitWithJson(vqJson* json);

        std::string practice;
        std::string words;
        std::string feedback;
        std::string phoneme_error;
        // In ascending "pic_order" (equal orders in reply order), their paths percent-encoded.
        std::vector<std::string> pictures;
    };

    class CGrammarData : public cocos2d::CCObject {
    public:
        static CGrammarData* CreateWithJson(vqJson* json);
        bool InitWithJson(vqJson* json);

        std::string correction;
        std::string practice;
        std::string feedback;
        std::string example;
        std::string syntax_error;
    };

    static CForeignTeacherNoteInfo* CreateWithJson(vqJson* json);
    bool InitWithJson(vqJson* json);

    int64_t id = 0;
    cocos2d::CCRetained<CForeignTeacherTeacherInfo> writer;
    std::string overall_feedback;
    cocos2d::CCRetainedList<CPronunciationData> pronunciation;
    cocos2d::CCRetainedList<CGrammarData> grammar;
};
