#pragma once

// Shares a picture (a resource reference or a local path) with a title through the platform's messenger,
// destination 0 a chat and 1 the moments. Only a positive answer is success: the platform's 0 ("not
// shared", the answer of every desktop) is told and returned as -2, so that callers keep their screen.
int vqBookMallShareToMessenger(const char* title, const char* picture, int destination);

// Opens the article of the bargain rules through the client's link handling.
void vqBookMallOpenBargainRules();
