#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CListView;
class vqJson;

// The questions of a first-design survey being edited inside another screen's list: each question keeps
// its rows under a group of its own, from the first group the owner gives on. The list does the questions'
// own delete, move and copy commands and tells the owner after each change, so that it can place what
// follows the questions and lay the list out.
class vqSurveyQuestionList : public cocos2d::CCObject {
public:
    // Adds a new question of a kind (1 to 8, see Kinds) with its preset options.
    virtual bool AddOfKind(int kind) = 0;
    // Adds a stored question record that came from the server: no presets, its files never uploaded.
    virtual bool AddRecord(vqJson* record) = 0;
    virtual int Count() const = 0;
    // The question text's title line ("1. ...") of a question, for the owner's checks.
    virtual std::string TitleAt(int index) const = 0;
    // No question, or every question still without content.
    virtual bool AllIncomplete() const = 0;
    virtual bool AnyIncomplete() const = 0;
    // Queues the files the user added to the questions; false when one cannot be queued.
    virtual bool AddUploads(cocos2d::CCObject* batch) = 0;
    // Appends the questions' records to the array at key of document, in display order (a question whose
    // record cannot be written is left out); how many were written.
    virtual int WriteRecords(vqJson* document, const char* key) = 0;
    // The highest group a question uses now (the first group less one when there is none).
    virtual int LastGroup() const = 0;

    std::function<void()> onChanged;
};

// The first-design survey questions and editors, as the resource library reaches them. Until the surveys
// register them there are none.
class vqSurveyQuestionServices {
public:
    static constexpr const char* kServiceName = "vqSurveyQuestionServices";
    virtual ~vqSurveyQuestionServices() = default;

    // An empty question list over the owner's list (autoreleased), or null.
    virtual vqSurveyQuestionList* CreateQuestionList(CListView* /*list*/, int /*firstGroup*/) {
        return nullptr;
    }
    // The kinds a new question may have, with their name keys, in menu order.
    virtual std::vector<std::pair<int, std::string>> Kinds() const { return {}; }
    // The name key of a stored question's kind; empty for an unknown one.
    virtual std::string KindName(int /*questionType*/, int /*contentType*/) const { return std::string(); }
    // Pushes a survey editor that starts from the library template in "RscInfo": the current design's
    // when currentDesign, else the first design's. The editor tells its opener through forceUpdate.
    virtual bool OpenEditorFromTemplate(bool /*currentDesign*/, unsigned char* /*forceUpdate*/) {
        return false;
    }
};

inline vqSurveyQuestionServices& GetSurveyQuestionServices() {
    return vqServiceSlot<vqSurveyQuestionServices>::get();
}
