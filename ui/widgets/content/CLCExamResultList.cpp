#include "ui/widgets/content/CLCExamResultList.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Button.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCardColour = {215, 245, 215};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kNoticeColour = {0, 0, 255};
constexpr ccColor3B kMoveColour = {255, 255, 255};
constexpr ccColor3B kNoMoveColour = {128, 128, 128};
// The button picture is light: tinted, the white and grey titles that tell the moves apart stay readable.
constexpr ccColor3B kButtonTint = {52, 110, 160};

CCLabelTTF* MakeLabel(const std::string& text, float fontSize, const ccColor3B& colour) {
    CCLabelTTF* label =
        CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, fontSize, false, false, CLCBase::kControlFontWeight);
    if (label) {
        label->setColor(colour);
        label->ignoreAnchorPointForPosition(false);
        label->setAnchorPoint(CCPointZero);
    }
    return label;
}

vqExamTable::Reader SignedInReader() {
    vqSessionUserServices& user = GetSessionUserServices();
    vqExamTable::Reader reader;
    reader.userType = user.GetUserType();
    for (const vqSessionUserServices::ClassZone& zone : user.GetClassZones())
        reader.classIds.push_back(zone.id);
    return reader;
}

}  // namespace

CLCExamResultList::CLCExamResultList() { typeCode = kTypeCode; }

bool CLCExamResultList::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    const char* attachment = item->getString("attachment", "");
    if (!*attachment) {
        loading = false;
        ParseTable(item);
        return true;
    }
    loading = true;
    CDownloadTask* task = CDownloadTask::create();
    if (!task || !task->Init(attachment)) {
        loading = false;
        return true;
    }
    task->retain();
    DropDownloadTask();
    downloadTask = task;
    task->SetHandler(this, event_selector(CLCExamResultList::OnAttachmentDownloaded), nullptr);
    task->Start();
    return true;
}

bool CLCExamResultList::SaveToJson(vqJson* json, const char* key) { return CLCBase::SaveToJson(json, key); }

void CLCExamResultList::ParseTable(vqJson* source) {
    table.Parse(source);
    FilterRows();
}

void CLCExamResultList::FilterRows() {
    const vqExamTable::Reader reader = SignedInReader();
    shownRows = table.VisibleRows(reader);
    if (reader.userType != 1 && !(reader.userType == 2 && reader.classIds.empty()))
        current = 0;
}

bool CLCExamResultList::OnAttachmentDownloaded(int state, void*, void* task, void*) {
    if (!downloadTask || task != downloadTask)
        return true;
    // An archived file is not coming either: the reader learns there is no table instead of waiting.
    if (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed &&
        state != CBackgroundTask::kNotAvailableYet)
        return true;
    loading = false;
    if (state == CBackgroundTask::kDone) {
        int64_t size = 0;
        // One byte past the limit is enough to tell a file too large for a table.
        char* text = vq_read_file(downloadTask->GetLocalPath().c_str(), &size, 0, 1, 0,
                                  vqExamTable::kLargestAttachment + 1);
        if (text && table.ReadAttachment(text, static_cast<size_t>(size)))
            FilterRows();
        std::free(text);
    }
    DropDownloadTask();
    scheduleOnce(schedule_selector(CLCExamResultList::OnTableReady), 0);
    return true;
}

