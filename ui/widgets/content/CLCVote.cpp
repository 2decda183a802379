/*
 * Shows a vote inside content, lets the reader choose options and submit them, and displays the
 * results. BuildContent picks the view from the state flags: an edit button, a preview, a reading
 * line, selectable rows or results. LoadVote and OnVoteLoaded fetch and store the server's state,
 * then Rebuild draws it; a submitted choice passes through OnVoteReply back to LoadVote, so the
 * results shown come from the server and not from a local guess. Options are identified by
 * position, A for the first, in the request, the reply and the row badges, so their order must not
 * change once a vote exists.
 */
#include "ui/widgets/content/CLCVote.h"

#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/popups/CPopNode.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "SimSun";
constexpr int kSubmitItem = 997;
constexpr ccColor3B kMineBar = {255, 0, 0};
constexpr ccColor3B kOtherBar = {83, 197, 231};
constexpr ccColor3B kBadgeText = {33, 33, 33};

CCLabelTTF* MakeLabel(const std::string& text, float fontSize, float width, CCTextAlignment align,
                      const ccColor3B& colour) {
    return CreateWrappedLabel(text, kFont, fontSize, width, align, colour);
}

CCSprite* ScaledPicture(const std::string& path, float width) {
    CCSprite* sprite = CCSprite::create(path.c_str());
    // The width test avoids a division by zero. The scale applies to both axes, so a picture 100
    // wide asked for at 49 gets 0.49 and keeps its proportions.
    if (sprite && sprite->getContentSize().width > 0)
        sprite->setScale(width / sprite->getContentSize().width);
    return sprite;
}

// The content size leaves out the node's own scale, so layout has to multiply it in. A null node
// measures 0, which lets callers lay out optional pictures and labels without a test of their own.
float ShownWidth(CCNode* node) { return node ? node->getContentSize().width * node->getScaleX() : 0; }
float ShownHeight(CCNode* node) { return node ? node->getContentSize().height * node->getScaleY() : 0; }

}  // namespace

CVoteSelectLine* CVoteSelectLine::create(const std::string& text) {
    auto* line = new (std::nothrow) CVoteSelectLine();
    if (!line)
        return nullptr;
    line->text = text;
    line->autorelease();
    return line;
}

CLCVote::CLCVote() : options(CCArray::create()) {
    typeCode = kTypeCode;
    // CCArray::create returns an autoreleased array; this retain keeps it for the control's
    // lifetime and is balanced in the destructor.
    options->retain();
    titleFontSize = 45 * designScale;
    bodyFontSize = 35 * designScale;
}

CLCVote::~CLCVote() { CC_SAFE_RELEASE(options); }

int CLCVote::GetOptionCount() const { return static_cast<int>(options->count()); }

CVoteSelectLine* CLCVote::GetOption(int index) const {
    // An index out of range gives null. The loops in this class stay below GetOptionCount and so
    // use the result unchecked.
    return index >= 0 && index < GetOptionCount() ? static_cast<CVoteSelectLine*>(options->objectAtIndex(index))
                                                   : nullptr;
}

// False means only that the list is full, which InitFromJson takes as the signal to stop reading.
// Null text is stored as an empty option, and such an option makes IsEmpty report the whole vote
// as incomplete.
bool CLCVote::AddOption(const char* text) {
    if (GetOptionCount() >= kMaxOptions)
        return false;
    if (CVoteSelectLine* line = CVoteSelectLine::create(text ? text : ""))
        options->addObject(line);
    return true;
}

void CLCVote::ResetBeforeInit() {
    title.clear();
    about.clear();
    afterVoteText.clear();
    options->removeAllObjects();
}

bool CLCVote::IsEmpty() {
    if (title.empty() || GetOptionCount() < 2)
        return true;
    for (int i = 0; i < GetOptionCount(); ++i) {
        if (GetOption(i)->text.empty())
            return true;
    }
    return false;
}

bool CLCVote::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    // Without this, loading an edited vote into the same control would append its options to the
    // old ones.
    ResetBeforeInit();
    id = item->getString("id", "");
    appId = item->getInt("appid", 0);
    actionId = item->getInt("actionid", 0);
    title = item->getString("title", "");
    about = item->getString("about", "");
    afterVoteText = item->getString("hide", "");
    multiple = item->getInt("mul", 0) != 0;
    // The JSON holds the end time with the local offset added. It is removed here and added again
    // in SaveToJson, so both places have to change together.
    endTime = vq_sub_local_offset(item->getInt("endtime", 0));
    if (std::vector<vqJsonNode*>* list = item->getArray("list")) {
        for (vqJsonNode* node : *list) {
            vqJson* option = node ? node->getObject() : nullptr;
            const char* text = option ? option->getString("text", "") : "";
            // The empty-text test comes first, so a blank entry is skipped and reading goes on;
            // only a full list ends the loop.
            if (*text && !AddOption(text))
                break;
        }
    }
    return !title.empty() && GetOptionCount() > 0;
}

