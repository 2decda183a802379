/*
 * Gives one kind of a resource a tappable title and carries out what the user picks from its menu.
 * Attach works out the flags and builds the title, Show swaps it for the kind's plain one, and a
 * tap goes through OnTitleEvent, OnChosen and Run. The global "RscRef" decides between the
 * ordinary menu and the lesson-preparation one, and it is read again at each step that depends on
 * it. Attach must have succeeded first, since the other methods rely on the kind having a first
 * row.
 */
#include "features/teaching_resources/older/vqRscKindActions.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/CRscClassShow.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscShow.h"
#include "features/teaching_resources/older/vqRscKindReference.h"
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDocInfo.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/content/CGridDocRscInfo.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCGridDocList.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <memory>

using namespace cocos2d;

namespace {

constexpr int kPlan = 16;
constexpr int kSlides = 32;
constexpr int kMaterial = 64;
constexpr int kReflection = 0x8000;
const ccColor3B kMenuFill = {15, 132, 126};
const ccColor3B kTitleText = {33, 33, 33};
const ccColor3B kTitleGround = {215, 245, 215};

// Null means that no lesson preparation is being assembled. The cast is unchecked, so whoever sets
// "RscRef" must store a CNewRscInfo.
CNewRscInfo* LessonPreparation() {
    return static_cast<CNewRscInfo*>(GetGlobalParam("RscRef"));
}

bool IsQuestionKind(int type) {
    return type == 128 || type == 256 || type == 4096 || type == 0x4000;
}

bool IsVideoKind(int type) {
    return type == 512 || type == 1024;
}

// One menu entry of a lesson preparation: the kind it is offered for, its text key and the pick it
// reports.
struct Target {
    int type;
    const char* label;
    int pick;
};
// In a lesson preparation, documents go to their own kind and questions to one of three sections.
constexpr Target kPreparationTargets[] = {
    {kPlan, "@rsc_show_tobk_jiaoan", vqRscKindActions::kPickPlan},
    {kSlides, "@rsc_show_tobk_kejian", vqRscKindActions::kPickSlides},
    {kMaterial, "@rsc_show_tobk_sucai", vqRscKindActions::kPickMaterial}};
// The type 0 is not compared with anything here; MenuItems offers the three sections together, by
// the kind of the resource.
constexpr Target kSections[] = {{0, "@rsc_show_tobk_yuxi", vqRscKindActions::kPickPreview},
                                {0, "@rsc_show_tobk_suitang", vqRscKindActions::kPickClassWork},
                                {0, "@rsc_show_tobk_zuoye", vqRscKindActions::kPickHomework}};

// The plan, slides and material picks give an empty section, which makes AddToLessonPreparation
// write under the kind's own type word.
const char* SectionOf(int pick) {
    switch (pick) {
        case vqRscKindActions::kPickPreview:
            return "yuxi";
        case vqRscKindActions::kPickClassWork:
            return "suitang";
        case vqRscKindActions::kPickHomework:
            return "zuoye";
        default:
            return "";
    }
}

}  // namespace

// The order of the tests matters: material returns before the role is looked at, and plans before
// the classes are. A teacher without a class gets 1 | 2 = 3 for type 16 but 0 for type 128; with a
// class, type 128 gives 2 | 4 = 6 and type 512 gives 2 | 0x200 = 514.
int vqRscKindActions::FlagsOf(int type, bool pupilOrParent, int classCount) {
    if (type == kMaterial)
        return kDownload;
    if (pupilOrParent || type == kReflection)
        return 0;
    if (type == kPlan || type == kSlides || type == 2048)
        return kDownload | kRefer;
    if (classCount <= 0)
        return 0;
    if (IsQuestionKind(type))
        return kRefer | kInClass;
    return IsVideoKind(type) ? kRefer | kNotice : 0;
}

vqRscKindActions* vqRscKindActions::Attach(CRscShow* viewer, CNewRscShowTypeBase* kind) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const bool pupilOrParent = user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
    const int flags = FlagsOf(kind->GetType(), pupilOrParent, GetSessionDataServices().GetClassZoneCount());
    // Show and OnTitleEvent take the front row without checking, so a kind without rows gets no
    // actions object.
    if (flags == 0 || kind->GetRows().empty())
        return nullptr;
    auto* actions = new vqRscKindActions(viewer, kind, flags);
    actions->autorelease();
    CLCBase* plain = kind->GetRows().front();
    CLCClickText* title = CLCClickText::create();
    title->InitText(RscTypeLabel(kind->GetType()).c_str(), 1.2f * static_cast<float>(StdFontSize(35)), 0,
                    kTitleText, plain->getContentSize().width);
    title->layerColor = kTitleGround;
    title->SetBackgroundImage(kTitleIcon, 0, false);
    // Takes over the plain title's place in the layout order, since Show exchanges one for the
    // other in the list.
    title->SetLayoutOrder(plain->layoutOrder, plain->layoutSubOrder, 0);
    title->event.SetHandler(actions, event_selector(vqRscKindActions::OnTitleEvent), nullptr);
    // This reference keeps the title alive while it is out of the list; the destructor gives it
    // back.
    title->retain();
    actions->title = title;
    return actions;
}

