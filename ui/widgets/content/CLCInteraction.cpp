#include "ui/widgets/content/CLCInteraction.h"

#include "base/vqDateTime.h"
#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/common/vqTextFit.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/content/CLCInteractionComment.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlue = {64, 64, 255};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kDarkGrey = {80, 80, 80};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr int kMenuCancel = 0;

// Right to left.
constexpr CLCInteraction::Action kPlacingOrder[] = {
    CLCInteraction::kSetup, CLCInteraction::kDelete, CLCInteraction::kFavourite, CLCInteraction::kScore,
    CLCInteraction::kLike,  CLCInteraction::kComment, CLCInteraction::kView,     CLCInteraction::kUse,
    CLCInteraction::kAward, CLCInteraction::kShare,  CLCInteraction::kRecommend,
};

std::string WithCount(std::string word, int count) {
    char number[32];
    std::snprintf(number, sizeof number, ":%d", count);
    return word + number;
}

void* Self(CLCInteraction* control) {
    return control;
}

}  // namespace

CLCInteraction::~CLCInteraction() {
    ForgetCommentMenu();
    RemoveAllComments();
}

CLCInteraction::CLCInteraction() {
    fontSize = static_cast<float>(StdFontSize(35));
    setupWord = GetRscString("@btntxt_common_setup");
    likeWord = GetRscString("@btntxt_common_good");
    deleteWord = GetRscString("@btntxt_common_delete");
    viewWord = GetRscString("@btntxt_view");
    useWord = GetRscString("@btntxt_use");
    awardWord = GetRscString("@btntxt_common_award");
    shareWord = GetRscString("@btntxt_common_share");
}

bool CLCInteraction::InitInteraction(int timeLow, int timeHigh, int comments, bool open, int likes, int sum,
                                     int count, int favourites, int views, int uses, bool rate, bool paged,
                                     bool award, bool share, int mode, bool mayRecommend, bool isRecommended,
                                     float width) {
    time = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(timeHigh)) << 32) |
                                static_cast<uint32_t>(timeLow));
    commentCount = comments;
    panelOpen = open;
    likeCount = likes;
    scoreSum = sum;
    scoreCount = count;
    favouriteCount = favourites;
    viewCount = views;
    useCount = uses;
    canRate = rate;
    pagedComments = paged;
    showAward = award;
    showShare = share;
    recommendMode = mode;
    canRecommend = mayRecommend;
    recommended = isRecommended;
    SetLayoutWidth(width);
    return true;
}

std::string CLCInteraction::GetScoreText() const {
    std::string text = std::string(GetRscString("@btntxt_common_score")) + ":";
    if (scoreCount <= 0)
        return text + GetRscString("@btntxt_common_none");
    char value[64];
    const double average = static_cast<double>(scoreSum) / scoreCount;
    if (showRaterCount)
        std::snprintf(value, sizeof value, "%.1f(%d)", average, scoreCount);
    else
        std::snprintf(value, sizeof value, "%.1f", average);
    return text + value;
}

std::string CLCInteraction::GetLikeText() const {
    return likeCount != 0 ? WithCount(likeWord, likeCount) : likeWord;
}

std::string CLCInteraction::GetFavouriteText() const {
    const std::string word = GetRscString(favourited ? "@btntxt_common_unfavorite" : "@btntxt_common_favorite");
    return favouriteCount != 0 ? WithCount(word, favouriteCount) : word;
}

std::string CLCInteraction::GetViewText() const {
    return WithCount(viewWord, viewCount);
}

std::string CLCInteraction::GetUseText() const {
    return WithCount(useWord, useCount);
}

std::string CLCInteraction::GetAwardText() const {
    return awardWord;
}

std::string CLCInteraction::GetCommentText() const {
    const std::string word = GetRscString("@btntxt_common_comment");
    return commentCount > 0 ? WithCount(word, commentCount) : word;
}

