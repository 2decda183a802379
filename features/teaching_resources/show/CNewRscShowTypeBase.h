#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class CNewTestItemInfo;
class vqJson;

// One kind of a resource as the viewer shows it: a header row with the kind's name, then the kind's rows
// (documents, a material grid, numbered questions or a video with questions), read-only. The viewer's kind
// filter puts the rows into its list or takes them out.
class CNewRscShowTypeBase : public cocos2d::CCObject {
public:
    // The kind object of the type (a single kind bit), or null for a type without one.
    static CNewRscShowTypeBase* CreateForType(int type);
    ~CNewRscShowTypeBase() override;

    // kindJson is the kind's member of the content; the header template is cloned for the header row.
    virtual bool Init(int type, int orderBase, vqJson* kindJson, CLCBase* headerTemplate,
                      CLCBase* actionPanel);
    // Adds (on) or removes the kind's rows; the number of rows.
    virtual int Show(CLCListView* list, bool on);

    int GetType() const { return m_nType; }
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }

protected:
    CNewRscShowTypeBase() = default;
    // Rows after the header; false fails the kind.
    virtual bool AddContentRows(vqJson* kindJson) = 0;
    // A row of the kind at (order base, next counter).
    void AddRow(CLCBase* row);
    void AddRowAt(CLCBase* row, int major, int minor);
    float CaptionFontSize() const { return m_fCaptionFontSize; }

    float m_fCaptionFontSize = 35;
    float m_fWidth = 1000;
    int m_nType = 0;
    int m_nOrderBase = 0;
    int m_nCounter = 0;
    CLCListView* m_pList = nullptr;  // the viewer's, not owned
    std::vector<CLCBase*> m_rows;    // retained
};

// Lesson plans, courseware and test papers: one document list.
class CNewRscShowDoc : public CNewRscShowTypeBase {
protected:
    bool AddContentRows(vqJson* kindJson) override;
};
class CNewRscShowJiaoAn : public CNewRscShowDoc {};
class CNewRscShowKeJian : public CNewRscShowDoc {};
class CNewRscShowShiJuan : public CNewRscShowDoc {};

// Material: a grid of pictures and documents.
class CNewRscShowSuCai : public CNewRscShowTypeBase {
public:
    static constexpr int kViewerLimit = 32;

protected:
    bool AddContentRows(vqJson* kindJson) override;
};

// Question kinds: each question readable from "item_array" gets a numbered title row and its own rows.
// While a lesson preparation is being assembled ("RscRef"), a question's title row offers to add the
// question to one of its sections.
class CNewRscShowProblem : public CNewRscShowTypeBase {
public:
    static constexpr const char* kMenuPicture = "images/etc.png";
    // The sections of a lesson preparation a question can join, by the menu's values.
    static const char* SectionWord(int value);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<CNewTestItemInfo*>& GetItems() const { return m_items; }
    ~CNewRscShowProblem() override;
    // A tap on a question's title row in reference mode (1010, user data the question): the menu of
    // sections.
    bool OnItemMenu(int id, void* p1, void* p2, void* userData);
    // The pick of that menu (41, p2 the label, user data the question).
    bool OnItemMenuPicked(int id, void* p1, void* p2, void* userData);
    // Appends the question to the section of the reference record's content; false when nothing changed.
    static bool AddToReference(CNewTestItemInfo* item, const char* section);

protected:
    bool AddContentRows(vqJson* kindJson) override;
    // The video row of video kinds; the others add nothing.
    virtual bool AddVideo(vqJson* kindJson);

private:
    void AddItemRows(CNewTestItemInfo* item, int number, int itemOrder);
    std::vector<CNewTestItemInfo*> m_items;  // retained
    std::string m_strTarget;
};
class CNewRscShowYuXi : public CNewRscShowProblem {};
class CNewRscShowZuoYe : public CNewRscShowProblem {};
class CNewRscShowLiTi : public CNewRscShowProblem {};
class CNewRscShowSuiTang : public CNewRscShowProblem {};
class CNewRscShowFanSi : public CNewRscShowProblem {};

// Micro-lessons and recorded lessons: the video before the questions (an empty video when there is none).
class CNewRscShowVideo : public CNewRscShowProblem {
protected:
    bool AddVideo(vqJson* kindJson) override;
};
class CNewRscShowWeiKe : public CNewRscShowVideo {};
class CNewRscShowLuKe : public CNewRscShowVideo {};
