#pragma once

#include "platform/ui/components.h"

#include <string>

// Shows an object's picture file of the adventure's folder in an image of
// the objects page; a missing or unnamed file shows the editor's
// placeholder.
void showObjectPicture(const std::string& file, platform::Image* image);
