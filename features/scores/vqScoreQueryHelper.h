#pragma once

#include "engine/core/ccTypes.h"

#include <memory>
#include <string>

class CLCBase;
class vqScoreCache;

// What every score screen shares: the score cache of the signed-in user, the texts of scores and pairs,
// the label helpers that write them into named text controls, the exam kinds and the user's relation to
// a class or a pupil.
class vqScoreQueryHelper {
public:
    static constexpr float kAbsentScore = -1000.0f;
    static constexpr int kMissingA = 0x400;
    static constexpr int kMissingB = 0x800;
    static constexpr int kFirstExamKind = 1;
    static constexpr int kLastExamKind = 7;

    // The session's score cache, read from the user's file on first use; null while nobody is signed in.
    // Holding it keeps the document alive.
    static std::shared_ptr<vqScoreCache> sharedCache();
    // Lets go of every band settings entry of the session's cache.
    static void clearPieChartCache();

    // The score rule: "%d" of the value when its fraction is below 0.1, else "%.01f"; "-" for a value that
    // is no number.
    static std::string scoreText(double value);
    // The absent-from-exam text for -1000, else the score rule.
    static std::string formatScore(double value);
    static std::string pairText(double a, double b);
    static std::string pairTextFlags(int flags, double a, double b);

    // Each writes into the text control of that name under panel, in the colour; nothing for a missing
    // panel, name or control, or one that is no text control.
    static void setLabelText(CLCBase* panel, const char* name, const char* text, const cocos2d::ccColor3B& colour);
    static void setLabelInt(CLCBase* panel, const char* name, int value, const cocos2d::ccColor3B& colour);
    static void setLabelScore(CLCBase* panel, const char* name, double value, const cocos2d::ccColor3B& colour);
    static void setLabelStat(CLCBase* panel, bool missing, const char* name, double value,
                             const cocos2d::ccColor3B& colour);
    static void setLabelPair(CLCBase* panel, const char* name, double a, double b, const cocos2d::ccColor3B& colour);
    static void setLabelPairFlags(CLCBase* panel, int flags, const char* name, double a, double b,
                                  const cocos2d::ccColor3B& colour);
    static void setLabelCount(CLCBase* panel, const char* name, int value, const cocos2d::ccColor3B& colour);
    static void setRankRatioLabel(CLCBase* panel, int a, int b, const cocos2d::ccColor3B& colour);

    // The kind's name and badge colour; other ids name "@scorequery_exam_other" in (179, 202, 210).
    static std::string examKindName(int kind);
    static cocos2d::ccColor3B examKindColour(int kind);

    // The user is a teacher of that zone among his own zones.
    static bool isZoneTeacher(int zoneId);
    // The pupil is one of the user's class relations (relation 201).
    static bool isRelatedPupil(int userId);
};
