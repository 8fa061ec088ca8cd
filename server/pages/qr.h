#pragma once

#include <string>

namespace vornsrv {

// A PNG picture (8-bit grey) of `width` x `height` pixels holding the QR code
// of `target`, centred with its quiet zone on white. Empty when the target is
// too long for any QR code or the picture cannot be made.
std::string qrPng(const std::string& target, int width, int height);

} // namespace vornsrv
