#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"

#include <string>
#include <vector>

class CLCBase;
class CLCClickText;
class CLCEdit;
class CLCSwitchs;
class CLCTitle;
class CListView;
class vqJson;

// One question of a first-design survey: its controls (title line with the edit menu, question text,
// option switches, then option rows or the least answer length) in the list of the screen that edits the
// survey, all under the question's group, and its stored record. The question fires 1000 to 1003 (delete,
// up, down, copy) with itself on its own event for the owner, which does them.
class CRSHBase : public cocos2d::CCObject, public CInsertObjectDelegate, public CVQEvent {
public:
    enum Kind { kSelect = 1, kMultiSelect, kFill, kScore, kSex, kAge, kDuty, kXueLi };
    enum Command { kDelete = 1000, kMoveUp = 1001, kMoveDown = 1002, kCopy = 1003 };
    enum MenuItem { kMenuImport = 1004, kMenuClearAll = 1005 };
    static constexpr int kMustAnswerBit = 1;
    static constexpr int kAnonymousBit = 2;

    // A new question of that kind (autoreleased), or null for a kind outside 1 to 8.
    static CRSHBase* Create(int kind);
    // The kind a stored record makes; 0 for none.
    static int KindOfRecord(vqJson* record);

    virtual bool SaveToJson(vqJson* record);
    virtual bool LoadFromJson(vqJson* record);
    virtual bool Init(int number, CListView* list, int group, vqJson* record);
    virtual bool IsIncomplete();
    virtual bool AddOptionSwitches();
    virtual bool BuildControls();
    // Adds the local files the question's text names to the batch.
    virtual bool AddUploads(cocos2d::CCObject* batch);
    virtual void GetTitle(std::string* out) const;
    virtual bool OnMenuEvent(int id, void* p1, void* p2, void* userData);

    // The edit menu's item ids for this question, in their order.
    std::vector<int> MenuItems() const;
    bool OnMenuPicked(int id, void* p1, void* p2, void* userData);
    int GetContentType() const;
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);
    bool OnContentEvent(int id, void* p1, void* p2, void* userData);
    // The owner renumbers and re-titles after a delete or move.
    void SetNumber(int value);
    // Gives every control the group; the owner sorts the list.
    void SetGroup(int value);
    // Every control the question put into the list.
    const std::vector<CLCBase*>& GetControls() const { return rows; }
    void RemoveControls();
    bool IsMustAnswer() const;
    bool IsAnonymous() const;

    // The content editor's insert requests go into its text.
    void InsertImage(const char* path, int width, int height) override;
    void InsertVoice(float seconds, const char* path) override;
    void InsertDocument(const char* path, const char* name) override;

    int kind = 0;
    int number = 0;
    int group = 0;
    bool mustAnswer = true;
    bool anonymous = false;
    bool deletable = true;
    bool addPresets = true;
    // Set before Init for a record that is not the user's own (a library template): the local files its
    // text names are never read or uploaded.
    bool fromOutside = false;
    std::string defaultContent;
    CListView* list = nullptr;
    CLCTitle* titleControl = nullptr;
    CLCEdit* contentEdit = nullptr;
    CLCSwitchs* switches = nullptr;
    float fontSize = 35;

protected:
    CRSHBase() = default;
    // Keys the control, gives it the list's width and appends it.
    void AddRow(CLCBase* control);
    void SortList();

    cocos2d::CCObject* scene = nullptr;
    int nextPosition = 0;
    std::vector<CLCBase*> rows;      // in the list, which holds them
    std::vector<CLCBase*> controls;  // tested for completeness and uploads
    std::vector<std::string> refusedFiles;
};

class CRSHSelect : public CRSHBase {
public:
    static constexpr int kMaxOptions = 50;
    // One import takes at most this many lines, each cut to this many bytes.
    static constexpr int kMaxImportLines = 1000;
    static constexpr size_t kMaxImportLineBytes = 1024;

    CRSHSelect() { kind = kSelect; }

    bool SaveToJson(vqJson* record) override;
    bool LoadFromJson(vqJson* record) override;
    bool IsIncomplete() override;
    bool BuildControls() override;
    bool OnMenuEvent(int id, void* p1, void* p2, void* userData) override;
    virtual bool AddPresetOptions() { return true; }

    bool AddOption(bool editable, const char* text, bool relayout);
    void RemoveOption(CLCEdit* row);
    void RemoveAllOptions();
    bool OnOptionEvent(int id, void* p1, void* p2, void* userData);
    bool OnAddOptionClicked(int id, void* p1, void* p2, void* userData);
    bool OnImportConfirmed(int id, void* p1, void* p2, void* userData);
    // The clipboard's lines as option rows; how many were added.
    int ImportLines(const std::string& text);
    const std::vector<CLCEdit*>& GetOptions() const { return options; }
    CLCClickText* GetAddOptionLink() const { return addOptionLink; }

    bool canAddOptions = true;

protected:
    // Rows of preset keys, editable or fixed.
    bool AddPresets(const std::vector<std::string>& keys, bool editable);
    void Recaption();

    std::vector<CLCEdit*> options;
    CLCClickText* addOptionLink = nullptr;
};

class CRSHMultiSelect : public CRSHSelect {
public:
    CRSHMultiSelect() { kind = kMultiSelect; }
};

class CRSHSelectScore : public CRSHSelect {
public:
    CRSHSelectScore();
    bool AddPresetOptions() override;
};

class CRSHSelectSex : public CRSHSelect {
public:
    CRSHSelectSex();
    bool AddPresetOptions() override;
};

class CRSHSelectAge : public CRSHSelect {
public:
    CRSHSelectAge();
    bool AddPresetOptions() override;
};

class CRSHSelectDuty : public CRSHSelect {
public:
    CRSHSelectDuty();
    bool AddPresetOptions() override;
};

class CRSHSelectXueLi : public CRSHSelect {
public:
    CRSHSelectXueLi();
    bool AddPresetOptions() override;
};

class CRSHFill : public CRSHBase {
public:
    CRSHFill() { kind = kFill; }
    bool SaveToJson(vqJson* record) override;
    bool LoadFromJson(vqJson* record) override;
    bool IsIncomplete() override { return false; }
    bool BuildControls() override;
    CLCEdit* GetMinLengthEdit() const { return minLengthEdit; }

private:
    CLCEdit* minLengthEdit = nullptr;
};

// The name key ("@rsh_problem_...") of a stored question's kind; empty for a type outside 1 to 3.
std::string GetQuestionKindName(int questionType, int contentType);
