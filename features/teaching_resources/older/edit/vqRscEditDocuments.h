#pragma once

namespace cocos2d {
class CCArray;
}

// Documents that came with stored content are references the server holds: none of them is read from
// this computer, whatever the content says of it. Only files added while the editor is open upload.
void vqMarkDocumentsStored(cocos2d::CCArray* documents);

// After an import read another resource's documents into `documents`, the kind's own ones (`own`) go
// back in front; an imported one whose path is listed already, and whatever passes the limit, is left out.
void vqKeepOwnDocumentsFirst(cocos2d::CCArray* own, cocos2d::CCArray* documents, unsigned limit);
