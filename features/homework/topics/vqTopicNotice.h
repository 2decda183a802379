#pragma once

#include "features/homework/topics/vqTopicObject.h"

// Text and media without an answer: a homework keeps its requirement text in one.
class vqTopicNotice : public vqTopicObject {
public:
    int GetItemType() override { return kNotice; }
    void WriteAnswerJson(std::string* /*out*/) override {}
    void LoadAnswer(const char* /*text*/) override {}
    std::string GetAnswerText(bool /*forDisplay*/) override { return std::string(); }
    std::string GetKindName() override;
};
