#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The share page of books: the share server's address (https unless it names http), its page path.
std::string vqBookMallSharePageOf(const std::string& shareServer);
// The page's link to one book ("bookid") or several ("bookids", "12_,34_,56"), shared by the user; the
// values are encoded on their own and the link carries no credential.
std::string vqBookMallBooksShareLink(const std::string& page, const std::vector<int>& bookIds, int64_t sharingUser);
