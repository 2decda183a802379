#pragma once

namespace cocos2d {
class CCArray;
}

// Documents that came with stored content are references the server holds: none of them is read from
// this computer, whatever the content says of it. Only files added while the editor is open upload.
void vqMarkDocumentsStored(cocos2d::CCArray* documents);
