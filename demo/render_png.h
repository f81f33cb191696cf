// The demo's picture of a bitmap: the DIB painted onto a memory context and written as a PNG.
#pragma once

#include <string>

#include <zeptal/zeptal.h>

// Paints the whole DIB unscaled through PAINTDIB onto a true-colour memory bitmap of its size,
// with the palette that CREATEDIBPALETTE makes of its colour table when it has one, and writes
// that bitmap to `path` as a PNG. False, with the reason in `error`, when the DIB cannot be
// painted or the file cannot be written.
bool RenderDibPng(HDIB dib, const std::string& path, std::string& error);
