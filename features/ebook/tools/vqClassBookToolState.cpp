/*
 * Keeps which tool bar ids are selected and what each tool was last set to. m_selected holds the
 * ids chosen now, while colourId, lineId, highlighterId, rubberId and boardId remember the last
 * choice of their kind, so a tool comes back as it was left. OnToolButton moves between the two,
 * GetDrawInfo turns the result into drawing values, and Load and Save carry the remembered ids,
 * not the selection.
 */
#include "features/ebook/tools/vqClassBookToolState.h"

#include "base/vqJson.h"

namespace {

const cocos2d::ccColor3B kPenColours[] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
const cocos2d::ccColor3B kHighlighters[] = {{255, 255, 128}, {255, 128, 128}, {128, 128, 255}};
const cocos2d::ccColor3B kBoards[] = {{120, 150, 130}, {220, 220, 220}, {100, 100, 100}};
constexpr int kRubberSizes[] = {4, 12, 18};

bool In(int id, int low, int high) {
    return id >= low && id <= high;
}

// A stored value outside the range counts as missing: 14 for "cr" gives 10. The colour tables are
// indexed by these ids, so the check also keeps the lookups in bounds.
int Ranged(vqJson* classtool, const char* key, int low, int high, int def) {
    const int value = classtool ? classtool->getInt(key, def) : def;
    return In(value, low, high) ? value : def;
}

}  // namespace

void vqClassBookToolState::Load(vqJson* classtool) {
    useHighlighter = classtool && classtool->getInt("usepen", 0) == 1;
    colourId = Ranged(classtool, "cr", 10, 13, 10);
    lineId = Ranged(classtool, "line", 20, 25, 22);
    highlighterId = Ranged(classtool, "pen", 30, 32, 30);
    rubberId = Ranged(classtool, "rubber", 40, 42, 41);
    boardId = Ranged(classtool, "boardcr", 70, 72, 70);
}

void vqClassBookToolState::Save(vqJson* classtool) const {
    if (!classtool)
        return;
    classtool->setInt("usepen", useHighlighter ? 1 : 0);
    classtool->setInt("cr", colourId);
    classtool->setInt("line", lineId);
    classtool->setInt("pen", highlighterId);
    classtool->setInt("boardcr", boardId);
    classtool->setInt("rubber", rubberId);
}

// Copies the selected ids into the remembered ones. A kind with nothing selected keeps its old
// value, and 43 and 44 match no range, so rubberId stays at the last of 40 to 42.
void vqClassBookToolState::ReadSelections() {
    for (int id : m_selected) {
        if (In(id, 10, 13))
            colourId = id;
        else if (In(id, 20, 25))
            lineId = id;
        else if (In(id, 30, 32))
            highlighterId = id;
        else if (In(id, 40, 42))
            rubberId = id;
    }
}

void vqClassBookToolState::UnselectAll() {
    // The board colour stays: it is not a drawing tool.
    for (auto it = m_selected.begin(); it != m_selected.end();)
        it = In(*it, 70, 72) ? std::next(it) : m_selected.erase(it);
}

bool vqClassBookToolState::OnToolButton(int id) {
    ReadSelections();
    if (In(id, 70, 72)) {
        // Only the board id is swapped; the drawing tool in use stays selected.
        m_selected.erase(boardId);
        boardId = id;
        m_selected.insert(id);
        return true;
    }
    // These ids are commands, not tools, and leave the selection alone.
    if (In(id, 50, 52) || id == 62 || id == 65 || id == 66)
        return true;
    std::set<int> chosen = {id};
    if (id == 2) {
        if (useHighlighter)
            chosen.insert(highlighterId);
        else
            chosen.insert({colourId, lineId});
    } else if (id == 3) {
        chosen.insert(rubberId);
    } else if (In(id, 10, 13)) {
        useHighlighter = false;
        chosen.insert({2, lineId});
    } else if (In(id, 20, 25)) {
        useHighlighter = false;
        chosen.insert({2, colourId});
    } else if (In(id, 30, 32)) {
        useHighlighter = true;
        chosen.insert(2);
    } else if (In(id, 40, 44)) {
        chosen.insert(3);
    }
    UnselectAll();
    m_selected.insert(chosen.begin(), chosen.end());
    // Read again so that the id just tapped is the one remembered.
    ReadSelections();
    return true;
}

// Resets out first, so fields not set below hold their defaults. Returns false when none of mouse,
// pen and rubber is selected.
bool vqClassBookToolState::GetDrawInfo(vqClassBookDrawInfo* out) const {
    *out = vqClassBookDrawInfo();
    if (IsSelected(1)) {
        out->tool = vqClassBookDrawInfo::kMouse;
        out->flags = vqClassBookDrawInfo::kToolOnly;
        return true;
    }
    if (IsSelected(2)) {
        out->tool = vqClassBookDrawInfo::kPen;
        out->flags = vqClassBookDrawInfo::kToolOnly;
        if (useHighlighter) {
            if (In(highlighterId, 30, 32)) {
                out->colour = kHighlighters[highlighterId - 30];
                out->width = 16;
                out->opacity = 200;
                out->flags = 7;
            }
            return true;
        }
        if (In(colourId, 10, 13)) {
            out->colour = kPenColours[colourId - 10];
            out->flags |= vqClassBookDrawInfo::kColour;
        }
        if (In(lineId, 20, 25)) {
            // One more than the number on the button: id 22, labelled 3, draws with width 4.
            out->width = lineId - 20 + 1 + 1;
            out->flags |= vqClassBookDrawInfo::kWidth;
        }
        return true;
    }
    if (IsSelected(3)) {
        out->tool = vqClassBookDrawInfo::kRubber;
        out->flags = vqClassBookDrawInfo::kToolOnly;
        if (In(rubberId, 40, 42)) {
            out->rubberSize = kRubberSizes[rubberId - 40];
            out->flags = 9;
        }
        return true;
    }
    return false;
}

cocos2d::ccColor3B vqClassBookToolState::GetBoardColor() const {
    return kBoards[In(boardId, 70, 72) ? boardId - 70 : 0];
}

// Ids without a colour of their own give black.
cocos2d::ccColor3B vqClassBookToolState::ColourOf(int id) {
    if (In(id, 10, 13))
        return kPenColours[id - 10];
    if (In(id, 30, 32))
        return kHighlighters[id - 30];
    if (In(id, 70, 72))
        return kBoards[id - 70];
    return {0, 0, 0};
}
