#pragma once

// The author's first steps in a client test: logging in on the tools
// window and opening an adventure from the account's list.

#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

inline void logIn(const std::string& login, const std::string& password) {
  Form2->XLog->setContent(login);
  Form2->XSen->setContent(password);
  Form2->btLogClick();
  ASSERT_EQ(Form1->Login, login) << Form2->Sta->caption();
}

// Lists the account's own and edited adventures and opens the one shown
// under `name`.
inline void openAdventure(const std::string& name) {
  Form2->Label26Click();
  const std::vector<std::string> items = Form2->Lbx1->itemList();
  const auto at = std::find(items.begin(), items.end(), name);
  ASSERT_NE(at, items.end()) << name;
  Form2->Lbx1->setItemIndex(int(at - items.begin()));
  Form2->Lbx1DblClick();
  ASSERT_EQ(Form1->AdvName, name);
}

} // namespace test_support
