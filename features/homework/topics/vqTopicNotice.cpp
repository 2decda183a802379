/*
 * Gives notices their kind name, looked up by resource key.
 */
#include "features/homework/topics/vqTopicNotice.h"

#include "runtime/vqTextTables.h"

std::string vqTopicNotice::GetKindName() {
    return GetRscString("@hw_txt_notice1");
}
