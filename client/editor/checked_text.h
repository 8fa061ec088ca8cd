#pragma once

// Writing the syntax check's result into a text box, apart from the window
// so that it can be timed on a text box of its own.

#include "client/core/checker/syntax_check.h"

#include <QPlainTextEdit>
#include <vector>

// Replaces the text box's whole text by the checked lines, each in the
// colour and style of its kind, as one undo step; the caret goes to the
// start.
void rebuildCheckedText(QPlainTextEdit& memo, const std::vector<checker::CheckedLine>& lines);
