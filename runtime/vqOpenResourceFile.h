#pragma once

// Opens an already downloaded resource with the desktop's program for it: only documents and media,
// never programs or scripts. A missing file gives true and does nothing; a file that cannot be opened
// shows "@doc_open_fail" and gives false.
bool OpenResourceFile(const char* referenceText);
