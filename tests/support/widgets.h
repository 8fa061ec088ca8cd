#pragma once

// What the window tests do to and read from the controls, the way a user
// does it or sees it.
#include "platform/ui/color.h"
#include "platform/ui/components.h"

#include <QApplication>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

// Presses and releases the left button near the control's corner.
inline void click(QWidget* target) {
  const QPointF at(2, 2);
  QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &up);
}

// The item's row in the list, or -1.
inline int indexOfItem(const platform::ListBox& list, const std::string& item) {
  const std::vector<std::string> items = list.itemList();
  const auto at = std::find(items.begin(), items.end(), item);
  return at == items.end() ? -1 : int(at - items.begin());
}

// Selects the item, which the list must hold.
inline void selectItem(platform::ListBox& list, const std::string& item) {
  const int at = indexOfItem(list, item);
  ASSERT_GE(at, 0) << item;
  list.setItemIndex(at);
}

// Whether the field lets a user type that many characters.
inline bool takesCharacters(const platform::Edit& edit, int characters) {
  QString text(characters, QChar('a'));
  int position = characters;
  return edit.validator() == nullptr ||
         edit.validator()->validate(text, position) == QValidator::Acceptable;
}

inline platform::Color captionColor(const platform::Label* label) {
  return platform::fromQColor(label->palette().color(QPalette::WindowText));
}

} // namespace test_support
