#pragma once

#include <string>

namespace vornsrv {

// Text made safe for HTML content and attribute values.
std::string htmlEscape(const std::string& text);

// The run page's relative address of a script; the script's name comes last,
// so everything after "Scp=" is the name.
std::string runAddress(const std::string& idx, const std::string& pfx, const std::string& scp);

// A script's text as HTML: escaped, with every destination ("$" and a name,
// or a run address holding "Scp=" and a name) turned into a link to that
// script's run page, so the player (and the editor that follows the
// preview) moves on to it.
std::string linkedScriptHtml(const std::string& text, const std::string& pfx,
                             const std::string& idx);

// Reads a run-page code: the hexadecimal pairs of "Pfx|Idx|Scp|". False when
// the code is not that.
bool decodeRunCode(const std::string& code, std::string& pfx, std::string& idx, std::string& scp);

} // namespace vornsrv
