#include "features/surveys/vqResearchSelectCover.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchEdit.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

enum Prototype { kTopGap, kRow, kClosingRow, kHeadRow };
const char* const kPrototypeNames[] = {"Panel_33", "Panel_12", "Panel_18", "Panel_9"};
constexpr float kToastSeconds = 4;
constexpr int kConfirmPriority = -201;

}  // namespace

CCScene* vqResearchSelectCover::scene(NewResearchEdit* owner) {
    if (!owner)
        return nullptr;
    auto* screen = new vqResearchSelectCover();
    screen->owner = owner;
    return SceneOfNew(screen);
}

vqResearchSelectCover::~vqResearchSelectCover() {
    for (CLCBase* prototype : prototypes) {
        if (prototype)
            prototype->release();
    }
}

bool vqResearchSelectCover::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* top = CLCBase::AsControl(FindControl("top_menu"));
    CLCBase* bottom = CLCBase::AsControl(FindControl("Panel_107"));
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_44")));
    if (!top || !bottom || !list || !list->listView)
        return false;
    if (auto* title = FindChildAs<CLCText>(top, "Button_top_z"))
        title->SetText(GetRscString("@research_cover_title", ""));
    if (CLCBase* back = top->FindByName("return"))
        back->event.SetHandler(this, event_selector(vqResearchSelectCover::OnButton), nullptr);
    if (CLCBase* confirm = bottom->FindByName("Button_determine")) {
        confirm->EnsureTouchPriority(kConfirmPriority);
        confirm->event.SetHandler(this, event_selector(vqResearchSelectCover::OnButton), confirm);
    }
    for (int i = 0; i < 4; ++i) {
        prototypes[i] = CLCBase::TakeOut(list->FindByName(kPrototypeNames[i]));
        if (!prototypes[i])
            return false;
    }
    CLCBase* cell = prototypes[kRow]->FindByName("Panel_42");
    if (!cell)
        return false;
    const float cellWidth = std::max(1.0f, cell->getContentSize().width);
    perRow = std::max(
        1, static_cast<int>((prototypes[kRow]->getContentSize().width - cell->getPositionX()) / cellWidth));
    if (owner->InList(owner->GetPanel("Panel_picture")))
        current = owner->GetCoverPicture()->path;
    AddRow(prototypes[kHeadRow]);
    for (const std::vector<std::string>& group : owner->GetCoverGroups())
        AddGroupRows(group);
    AddRow(prototypes[kClosingRow]);
    list->listView->SortCells(CompareControlOrder);
    list->Relayout(0);
    return true;
}

CLCBase* vqResearchSelectCover::AddRow(CLCBase* prototype) {
    CLCBase* row = CLCBase::Clone(prototype);
    if (!row)
        return nullptr;
    row->SetLayoutOrder(nextOrder++, 0, 0);
    row->setPosition(CCPoint(row->getPositionX(), 0));
    list->listView->AddNode(row);
    return row;
}

void vqResearchSelectCover::AddGroupRows(const std::vector<std::string>& group) {
    const CLCBase* cellPrototype = prototypes[kRow]->FindByName("Panel_42");
    const float cellWidth = cellPrototype->getContentSize().width;
    for (size_t first = 0; first < group.size(); first += static_cast<size_t>(perRow)) {
        CLCBase* row = AddRow(prototypes[kRow]);
        CLCBase* firstCell = row ? row->FindByName("Panel_42") : nullptr;
        if (!firstCell)
            return;
        for (size_t i = first; i < group.size() && i < first + static_cast<size_t>(perRow); ++i) {
            CLCBase* cell = firstCell;
            if (i > first) {
                cell = CLCBase::Clone(firstCell);
                cell->setPositionX(firstCell->getPositionX() + cellWidth * static_cast<float>(i - first));
                row->addChild(cell);
            }
            auto* picture = FindChildAs<CLCImage>(cell, "Image_picture");
            if (!picture)
                continue;
            picture->SetImageURL(group[i].c_str());
            pictures.push_back(picture);
            picture->setTag(static_cast<int>(pictures.size()));
            row->AddTouchNodeWithScale(
                picture, this, touchnode_selector(vqResearchSelectCover::OnPictureTouched), 1.0f, 0.98f);
            const bool chosen = !current.empty() && group[i] == current;
            if (chosen)
                selected = static_cast<int>(pictures.size()) - 1;
            if (CLCBase* mark = cell->FindByName("Image_66"))
                mark->setVisible(chosen);
        }
    }
}

void vqResearchSelectCover::OnPictureTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        TapPicture(node->getTag());
}

void vqResearchSelectCover::TapPicture(int tag) {
    if (tag < 1 || tag > static_cast<int>(pictures.size()) || tag == selected + 1)
        return;
    const auto mark = [this](int index) {
        CCNode* cell = pictures[static_cast<size_t>(index)]->getParent();
        return cell ? CLCBase::AsControl(cell) : nullptr;
    };
    if (selected >= 0) {
        if (CLCBase* cell = mark(selected); cell && cell->FindByName("Image_66"))
            cell->FindByName("Image_66")->setVisible(false);
    }
    selected = tag - 1;
    if (CLCBase* cell = mark(selected); cell && cell->FindByName("Image_66"))
        cell->FindByName("Image_66")->setVisible(true);
}

void vqResearchSelectCover::Confirm() {
    if (selected < 0 || selected >= static_cast<int>(pictures.size())) {
        GetDialogServices().ShowAutoClearToast("@cam_n_m_no_sel_cover", 0, kToastSeconds, ccc3(255, 255, 255),
                                               ccc3(0, 0, 0));
        return;
    }
    owner->ShowCover(pictures[static_cast<size_t>(selected)]->path);
    CCDirector::sharedDirector()->popScene();
}

bool vqResearchSelectCover::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (userData)
        Confirm();
    else
        keyBackClicked();
    return true;
}

void vqResearchSelectCover::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}
