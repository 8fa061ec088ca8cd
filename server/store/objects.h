#pragma once

#include "server/store/store.h"

#include <optional>
#include <string>

namespace vornsrv {

// The object a client names: the list shows "_" as blanks and asks back
// with blanks, so a name is found whether it was stored with blanks or with
// underscores.
std::optional<GameObject> findObject(Store& store, const std::string& pfx, const std::string& name);

// Whether two object names show alike in the client's list.
bool sameShownName(const std::string& a, const std::string& b);

} // namespace vornsrv
