/*
 * Lets the user build a path of course, version, volume, chapter and section in a panel that
 * slides in over a copy of the screen. The path being edited is in working; chips show its chosen
 * levels and the list offers the next one. Each choice or removal changes working and calls
 * RefreshChips, which rebuilds the chips and then has LoadOptions fill the list from the session's
 * courses, the shared catalogue or a server request. The caller's path is written only by Confirm,
 * and Close gives the answer once.
 */
#include "ui/scene/CLCKPFilter.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/scene/vqKpObject.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqKpCatalogue.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr GLubyte kShadeOpacity = 60;
// Taps outside the panel reach the root last; the panel keeps every touch its parts leave.
constexpr int kOutsidePriority = -150;
constexpr int kPanelPriority = -151;
// Lower numbers are asked first: parts, then the panel, then the root.
constexpr int kPartPriority = -152;
// The order in which stages list their own courses, each stage once.
constexpr int kCourseStages[] = {1, 2, 4, 16, 8, 32};
constexpr const char* kHeadingTexts[] = {"@lc_kp_subject", "@lc_kp_version", "@lc_kp_volume", "@lc_kp_chapter",
                                         "@lc_kp_section"};
constexpr const char* kHiddenWidgets[] = {"di2", "di3", "di4", "di5", "di6", "loading", "kai", "w2"};
const CCRect kChipInsets(50, 20, 165, 40);
constexpr const char* kCut = "..";

// Carries a number in a pointer slot, which is never dereferenced. Going through intptr_t keeps
// negative values, such as the heading's -1, intact.
void* IntData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int DataInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

}  // namespace

// The client must not answer an object that is gone, so its requests are cancelled first.
CLCKPFilter::~CLCKPFilter() {
    if (CVQHttpClient* client = GetApiServerServices().GetApiClient())
        client->CancelRequestsOf(this);
    for (CLCBase* held : {root, optionTemplate, headingTemplate, rowTemplate, chipTemplate})
        CC_SAFE_RELEASE(held);
}

// The path is copied for editing, but its address is kept for Confirm, so it must stay valid until
// the answer or Detach. False means that the layout lacks a part; no scene is pushed then and the
// callback is not called.
bool CLCKPFilter::Show(CKPPathInfo* path, void* data, Callback done, const char* text) {
    vqKpCatalogue::Shared();
    stageMask = CLCSelectKP::StageMaskOfUser();
    if (path) {
        callerPath = path;
        // An id of -1 at the first level marks a path with nothing chosen, so editing starts from
        // an empty one.
        working = path->levels[0].id == -1 ? CKPPathInfo() : *path;
    }
    loadingLevel = std::max(1, LeadingLevels());
    callback = done;
    userData = data;
    if (text)
        title = text;
    if (!TakeLayout())
        return false;
    CCScene* scene = CCScene::create();
    scene->addChild(this);
    // The panel dims a copy of the screen it opened over.
    CCDirector* director = CCDirector::sharedDirector();
    // A scene under a pushed one is no longer drawn, so its picture has to be taken before the
    // push.
    if (CCScene* below = director->getRunningScene()) {
        const CCSize size = director->getWinSize();
        if (CCSprite* copy = RenderNodeRegionToSprite(below, 0, 0, size.width, size.height)) {
            copy->setAnchorPoint(CCPointZero);
            copy->setPosition(CCPointZero);
            scene->addChild(copy);
        }
    }
    scene->addChild(root, kZOrder);
    director->pushScene(scene);
    RefreshChips();
    root->setVisible(true);
    panel->runAction(CCMoveTo::create(kSlideSeconds, shownPosition));
    return true;
}

