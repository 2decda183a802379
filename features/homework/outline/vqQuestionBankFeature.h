#pragma once

#include "runtime/vqQuestionBankServices.h"

#include <map>

class vqTikuOutline;

// The question bank for the web pages: one outline per app id, made on its first look-up with the shared
// folder as its cache and kept while the program runs; knowledge look-ups use the outline of app 0.
class vqQuestionBankFeature : public vqQuestionBankServices {
public:
    ~vqQuestionBankFeature() override;

    bool RequestOutline(int appId, const vqOutlineRequest& request, Answer answer) override;
    bool RequestKnowledgeList(int appId, int64_t stage, int64_t subject, Answer answer) override;
    bool RequestKnowledgeListFromChapter(int appId, int64_t indexId, Answer answer) override;

    // Null before its first look-up.
    vqTikuOutline* FindOutline(int appId) const;

private:
    vqTikuOutline* OutlineOf(int appId);

    std::map<int, vqTikuOutline*> outlines;  // retained
};
