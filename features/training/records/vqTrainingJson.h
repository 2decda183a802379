#pragma once

#include <memory>
#include <string>

class vqJson;

// Reading and writing helpers the training records share.
namespace vqTrainingJson {

// Texts of pictures, introductions and sub-record details longer than this are not read.
constexpr size_t kMaxDocumentText = 256 * 1024;

// The member as text: a string as it stands, an object as its JSON text; empty otherwise or when too long.
std::string TextOrObject(vqJson* json, const char* key);
// The document the string member holds as JSON text; null when empty, too long or not JSON.
std::unique_ptr<vqJson> ParseTextMember(vqJson* json, const char* key);
// A copy of the object member; null when there is none.
std::unique_ptr<vqJson> CopyObjectMember(vqJson* json, const char* key);
// A sub-record element: its id, and its fields: the JSON text of "detail" parsed into parsed (the server
// form), or, without "detail", the element itself (the draft form). Null when the detail is empty or
// unreadable.
vqJson* ReadDetail(vqJson* element, int* id, vqJson* parsed);
// The member when it is a number of any kind; def otherwise.
double NumberOr(vqJson* json, const char* key, double def);
void SetIfNotEmpty(vqJson* json, const char* key, const std::string& text);

}  // namespace vqTrainingJson
