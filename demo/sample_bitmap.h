// A small bitmap that the demo makes itself when it is given none.
#pragma once

#include <string>

// Writes an 8-bit, 32 x 16 bitmap file with a 256-entry colour ramp; false on failure.
bool WriteSampleBitmap(const std::string& path);
