#pragma once

#include <string>
#include <vector>

class vqJson;
class vqJsonNode;

// How the homework records read and write the server's JSON safely: copies go through the writer and the
// parser, ids keep the server's form where it is a number and stay text otherwise, and members of the
// wrong kind read as absent.
namespace vqHomeworkJson {

// A new copy of the object, written and read again; null for none or when it does not write or parse.
vqJson* Copy(vqJson* object);
// A text member as it is, a whole number as its decimal text; empty otherwise.
std::string Text(vqJson* json, const char* key);
// The whole numbers of an array member that fit an int, in order; the other elements are skipped.
std::vector<int> Ints(vqJson* json, const char* key);
// The ids as an array member, an empty one for none.
void SetInts(vqJson* json, const char* key, const std::vector<int>& values);
// The element as an object; null for another kind.
vqJson* ObjectAt(const std::vector<vqJsonNode*>& elements, size_t index);
// "[" the objects' texts joined by "," "]", leaving out those that write nothing.
std::string ArrayText(const std::vector<vqJson*>& objects);
// The id as a number when it is a decimal integer that fits 64 bits (the server's form), else as text.
void SetId(vqJson* json, const char* key, const std::string& id);

}  // namespace vqHomeworkJson
