#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CLCBase;
class CLCListView;
class CMultiContentEdit;

// What the introduction editors of both designs share: the layout with its title and hint by kind
// (a course's or meeting's introduction, or its teacher's) and "return", which leaves the record as it
// was. The second design edits the content as mixed-content items (initContent), the first as blocks of
// its own; each design gives what "Button_complete" does.
class vqLiveEditIntroduceBase : public CEasyScene {
public:
    enum Kind { kCourse = 0, kMeeting = 1, kTeacher = 2 };
    static constexpr int kAppId = 1068;
    static constexpr int kFirstOrder = 10;

    ~vqLiveEditIntroduceBase() override;
    void onEnter() override;
    virtual bool onCompleteClicked(int id, void* sender, void* data, void* userData) = 0;
    CMultiContentEdit* contentEditor() const { return m_pContent; }

protected:
    explicit vqLiveEditIntroduceBase(int kind) : m_kind(kind) {}
    // Loads the layout: the buttons, the title and the hint row; false without its list.
    bool initFrame(const char* layout);
    // The stored content as items after the layout's rows; only the user's own draft may name files of
    // this computer.
    bool initContent(const std::string& stored, bool ownDraft, int insertMask);
    // Puts a layout row after those before it, ahead of the content.
    void moveToEnd(CLCBase* row);
    int kind() const { return m_kind; }
    CLCListView* list() const { return m_pList; }

private:
    void initTitles();
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does.
    void keyBackClicked() override;

    int m_kind;
    CLCListView* m_pList = nullptr;
    CMultiContentEdit* m_pContent = nullptr;  // retained
};
