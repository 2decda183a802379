/*
 * Turns scores, ranks and exam kinds into texts and colours and writes them into labels found by
 * name. The label setters format their value and then go through setLabelText, which does nothing
 * when the panel or label is absent. Number texts depend on IsWhole, which chooses between an
 * integer and one decimal place. The other functions ask the session for the shared cache, a
 * teacher's membership or a pupil's relation.
 */
#include "features/scores/vqScoreQueryHelper.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionAttachment.h"
#include "app/public/vqSessionDataServices.h"
#include "features/scores/vqScoreCache.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <climits>
#include <cmath>
#include <cstdio>

using cocos2d::ccColor3B;

namespace {

constexpr const char* kLostTest = "@scorequery_lost_test";
constexpr const char* kNoStatistics = "@scorequery_no_statics";
constexpr const char* kRankRatioLabel = "Label_50_0_4_5";
constexpr ccColor3B kOtherKindColour = {179, 202, 210};

struct ExamKind {
    const char* key;
    ccColor3B colour;
};

// Indexed by the exam kind minus kFirstExamKind, so the order must follow the kind numbers and
// there must be one entry for each kind up to kLastExamKind.
constexpr ExamKind kExamKinds[] = {
    {"@scorequery_exam_final", {247, 124, 123}}, {"@scorequery_exam_midterm", {115, 182, 226}},
    {"@scorequery_exam_unit", {210, 184, 148}},  {"@scorequery_exam_mock", {133, 138, 195}},
    {"@scorequery_exam_month", {248, 141, 185}}, {"@scorequery_exam_week", {252, 205, 98}},
    {"@scorequery_exam_quiz", {90, 201, 148}},
};

// Only a finite value inside the int range takes the whole-number form, so the conversion is defined.
bool IsWhole(double value) {
    if (!std::isfinite(value) || value <= static_cast<double>(INT_MIN) || value >= static_cast<double>(INT_MAX))
        return false;
    // A fraction that came as a float (85.1 is 85.0999985) still counts as its tenth.
    return value - std::trunc(value) < 0.1 - 1e-4;
}

std::string Format(const char* format, double value) {
    // 85.05 prints as "85" because its fraction is below a tenth, while 85.1 prints as "85.1". A
    // value that is not finite prints as "-".
    char text[64];
    if (IsWhole(value))
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::trunc(value)));
    else if (std::isfinite(value))
        std::snprintf(text, sizeof text, format, value);
    else
        std::snprintf(text, sizeof text, "-");
    return text;
}

// The caller decides on whole for the pair, not for this value, so that both sides are written in
// the same form.
std::string Side(double value, bool whole) {
    if (!std::isfinite(value))
        return "-";
    char text[64];
    if (whole)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::trunc(value)));
    else
        std::snprintf(text, sizeof text, "%.01f", value);
    return text;
}

}  // namespace

std::shared_ptr<vqScoreCache> vqScoreQueryHelper::sharedCache() {
    // Null when the session has no attachment, so callers must test the result.
    vqScoreCacheAttachment* attachment = GetSessionAttachment<vqScoreCacheAttachment>();
    return attachment ? attachment->Get() : nullptr;
}

void vqScoreQueryHelper::clearPieChartCache() {
    // Get creates the cache if there is none yet, so this call may read the file. It changes the
    // document in memory and does not save it.
    if (std::shared_ptr<vqScoreCache> cache = sharedCache())
        cache->ClearPieChart();
}

std::string vqScoreQueryHelper::scoreText(double value) {
    return Format("%.01f", value);
}

std::string vqScoreQueryHelper::formatScore(double value) {
    // Compared with a tolerance, since a score that went through float arithmetic may not match
    // exactly. scoreText lacks this test and would print the marker as a number.
    if (std::fabs(value - kAbsentScore) < 0.0001)
        return GetRscString(kLostTest, "");
    return scoreText(value);
}

std::string vqScoreQueryHelper::pairText(double a, double b) {
    // One fractional side gives both a decimal: 85 and 90.5 become "85.0/90.5", while 85 and 90
    // become "85/90". A side that is not finite also counts as not whole, so 85 beside infinity
    // reads "85.0/-".
    const bool whole = IsWhole(a) && IsWhole(b);
    return Side(a, whole) + "/" + Side(b, whole);
}

