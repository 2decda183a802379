#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <variant>

namespace cocos2d {
class CCNode;
}
class CLCBase;

// One cell of a table page: a number, a text (nickname codes shown as names), a user's or group's name,
// a node the screen made, or a progress bar. The text string lives as long as the cell, so the name
// rewriting bound to it never outlives it.
class CTableCellInfo : public cocos2d::CCObject {
public:
    enum Kind { kEmpty = 0, kInteger = 1, kNumber = 2, kText = 3, kName = 4, kNode = 5, kProgress = 6 };

    // The owner (not retained) is told to rebuild when a name in the text arrives.
    static CTableCellInfo* create(CLCBase* owner);
    ~CTableCellInfo() override;

    void SetText(const char* text, const cocos2d::ccColor3B& colour);
    void SetUserId(int id, bool isGroup, const cocos2d::ccColor3B& colour);
    void SetInteger(int value, const cocos2d::ccColor3B& colour);
    void SetNumber(float value, const cocos2d::ccColor3B& colour);
    // The node is retained while the cell holds it.
    void SetNode(cocos2d::CCNode* node);
    // 0 to 100.
    void SetProgress(float percent);
    // The cell's text: "%d", "%.2f", the text, or the cached name (fetching a missing one); "" otherwise.
    std::string GetText();
    // The owner is going away: the cell stops telling it.
    void ForgetOwner();

    int GetKind() const { return kind; }
    int GetId() const;
    bool IsGroup() const { return isGroup; }
    float GetPercent() const;
    cocos2d::CCNode* GetNode() const;
    const cocos2d::ccColor3B& GetColour() const { return colour; }

private:
    void OnNameFetched(int status, cocos2d::CCObject* userData);
    void SetValue(std::variant<int, float, cocos2d::CCNode*> newValue);

    CLCBase* owner = nullptr;
    int kind = kEmpty;
    std::variant<int, float, cocos2d::CCNode*> value = 0;
    std::string text;
    bool isGroup = false;
    cocos2d::ccColor3B colour = {33, 33, 33};
};
