#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
class CCScene;
}

// The teaching-tool menu as the textbook and the classroom tools see it while it runs: its drawing options,
// its items for the class book, the book it last showed and its commands. The teaching tools register it with
// the menu; until then the textbook runs as without a menu.
class vqTeachToolMenuServices {
public:
    static constexpr const char* kServiceName = "vqTeachToolMenuServices";
    virtual ~vqTeachToolMenuServices() = default;

    virtual bool IsRunning() { return false; }
    // The drawing "autosave" option.
    virtual bool IsDrawingAutosaveOn() { return false; }
    // The book the class book scene last showed (0 for none), kept for the next list.
    virtual uint64_t GetLastBookId() { return 0; }
    // Whether a class book scene on that book is open.
    virtual bool IsShowingBook(uint64_t /*bookId*/) { return false; }
    // The menu's class-book mode while a class book scene shows.
    virtual void SetClassBookMode(bool /*on*/) {}
    // The class book screen came on: the menu keeps its scene (whose user object is a vqClassBookScreen)
    // to bring it back, switches to the book's items and remembers the book.
    virtual void EnterClassBook(cocos2d::CCScene* /*scene*/) {}
    // The class book screen of that scene closes: the menu lets go of the scene (the book's id stays), so
    // that the book item shows the book list again.
    virtual void LeaveClassBook(cocos2d::CCScene* /*scene*/) {}
    // State 1 off, 2 on.
    virtual void SetItemState(int /*itemId*/, int /*state*/) {}
    virtual void HideItems(const std::vector<int>& /*itemIds*/) {}
    virtual bool DoCommand(int /*command*/) { return false; }
    // Makes the mouse tool current, so that the desktop under the menu takes the clicks again.
    virtual void SelectMouseTool() {}
};

inline vqTeachToolMenuServices& GetTeachToolMenuServices() {
    return vqServiceSlot<vqTeachToolMenuServices>::get();
}