std::string vqScoreQueryHelper::pairTextFlags(int flags, double a, double b) {
    const bool missingA = (flags & kMissingA) != 0;
    const bool missingB = (flags & kMissingB) != 0;
    const std::string missing = GetRscString(kNoStatistics, "");
    // With both sides missing the notice appears once, without a slash. With one missing it takes
    // that side's place, next to the other number.
    if (missingA && missingB)
        return missing;
    const bool whole = IsWhole(a) && IsWhole(b);
    return (missingA ? missing : Side(a, whole)) + "/" + (missingB ? missing : Side(b, whole));
}

void vqScoreQueryHelper::setLabelText(CLCBase* panel, const char* name, const char* text, const ccColor3B& colour) {
    if (!panel || !name || !*name)
        return;
    // The cast gives null both when no child has the name and when the child is not a text label,
    // so one test covers both.
    auto* label = dynamic_cast<CLCText*>(panel->FindByName(name));
    if (!label)
        return;
    label->SetTextColor(colour);
    // A null text empties the label.
    label->SetText(text ? text : "");
}

void vqScoreQueryHelper::setLabelInt(CLCBase* panel, const char* name, int value, const ccColor3B& colour) {
    // The temporary string lives until the end of the full statement, so its pointer stays valid
    // during the call. The setters below rely on the same rule.
    setLabelText(panel, name, std::to_string(value).c_str(), colour);
}

void vqScoreQueryHelper::setLabelScore(CLCBase* panel, const char* name, double value, const ccColor3B& colour) {
    setLabelText(panel, name, scoreText(value).c_str(), colour);
}

void vqScoreQueryHelper::setLabelStat(CLCBase* panel, bool missing, const char* name, double value,
                                      const ccColor3B& colour) {
    // When missing is set, value is not looked at.
    setLabelText(panel, name, missing ? GetRscString(kNoStatistics, "") : scoreText(value).c_str(), colour);
}

void vqScoreQueryHelper::setLabelPair(CLCBase* panel, const char* name, double a, double b,
                                      const ccColor3B& colour) {
    setLabelText(panel, name, pairText(a, b).c_str(), colour);
}

void vqScoreQueryHelper::setLabelPairFlags(CLCBase* panel, int flags, const char* name, double a, double b,
                                           const ccColor3B& colour) {
    setLabelText(panel, name, pairTextFlags(flags, a, b).c_str(), colour);
}

void vqScoreQueryHelper::setLabelCount(CLCBase* panel, const char* name, int value, const ccColor3B& colour) {
    // A count of 0 stands for a test not taken and shows the notice instead of a number.
    setLabelText(panel, name, value != 0 ? std::to_string(value).c_str() : GetRscString(kLostTest, ""), colour);
}

void vqScoreQueryHelper::setRankRatioLabel(CLCBase* panel, int a, int b, const ccColor3B& colour) {
    const std::string ratio = std::to_string(a) + "/" + std::to_string(b);
    // Only the second number decides: 3 and 45 give "3/45", and a zero total shows the notice
    // whatever the first number is.
    setLabelText(panel, kRankRatioLabel, b != 0 ? ratio.c_str() : GetRscString(kLostTest, ""), colour);
}

std::string vqScoreQueryHelper::examKindName(int kind) {
    // The range test guards the table index, and kinds outside the range share one general name.
    if (kind < kFirstExamKind || kind > kLastExamKind)
        return GetRscString("@scorequery_exam_other", "");
    return GetRscString(kExamKinds[kind - kFirstExamKind].key, "");
}

ccColor3B vqScoreQueryHelper::examKindColour(int kind) {
    // Uses the same range and index as examKindName, so a kind's name and colour come from the
    // same table row.
    if (kind < kFirstExamKind || kind > kLastExamKind)
        return kOtherKindColour;
    return kExamKinds[kind - kFirstExamKind].colour;
}

bool vqScoreQueryHelper::isZoneTeacher(int zoneId) {
    vqSessionDataServices& session = GetSessionDataServices();
    CGroupInfo* zone = session.FindZone(zoneId);
    // A zone the session does not know counts as not taught by the user.
    return zone && zone->IsTeacherMember(session.HasGlobalLobbyPower());
}

bool vqScoreQueryHelper::isRelatedPupil(int userId) {
    return GetSessionUserServices().IsFriendRelMode201(userId);
}
