// The GDI stand-in.
#pragma once

#include <zeptal/platform/gdi/bitmap_types.h>
#include <zeptal/platform/gdi/dc.h>
#include <zeptal/platform/gdi/dib.h>
#include <zeptal/platform/gdi/display.h>
#include <zeptal/platform/gdi/draw.h>
#include <zeptal/platform/gdi/objects.h>
#include <zeptal/platform/gdi/palette.h>
#include <zeptal/platform/gdi/placement.h>
#include <zeptal/platform/gdi/rects.h>
#include <zeptal/platform/gdi/regions.h>
#include <zeptal/platform/gdi/text.h>
