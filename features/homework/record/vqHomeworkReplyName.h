#pragma once

#include <string>

class vqHomework;
class vqJson;

// Which homework a reply speaks of. A read asked for one homework answers for that one: a reply that names
// another is refused as a failed read, so that nothing the pupil does next (an answer handed in, results
// shown) goes to a homework other than the one opened. A reply that names none is the asked homework's:
// the platform names it in some replies and not in others, and the record keeps the id it was asked by.
namespace vqHomeworkReplyName {

enum class Named { Asked, Other, None };

// What the object's member key names against the asked id. A number and its decimal text name the same
// homework; a member of another kind, or an empty text, names another. None for a null object too.
Named Of(vqJson* object, const char* key, const std::string& askedId);
// The object may be read for the asked id: it names that homework or none.
bool Fits(vqJson* object, const char* key, const std::string& askedId);
// Fills the record from a reply's object (its "hw_id" checked against the record's id); the record keeps
// its id. False for no record or object, an object naming another homework (the record untouched), or a
// read that fails.
bool Refill(vqHomework* record, vqJson* object);

}  // namespace vqHomeworkReplyName
