#pragma once

#include <string>

// Desktop services that feature screens ask for (folders, the file manager, the clipboard) and the pages
// of the platform's public site and its map navigator.

// Asks the user for a folder, starting in the one remembered under "setting"/settingKey of the settings
// document (none for an empty key), and remembers the chosen one there. "" when cancelled.
std::string BrowseForFolder(const char* title, const char* settingKey);
// Shows the file selected in the desktop's file manager.
bool ShowInExplorer(const char* path);
// Offers the file for pasting in the file manager.
bool CopyFileToClipboard(const char* path);
// Opens the address inside the public site's web frame in a new, active web window, with the title when
// one is given. Both go into the frame's query strictly percent-encoded.
bool OpenWebFrame(const char* url, const char* title);
// The web frame with the public site's page of that path ("/vqzo/public/<path>").
bool OpenPublicPage(const char* path, const char* title);
// The page of that path on the public site in a web window of its own, with the header bar and no title;
// false for a path that is not a plain page path or without a site.
bool OpenPublicDocument(const char* path);
// Runs the map navigator at the place and waits for it; true when it answered above 0.
bool OpenNavigator(const char* desc, float lng, float lat);