// Looks up the needed widgets and checks them before changing the tree. The option, heading, chip
// and row are then taken out as templates to be cloned.
bool CLCKPFilter::TakeLayout() {
    ui::Widget* tree = LoadLayoutWidget(kLayout);
    CLCBase* controls = tree ? CLCBase::CreateFromWidget(CCPointZero, tree) : nullptr;
    CLCBase* huac = controls && controls->name == "huac" ? controls : controls ? controls->FindByName("huac") : nullptr;
    auto find = [huac](const char* name) { return huac ? huac->FindByName(name) : nullptr; };
    CLCBase* option = find("di1");
    CLCBase* heading = find("wod1");
    CLCText* optionName = option ? dynamic_cast<CLCText*>(option->FindByName("_groupName")) : nullptr;
    CLCBase* area = find("gund");
    auto* reset = dynamic_cast<CLCButton*>(find("chongz"));
    auto* confirm = dynamic_cast<CLCButton*>(find("quer"));
    panel = find("bai");
    chips = find("jie");
    if (!optionName || !option->FindByName("xuan1") || !heading || !heading->FindByName("w1") || !area || !panel ||
        !chips || !chips->FindByName("kuan") || !chips->FindByName("wen") || !chips->FindByName("x1") || !reset ||
        !confirm) {
        CCLog("knowledge-point filter: %s lacks its widgets", kLayout);
        return false;
    }
    root = huac;
    // Keeps the root alive until it joins the scene in Show; the destructor releases it.
    root->retain();
    for (const char* name : kHiddenWidgets)
        if (CLCBase* hidden = find(name))
            hidden->setVisible(false);
    // The option's name takes the room of the parts beside it.
    float widened = optionName->getContentSize().width;
    for (const char* part : {"shu", "zhan"})
        if (CLCBase* beside = option->FindByName(part)) {
            // A name 100 wide with parts of 20 and 30 beside it becomes 150 wide.
            widened += beside->getContentSize().width;
            beside->removeFromParent();
        }
    optionName->setContentSize(CCSize(widened, optionName->getContentSize().height));
    optionName->SetOverflowEllipsis(true, kCut);
    optionTemplate = CLCBase::TakeOut(option);
    if (CLCBase* mark = heading->FindByName("zhan"))
        mark->removeFromParent();
    headingTemplate = CLCBase::TakeOut(heading);
    MakeList(area);
    shownPosition = panel->getPosition();
    // The panel waits one root width to the right, and Show slides it back to shownPosition.
    hiddenPosition = shownPosition + ccp(root->getContentSize().width, 0);
    panel->setPosition(hiddenPosition);
    panel->EnsureTouchPriority(kPanelPriority);
    panel->AddTouchNode(panel, this, touchnode_selector(CLCKPFilter::OnPanelTouch), false);
    for (CLCButton* button : {reset, confirm})
        button->EnsureTouchPriority(kPartPriority);
    reset->event.SetHandler(this, event_selector(CLCKPFilter::OnResetButton), nullptr);
    confirm->event.SetHandler(this, event_selector(CLCKPFilter::OnConfirmButton), nullptr);
    root->setVisible(false);
    root->setOpacity(kShadeOpacity);
    root->EnsureTouchPriority(kOutsidePriority);
    root->AddTouchNode(root, this, touchnode_selector(CLCKPFilter::OnOutsideTouch), false);
    // The chip is taken out before the row, so that a chip lying inside the row is not copied with
    // every row.
    chipTemplate = CLCBase::TakeOut(chips->FindByName("xuanz"));
    rowTemplate = CLCBase::TakeOut(chips->FindByName("kuan"));
    return chipTemplate && rowTemplate;
}

// The list takes over the area widget's tag, name, place, size and order, so the area may be
// removed only after they are read. As the list's delegate, this object builds the cells in
// CreateCellNode.
void CLCKPFilter::MakeList(CLCBase* area) {
    list = CLCListView::create();
    list->InitList(CListView::kDirectionVertical, area->getTag(), area->name.c_str(), area->getPosition(),
                   area->getContentSize());
    list->listView->SetDelegate(this);
    list->listView->setTouchPriority(kPartPriority);
    list->event.SetHandler(this, event_selector(CLCKPFilter::OnListEvent), nullptr);
    panel->addChild(list, area->getZOrder());
    area->removeFromParent();
}

