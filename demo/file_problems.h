// What the demo tells a user about a bitmap file it cannot load, or a copy it cannot save.
#pragma once

#include <string>

#include <zeptal/zeptal.h>

// Why the file cannot be shown: it is missing, a folder, unreadable, not a bitmap file, cut
// short before its pixel rows, has a header the demo does not know, or runs top-down. Empty
// when nothing stands in the way.
std::string LoadProblem(const std::string& path);

// A note when the pixel rows hold fewer bytes than the header says (the file still loads, but
// cannot be saved or painted as it is); empty otherwise. `dib` is the locked block of `block`
// bytes that LOADDIB made.
std::string RowsNote(const char* dib, DWORD block);

// SAVEDIB's code in words.
std::string SaveCodeText(WORD code);

// Why a copy of `dib` could not be saved at `path`: the bitmap cannot be saved as it is, or
// the destination cannot be written (and why, where the host says).
std::string SaveProblem(HDIB dib, const std::string& path);
