#pragma once

class CEasyScene;
class CLCBase;

// The frame every campaign screen stands on: a copy of the kit's home root added to the screen as its root
// control, the back button popping the screen and the keypad on. False without the kit's layouts.
bool BuildCampaignRoot(CEasyScene* screen);

// The root's part of that name; null when there is none.
CLCBase* CampaignRootPart(CEasyScene* screen, const char* name);

// The diagnostic line "<screen>::OnMenuBarEvent sel <index>" of a tab chosen, to the raw log.
void LogCampaignTabChoice(const char* screen, int index);