void CLCInteraction::SetLikeText(const char* text) {
    ForgetDynamicText(&likeWord);
    likeWord = text ? GetRscString(text) : std::string();
    BindDynamicText(&likeWord);
}

void CLCInteraction::UseArtShowSetupText() {
    ForgetDynamicText(&setupWord);
    setupWord = GetRscString("@artshow_good");
    BindDynamicText(&setupWord);
}

CLCInteraction::Recommend CLCInteraction::RecommendState() const {
    if (recommendMode != 1)
        return Recommend::None;
    if (canRecommend)
        return recommended ? Recommend::Menu : Recommend::Mark;
    return recommended ? Recommend::Plain : Recommend::None;
}

std::string CLCInteraction::TimeText() {
    std::string text;
    if (authorId != 0) {
        bool stale = false;
        vqNameServices& names = GetNameServices();
        text = names.GetDisplayName(authorId, false, true, &stale) + " ";
        if (stale)
            names.FetchIdInfo(authorId, false, this, namefetched_selector(CLCInteraction::OnNameFetched), nullptr);
    }
    char when[kVqDateTextSize] = "";
    vq_format_relative_time(when, &time, true, false);
    return text + when;
}

CCLabelTTF* CLCInteraction::MakeLabel(const std::string& text, float size, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kControlFont, size, false, false, kControlFontWeight);
    label->setColor(colour);
    label->setAnchorPoint(CCPointZero);
    return label;
}

void CLCInteraction::MakeActionLabels(CCNode* row) {
    struct Made {
        Action action;
        bool shown;
        std::string text;
        ccColor3B colour;
    };
    timeText = time > 0 ? TimeText() : std::string();
    const Made made[] = {
        {kTime, time > 0, timeText, kGrey},
        {kComment, commentCount >= 0, GetCommentText(), kBlue},
        {kLike, likeCount >= 0, GetLikeText(), kBlue},
        {kFavourite, favouriteCount >= 0, GetFavouriteText(), kBlue},
        {kView, viewCount >= 0, GetViewText(), kGrey},
        {kUse, useCount >= 0, GetUseText(), kGrey},
        {kScore, scoreSum >= 0, GetScoreText(), kBlue},
        {kDelete, canDeletePost, deleteWord, kBlue},
        {kSetup, canSetUp, setupWord, kBlue},
        {kAward, showAward, GetAwardText(), kBlue},
        {kShare, showShare, shareWord, kBlue},
    };
    for (const Made& m : made) {
        if (!m.shown)
            continue;
        CCLabelTTF* label = MakeLabel(m.text, fontSize, m.colour);
        labels[m.action] = label;
        row->addChild(label);
        if (m.action != kTime)
            AddTouchNode(label, this, touchnode_selector(CLCInteraction::OnActionTouch), true);
        rowHeight = std::max(rowHeight, label->getContentSize().height);
    }
    ShowRecommendMark(row);
    if (labels[kRecommend])
        rowHeight = std::max(rowHeight, labels[kRecommend]->getContentSize().height);
}

// The mark that fits the recommend state now: "recommend" (tappable), "recommended" that opens the
// recommended menu, the plain "recommended", or none; it sits on the row's line.
void CLCInteraction::ShowRecommendMark(CCNode* row) {
    if (CCLabelTTF* old = labels[kRecommend]) {
        RemoveTouchNode(old);
        old->removeFromParent();
        labels[kRecommend] = nullptr;
    }
    const Recommend recommend = RecommendState();
    if (recommend == Recommend::None || !row)
        return;
    CCLabelTTF* mark =
        MakeLabel(GetRscString(recommend == Recommend::Mark ? "@campaign_no_recommen" : "@campaign_has_recommen"),
                  fontSize, recommend == Recommend::Plain ? kBlack : kBlue);
    mark->setPositionY(actionRowY);
    row->addChild(mark);
    if (recommend != Recommend::Plain)
        AddTouchNode(mark, this, touchnode_selector(CLCInteraction::OnActionTouch), true);
    labels[kRecommend] = mark;
}

