#pragma once

// Writing the syntax check's result into a text box, apart from the window
// so that it can be timed on a text box of its own.

#include "client/core/checker/syntax_check.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <string>
#include <vector>

// Makes the text box, whose lines are `shown`, hold the checked lines,
// each in the colour and style of its kind, as one undo step; the caret
// goes to the start. The text box is edited in place: lines it already
// holds stay, the error lines of an earlier check that the new one does
// not give again go, new error lines are put in, and only a line not yet
// in its kind's look is restyled.
void rebuildCheckedText(QPlainTextEdit& memo, const std::vector<std::string>& shown,
                        const std::vector<checker::CheckedLine>& lines);

// The look of a text the check did not make: black, regular.
QTextCharFormat plainTextFormat();

// Whether text in the format shows black and regular.
bool isPlainFormat(const QTextCharFormat& format);
