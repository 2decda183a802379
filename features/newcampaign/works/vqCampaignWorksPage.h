#pragma once

class CampaignData;
class vqCLCWorkList;
class vqJson;

// The reply of a works page to a campaign's list: each element as the campaign's shared work record, the
// list ended by a page shorter than twenty, then the page's end. The "data" object of the reply; false,
// telling the list nothing, without one.
bool FeedCampaignWorksPage(vqJson* reply, CampaignData* campaign, int campaignId, vqCLCWorkList* list);

// Opens the works-list screen of the campaign filtered by a card's school (6), class (7) or author (8).
void OpenWorksListFiltered(CampaignData* campaign, int campaignId, int action, int value);