vqRscKindActions::vqRscKindActions(CRscShow* viewer, CNewRscShowTypeBase* kind, int flags)
    : viewer(viewer), kind(kind), flags(flags) {}

vqRscKindActions::~vqRscKindActions() {
    CC_SAFE_RELEASE(title);
}

void vqRscKindActions::Show(CLCListView* list, bool on) {
    CListView* inner = list ? list->listView : nullptr;
    if (!inner)
        return;
    // The plain title leaves the list whether the rows are being shown or hidden. The index checks
    // let Show be called twice with the same value without adding or removing anything a second
    // time.
    CLCBase* plain = kind->GetRows().front();
    if (inner->GetNodeIndex(plain) >= 0)
        inner->RemoveNode(plain);
    const bool listed = inner->GetNodeIndex(title) >= 0;
    if (on && !listed) {
        title->Build();
        inner->AddNode(title);
    } else if (!on && listed) {
        inner->RemoveNode(title);
    }
}

// Downloading is offered in both modes, while referring, notice and class give way to the copy
// targets during a lesson preparation. A teacher's plan (type 16) thus offers picks 1 and 2
// normally, and 1 and 8 in a preparation.
std::vector<std::pair<int, std::string>> vqRscKindActions::MenuItems() const {
    std::vector<std::pair<int, std::string>> items;
    if (flags & kDownload)
        items.emplace_back(kPickDownload, GetRscString("@btntxt_download", ""));
    if (!LessonPreparation()) {
        if (flags & kRefer)
            items.emplace_back(kPickRefer, GetRscString("@rsc_show_ref", ""));
        if (flags & kNotice)
            items.emplace_back(kPickNotice, GetRscString("@rsc_show_noticeref", ""));
        if (flags & kInClass)
            items.emplace_back(kPickInClass, GetRscString("@rsc_show_classref", ""));
        return items;
    }
    const int type = kind->GetType();
    for (const Target& target : kPreparationTargets) {
        if (target.type == type)
            items.emplace_back(target.pick, GetRscString(target.label, ""));
    }
    // Of the two video kinds just 512 can go into a section. Type 1024 has no entry at all in a
    // preparation, and OnTitleEvent then opens no menu.
    if (IsQuestionKind(type) || type == 512) {
        for (const Target& section : kSections)
            items.emplace_back(section.pick, GetRscString(section.label, ""));
    }
    return items;
}

bool vqRscKindActions::OnTitleEvent(int id, void* p1, void* p2, void*) {
    if (id != CLCBase::kEventNotify && id != vqEvents::kClicked)
        return false;
    // The menu reports the index of the chosen label, not its pick, so menuIds has to repeat the
    // labels in the same order. It is rebuilt at each tap because a lesson preparation may have
    // begun or ended since the last one.
    menuIds.clear();
    CLabelSelect* menu = CLabelSelect::create();
    for (const auto& [pick, text] : MenuItems()) {
        menu->AddLabel(text.c_str(), pick);
        menuIds.push_back(pick);
    }
    if (menuIds.empty())
        return true;
    menu->SetHandlerRetained(this, event_selector(vqRscKindActions::OnChosen), nullptr);
    // The menu is anchored to p2 if given, else to p1, else to the kind's first row.
    auto* anchor = static_cast<CCNode*>(p2 ? p2 : p1);
    menu->Show(anchor ? anchor : kind->GetRows().front(), kMenuFill, 255);
    return true;
}

bool vqRscKindActions::OnChosen(int id, void* menu, void*, void*) {
    auto* select = static_cast<CNodeSelect*>(menu);
    // A missing menu gives -1, which the range check below rejects together with an index beyond
    // the stored picks.
    const int index = select ? select->GetSelectedIndex() : -1;
    if (id != CNodeSelect::kChosen || index < 0 || index >= static_cast<int>(menuIds.size()))
        return false;
    Run(menuIds[static_cast<size_t>(index)]);
    return true;
}

