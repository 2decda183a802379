#pragma once

class vqDateObject;

// The deadline a new homework starts with: the next school day at 08:00:00 (Friday and Saturday give the
// next Monday, Sunday to Thursday the next day). A day that cannot be added leaves the date as it was.
void SetDefaultDeadline(vqDateObject* date);
