#pragma once

#include <string>

namespace platform {

// The system clipboard's text; empty when it holds no text.
std::string clipboardText();
void setClipboardText(const std::string& text);

} // namespace platform
