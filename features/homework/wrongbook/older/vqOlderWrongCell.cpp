#include "features/homework/wrongbook/older/vqOlderWrongCell.h"

#include "base/vqJson.h"
#include "engine/core/CCNode.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFontSize = 35;
constexpr float kGap = 12;
constexpr ccColor3B kTextColour{40, 40, 40};
constexpr ccColor3B kGrey{128, 128, 128};

CLCText* TextRow(const std::string& text, float width, const ccColor3B& colour) {
    CLCText* row = CLCText::create();
    row->InitText("", kFontSize, 0, colour, width);
    row->multiLine = true;
    row->fixedSize = true;
    row->ignoreAnchorPointForPosition(false);
    row->setAnchorPoint(CCPointZero);
    row->setContentSize(CCSize(width, row->MeasureHeight(text.c_str()) + kGap));
    row->SetText(text.c_str());
    return row;
}

std::string CourseName(int course) {
    if (course == 1)
        return GetRscString("@wrong_subject_other", "");
    for (int stage : {1, 2, 4, 16})
        for (const vqSessionUserServices::Course& known : GetSessionUserServices().GetCoursesOfStage(stage))
            if (known.id == course)
                return known.name;
    return std::string();
}

// A text of the "RscStrings" table named by its key.
std::string Text(const char* key) {
    return GetRscString(("@" + std::string(key)).c_str(), "");
}

std::string StatusLine(const CWrongInfo& record) {
    return Text("wrong_list_status") + Text(CWrongInfo::StateTextKey(record.state)) + "   " +
           Text("wrong_list_reason") + Text(CWrongInfo::ReasonTextKey(record.reasonType)) + "   " +
           Text("wrong_list_course") + CourseName(record.course);
}
CLCText* PublisherRow(const CWrongInfo& record, float width, bool showOwner) {
    const int user = record.userId != 0 ? record.userId : record.proxyUserId;
    if (!showOwner && record.classId == 0)
        return nullptr;
    CLCText* row = TextRow(GetRscString("@wrong_list_release", ""), width, kGrey);
    const std::string format = std::string(GetRscString("@wrong_list_release", "")) + "%s";
    if (showOwner && user != 0)
        row->SetNickName(user, false, format.c_str());
    else if (record.classId != 0)
        row->SetNickName(record.classId, true, format.c_str());
    return row;
}

CLCInteraction* InteractionBar(const CWrongInfo& record, float width, CCObject* target,
                               SEL_EventHandler handler) {
    CLCInteraction* bar = CLCInteraction::create();
    bar->favourited = record.collected;
    bar->canDeletePost = record.canManage;
    bar->authorId = record.userId;
    // Comments are not offered here: a count below 0 hides them.
    bar->InitInteraction(static_cast<int>(record.inTime & 0xffffffff), static_cast<int>(record.inTime >> 32),
                         -1, false, -1, -1, 0, record.cntCollect, -1, -1, false, false, false, false, 0,
                         false, false, width);
    bar->Build();
    bar->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(record.commId)));
    return bar;
}

// The parts of the question, top first.
bool MakeParts(const CWrongInfo& record, float width, bool showOwner, std::vector<CCNode*>* parts) {
    vqJson content;
    if (!content.parse(record.content.c_str()))
        return false;
    CLCBase* main = CLCBase::CreateFromJson(content.getObject("main", false), width);
    if (!main)
        return false;
    // The question is read here, not written.
    if (auto* edit = dynamic_cast<CLCEdit*>(main)) {
        edit->editable = false;
        edit->inputEnabled = false;
    }
    main->Build();
    parts->push_back(main);
    if (CLCBase* pictures = CLCBase::CreateFromJson(content.getObject("imagelist", false), width)) {
        pictures->Build();
        parts->push_back(pictures);
    }
    const std::string note = content.getString("note", "");
    if (!note.empty())
        parts->push_back(TextRow(note, width, kTextColour));
    parts->push_back(TextRow(StatusLine(record), width, kTextColour));
    if (CLCText* publisher = PublisherRow(record, width, showOwner))
        parts->push_back(publisher);
    return true;
}

}  // namespace

namespace vqOlderWrongCell {

CCNode* Create(const CWrongInfo& record, float width, bool showOwner, CCObject* target,
               SEL_EventHandler handler) {
    std::vector<CCNode*> parts;
    if (!MakeParts(record, width, showOwner, &parts))
        return nullptr;
    parts.push_back(InteractionBar(record, width, target, handler));
    float height = kGap;
    for (CCNode* part : parts)
        height += part->getContentSize().height + kGap;
    CCNode* cell = CCNode::create();
    cell->setContentSize(CCSize(width, height));
    float top = height - kGap;
    for (CCNode* part : parts) {
        part->ignoreAnchorPointForPosition(false);
        part->setAnchorPoint(CCPointZero);
        top -= part->getContentSize().height;
        part->setPosition(CCPoint(0, top));
        cell->addChild(part);
        top -= kGap;
    }
    return cell;
}

}  // namespace vqOlderWrongCell
