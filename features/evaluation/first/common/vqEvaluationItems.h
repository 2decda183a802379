#pragma once

#include "engine/core/CCObject.h"
#include "features/evaluation/first/common/stEvaluationItem.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// The school's quality items as the signed-in user's settings document keeps them ("EvaluationType"), so
// that they go with the login, and the helpers the evaluation screens share.
namespace vqEvaluationItems {

// The stored text is held to this size; a longer one is not stored.
inline constexpr size_t kMaxStoredBytes = 64 * 1024;

// Asks the service for the items; nothing without a scene, a member or the API client. True when queued.
bool RequestEvaluationItems(cocos2d::CCObject* scene, SEL_HttpResponse member);
// Stores the reply's "data" as the text of "EvaluationType"; a reply without "data" keeps what was stored.
void StoreEvaluationItems(vqJson* reply);
// The stored items, appended to out; none for a text that is missing or does not parse.
void LoadEvaluationItems(std::vector<stEvaluationItem>* out);
// The name of the item, or "" for one not stored.
std::string ItemName(const std::vector<stEvaluationItem>& items, int id);

}  // namespace vqEvaluationItems

// The "mysetup_year_month" text of the local year and month of the time.
std::string& FormatYearMonth(std::string& out, int64_t time);