void vqRscKindActions::Run(int pick) {
    switch (pick) {
        case kPickDownload:
            Download();
            break;
        case kPickRefer:
            vqRscKindReference::ToHomework(viewer, kind->GetType());
            break;
        case kPickNotice:
            vqRscKindReference::ToNotice(viewer, kind->GetType());
            break;
        case kPickInClass:
            ShowInClass();
            break;
        // The lesson-preparation picks end here: 8, 16 and 32 with an empty section, 64, 128 and
        // 256 with a named one.
        default:
            AddToLessonPreparation(SectionOf(pick));
            break;
    }
}

// Names from the server are cleaned to one entry of the folder the user picks.
void vqRscKindActions::Download() {
    std::vector<vqDocItem> documents;
    // A kind mixes several row types. Rows that are neither a document list nor a document grid,
    // such as titles, add no documents.
    for (CLCBase* row : kind->GetRows()) {
        if (auto* list = dynamic_cast<CLCDocList*>(row)) {
            for (int i = 0; i < list->GetDocumentCount(); ++i)
                documents.push_back(
                    {list->GetDocument(i)->path, CDownloadDocs::SafeName(list->GetDocument(i)->name)});
        } else if (auto* grid = dynamic_cast<CLCGridDocList*>(row)) {
            for (int i = 0; i < grid->GetDocumentCount(); ++i)
                documents.push_back(
                    {grid->GetDocument(i)->path, CDownloadDocs::SafeName(grid->GetDocument(i)->name)});
        }
    }
    CDownloadDocs* downloads = CDownloadDocs::Get();
    // The earlier queue is emptied and its listeners told before the new documents go in, so the
    // batch holds this kind's documents alone.
    downloads->Clear();
    downloads->Fire(CDownloadDocs::kCleared, nullptr, nullptr);
    downloads->SetAskFolder(true);
    if (!documents.empty() && downloads->AddItems(documents))
        downloads->Start();
    viewer->SendAction(CRscShow::kUse, 0, true);
}

void vqRscKindActions::ShowInClass() {
    // Kinds that are not shown as problems, or have no items, end here without a message.
    auto* problems = dynamic_cast<CNewRscShowProblem*>(kind);
    if (!problems || problems->GetItems().empty())
        return;
    CCArray* items = CCArray::create();
    for (CNewTestItemInfo* item : problems->GetItems())
        items->addObject(item);
    // The list is named only while Push runs, so the class screen has to pick it up during that
    // call. The current number is removed first, so that one left from an earlier list is not
    // applied to this one.
    SetGlobalParam("RscProblemList", items);
    RemoveGlobalParam("RscProblemCurNo");
    const bool pushed = CRscClassShow::Push();
    RemoveGlobalParam("RscProblemList");
    if (!pushed)
        TellNotReady();
}

// Works on a parsed copy of the preparation and writes it back in the last step, so each early
// return leaves the preparation unchanged.
bool vqRscKindActions::AddToLessonPreparation(const std::string& section) {
    CNewRscInfo* preparation = LessonPreparation();
    const char* word = RscTypeName(kind->GetType());
    vqJson shown;
    vqJson* member =
        word && shown.parse(viewer->GetRecord()->content.c_str()) ? shown.getObject(word, false) : nullptr;
    // An empty preparation is no failure: it skips the parse and starts from this fresh object.
    vqJson content;
    // A preparation whose content does not read is left as it is.
    if (!preparation || !member ||
        (!preparation->content.empty() && !content.parse(preparation->content.c_str())))
        return false;
    // The word cannot be null here, because without it there is no member and the function has
    // already returned. Pick 64 on a question kind writes under "yuxi", pick 16 on slides under
    // their type word.
    const std::string key = section.empty() ? word : section;
    vqJsonNode* present = content.findNode(key.c_str(), false);
    const bool replaces = kind->GetType() == kPlan || kind->GetType() == kSlides;
    // The member belongs to the local parsed content, so the preparation needs a clone of its own.
    // The unique_ptr frees the clone on the early returns and after a merge.
    std::unique_ptr<vqJson> copy(member->clone());
    if (!copy)
        return false;
    if (replaces) {
        // Here release() hands the clone over to the content; the merge below only moves the nodes
        // out of it.
        content.setObject(key.c_str(), copy.release(), true);
    } else {
        // Merging needs an object to merge into, so a value of another kind under this key ends
        // the copy before anything is written.
        if (present && present->kind != vqJsonNode::kObject)
            return false;
        content.moveNodesFrom(key.c_str(), copy.get());
    }
    preparation->content.clear();
    content.toString(&preparation->content);
    return true;
}
