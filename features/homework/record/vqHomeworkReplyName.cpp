/*
 * Compares the homework id in a reply with the one asked for. Of sorts the outcome, Fits turns it
 * into yes or no, and Refill reads the reply only on yes.
 */
#include "features/homework/record/vqHomeworkReplyName.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkJson.h"

namespace vqHomeworkReplyName {

Named Of(vqJson* object, const char* key, const std::string& askedId) {
    if (!object || !object->findNode(key, false))
        return Named::None;
    // Text is empty for other kinds, which therefore end as Other.
    const std::string named = vqHomeworkJson::Text(object, key);
    return !named.empty() && named == askedId ? Named::Asked : Named::Other;
}

bool Fits(vqJson* object, const char* key, const std::string& askedId) {
    return object && Of(object, key, askedId) != Named::Other;
}

bool Refill(vqHomework* record, vqJson* object) {
    if (!record || !Fits(object, "hw_id", record->getId()))
        return false;
    // Copied because fromJson may overwrite it.
    const std::string asked = record->getId();
    const bool read = record->fromJson(object);
    record->id = asked;
    return read;
}

}  // namespace vqHomeworkReplyName