bool CLCVote::SaveToJson(vqJson* json, const char* key) {
    if (IsEmpty()) {
        // With a key, an incomplete vote still leaves an object under it, while the false result
        // says that no vote was written.
        if (json && key)
            json->getObject(key, true);
        return false;
    }
    if (!CLCBase::SaveToJson(json, key))
        return false;
    vqJson* target = key ? json->getObject(key, true) : json;
    if (appId)
        target->setInt("appid", appId);
    if (actionId)
        target->setInt("actionid", actionId);
    for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"id", &id}, {"title", &title},
                                      {"about", &about}, {"hide", &afterVoteText}}) {
        // Empty texts are left out because InitFromJson reads a missing name back as an empty
        // string.
        if (!value->empty())
            target->setStdString(name, *value);
    }
    if (multiple)
        target->setInt("mul", 1);
    target->setInt("endtime", static_cast<int>(vq_add_local_offset(endTime)));
    for (int i = 0; i < GetOptionCount(); ++i) {
        auto* option = new vqJson();
        option->setStdString("text", GetOption(i)->text);
        target->appendObjectToArray("list", option, true);
    }
    return true;
}

bool CLCVote::AddUploadFiles(CCObject* batch) {
    // A vote that already has an id exists on the server and is not created again. Otherwise a
    // draft is queued, and OnVotePosted later receives the new id.
    if (!id.empty())
        return true;
    vqVoteDraft draft;
    draft.appId = appId;
    draft.actionId = actionId;
    draft.title = title;
    draft.description = about;
    draft.votedDescription = afterVoteText;
    draft.multiple = multiple;
    draft.endTime = endTime;
    for (int i = 0; i < GetOptionCount(); ++i)
        draft.options.push_back(GetOption(i)->text);
    GetUploadBatchServices().AddVote(batch, draft, this, (SEL_vqVotePosted)&CLCVote::OnVotePosted);
    return true;
}

// Once stored, the id is written by SaveToJson, used by LoadVote, and stops AddUploadFiles from
// queuing the vote a second time.
void CLCVote::OnVotePosted(const std::string& voteId) { id = voteId; }

bool CLCVote::LoadVote() {
    // Set before the request goes out, because BuildContent reads it right after this call to
    // decide whether to show the reading line.
    loading = true;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    char url[256];
    std::snprintf(url, sizeof(url), "/vote/route.ashx?method=GetVoteByID&param=%s",
                  vq_url_encode_component(id).c_str());
    if (!client || !client->Request(url, this, httpresponse_selector(CLCVote::OnVoteLoaded), nullptr))
        return true;
    // During a submit the reload keeps the user waiting behind the box; a first load shows just
    // the reading line in the content.
    if (posting)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void CLCVote::ReadResults(vqJson* data) {
    // ended and voted are what BuildContent uses to switch from selectable rows to results.
    ended = data->getInt("status", 0) == kEndedStatus;
    int mine = 0;
    for (char letter : std::string(data->getString("result", ""))) {
        // Each letter is turned into an option index, so "AC" marks the first and third options.
        // Letters beyond the current options are ignored and do not count as a vote.
        if (letter >= 'A' && letter - 'A' < GetOptionCount()) {
            GetOption(letter - 'A')->mine = true;
            ++mine;
        }
    }
    voted = mine > 0;
    // Counts are read only when they will be shown: before the user has voted in an open vote, the
    // rows stay selectable.
    if (!voted && !ended)
        return;
    vqJson* analysis = data->getObject("resultanalysis", false);
    total = analysis ? analysis->getInt("total", 0) : 0;
    std::vector<vqJsonNode*>* items = analysis ? analysis->getArray("items") : nullptr;
    for (int i = 0; i < GetOptionCount(); ++i) {
        CVoteSelectLine* option = GetOption(i);
        option->count = 0;
        option->total = total;
        for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
            vqJson* item = node ? node->getObject() : nullptr;
            // One item can stand for a combination of letters, so its count goes to each option it
            // names. With "AB" counted 3 and "B" counted 2, option A gets 3 and option B gets 5.
            // In a multiple vote the shares can therefore add up to more than 100%.
            if (item && std::string(item->getString("result", "")).find(static_cast<char>('A' + i)) !=
                            std::string::npos)
                option->count += item->getInt("count", 0);
        }
    }
}

