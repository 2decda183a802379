/*
 * Keeps a textbook node in two places: the picker, whose ids are saved, and m_path, which the
 * pop-up receives and from which request fields and range text are made. The constructors fill
 * only the picker; TakeSavedNode copies its node to m_path. After a confirmed search,
 * TakeChosenNode carries m_path back to the picker and saves it. OnResult only reports the
 * outcome, so the owner decides whether to take the node.
 */
#include "features/teaching_resources/home/vqRscNodeSearch.h"

#include "base/vqHttpParams.h"
#include "engine/core/ccMacros.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCSelectKP.h"

namespace {

constexpr const char* kPathFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

}  // namespace

vqRscNodeSearch::vqRscNodeSearch(const std::string& section, float fontSize)
    : m_strSection(section.empty() ? kDefaultSection : section) {
    SetUpPicker(vqRscSavedNode::Read(m_strSection), fontSize);
}

// Starts from the ids given instead of reading saved ones, and names no section to save under.
vqRscNodeSearch::vqRscNodeSearch(const vqRscSavedNode::Ids& ids, float fontSize) {
    SetUpPicker(ids, fontSize);
}

void vqRscNodeSearch::SetUpPicker(const vqRscSavedNode::Ids& ids, float fontSize) {
    m_pPicker = CLCSelectKP::create();
    // This reference is held until the destructor releases it.
    m_pPicker->retain();
    m_pPicker->ResetAllLabel();
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        m_pPicker->LevelId(level) = ids[static_cast<size_t>(level)];
    // The node is read and written here, in the user's own settings, not by the picker.
    m_pPicker->Setup(nullptr, fontSize, 0);
    m_pPicker->Build();
}

vqRscNodeSearch::~vqRscNodeSearch() {
    // An open pop-up still has this object as its callback target, so it is detached before the
    // object goes.
    if (m_pPopup && m_bOpen)
        m_pPopup->Detach();
    CC_SAFE_RELEASE(m_pPopup);
    CC_SAFE_RELEASE(m_pPicker);
}

void vqRscNodeSearch::TakeSavedNode() {
    for (int level = 0; level < CKPPathInfo::kLevels; ++level) {
        CKPPathInfo::Level& shown = m_path.levels[level];
        shown.id = m_pPicker->LevelId(level);
        shown.name =
            level == CLCSelectKPBase::kCourse ? m_pPicker->GetCourseName() : m_pPicker->GetLevelName(level);
    }
}

// On false the given function is not kept and will not be called: either a search is already open
// or the pop-up could not be shown.
bool vqRscNodeSearch::Open(std::function<void(int)> result) {
    if (m_bOpen)
        return false;
    CC_SAFE_RELEASE_NULL(m_pPopup);
    CLCKPFilter* popup = CLCKPFilter::create();
    if (!popup || !popup->Show(&m_path, this, &vqRscNodeSearch::OnResult, kDefaultSection))
        return false;
    popup->retain();
    m_pPopup = popup;
    m_bOpen = true;
    m_result = std::move(result);
    return true;
}

void vqRscNodeSearch::OnResult(void* self, int result) {
    auto* search = static_cast<vqRscNodeSearch*>(self);
    // Cleared before the call, so the owner's function already sees the search as closed.
    search->m_bOpen = false;
    // The pop-up is let go at the next search or with the home: it is still closing now.
    if (search->m_result)
        search->m_result(result);
}

void vqRscNodeSearch::TakeChosenNode() {
    for (int level = 0; level < CKPPathInfo::kLevels; ++level)
        m_pPicker->LevelId(level) = m_path.levels[level].id;
    // The picker is rebuilt with the new ids before they are saved from it.
    m_pPicker->Build();
    Save();
}

bool vqRscNodeSearch::Save() const {
    // Without a section there is no place to write to, and the caller gets false.
    if (m_strSection.empty())
        return false;
    vqRscSavedNode::Ids ids;
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        ids[static_cast<size_t>(level)] = m_pPicker->LevelId(level);
    return vqRscSavedNode::Write(m_strSection, ids);
}

void vqRscNodeSearch::AddPathFields(vqHttpParams* params) const {
    for (int level = 0; level < CKPPathInfo::kLevels; ++level) {
        // Negative ids are left out, while 0 is sent. A path of 2, 5, -1, -1, -1 sends only course
        // and book_version.
        if (m_path.levels[level].id >= 0)
            params->addInt(kPathFields[level], m_path.levels[level].id);
    }
}

// The textbook list's name once it holds the picker's node, else the name the path came with.
std::string vqRscNodeSearch::LevelName(int level) const {
    const bool samePath = m_pPicker->LevelId(level) == m_path.levels[level].id;
    const std::string known = !samePath                           ? std::string()
                              : level == CLCSelectKPBase::kCourse ? m_pPicker->GetCourseName()
                                                                  : m_pPicker->GetLevelName(level);
    // The picker's placeholder for an unselected level does not count as a name.
    return known.empty() || known == m_pPicker->notSelectedText ? m_path.levels[level].name : known;
}

std::string vqRscNodeSearch::RangeText(const char* noCourse) const {
    if (m_path.levels[0].id == -1)
        return GetRscString(noCourse, "");
    std::string text;
    // The text ends at the first level with id -1: a course and a book version alone give two
    // names joined by " - ".
    for (int level = 0; level < CKPPathInfo::kLevels && m_path.levels[level].id != -1; ++level)
        text += (text.empty() ? "" : " - ") + LevelName(level);
    return text;
}
