#include "features/rewards/flowers/vqFlowerRows.h"

#include "base/vqDateTime.h"
#include "engine/core/CCLayerColor.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor4B kLineColour{232, 232, 232, 255};
constexpr int kLineZ = 10;
// Every part of a record row above its remark; without a remark they move down by its height.
constexpr const char* kAboveRemark[] = {"_userImage", "_UserNickName", "Time", "Reason_0", "Reason", "Teacher_flower",
                                        "Line1"};

void SetText(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(row, name))
        label->SetText(text.c_str());
}

void ShowUser(CLCBase* row, int userId) {
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
        name->SetNickName(userId, false, "%s");
    if (auto* picture = FindChildAs<CLCImage>(row, "_userImage"))
        picture->SetUserLogo(userId, false);
}

CLCBase* Copy(CLCBase* source) {
    CLCBase* copy = source ? CLCBase::Clone(source) : nullptr;
    if (copy)
        copy->setVisible(true);
    return copy;
}

void AddSeparator(CLCBase* row) {
    CLCBase* picture = row->FindByName("_userImage");
    const float left = picture ? picture->getPositionX() : 0.0f;
    const float width = row->getContentSize().width - left;
    if (width <= 0)
        return;
    CCLayerColor* line = CCLayerColor::create(kLineColour, width, 1);
    line->setPosition(CCPoint(left, 0));
    row->addChild(line, kLineZ);
}

void DropRemark(CLCBase* row) {
    CLCBase* remark = row->FindByName("Remark_color");
    if (remark == nullptr)
        return;
    const float height = remark->getContentSize().height;
    remark->removeFromParent();
    for (const char* name : kAboveRemark)
        if (CLCBase* part = row->FindByName(name))
            part->setPositionY(part->getPositionY() - height);
    const CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, std::max(0.0f, size.height - height)));
}

std::string TimeLabel(int64_t time) {
    char text[128] = "";
    vq_format_relative_time(text, &time, true, false);
    return text;
}

}  // namespace

vqFlowerRows::vqFlowerRows(CLCBase* recordTemplate, CLCBase* rankTemplate, CLCBase* closingTemplate)
    : m_pRecord(recordTemplate), m_pRank(rankTemplate), m_pClosing(closingTemplate) {
    for (CLCBase* kept : {m_pRecord, m_pRank, m_pClosing})
        if (kept)
            kept->retain();
    CLCBase* box = m_pRecord ? m_pRecord->FindByName("Teacher_flower") : nullptr;
    CLCBase* flower = box ? box->FindByName("Flower01") : nullptr;
    const float step = flower ? flower->getContentSize().width * 7 / 6 : 0.0f;
    if (step > 0)
        m_nMaxFlowers = std::max(kMinFlowersShown, static_cast<int>((flower->getPositionX() + step) / step));
}

vqFlowerRows::~vqFlowerRows() {
    for (CLCBase* kept : {m_pRecord, m_pRank, m_pClosing})
        if (kept)
            kept->release();
}

int vqFlowerRows::FlowersShown(int count) const {
    return std::clamp(count, 1, m_nMaxFlowers);
}

void vqFlowerRows::addFlowers(CLCBase* row, const vqGiftRecord& record) const {
    CLCBase* box = row->FindByName("Teacher_flower");
    auto* flower = box ? FindChildAs<CLCImage>(box, "Flower01") : nullptr;
    if (flower == nullptr)
        return;
    if (record.signedCount < 0)
        flower->SetImageFile(kTakenBackPicture);
    const float width = flower->getContentSize().width;
    for (int k = 1; k < FlowersShown(record.count); ++k) {
        CLCBase* copy = CLCBase::Clone(flower);
        if (copy == nullptr)
            break;
        copy->setPosition(CCPoint(flower->getPositionX() - k * (width + width / 6), flower->getPositionY()));
        box->addChild(copy);
    }
}

CLCBase* vqFlowerRows::MakeRecordRow(const vqGiftRecord& record) const {
    CLCBase* row = Copy(m_pRecord);
    if (row == nullptr)
        return nullptr;
    ShowUser(row, record.srcUser);
    SetText(row, "Time", TimeLabel(record.addTime));
    SetText(row, "Reason", record.reason);
    SetText(row, "Remark", record.remark);
    if (record.remark.empty())
        DropRemark(row);
    addFlowers(row, record);
    AddSeparator(row);
    // The giver, for a tap on his picture or name.
    row->setTag(record.srcUser);
    return row;
}

CLCBase* vqFlowerRows::MakeRankRow(const vqRankEntry& entry, int index) const {
    CLCBase* row = Copy(m_pRank);
    if (row == nullptr)
        return nullptr;
    ShowUser(row, entry.userId);
    SetText(row, "Number", std::to_string(entry.count));
    if (auto* medal = FindChildAs<CLCImage>(row, "Medal")) {
        const bool shown = index < 3 && entry.count != 0;
        medal->setVisible(shown);
        if (shown) {
            char picture[40];
            std::snprintf(picture, sizeof picture, "ui/RedFlower/no%02d.png", index + 1);
            medal->SetImageFile(picture);
        }
    }
    AddSeparator(row);
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(entry.userId)));
    return row;
}

CLCBase* vqFlowerRows::MakeClosingRow() const {
    return Copy(m_pClosing);
}

bool vqFlowerRows::TouchesGiver(CLCBase* row, const CCPoint& location) {
    for (const char* name : {"_userImage", "_UserNickName"}) {
        CLCBase* part = row ? row->FindByName(name) : nullptr;
        if (part == nullptr)
            continue;
        const CCPoint at = part->convertToNodeSpace(location);
        const CCSize size = part->getContentSize();
        if (at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height)
            return true;
    }
    return false;
}
