#pragma once

#include "app/public/vqClassBookScreen.h"
#include "app/public/vqTeachToolMenuServices.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vqtest {

// The teaching-tool menu as running, recording what the textbook asks of it.
class RecordingTeachToolMenu : public vqTeachToolMenuServices {
public:
    bool IsRunning() override { return running; }
    bool IsDrawingAutosaveOn() override { return autosave; }
    uint64_t GetLastBookId() override { return lastBookId; }
    bool IsShowingBook(uint64_t bookId) override { return showingBook != 0 && showingBook == bookId; }
    void SetClassBookMode(bool on) override { modes.push_back(on); }
    // Remembers the book as the menu does.
    void EnterClassBook(cocos2d::CCScene* scene) override {
        entered.push_back(scene);
        auto* screen = scene ? dynamic_cast<vqClassBookScreen*>(scene->getUserObject()) : nullptr;
        if (screen)
            lastBookId = screen->GetBookIndexId();
    }
    void LeaveClassBook(cocos2d::CCScene* scene) override { left.push_back(scene); }
    void SetItemState(int itemId, int state) override { states[itemId] = state; }
    void HideItems(const std::vector<int>& itemIds) override {
        hidden.insert(hidden.end(), itemIds.begin(), itemIds.end());
    }
    bool DoCommand(int command) override {
        commands.push_back(command);
        return true;
    }
    void SelectMouseTool() override { ++mouseToolSelections; }

    bool running = true;
    bool autosave = true;
    uint64_t lastBookId = 0;
    uint64_t showingBook = 0;
    std::vector<bool> modes;
    std::vector<cocos2d::CCScene*> entered;  // not retained
    std::vector<cocos2d::CCScene*> left;     // not retained
    std::map<int, int> states;
    std::vector<int> hidden;
    std::vector<int> commands;
    int mouseToolSelections = 0;

private:
    ScopedService<vqTeachToolMenuServices> registration_{this};
};

}  // namespace vqtest
