#pragma once

// Fills the content editor's table of screens with the edit screens of this folder; the program calls it
// once at start.
void RegisterEditScenes();
