#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <utility>
#include <vector>

class CLCClickText;
class CLCListView;
class CNewRscShowTypeBase;
class CRscShow;

// The actions one kind of a resource offers from its title in the older viewer: downloading its
// documents, referring it to a homework or a notice, showing its questions in class, or, while a lesson
// preparation is assembled ("RscRef"), copying it into that preparation.
class vqRscKindActions : public cocos2d::CCObject {
public:
    enum Flag { kDownload = 1, kRefer = 2, kInClass = 4, kNotice = 0x200 };
    // The menu's values; the lesson-preparation targets by the section they write.
    enum Pick {
        kPickDownload = 1,
        kPickRefer = 2,
        kPickInClass = 4,
        kPickPlan = 8,
        kPickSlides = 16,
        kPickMaterial = 32,
        kPickPreview = 64,
        kPickClassWork = 128,
        kPickHomework = 256,
        kPickNotice = 512,
    };
    static constexpr const char* kTitleIcon = "images/deliver.png";

    // What a kind offers this user: documents to teachers, material to anyone, questions to teachers with a
    // class, videos also to a notice; reflections nothing.
    static int FlagsOf(int type, bool pupilOrParent, int classCount);
    // A title of its own in place of the kind's, with the icon, that answers taps; null for a kind that
    // offers nothing.
    static vqRscKindActions* Attach(CRscShow* viewer, CNewRscShowTypeBase* kind);
    ~vqRscKindActions() override;
    // With the kind's rows: the kind's plain title leaves the list and this one stands in its place.
    void Show(CLCListView* list, bool on);
    CNewRscShowTypeBase* GetKind() const { return kind; }
    CLCClickText* GetTitle() const { return title; }

    std::vector<std::pair<int, std::string>> MenuItems() const;
    void Run(int pick);
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);
    bool OnChosen(int id, void* p1, void* p2, void* userData);
    int GetFlags() const { return flags; }
    // Copies the kind's member into the lesson preparation under the section (the kind's own word when
    // empty): plans and slides replace what is there, other kinds merge into it. False when nothing changed.
    bool AddToLessonPreparation(const std::string& section);

private:
    vqRscKindActions(CRscShow* viewer, CNewRscShowTypeBase* kind, int flags);
    void Download();
    void ShowInClass();

    CRscShow* viewer;           // owns this
    CNewRscShowTypeBase* kind;  // held by the viewer
    int flags;
    CLCClickText* title = nullptr;  // retained
    std::vector<int> menuIds;
};
