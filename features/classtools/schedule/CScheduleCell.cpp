/*
 * Draws one timetable slot as a coloured box with a course name and, when asked, a class or
 * teacher name above it. Data goes in by SetLesson, UpdateText turns it into text, and Refresh
 * turns the text into labels, so a changed lesson shows only after both have run in that order.
 */
#include "features/classtools/schedule/CScheduleCell.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqLabelFitting.h"
#include "ui/common/vqStdFontSize.h"
#include "engine/core/CCLabelTTF.h"

using namespace cocos2d;

namespace {

constexpr GLubyte kCellOpacity = 200;
// The school-mode bit of schools whose senior classes are named as professional seniors.
constexpr int kProSeniorMode = 8;

void ReplaceFirst(std::string* text, const std::string& word, const char* by) {
    // find with an empty word matches at 0, so without this a missing table text would put the
    // replacement in front of every name.
    if (word.empty())
        return;
    const size_t at = text->find(word);
    if (at != std::string::npos)
        text->replace(at, word.size(), by);
}

std::string NameOf(int id, bool isGroup) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    // The fetch passes no callback: the caller gets the old or empty name now, and a newer one can
    // appear only when UpdateText runs again.
    if (stale || name.empty())
        GetNameServices().FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    return name;
}

}  // namespace

CScheduleCell* CScheduleCell::create(const CCSize& size) {
    auto* cell = new CScheduleCell();
    if (!cell->initWithColor(ccc4(211, 211, 211, kCellOpacity), size.width, size.height)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CScheduleCell::~CScheduleCell() {
    CC_SAFE_RELEASE(lesson);
}

void CScheduleCell::SetLesson(CScheduleLessonInfo* value) {
    // Retaining first keeps the lesson alive when the same one is set again and the cell holds its
    // last reference.
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(lesson);
    lesson = value;
}

std::string CScheduleCell::ShortClassName(const std::string& name) {
    static const std::string grade = GetRscString("@btntxt_common_grade", "");
    static const std::string primary = GetRscString("@btntxt_common_primary", "");
    static const std::string junior = GetRscString("@btntxt_common_junior", "");
    static const std::string proSenior = GetRscString("@btntxt_common_prosenior", "");
    static const std::string senior = GetRscString("@btntxt_common_senior", "");
    static const std::string college = GetRscString("@btntxt_common_college", "");
    std::string text = name;
    // Each word is replaced once, at its first place. If the tables gave "G" for grade and "P" for
    // primary, "P3G(2)" would become "P3(2)" and then "小3(2)".
    ReplaceFirst(&text, grade, "");
    ReplaceFirst(&text, primary, "小");
    ReplaceFirst(&text, junior, "初");
    const CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    const bool proMode = school && (school->SchoolMode() & kProSeniorMode) != 0;
    ReplaceFirst(&text, proMode ? proSenior : senior, "高");
    ReplaceFirst(&text, college, "高");
    return text;
}

void CScheduleCell::UpdateText() {
    if (!lesson)
        return;
    text.clear();
    // The class name wins when both are asked for. If the name is still empty the line feed
    // remains, so the course keeps its place in the lower half.
    if (showClassName && lesson->classId != 0)
        text = ShortClassName(NameOf(lesson->classId, true)) + "\n";
    else if (showTeacherName && lesson->teacherId != 0)
        text = NameOf(lesson->teacherId, false) + "\n";
    text += lesson->courseName;
}

bool CScheduleCell::Refresh() {
    // Labels are rebuilt from nothing each time, so any child added to the cell from outside is
    // lost here.
    removeAllChildren();
    setColor(backColor);
    setOpacity(kCellOpacity);
    if (text.empty())
        return true;
    const float s = GetScreenStateServices().GetDesignScale();
    const float least = static_cast<float>(StdFontSize(30));
    const CCSize size = getContentSize();
    const size_t feed = text.find('\n');
    const bool twoLines = feed != std::string::npos;
    // In a cell 100 high, two lines get boxes 50 high, the first at y = 50 and the second at 0; a
    // single line gets the full height. The split is at the first line feed only.
    const CCSize box(size.width, twoLines ? size.height / 2 : size.height);
    const std::string parts[2] = {twoLines ? text.substr(0, feed) : text, twoLines ? text.substr(feed + 1) : ""};
    for (int i = 0; i < (twoLines ? 2 : 1); ++i) {
        CVQLabelTTF* label = CreateFontFittedLabel(parts[i].c_str(), least, box, 80 * s);
        if (!label)
            continue;
        label->setColor(textColor);
        label->setAnchorPoint(CCPointZero);
        label->setPosition(CCPoint(0, twoLines && i == 0 ? size.height / 2 : 0));
        addChild(label);
    }
    return true;
}
