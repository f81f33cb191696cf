// The USER stand-in.
#pragma once

#include <zeptal/platform/user/cursor.h>