// Counts from the top and stops at the first gap: ids 3, 12, -1, 7, -1 give 2.
int CLCKPFilter::LeadingLevels() const {
    int count = 0;
    while (count < CKPPathInfo::kLevels && working.levels[count].id > 0)
        ++count;
    return count;
}

// The catalogue takes the course id separately, so its ids start one level lower: ids[0] is the
// version and ids[3] the section.
void CLCKPFilter::CatalogueIds(int ids[4]) const {
    for (int level = 1; level < CKPPathInfo::kLevels; ++level)
        ids[level - 1] = working.levels[level].id;
}

void CLCKPFilter::RefreshChips() {
    // The panel holds every chip as a touch node, so the chips are withdrawn from it before they
    // are removed.
    for (unsigned i = 0; i < chips->getChildrenCount(); ++i) {
        auto* row = static_cast<CCNode*>(chips->getChildren()->objectAtIndex(i));
        for (unsigned j = 0; j < row->getChildrenCount(); ++j)
            panel->RemoveTouchNode(row->getChildren()->objectAtIndex(j));
    }
    chips->removeAllChildren();
    const CCSize rowSize = rowTemplate->getContentSize();
    // The template's left offset serves both as the margin of a row and as the space between
    // chips.
    const float gap = chipTemplate->getPositionX();
    CLCBase* row = nullptr;
    int rows = 0;
    float x = gap;
    for (int level = 1; level <= CKPPathInfo::kLevels; ++level) {
        if (working.levels[level - 1].id <= 0)
            continue;
        CLCBase* chip = MakeChip(level, rowSize.width - 2 * gap);
        if (!chip)
            continue;
        const float width = chip->getContentSize().width;
        // With a row of 300 and a gap of 10, chips of 120 and 130 start at 10 and 140; one of 90
        // would then end at 370, past 290, and opens a new row. The first chip in a row never
        // wraps.
        if (!row || (x + width > rowSize.width - gap && x > gap)) {
            row = CLCBase::Clone(rowTemplate);
            row->setVisible(true);
            // Rows are stacked downwards from the top: in a height of 100, rows of 40 lie at 60
            // and 20.
            row->setPosition(ccp(0, chips->getContentSize().height - ++rows * rowSize.height));
            chips->addChild(row);
            x = gap;
        }
        chip->setPosition(ccp(x, chipTemplate->getPositionY()));
        // OnChipTouch reads the level back from here.
        chip->setUserData(IntData(level));
        row->addChild(chip);
        panel->AddTouchNode(chip, this, touchnode_selector(CLCKPFilter::OnChipTouch), false);
        x += width + gap;
    }
    LoadOptions();
}

