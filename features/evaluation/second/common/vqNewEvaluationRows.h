#pragma once

#include <string>

class CLCBase;
class CVQHttpClient;
class vqJson;
class vqJsonNode;

// What the second design's lists share: their requests, reply elements and the widgets of a row.
namespace vqNewEvaluationRows {

int SignedInUserId();
// The shared waiting box over the running scene.
void ShowWaiting();
vqJson* ObjectOf(vqJsonNode* node);
// A count from a reply element, negative counts read as 0.
int CountOf(vqJson* element, const char* key);
void SetText(CLCBase* parent, const char* name, const std::string& text);
// The class's (or any group's) name by its id through the name service.
void SetGroupName(CLCBase* parent, const char* name, int groupId);
void Hide(CLCBase* parent, const char* name);
// "bl" shows the percent and one of the bars "hong", "lan", "lv" is shown at the percent of part in total.
void ShowJoinBar(CLCBase* row, int part, int total);
std::string MonthTitle(int monthCode);

}  // namespace vqNewEvaluationRows
