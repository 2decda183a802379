/*
 * Each publish overwrites the kept list, so only the count remembers earlier ones.
 */
#include "testing/RecordingPlatformServices.h"

namespace vqtest {

bool RecordingPlatformServices::ReplaceJumpListTasks(const std::vector<vqJumpListTask>& given) {
    tasks = given;
    ++published;
    return true;
}

}  // namespace vqtest
