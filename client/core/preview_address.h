#pragma once

// Reading the preview browser's addresses: which script a run page of the
// adventure server is playing.

#include "client/core/text_rules.h"

#include <optional>
#include <string>

// True for the adventure server's pages: the address contains
// "html/brenvo/" (case-sensitive).
bool isAdventurePage(const std::string& url);

// The script a page of the adventure server names: the text after the
// first "Scp=", cut before the first "&" that follows, then decoded once
// (percentDecode: "%2B" is a plus, "+" a blank), untrimmed. Nothing
// for an address outside "html/brenvo/", for one without "Scp=" (the start
// page) and for the return marker "xvlt", none of which names a script.
std::optional<std::string> runPageScript(const std::string& url);
