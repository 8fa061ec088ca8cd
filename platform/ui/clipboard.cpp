/*
 * Reads and writes the system clipboard's text through Qt, giving an empty text or doing nothing
 * while no clipboard object exists.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

std::string clipboardText() {
  const QClipboard* board = QGuiApplication::clipboard();
  return board ? board->text().toStdString() : std::string();
}

void setClipboardText(const std::string& text) {
  if (QClipboard* board = QGuiApplication::clipboard())
    board->setText(QString::fromStdString(text));
}

} // namespace platform
