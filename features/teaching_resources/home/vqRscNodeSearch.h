#pragma once

#include "features/teaching_resources/home/vqRscSavedNode.h"
#include "ui/scene/CLCKPFilter.h"

#include <functional>
#include <string>

class CLCSelectKP;
class vqHttpParams;

// The textbook node a resources home narrows its list to: the path the list requests and its range row
// shows, the picker holding the node saved under the settings section, and the search pop-up that
// changes the node.
class vqRscNodeSearch {
public:
    static constexpr const char* kDefaultSection = "rsccnt.search.kp";

    vqRscNodeSearch(const std::string& section, float fontSize);
    // A node that is not remembered: a resource's own.
    vqRscNodeSearch(const vqRscSavedNode::Ids& ids, float fontSize);
    ~vqRscNodeSearch();
    vqRscNodeSearch(const vqRscNodeSearch&) = delete;
    vqRscNodeSearch& operator=(const vqRscNodeSearch&) = delete;

    // The path takes the saved node with the picker's names of its levels.
    void TakeSavedNode();
    // Opens the pop-up on the path unless one is open; result gets the pop-up's answer (1 confirmed).
    bool Open(std::function<void(int)> result);
    bool IsOpen() const { return m_bOpen; }
    // After a confirmed search: the picker takes the path's node, which is saved.
    void TakeChosenNode();
    // False for a node that is not remembered.
    bool Save() const;

    // The path's levels as the list request sends them: each level that is set.
    void AddPathFields(vqHttpParams* params) const;
    // The names of the path's levels down to the first that is not set; the "all textbooks" text without
    // a course (or the text of noCourse).
    std::string RangeText(const char* noCourse = "@rsc_range_unknown") const;
    const CKPPathInfo& Path() const { return m_path; }
    CLCSelectKP* Picker() const { return m_pPicker; }
    const std::string& Section() const { return m_strSection; }

private:
    void SetUpPicker(const vqRscSavedNode::Ids& ids, float fontSize);
    static void OnResult(void* self, int result);
    std::string LevelName(int level) const;

    std::string m_strSection;
    CKPPathInfo m_path;
    CLCSelectKP* m_pPicker = nullptr;  // retained
    CLCKPFilter* m_pPopup = nullptr;   // retained; its scene holds it while open
    bool m_bOpen = false;
    std::function<void(int)> m_result;
};