// A copy of the chip template showing the level's name, widened with its name; a name too long for one
// row is cut with "..", so that the chip takes a row of its own.
CLCBase* CLCKPFilter::MakeChip(int level, float widest) {
    CLCBase* chip = CLCBase::Clone(chipTemplate);
    auto* label = chip ? dynamic_cast<CLCText*>(chip->FindByName("wen")) : nullptr;
    CLCBase* mark = chip ? chip->FindByName("x1") : nullptr;
    if (!label || !mark)
        return nullptr;
    chip->setVisible(true);
    const CCSize size = chip->getContentSize();
    const float labelWidth = label->getContentSize().width;
    const std::string& name = working.levels[level - 1].name;
    label->SetText(name.c_str());
    // Negative for a name shorter than the template's, which makes the chip narrower.
    float grown = label->getContentSize().width - labelWidth;
    if (size.width + grown > widest) {
        label->fixedSize = true;
        label->SetOverflowEllipsis(true, kCut);
        // For a chip of 100 with a label of 60 and a limit of 120, the label gets 80 and the chip
        // ends at exactly 120. The text is set again so that it is cut to this width.
        label->setContentSize(CCSize(widest - size.width + labelWidth, label->getContentSize().height));
        label->SetText(name.c_str());
        grown = widest - size.width;
    }
    const CCSize wide(size.width + grown, size.height);
    label->setPositionX((wide.width - label->getContentSize().width) / 2);
    if (auto* box = extension::CCScale9Sprite::create(kChipPicture, CCRectZero, kChipInsets)) {
        box->setAnchorPoint(CCPointZero);
        box->setPosition(mark->getPosition());
        // The frame is stretched at the picture's own size and then scaled with the layout, so that its
        // rounded ends keep their shape on a window smaller than the design.
        const CCSize frame(mark->getContentSize().width + grown, mark->getContentSize().height);
        const float picture = box->getOriginalSize().height;
        // For a 130x40 frame and a picture 80 high the scale is 0.5: the box is laid out at 260x80
        // and drawn at 130x40. A height of zero falls back to 1.
        const float scale = frame.height > 0 && picture > 0 ? frame.height / picture : 1;
        box->setPreferredSize(CCSize(frame.width / scale, frame.height / scale));
        box->setScale(scale);
        chip->addChild(box, label->getZOrder() - 1);
    }
    mark->removeFromParent();
    if (CCSprite* close = CCSprite::create(kChipClosePicture)) {
        close->setAnchorPoint(ccp(1, 1));
        close->setPosition(ccp(wide.width, wide.height));
        // The mark is half as high as the chip; the lower bound of 1 prevents a division by zero.
        // It has no touch of its own, since the whole chip is the touch node.
        close->setScale(wide.height / 2 / std::max(1.0f, close->getContentSize().height));
        chip->addChild(close, label->getZOrder() + 1);
    }
    chip->setContentSize(wide);
    return chip;
}

// Lists the level below the last chosen one. With course and version chosen, leading is 2,
// catalogue level 2 is read and loadingLevel becomes 3, the volumes.
void CLCKPFilter::LoadOptions() {
    const int leading = LeadingLevels();
    if (leading == 0) {
        ShowCourses();
        return;
    }
    // A chosen section lists the sections of its chapter.
    const int catalogueLevel = std::min(leading, vqKpCatalogue::kLevels);
    loadingLevel = catalogueLevel + 1;
    int ids[4];
    CatalogueIds(ids);
    const auto nodes = vqKpCatalogue::Shared().LevelNodes(working.levels[0].id, ids, catalogueLevel);
    // Null means that the catalogue does not hold this level yet. An empty list is asked for again
    // only for the versions of a course; deeper down it stands as an answer.
    if (!nodes || (catalogueLevel == 1 && nodes->empty())) {
        RequestLevel(catalogueLevel);
        return;
    }
    std::vector<Option> fresh;
    for (const vqKpCatalogue::Node& node : *nodes)
        fresh.push_back({node.name, node.id, loadingLevel});
    ReplaceOptions(fresh);
}

void CLCKPFilter::ShowCourses() {
    loadingLevel = 1;
    std::vector<Option> fresh;
    for (int stage : kCourseStages) {
        // The mask has one bit per stage: 6 lists the courses of stages 2 and 4, in the order of
        // kCourseStages.
        if (!(stageMask & stage))
            continue;
        for (const vqSessionUserServices::Course& course : GetSessionUserServices().GetCoursesOfStage(stage))
            fresh.push_back({course.name, course.id, 1});
    }
    ReplaceOptions(fresh);
}

