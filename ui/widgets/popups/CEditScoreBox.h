#pragma once

#include "ui/widgets/popups/CPopListView.h"

#include <string>

class CLCEdit;
class CLCText;
class CTouchLayerColor;

// A list box in which a teacher gives one to five stars, optionally with a typed score and a comment.
// Buttons OK (1000) and Next (1005); the handler of 2001 reads score and the two edits.
class CEditScoreBox : public CPopListView {
public:
    static constexpr int kMaxScore = 5;

    CREATE_FUNC(CEditScoreBox);
    CEditScoreBox();

    // scoreText: "@key" is looked up in "RscStrings", null gives ""; commentText is kept as it is.
    bool InitScoreBox(int score, const char* scoreText, const char* commentText);
    bool Show() override;
    void OnStarTouch(cocos2d::CCNode* star, int phase);

    int score = 0;
    std::string scoreText;
    std::string commentText;
    float fontSize = 45;
    bool withScoreEdit = true;
    bool withComment = true;
    cocos2d::CCNode* starRow = nullptr;
    CTouchLayerColor* starHolder = nullptr;
    CLCEdit* scoreEdit = nullptr;
    CLCEdit* commentEdit = nullptr;
    CLCText* scoreLabel = nullptr;
    CLCText* commentLabel = nullptr;

private:
    CTouchLayerColor* BuildStarHolder(float width);
    // (Re)makes the five stars for the current score, their bottom at y.
    void PlaceStars(float y);
    CLCText* AddText(const std::string& value, float width);
    CLCEdit* AddEdit(float width, float editHeight, int flags, const char* hint, const std::string& value);
};