void CLCInteraction::PlaceActions(float spacing) {
    if (labels[kTime])
        labels[kTime]->setPositionX(0);
    float x = std::max(0.0f, contentWidth);
    for (Action action : kPlacingOrder) {
        CCLabelTTF* label = labels[action];
        if (!label)
            continue;
        x -= label->getContentSize().width;
        label->setPositionX(x);
        x -= spacing;
    }
    // With many actions the spacing rule lets them reach over the time: the time gives way.
    FitTimeLabel(x);
}

void CLCInteraction::FitTimeLabel(float room) {
    CCLabelTTF* label = labels[kTime];
    if (!label)
        return;
    const char* suffix = "..";
    const int fitting = FitTextCharCount(timeText.c_str(), kControlFont, fontSize, room, 0, 0, suffix, false);
    std::string shown = timeText;
    if (fitting < vq_utf8_char_count(timeText.c_str()))
        shown = timeText.substr(0, vq_utf8_prefix_bytes(timeText.c_str(), fitting)) + suffix;
    label->setString(shown.c_str());
}

bool CLCInteraction::BuildContent() {
    std::fill(std::begin(labels), std::end(labels), nullptr);
    avatars.clear();
    rowHeight = 0;
    const float width = std::max(0.0f, contentWidth);
    CCLayer* layer = CCLayer::create();
    addChild(layer);
    contentNode = layer;
    if (!interactive) {
        CCLabelTTF* reading = MakeLabel(GetRscString("@lc_interaction_reading"), 0.8f * fontSize, kDarkGrey);
        layer->addChild(reading);
        layer->setContentSize(CCSize(width, reading->getContentSize().height));
        return true;
    }
    // Built top-down from y = 0, then moved up by the height reached.
    float y = 0;
    if (showActionRow) {
        MakeActionLabels(layer);
        int counted = 0;
        float free = width;
        for (int i = 0; i < kActionCount; ++i) {
            if (!labels[i])
                continue;
            labels[i]->setPositionY(-rowHeight);
            free -= labels[i]->getContentSize().width;
            counted += i != kTime;
        }
        const float last = actionSpacing != 0 ? actionSpacing : gap;
        if (counted > 0)
            actionSpacing = std::max(gap / 3, std::min(last, free / static_cast<float>(counted)));
        PlaceActions(actionSpacing != 0 ? actionSpacing : gap);
        y = -rowHeight - gap;
    }
    bool ok = true;
    if (panelOpen)
        y = BuildPanel(layer, y, &ok);
    const float height = std::max(0.0f, -(y + gap));
    MoveNodes(layer, height);
    actionRowY = height - rowHeight;
    layer->setContentSize(CCSize(width, height));
    return ok;
}

void CLCInteraction::Clear() {
    if (commentEditor)
        unsentComment = commentEditor->GetPlainText();
    commentEditor = nullptr;
    ForgetCommentMenu();
    avatars.clear();
    CLCBase::Clear();
    std::fill(std::begin(labels), std::end(labels), nullptr);
}

void CLCInteraction::Relayout() {
    if (showActionRow && interactive && contentNode)
        ShowRecommendMark(contentNode);
    PlaceActions(actionSpacing != 0 ? actionSpacing : gap);
}

void CLCInteraction::UpdateLabel(Action action, const std::string& text) {
    if (!labels[action])
        return;
    labels[action]->setString(text.c_str());
    Relayout();
}

void CLCInteraction::SetExpanded(bool open) {
    if (open == panelOpen)
        return;
    panelOpen = open;
    if (open) {
        currentCommentPage = 0;
        event.Fire(kEventPanelOpened, Self(this), nullptr);
    } else {
        event.Fire(kEventPanelClosed, nullptr, Self(this));
    }
}

