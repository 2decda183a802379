/*
 * Lists the signed-in parent's children with their evaluation state and opens a child's home on a
 * tap. The list is requested on every entry, and rows from an earlier entry are dropped first.
 * AddChildRow() packs the state into layout fields of the row and of one label, and
 * OnChildTapped() unpacks it, so the two must change together. The fields are layoutOrder for the
 * child id, layoutSubOrder for begun or not, and keepTopDistance, whose meaning depends on
 * layoutSubOrder.
 */
#include "features/evaluation/first/children/vqEvaluationChildrenScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/common/vqEvaluationRequest.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kParentMode = 2;

void SetLabel(CLCBase* parent, const char* name, const std::string& text) {
    // A missing parent or label is skipped, so callers can pass the result of a lookup unchecked.
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetText(text.c_str());
}

void RemoveChild(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->removeFromParent();
}

}  // namespace

vqEvaluationChildrenScene* vqEvaluationChildrenScene::create() {
    auto* screen = new vqEvaluationChildrenScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationChildrenScene::scene() {
    vqEvaluationChildrenScene* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

vqEvaluationChildrenScene::~vqEvaluationChildrenScene() {
    CC_SAFE_RELEASE(childTemplate);
    CC_SAFE_RELEASE(separatorTemplate);
}

bool vqEvaluationChildrenScene::init() {
    if (!CEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_68");
    if (!list)
        return false;
    list->listView->spacing = 0;
    CLCBase* child = list->FindRow("Panel_m4");
    CLCBase* separator = list->FindRow("Panel_fengge");
    // The templates leave the list here, before it is filled or emptied. Later calls to
    // RemoveAllCells() therefore do not touch them.
    childTemplate = child ? CLCBase::TakeOut(child) : nullptr;
    separatorTemplate = separator ? CLCBase::TakeOut(separator) : nullptr;
    if (!childTemplate || !separatorTemplate)
        return false;
    for (const char* unused : {"Panel_m1", "Panel_m2", "Panel_m3"}) {
        if (CLCBase* row = list->FindRow(unused))
            row->removeFromParent();
    }
    if (CLCBase* dropDown = root->FindByName("Panel_188"))
        ShowPanel(dropDown, false);
    BindPopSceneOnClick(root->FindByName("Button_3"));
    return true;
}

void vqEvaluationChildrenScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (first) {
        SetupHeader();
    } else {
        // Back from a child's home: the child's state may have changed there.
        list->listView->RemoveAllCells();
        // Cleared together with the cells: the vector holds plain pointers to the removed rows,
        // and its size is what the kMaxChildren limit counts.
        rows.clear();
    }
    RequestChildren();
}

void vqEvaluationChildrenScene::SetupHeader() {
    CLCBase* root = Root();
    SetLabel(root, "Label_6", GetRscString("@evaluation_app_name", ""));
    RemoveChild(root, "Panel_tap");
    CLCBase* header = root->FindByName("Image_1");
    if (CLCBase* button = header ? header->FindByName("Button_child") : nullptr)
        button->setVisible(false);
    const float headerHeight = header ? header->getContentSize().height : 0;
    // The list gets the height below the header: a root 1000 high with a header of 90 leaves 910.
    // Without a header it takes the full height.
    list->SetViewSize(CCSize(list->getContentSize().width, root->getContentSize().height - headerHeight));
}

void vqEvaluationChildrenScene::RequestChildren() {
    EvaluationGet(this, "/evaluation/child/list", httpresponse_selector(vqEvaluationChildrenScene::OnChildrenReply));
}

void vqEvaluationChildrenScene::OnChildrenReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A failed request says nothing about whether there are children, so the notice is not shown
    // for it.
    if (!reply)
        return;
    vqJsonNode* data = reply->findNode("data", false);
    if (!data || data->kind != vqJsonNode::kArray) {
        ShowNoChild();
        return;
    }
    // A child bound since an entry without children shows in the list again.
    list->setVisible(true);
    if (noChildText)
        noChildText->setVisible(false);
    // An array node may come without elements. The limit counts rows made, so skipped entries do
    // not use it up.
    for (size_t i = 0; data->elements && i < data->elements->size() && rows.size() < kMaxChildren; ++i) {
        vqJsonNode* element = (*data->elements)[i];
        if (element && element->kind == vqJsonNode::kObject)
            AddChildRow(element->getObject());
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

void vqEvaluationChildrenScene::ShowNoChild() {
    list->setVisible(false);
    // The notice is made once, then hidden and shown again on later entries, so notices do not
    // pile up.
    if (!noChildText)
        noChildText = AddCentredNotice("@evaluation_no_child");
    else
        noChildText->setVisible(true);
}

void vqEvaluationChildrenScene::AddChildRow(vqJson* child) {
    CLCBase* separator = CLCBase::Clone(separatorTemplate);
    CLCBase* row = CLCBase::Clone(childTemplate);
    // Both clones are checked before either is added, so a separator cannot appear without its
    // row.
    if (!separator || !row)
        return;
    separator->setVisible(true);
    list->AddItem(separator, -1);
    row->setVisible(true);
    const int id = child->getInt("id", 0);
    if (auto* logo = FindChildAs<CLCImage>(row, "Image_user"))
        logo->SetUserLogo(id, false);
    if (auto* name = FindChildAs<CLCText>(row, "Label_username"))
        name->SetNickName(id, false, "%s");
    SetLabel(row, "Label_166", std::to_string(child->getInt("score", 0)));
    row->layoutOrder = id;
    // The row template holds a panel for each state: Panel_119 for waiting and Panel_119_0 for
    // begun. The one that does not apply is removed. Both have a Label_120, so that label is
    // looked up through its panel and not through the row.
    if (child->getBool("isbegin", false)) {
        RemoveChild(row, "Panel_119");
        CLCBase* state = row->FindByName("Panel_119_0");
        if (state)
            state->setVisible(true);
        const bool selfDone = child->getBool("selfevaluated", false);
        // Until the child has finished the self-evaluation, the labels keep the layout's own
        // texts.
        if (selfDone && state) {
            const bool evaluated = child->getBool("evaluated", false);
            CLCBase* finished = state->FindByName("Label_118");
            SetLabel(state, "Label_118",
                     GetRscString(evaluated ? "@evaluation_finish_evaluate" : "@evaluation_child_finish_evaluate", ""));
            SetLabel(state, "Label_120", evaluated ? "" : GetRscString("@evaluation_parent_2_evaluate", ""));
            // The mark that OnChildTapped() reads: 1 when the evaluation is complete, 0 when the
            // parent's part is still open.
            if (finished)
                finished->layoutOrder = evaluated ? 1 : 0;
        }
        row->layoutSubOrder = 1;
        // In a begun row this is a flag for the finished self-evaluation; in a waiting row the
        // same field holds the days left.
        row->keepTopDistance = selfDone ? 1 : 0;
    } else {
        RemoveChild(row, "Panel_119_0");
        const int days = child->getInt("leftdays", 0);
        if (CLCBase* wait = row->FindByName("Panel_119"))
            SetLabel(wait, "Label_120", std::to_string(days));
        row->layoutSubOrder = 0;
        // With 5 days left the row holds 0 and 5, which a tap reads as not begun, 5 days to go.
        row->keepTopDistance = days;
    }
    if (auto* button = FindChildAs<CLCButton>(row, "Button_158"))
        button->event.SetHandler(this, event_selector(vqEvaluationChildrenScene::OnChildTapped), row);
    list->AddItem(row, -1);
    rows.push_back(row);
}

bool vqEvaluationChildrenScene::OnChildTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* row = static_cast<CLCBase*>(userData);
    const bool begun = row->layoutSubOrder == 1;
    CLCBase* finished = row->FindByName("Label_118");
    // begun has to be tested first: a waiting row with one day left also holds 1 here.
    const bool selfDone = begun && row->keepTopDistance == 1;
    // The label's mark is written only for a finished self-evaluation; in other rows it still has
    // the layout's value, so selfDone guards it.
    const bool evaluated = selfDone && finished && finished->layoutOrder == 1;
    const int daysLeft = begun ? 0 : row->keepTopDistance;
    CCScene* home = vqEvaluationPersonalScene::scene(kParentMode, row->layoutOrder);
    // The scene carries its screen as user object. If it is missing or of another type, nothing is
    // pushed and the click still counts as handled.
    auto* screen = home ? dynamic_cast<vqEvaluationPersonalScene*>(home->getUserObject()) : nullptr;
    if (!screen)
        return true;
    // Set before the push, so the home screen has the child's state by the time it is entered.
    screen->SetStatus(begun, selfDone, evaluated, daysLeft);
    CCDirector::sharedDirector()->pushScene(home);
    return true;
}