// Asks for one catalogue level and names the choices above it: level 3 sends book_version and vol
// and asks for item unit, while level 1 sends only the course.
void CLCKPFilter::RequestLevel(int level) {
    constexpr const char* kParams[] = {"book_version", "vol", "unit"};
    constexpr const char* kItems[] = {"book_version", "vol", "unit", "section"};
    std::string url = "/resource/coursehandler.ashx?n=1&course=" + std::to_string(working.levels[0].id);
    for (int above = 1; above < level; ++above)
        url += std::string("&") + kParams[above - 1] + "=" + std::to_string(working.levels[above].id);
    url += std::string("&item=") + kItems[level - 1];
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const intptr_t token = nextRequest++;
    if (!client || !client->Request(url.c_str(), this, httpresponse_selector(CLCKPFilter::OnOptionsReply),
                                    reinterpret_cast<void*>(token)))
        return;
    // The ids are kept as they are now, because the path may change before the reply comes.
    Request request{level, {}};
    for (int i = 0; i < CKPPathInfo::kLevels; ++i)
        request.ids[i] = working.levels[i].id;
    pending[token] = request;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void CLCKPFilter::OnOptionsReply(int status, vqHttpResponse* response, void* token) {
    auto it = pending.find(reinterpret_cast<intptr_t>(token));
    // Close empties pending, so a reply whose token is no longer there is ignored.
    if (it == pending.end())
        return;
    const Request request = it->second;
    pending.erase(it);
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    if (!reply)
        return;
    // Only the levels the request was built from are compared: for level 2 that is course and
    // version, and deeper choices do not matter.
    bool current = true;
    for (int level = 0; level < request.level; ++level)
        current = current && request.ids[level] == working.levels[level].id;
    vqJsonNode* data = reply->findNode("data", false);
    if (!data) {
        if (current) {
            loadingLevel = std::max(1, loadingLevel - 1);
            FillList();
        }
        return;
    }
    int ids[4];
    for (int level = 1; level < CKPPathInfo::kLevels; ++level)
        ids[level - 1] = request.ids[level];
    // Stored under what was asked; a parent that left the cache meanwhile drops the data from it.
    vqKpCatalogue::Shared().StoreLevel(request.ids[0], ids, request.level, data);
    std::vector<Option> fresh;
    for (const vqKpCatalogue::Node& node : vqKpCatalogue::ValidNodes(data))
        fresh.push_back({node.name, node.id, request.level + 1});
    // A reply for a path that has since changed is stored above but not shown, so it cannot
    // replace the options of the present path.
    if (current && !fresh.empty())
        ReplaceOptions(fresh);
}

void CLCKPFilter::ReplaceOptions(const std::vector<Option>& fresh) {
    options = fresh;
    FillList();
}

void CLCKPFilter::FillList() {
    // The heading needs the level of the first option, so an empty set leaves the cells as they
    // are.
    if (options.empty())
        return;
    CListView* view = list->listView;
    view->RemoveAllCells();
    // Index -1 marks the heading cell. All options of one set share a level, so the first one
    // stands for them.
    view->AddCell(vqListViewCellNodeData::createWithObject(vqKpObject::create(-1, "", options[0].level, -1)));
    for (size_t i = 0; i < options.size(); ++i)
        view->AddCell(vqListViewCellNodeData::createWithObject(
            vqKpObject::create(options[i].id, options[i].name.c_str(), options[i].level, static_cast<int>(i))));
    view->Reload();
    view->ScrollToBeginning(false);
}

CCNode* CLCKPFilter::CreateCellNode(vqListViewCellNodeData* data) {
    auto* object = dynamic_cast<vqKpObject*>(data ? data->GetObject() : nullptr);
    return object ? CreateCell(object) : nullptr;
}

CCNode* CLCKPFilter::CreateCell(vqKpObject* object) {
    if (object->index < 0) {
        CLCBase* heading = CLCBase::Clone(headingTemplate);
        heading->setVisible(true);
        // The heading reports -1 when tapped, which ChooseOption refuses.
        heading->setUserData(IntData(-1));
        if (auto* text = dynamic_cast<CLCText*>(heading->FindByName("w1")))
            text->SetText(GetRscString(kHeadingTexts[std::clamp(object->level, 1, 5) - 1]));
        return heading;
    }
    CLCBase* cell = CLCBase::Clone(optionTemplate);
    cell->setVisible(true);
    cell->setUserData(IntData(object->index));
    if (auto* text = dynamic_cast<CLCText*>(cell->FindByName("_groupName")))
        text->SetText(object->name.c_str());
    // Ids of different levels may be equal: an option is checked by the choice of its own level.
    if (auto* check = dynamic_cast<CLCCheckButton*>(cell->FindByName("xuan1"))) {
        check->SetChecked(working.levels[object->level - 1].id == object->id);
        check->UpdateState();
    }
    return cell;
}

bool CLCKPFilter::OnListEvent(int id, void* node, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    if (auto* cell = static_cast<CCNode*>(node))
        ChooseOption(DataInt(cell->getUserData()));
    return true;
}

// Sets the option at its own level, drops deeper choices that no longer fit, and then refreshes
// chips and list, which moves on to the next level.
void CLCKPFilter::ChooseOption(int index) {
    if (closed || index < 0 || index >= static_cast<int>(options.size()))
        return;
    const Option chosen = options[static_cast<size_t>(index)];
    working.levels[chosen.level - 1] = {chosen.id, chosen.name};
    DropLostLevels();
    RefreshChips();
}

void CLCKPFilter::DropLostLevels() {
    int ids[4] = {-1, -1, -1, -1};
    // Extends the ids by one level per step, so each choice is looked up under its parents. The
    // index starts at 0 but ClearFrom counts from 1: a volume not found at index 2 calls
    // ClearFrom(3), which clears the volume and everything below it.
    for (int level = 1; level < CKPPathInfo::kLevels && working.levels[level].id > 0; ++level) {
        ids[level - 1] = working.levels[level].id;
        if (!vqKpCatalogue::Shared().FindNode(working.levels[0].id, ids)) {
            ClearFrom(level + 1);
            return;
        }
    }
}

// Levels count from 1 here, and anything lower is taken as 1, which clears the whole path.
void CLCKPFilter::ClearFrom(int level) {
    for (int i = std::max(level, 1) - 1; i < CKPPathInfo::kLevels; ++i)
        working.levels[i] = CKPPathInfo::Level();
}

// Deeper levels depend on the removed one and go with it: removing the volume leaves course and
// version, and the list offers volumes again.
void CLCKPFilter::RemoveChip(int level) {
    if (closed)
        return;
    ClearFrom(level);
    RefreshChips();
}

void CLCKPFilter::Reset() {
    RemoveChip(1);
}

void CLCKPFilter::Confirm() {
    // After closing, a second tap must not write into the caller's path again.
    if (!closed && callerPath)
        *callerPath = working;
    Close(kConfirmed);
}

void CLCKPFilter::Cancel() {
    Close(kCancelled);
}

// For a caller that goes away first: the panel may stay open, but Confirm then writes nowhere and
// Close calls nobody.
void CLCKPFilter::Detach() {
    callerPath = nullptr;
    callback = nullptr;
    userData = nullptr;
}

// The flag makes every call after the first do nothing, so the scene is popped once and the
// callback runs at most once.
void CLCKPFilter::Close(int result) {
    if (closed)
        return;
    closed = true;
    if (CVQHttpClient* client = GetApiServerServices().GetApiClient())
        client->CancelRequestsOf(this);
    if (!pending.empty())
        GetDialogServices().HideWaitingBox();
    pending.clear();
    root->setVisible(false);
    panel->stopAllActions();
    panel->setPosition(hiddenPosition);
    // The scene holds the panel: it stays alive through the answer, which comes last.
    retain();
    // The pop comes before the callback, so a scene that the callback pushes is not the one
    // removed.
    CCDirector::sharedDirector()->popScene();
    if (callback)
        callback(userData, result);
    // This may destroy the object, so no member may be used after it.
    release();
}

bool CLCKPFilter::OnResetButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Reset();
    return true;
}

bool CLCKPFilter::OnConfirmButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Confirm();
    return true;
}

void CLCKPFilter::OnChipTouch(CCNode* chip, int phase) {
    if (phase == 2 && chip)
        RemoveChip(DataInt(chip->getUserData()));
}

// Empty on purpose: being registered is enough to keep touches on the panel from reaching
// OnOutsideTouch, which would cancel.
void CLCKPFilter::OnPanelTouch(CCNode*, int) {}

// Touching beside the panel cancels, so the caller's path stays unchanged.
void CLCKPFilter::OnOutsideTouch(CCNode*, int phase) {
    if (phase == 2)
        Cancel();
}
