#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class CCArray;
class CCObject;
}  // namespace cocos2d
class CDocInfo;
class CLCBase;
class vqJson;

// What the list controls of content share (documents, document grids, picture lists): how they write
// their records, find one by path and hand the files of this computer to a post's upload batch.

// Writes the control into json itself, or into its child object key (made): the control's own fields,
// then fields(target), then one entry per record (entry(record, entry)) appended to the array list. An
// empty list writes nothing. False only when there is nowhere to write.
bool WriteContentList(CLCBase* control, vqJson* json, const char* key, cocos2d::CCArray* records,
                      const char* list, const std::function<void(vqJson* target)>& fields,
                      const std::function<void(cocos2d::CCObject* record, vqJson* entry)>& entry);

// The index of the document (a CDocInfo) with the path, ignoring case; -1 for none.
int FindDocumentEntry(cocos2d::CCArray* documents, const std::string& path);
// Adds the documents that only this computer holds (flag 1) to the post's upload batch with the
// control's two upload values and each one's picture size (size may be empty: 0 x 0); false when the
// batch refuses one, since a post must not name a file that only this computer holds.
bool AddDocumentUploads(CLCBase* control, cocos2d::CCArray* documents, cocos2d::CCObject* batch,
                        const std::function<void(CDocInfo* document, int* width, int* height)>& size);