void CLCVote::OnVoteLoaded(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, posting);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    if (posting)
        GetDialogServices().HideWaitingBox();
    loading = false;
    loaded = true;
    posting = false;
    // The flags and counts must be in place before Rebuild, since BuildContent draws from them;
    // with loaded still false it would request the vote again.
    ReadResults(data);
    Rebuild();
}

void CLCVote::Rebuild() {
    Build();
    // The new content can differ in height, as when one reading line gives way to all the rows, so
    // the owning list has to place its items again.
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

// Letters come out in option order, not in the order of the taps: with the first and third options
// selected the result is "AC".
std::string CLCVote::ChosenLetters() const {
    std::string letters;
    for (int i = 0; i < GetOptionCount(); ++i) {
        if (GetOption(i)->selected)
            letters += static_cast<char>('A' + i);
    }
    return letters;
}

bool CLCVote::OnSubmitButtonEvent(int event, void*, void*, void*) {
    // posting blocks a second tap while a vote is on its way, and voted blocks another one after
    // the server has confirmed it.
    if (event != CLCMultiNodeButton::kEventTapped || posting || voted)
        return true;
    const std::string letters = ChosenLetters();
    if (letters.empty()) {
        CloseCurrentPopNode();
        GetDialogServices().ShowMsgBox("@msg_vote_empty", nullptr, MsgBoxFlag::Ok | MsgBoxFlag::StopIcon, nullptr,
                                       nullptr);
        return true;
    }
    vqJson param;
    param.setStdString("vmid", id);
    param.setStdString("result", letters);
    param.setInt("fromid", appId);
    std::string text;
    param.toString(&text);
    vqHttpParams form;
    // The server gets one form field, param, whose value is the whole JSON object as text.
    form.add("param", text.c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || !client->PostForm("/vote/route.ashx?method=PostVoted", this,
                                     httpresponse_selector(CLCVote::OnVoteReply), nullptr, true, &form))
        return true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // Stays set through OnVoteReply and the reload that follows, so LoadVote and OnVoteLoaded know
    // they are finishing a submit. OnVoteLoaded clears it.
    posting = true;
    return true;
}

void CLCVote::OnVoteReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true))
        LoadVote();
}

void CLCVote::OnOptionTouch(CCNode* row, int phase) {
    if (phase != kTouchNodeTapped || !row)
        return;
    auto* option = static_cast<CVoteSelectLine*>(row->getUserData());
    // The row carries a plain pointer that keeps nothing alive, so the option is looked up in the
    // current list before it is used.
    if (!options->containsObject(option))
        return;
    if (multiple) {
        option->selected = !option->selected;
    } else {
        // The old state is saved because the loop clears this option too. Tapping the chosen
        // option again thus leaves nothing selected.
        const bool was = option->selected;
        for (int i = 0; i < GetOptionCount(); ++i)
            GetOption(i)->selected = false;
        option->selected = !was;
    }
    Rebuild();
}