void CLCInteraction::SetScore(int sum, int count) {
    scoreSum = sum;
    scoreCount = count;
    UpdateLabel(kScore, GetScoreText());
}

void CLCInteraction::AddScore(int stars) {
    scoreSum = std::max(0, scoreSum) + 2 * stars;
    scoreCount = std::max(0, scoreCount) + 1;
    UpdateLabel(kScore, GetScoreText());
}

void CLCInteraction::AddLike() {
    ++likeCount;
    UpdateLabel(kLike, GetLikeText());
}

void CLCInteraction::SetFavourite(bool on) {
    if (on == favourited)
        return;
    favourited = on;
    if (on)
        ++favouriteCount;
    else if (favouriteCount > 0)
        --favouriteCount;
    UpdateLabel(kFavourite, GetFavouriteText());
}

void CLCInteraction::OnActionTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    struct Tap {
        Action action;
        Event id;
    };
    static constexpr Tap kTaps[] = {
        {kFavourite, kEventFavouriteTapped}, {kView, kEventViewTapped},   {kUse, kEventUseTapped},
        {kDelete, kEventDeleteTapped},       {kSetup, kEventSetupTapped}, {kAward, kEventAwardTapped},
        {kShare, kEventShareTapped},
    };
    if (node == labels[kComment]) {
        SetExpanded(!panelOpen);
    } else if (node == labels[kLike]) {
        if (canRate)
            event.Fire(kEventLikeTapped, nullptr, Self(this));
    } else if (node == labels[kScore]) {
        if (canRate && event.Fire(kEventScoreTapped, nullptr, Self(this)))
            ShowStarMenu();
    } else if (node == labels[kRecommend]) {
        if (RecommendState() == Recommend::Mark)
            event.Fire(kEventRecommend, nullptr, Self(this));
        else if (RecommendState() == Recommend::Menu)
            ShowRecommendedMenu();
    } else {
        for (const Tap& tap : kTaps) {
            if (node == labels[tap.action])
                event.Fire(tap.id, nullptr, Self(this));
        }
    }
}

void CLCInteraction::ShowStarMenu() {
    std::vector<vqEditMenuEntry> entries;
    const char* stars[] = {"@btntxt_common_star1", "@btntxt_common_star2", "@btntxt_common_star3",
                           "@btntxt_common_star4", "@btntxt_common_star5"};
    for (int i = 0; i < 5; ++i)
        entries.push_back({stars[i], i + 1});
    entries.push_back({"@cancel", kMenuCancel, 0});
    MakeEditMenu(entries, this, toucheventselector(CLCInteraction::OnMenuChosen), this)->ShowOnScene();
}

void CLCInteraction::ShowRecommendedMenu() {
    // Recommending more picks one target, which the screen hands to this control.
    if (auto* screen = dynamic_cast<vqInsertTargetScene*>(GetOwnerScene())) {
        screen->SetInsertDelegate(this);
        screen->SetPickMode(1);
    }
    const std::vector<vqEditMenuEntry> entries = {{"@campaign_cancel_recommen", kEventCancelRecommend},
                                                  {"@campaign_more_recommen", kEventRecommend}};
    MakeEditMenu(entries, this, toucheventselector(CLCInteraction::OnMenuChosen), this)->ShowOnScene();
}

void CLCInteraction::OnMenuChosen(CCObject* sender, int type) {
    int id = kMenuCancel;
    if (!GetTappedMenuEntry(sender, type, &id))
        return;
    if (id >= 1 && id <= 5) {
        chosenStars = id;
        event.Fire(kEventStarsChosen, reinterpret_cast<void*>(static_cast<intptr_t>(id)), Self(this));
    } else if (id == kEventRecommend || id == kEventCancelRecommend) {
        event.Fire(id, nullptr, Self(this));
    }
}

void CLCInteraction::OnNameFetched(int status, CCObject*) {
    if (status == 200)
        Build();
}
