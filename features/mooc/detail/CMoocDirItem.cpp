/*
 * Draws one lesson row and keeps its progress text current. SetLesson stores what the row needs,
 * BuildContent turns it into two labels on a white ground, and visit compares the drawn progress
 * with the course's before each drawing. SetLesson has to come first, because the build fails
 * without a course. A tap does not open anything here: it goes to the owner as an event.
 */
#include "features/mooc/detail/CMoocDirItem.h"

#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "features/mooc/records/CMoocInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kName = {33, 33, 33};
constexpr ccColor3B kProgress = {253, 152, 0};
constexpr ccColor3B kDuration = {86, 86, 86};
constexpr int kTouchEnded = 2;
constexpr int kFreeLessonBit = 1;
// A duration this short is no duration the media told.
constexpr int64_t kShortestDurationMs = 100;
constexpr size_t kMaxName = 500;

CVQLabelTTF* Label(const std::string& text, float size, const ccColor3B& colour) {
    CVQLabelTTF* label = CVQLabelTTF::create(text.substr(0, kMaxName).c_str(), CLCBase::kControlFont, size,
                                             CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter,
                                             true, false, CLCBase::kControlFontWeight);
    if (label)
        label->setColor(colour);
    return label;
}

}  // namespace

CMoocDirItem* CMoocDirItem::create() {
    auto* item = new CMoocDirItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// A null lesson gives an empty name, tag 0 and duration 0, so the row still builds and its state
// falls back to progress or the unknown text.
void CMoocDirItem::SetLesson(CMoocInfo* course, vqJson* lesson, int index, float width) {
    m_course.reset(course);
    m_index = index;
    m_name = lesson ? lesson->getString("name", "") : "";
    m_tag = lesson ? lesson->getInt("tag", 0) : 0;
    // The voice is looked at only when there is no video object; a video without "d" gives 0 and
    // the voice is not asked.
    vqJson* media = lesson ? lesson->getObject("video", false) : nullptr;
    if (!media && lesson)
        media = lesson->getObject("voice", false);
    m_durationMs = media ? media->getInt64("d", 0) : 0;
    if (width > 0)
        SetLayoutWidth(width);
}

bool CMoocDirItem::IsFreeLesson(const CMoocInfo& course, int lessonTag) {
    // Only the lowest bit of the tag counts: tag 3 marks the lesson free, tag 2 does not.
    return course.costPrice == 0 || course.isFree || course.GetPrice() == 0 || (lessonTag & kFreeLessonBit);
}

bool CMoocDirItem::IsFreeLesson() const {
    return m_course && IsFreeLesson(*m_course.get(), m_tag);
}

// The duration is shown in minutes, so 90000 ms gives 1.5. Exactly 100 ms still counts as unknown,
// since the comparison is strict.
std::string CMoocDirItem::StateText() const {
    const int progress = m_course ? m_course->GetLessonProgress(m_index) : 0;
    std::string text;
    if (progress != 0)
        AppendFormat(&text, "%d%%", progress);
    else if (m_durationMs > kShortestDurationMs)
        FormatRscString(&text, "@mooc_s_time", static_cast<double>(m_durationMs) / 60000.0);
    else
        text = GetRscString("@common_unknown");
    return text;
}

bool CMoocDirItem::BuildContent() {
    if (!m_course)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const float gap = 40 * s;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    // Remembered as the progress this build shows; visit rebuilds when the course's value differs
    // from it.
    m_builtProgress = m_course->GetLessonProgress(m_index);
    CVQLabelTTF* name = Label(m_name, 35 * s, kName);
    CVQLabelTTF* state = Label(StateText(), 30 * s, m_builtProgress != 0 ? kProgress : kDuration);
    if (!name || !state)
        return false;
    // One gap above and one below the name: with a gap of 40 and a name 45 high the row is 125
    // high.
    const float height = 2 * gap + name->getContentSize().height;
    CCLayerColor* row = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    name->setAnchorPoint(ccp(0, 0.5f));
    name->setPosition(ccp(gap, height / 2));
    state->setAnchorPoint(ccp(1, 0.5f));
    state->setPosition(ccp(width - gap, height / 2));
    row->addChild(name);
    row->addChild(state);
    addChild(row);
    contentNode = row;
    AddTouchNode(row, this, touchnode_selector(CMoocDirItem::OnRowTouch), false);
    return true;
}

void CMoocDirItem::visit() {
    // Waits for a first build, so a row that was never built is not built from here. Rebuilding
    // before the base visit lets the same frame draw the new text.
    if (m_course && built && m_course->GetLessonProgress(m_index) != m_builtProgress)
        Build();
    CLCBase::visit();
}

void CMoocDirItem::OnRowTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, nullptr);
}