CCNode* CLCVote::MakeRow(int index, bool showResult, bool selectable, float width) {
    CVoteSelectLine* option = GetOption(index);
    const float f = bodyFontSize, p = f / 2;
    // Bars need a total above zero, which also guards the division below. With 3 of 8 votes the
    // ratio is 0.375 and the label starts "37.5%/3".
    const bool bars = showResult && option->total > 0;
    const float ratio = bars ? static_cast<float>(option->count) / option->total : 0;
    const float spacing = bars ? 2 * p : p;
    // Runs before the badge picture is chosen, so a tick left from before the vote does not colour
    // the badge in the results or the preview.
    if (!selectable)
        option->selected = false;
    std::string dot;
    GetDotImagePath(&dot, option->selected ? "blue" : "white");
    CCSprite* dotPicture = ScaledPicture(dot, 1.4f * f);
    CCLayer* badge = CCLayer::create();
    badge->setContentSize(CCSize(1.4f * f, dotPicture ? ShownHeight(dotPicture) : 1.4f * f));
    if (dotPicture) {
        dotPicture->setPosition(ccp(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
        badge->addChild(dotPicture);
    }
    CCLabelTTF* letter = MakeLabel(std::string(1, static_cast<char>('A' + index)), f, 0, kCCTextAlignmentCenter,
                                   kBadgeText);
    if (letter) {
        letter->setAnchorPoint(ccp(0.5f, 0.5f));
        letter->setPosition(ccp(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
        badge->addChild(letter);
    }
    CCNode* right = nullptr;
    if (selectable) {
        right = ScaledPicture(option->selected ? "images/checkbox/press.png" : "images/checkbox/empty.png", 1.6f * f);
    } else if (showResult) {
        char share[96];
        std::snprintf(share, sizeof(share), "%.1f%%/%d%s", ratio * 100, option->count, GetRscString("@common_ren"));
        right = MakeLabel(share, f, 0, kCCTextAlignmentLeft, titleColor);
    }
    const float badgeWidth = ShownWidth(badge), rightWidth = ShownWidth(right);
    // Leaves room for the badge, the right-hand node and the space around them. For a selectable
    // row 600 wide with f = 35, p and spacing are 17.5, the badge is 49 and the checkbox 56, so
    // the text gets 600 - 101.5 - 73.5 = 425.
    CCLabelTTF* text = MakeLabel(option->text, f, width - (badgeWidth + 2 * p + spacing) - (rightWidth + spacing),
                                 kCCTextAlignmentLeft, titleColor);
    // The tallest part sets the row's height, so option text that wraps over several lines makes
    // the row grow.
    const float height = std::max({ShownHeight(badge), ShownHeight(text), ShownHeight(right)}) + 2 * p;
    CCLayerColor* row = CCLayerColor::create(ccc4(rowColor.r, rowColor.g, rowColor.b, 255), width, height);
    if (bars) {
        const ccColor3B& colour = option->mine ? kMineBar : kOtherBar;
        // At a ratio of 1 the bar runs from just after the badge to the row's right edge. It is
        // added before the other children so that the badge, text and share are drawn over it.
        CCLayerColor* bar = CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255),
                                                 (width - 2 * p - badgeWidth) * ratio, height);
        bar->setPosition(ccp(badgeWidth + 2 * p, 0));
        row->addChild(bar);
    }
    // A CCLayer ignores its anchor point when positioned, so this must be switched off for the
    // centring below to work.
    badge->ignoreAnchorPointForPosition(false);
    badge->setAnchorPoint(ccp(0.5f, 0.5f));
    badge->setPosition(ccp(p + badgeWidth / 2, height / 2));
    row->addChild(badge);
    if (text) {
        text->setPosition(ccp(p + badgeWidth + spacing, (height - ShownHeight(text)) / 2));
        row->addChild(text);
    }
    if (right) {
        right->ignoreAnchorPointForPosition(false);
        right->setAnchorPoint(ccp(0.5f, 0.5f));
        right->setPosition(ccp(width - p - rightWidth / 2, height / 2));
        row->addChild(right);
    }
    // OnOptionTouch reads the option back from here.
    row->setUserData(option);
    if (selectable)
        AddTouchNode(row, this, touchnode_selector(CLCVote::OnOptionTouch), false);
    return row;
}

CCNode* CLCVote::MakeButtonRow(const char* buttonTitle, int style, const ccColor3B& textColour,
                               SEL_EventHandler handler, float width) {
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    if (!row)
        return nullptr;
    row->layoutWidth = width;
    row->AddNode(MakeStdButtonNode(300, buttonTitle, textColour, style, designScale), kSubmitItem);
    row->event.SetHandler(this, handler, nullptr);
    row->Build();
    return row;
}

bool CLCVote::BuildContent() {
    const float width = contentWidth;
    rows.clear();
    if (editable && IsEmpty())
        return BuildEditButton();
    // A vote being edited is drawn as a preview, which skips LoadVote and leaves the rows without
    // touch handling.
    if (editable)
        preview = true;
    std::vector<CCNode*> items;
    // LoadVote runs only when nothing is loaded or loading. It returns true in every case, so the
    // second look at loading is what decides whether the reading line is shown.
    if (!preview && (loading || (!loaded && LoadVote() && loading))) {
        items.push_back(MakeLabel(GetRscString("@lc_vote_reading"), bodyFontSize, 0, kCCTextAlignmentLeft,
                                  titleColor));
    } else {
        const bool showResult = !preview && (ended || voted);
        const bool selectable = !preview && !showResult;
        if (!title.empty())
            items.push_back(MakeLabel(title, titleFontSize, width, kCCTextAlignmentCenter, titleColor));
        if (!about.empty())
            items.push_back(MakeLabel(about, bodyFontSize, width, kCCTextAlignmentLeft, aboutColor));
        for (int i = 0; i < GetOptionCount(); ++i) {
            rows.push_back(MakeRow(i, showResult, selectable, width));
            items.push_back(rows.back());
        }
        if (showResult) {
            std::string line = ended ? GetRscString("@lc_vote_ended") : "";
            std::string count;
            line += FormatRscString(&count, "@lc_vote_total", total);
            items.push_back(MakeLabel(line, bodyFontSize, width, kCCTextAlignmentCenter, aboutColor));
        }
        // The text for after the vote stays hidden from a reader who can still choose; the preview
        // shows it so that an editor sees the whole vote.
        if ((showResult || preview) && !afterVoteText.empty())
            items.push_back(MakeLabel(afterVoteText, bodyFontSize, width, kCCTextAlignmentLeft, aboutColor));
        if (selectable)
            items.push_back(MakeButtonRow("@labeltxt_common_submit", 3, ccc3(255, 255, 255),
                                          event_selector(CLCVote::OnSubmitButtonEvent), width));
        else if (editable)
            items.push_back(MakeButtonRow("@lc_vote_toedit", 3, ccc3(255, 255, 255),
                                          event_selector(CLCVote::OnEditButtonEvent), width));
    }
    // Label and button helpers can return null; those entries are dropped here because the placing
    // loop below uses each item unchecked.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    float height = 0;
    // The gap goes between items only. Heights of 50, 30 and 20 with a gap of 10 give 120, and the
    // loop below then places them at y = 70, 30 and 0.
    for (size_t i = 0; i < items.size(); ++i)
        height += ShownHeight(items[i]) + (i ? gap : 0);
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(width, height));
    float y = height;
    for (CCNode* item : items) {
        y -= ShownHeight(item);
        // Rows are layers and labels are not; with this and a zero anchor each item is placed by
        // its lower left corner.
        item->ignoreAnchorPointForPosition(false);
        item->setAnchorPoint(CCPointZero);
        item->setPosition(ccp(0, y));
        layer->addChild(item);
        y -= gap;
    }
    addChild(layer);
    contentNode = layer;
    return true;
}

bool CLCVote::BuildEditButton() {
    CCNode* button = MakeStdButtonNode(400, "@lc_vote_edit", ccc3(0, 0, 0), 2, designScale);
    if (!button)
        return false;
    const CCSize size(button->getContentSize().width * button->getScale(),
                      button->getContentSize().height * button->getScale());
    CCLayer* layer = CCLayer::create();
    // The layer takes the full content width and only the button's height, so the button can be
    // centred in it.
    layer->setContentSize(CCSize(contentWidth, size.height));
    button->ignoreAnchorPointForPosition(false);
    button->setAnchorPoint(ccp(0.5f, 0));
    button->setPosition(ccp(contentWidth / 2, 0));
    layer->addChild(button);
    AddTouchNode(button, this, touchnode_selector(CLCVote::OnEditTouch), true);
    addChild(layer);
    contentNode = layer;
    return true;
}

void CLCVote::OnEditTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OpenEditor();
}

bool CLCVote::OnEditButtonEvent(int event, void*, void*, void*) {
    return event == CLCMultiNodeButton::kEventTapped && OpenEditor();
}

bool CLCVote::OpenEditor() {
    vqJson item;
    SaveToJson(&item, nullptr);
    // An incomplete vote writes nothing when there is no key, so type reads as 0 and the editor is
    // opened without an item.
    const bool empty = item.getInt("type", 0) == 0;
    if (!pendingEdit.Open(empty ? nullptr : &item, kTypeCode, 0))
        return false;
    // The editor's result is fetched by polling: PollEditResult runs on the schedule until the
    // edit has finished, then removes itself.
    schedule(schedule_selector(CLCVote::PollEditResult));
    return true;
}

void CLCVote::PollEditResult(float) {
    std::unique_ptr<vqJson> result;
    if (!pendingEdit.Finished(&result))
        return;
    unschedule(schedule_selector(CLCVote::PollEditResult));
    // An edit that ended without a result leaves the vote as it was.
    if (!result)
        return;
    // Marks the edited vote as own content for as long as this scope lasts, which covers reading
    // it, building it and the list's new layout.
    CLCContentOriginScope own(vqContentOrigin::Own);
    InitFromJson(result.get(), 0);
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}
