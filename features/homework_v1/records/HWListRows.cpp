/*
 * Builds list rows for one homework record and hands them to its list view. Text rows and spacers
 * are created with their own settings and then pass through Add, which stamps the record, the
 * group and the next index on them, builds them and adds them. The group is worked out once at
 * construction, so a later change of the record's time does not reach rows added afterwards.
 */
#include "features/homework_v1/records/HWListRows.h"

#include "features/homework_v1/records/CHWInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

namespace {

constexpr float kTitleFont = 45;
constexpr float kTextFont = 35;
constexpr float kSpacerHeight = 40;
constexpr cocos2d::ccColor3B kSpacerColour = {236, 236, 236};

}  // namespace

HWListRows::HWListRows(CListView* list, CHWInfo* record, int indexBase)
    : m_list(list),
      m_record(record),
      m_group(GroupOf(record->in_time)),
      m_nextIndex(indexBase),
      m_scale(GetScreenStateServices().GetDesignScale()) {}

int HWListRows::GroupOf(int64_t inTime) {
    // Computed in 64 bits: the low 32 bits of a time may be INT32_MIN, whose negation an int cannot hold.
    const int64_t low = static_cast<int32_t>(static_cast<uint32_t>(inTime));
    // A time of 1700000000 gives -1700000000, below the -1600000000 of an older homework;
    // INT32_MIN gives 2147483648, which is cut to INT32_MAX.
    const int64_t group = -low;
    return group > INT32_MAX ? INT32_MAX : static_cast<int>(group);
}

float HWListRows::FontSize(bool title) const {
    return (title ? kTitleFont : kTextFont) * GetScreenStateServices().GetFontScale();
}

float HWListRows::Width() const {
    return m_list->getViewSize().width;
}

CLCText* HWListRows::AddText(const std::string& text, bool title, int hAlign, const cocos2d::ccColor3B& colour) {
    CLCText* row = CLCText::create();
    row->multiLine = true;
    row->InitText("", FontSize(title), hAlign, colour, Width());
    row->SetNameCodedText(text.c_str());
    Add(row);
    return row;
}

void HWListRows::AddSpacer() {
    CLCColorEmpty* spacer = CLCColorEmpty::create();
    spacer->Init(kSpacerHeight * m_scale, kSpacerColour, Width());
    Add(spacer);
}

void HWListRows::Add(CLCBase* row) {
    // The user object is retained by the node, so a row keeps its record alive; the user data is
    // the same pointer unretained.
    row->setUserObject(m_record);
    row->setUserData(m_record);
    row->layoutOrder = m_group;
    row->layoutSubOrder = m_nextIndex++;
    // Tells apart the rows of two homework with equal keys.
    row->setTag(m_record->creationOrder);
    row->Build();
    m_list->AddNode(row);
}