void CLCExamResultList::OnTableReady(float) {
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CLCExamResultList::ColourButtons() {
    const int last = static_cast<int>(shownRows.size()) - 1;
    if (nextButton)
        nextButton->setTitleColor(current < last ? kMoveColour : kNoMoveColour);
    if (prevButton)
        prevButton->setTitleColor(current < 1 ? kNoMoveColour : kMoveColour);
}

bool CLCExamResultList::BuildContent() {
    const float m = 40 * designScale;
    boxes.clear();
    prevButton = nextButton = nullptr;
    notice = nullptr;
    CTouchLayerColor* card = CTouchLayerColor::create();
    card->setColor(kCardColour);
    card->setOpacity(255);
    addChild(card);
    const bool hasRecord = current >= 0 && current < static_cast<int>(shownRows.size());
    const float y = hasRecord ? BuildRecord(card, m) : BuildNotice(card, m);
    card->setContentSize(CCSize(layoutWidth - 2 * m, y + m));
    contentNode = card;
    return true;
}

float CLCExamResultList::BuildNotice(CCNode* card, float y) {
    const float m = 40 * designScale;
    const char* key = loading ? "@labeltxt_notice_readingExamResultlist" : "@labeltxt_notice_ExamResultlistIsNull";
    notice = MakeLabel(GetRscString(key), m, kNoticeColour);
    if (!notice)
        return y;
    notice->setPosition(ccp((layoutWidth - 2 * m - notice->getContentSize().width) / 2, y));
    card->addChild(notice);
    return notice->getContentSize().height + 2 * m;
}

float CLCExamResultList::BuildRecord(CCNode* cardNode, float y) {
    const float s = designScale, m = 40 * s, g = 20 * s;
    auto* card = static_cast<CTouchLayerColor*>(cardNode);
    if (shownRows.size() >= 2) {
        nextButton = CreateUIButton(kButtonNormal, this, toucheventselector(CLCExamResultList::OnNextTouch),
                                    kButtonPressed, "@labeltxt_common_nextitem", 1);
        prevButton = CreateUIButton(kButtonNormal, this, toucheventselector(CLCExamResultList::OnPrevTouch),
                                    kButtonPressed, "@labeltxt_common_previtem", 1);
    }
    if (nextButton && prevButton) {
        ColourButtons();
        for (ui::Button* button : {nextButton, prevButton}) {
            button->setScale(s);
            button->setAnchorPoint(CCPointZero);
            button->setColor(kButtonTint);
        }
        const float width = s * nextButton->getContentSize().width;
        nextButton->setPosition(ccp(layoutWidth - 3 * m - width, m));
        prevButton->setPosition(ccp(layoutWidth - 3 * m - width - (s * prevButton->getContentSize().width + m), m));
        card->addChild(nextButton);
        card->addChild(prevButton);
        card->AddTouchWidget(nextButton);
        card->AddTouchWidget(prevButton);
        y = s * nextButton->getContentSize().height + g + m;
    } else {
        nextButton = prevButton = nullptr;
    }
    const int groups = static_cast<int>(table.groups.size());
    std::vector<CCLabelTTF*> captions(groups);
    float captionColumn = 0;
    for (int i = 0; i < groups; ++i) {
        const vqExamTable::Group& group = table.groups[i];
        captions[i] = MakeLabel(group.subNames.size() < 2 ? group.name + ":" : group.name, m, kBlack);
        if (captions[i])
            captionColumn = std::max(captionColumn, 3 * g + captions[i]->getContentSize().width);
    }
    boxes.assign(groups, GroupBox());
    const std::vector<std::string> cells = table.CellsByColumn(shownRows[current]);
    size_t column = cells.size();
    for (int i = groups - 1; i >= 0; --i) {
        const vqExamTable::Group& group = table.groups[i];
        const int n = static_cast<int>(group.subNames.size());
        const float h = captions[i] ? captions[i]->getContentSize().height : m;
        const float boxHeight = 2 * g * n + h + (n - 1) * g;
        CCLayerColor* box = CCLayerColor::create(ccc4(255, 255, 255, 255), layoutWidth - 4 * m, boxHeight);
        box->setPosition(ccp(m, y));
        card->addChild(box);
        if (captions[i]) {
            captions[i]->setPosition(ccp(m, (boxHeight - h) / 2));
            box->addChild(captions[i]);
        }
        GroupBox& record = boxes[i];
        record.valueX = captionColumn;
        if (n >= 2) {
            for (int c = 0; c < n; ++c) {
                CCLabelTTF* name = MakeLabel(group.subNames[c] + ":", m, kBlack);
                if (!name)
                    continue;
                name->setPosition(ccp(captionColumn, (n - c - 1) * (name->getContentSize().height + g) + g));
                box->addChild(name);
                record.valueX = std::max(record.valueX, captionColumn + g + name->getContentSize().width);
            }
        }
        column -= n;
        for (int c = 0; c < n; ++c) {
            CCLabelTTF* value = MakeLabel(cells[column + c], m, kBlack);
            if (!value)
                continue;
            value->setPosition(ccp(record.valueX, (n - c - 1) * (value->getContentSize().height + g) + g));
            box->addChild(value);
            record.valueLabels.push_back(value);
        }
        y += boxHeight + g;
    }
    return y;
}

std::vector<CCLabelTTF*> CLCExamResultList::GetValueLabels() const {
    std::vector<CCLabelTTF*> labels;
    for (const GroupBox& box : boxes)
        labels.insert(labels.end(), box.valueLabels.begin(), box.valueLabels.end());
    return labels;
}

void CLCExamResultList::ShowRecord() {
    if (current < 0 || current >= static_cast<int>(shownRows.size()))
        return;
    const std::vector<std::string> cells = table.CellsByColumn(shownRows[current]);
    const std::vector<CCLabelTTF*> labels = GetValueLabels();
    for (size_t i = 0; i < labels.size() && i < cells.size(); ++i)
        labels[i]->setString(cells[i].c_str());
}

void CLCExamResultList::OnNextTouch(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    if (current < static_cast<int>(shownRows.size()) - 1) {
        ++current;
        ShowRecord();
    }
    ColourButtons();
}

void CLCExamResultList::OnPrevTouch(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    if (current > 0) {
        --current;
        ShowRecord();
    }
    ColourButtons();
}
