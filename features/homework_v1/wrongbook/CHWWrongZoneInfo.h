#pragma once

#include "features/homework_v1/public/CHWItemInfo.h"

#include <string>
#include <utility>
#include <vector>

class CHWWrongZoneDetail;
class vqHttpResponse;
class vqJson;

// One item of a zone wrong-question list: the question with key and explanation and how often it was
// published, handed in, answered right and wrongly there. Its menu collects it into the homework box or
// finds the teaching resources that hold it.
class CHWWrongZoneInfo : public CHWItemInfo {
public:
    enum BoxEntry { kFindResources = 0, kBoxAdd = 1, kBoxRemove = 2, kBoxClear = 3, kBoxSend = 4 };
    static constexpr int kMaxResourceIds = 1000;

    static CHWWrongZoneInfo* create();
    ~CHWWrongZoneInfo() override;

    // False unless the item parses with content.
    bool ParseJson(vqJson* item) override;
    // Appends the item's rows under the row id. Always true.
    virtual bool Attach(CHWWrongZoneDetail* list, int rowId);
    // "Published 5,Answered 10,Right 8(80.0%),Wrong 2"; without the rate when nothing was right or wrong.
    std::string CountsLine() const;
    // The box menu's entries as (text, value), in order.
    std::vector<std::pair<std::string, int>> BoxMenuEntries();

    bool OnMoreClicked(int id, void* p1, void* p2, void* userData);
    bool OnBoxMenuChosen(int id, void* p1, void* p2, void* userData);
    void ChooseBoxEntry(int value);
    bool FindResources();
    void OnFindResourcesReply(int status, vqHttpResponse* response, void* userData);

    int publishedCount = 0;
    int submittedCount = 0;
    int rightCount = 0;
    int wrongCount = 0;

private:
    CHWWrongZoneInfo() = default;

    std::vector<int> m_menuValues;
    bool m_finding = false;
};
