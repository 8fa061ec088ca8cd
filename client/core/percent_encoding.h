#pragma once

// Values travel in addresses percent-encoded, so that no character an
// author types ("&", "#", "%", "+", "=", "?", blanks, accented letters)
// cuts or changes them on the way.

#include <string>

// Every byte but the unreserved letters, digits and "-", ".", "_", "~"
// becomes "%" and two upper-case hexadecimal digits; a blank is "%20" and
// a "+" is "%2B", so the result is plain ASCII whichever way a reader
// decodes it.
std::string percentEncode(const std::string& value);

// Reads a value of a query as the server does: "%" and two hexadecimal
// digits give that byte, and "+" is a blank (form encoding; the client
// itself always sends a plus as "%2B"). A "%" not followed by two
// hexadecimal digits is kept as it is. Decoded once: "%2541" gives "%41".
std::string percentDecode(const std::string& value);
