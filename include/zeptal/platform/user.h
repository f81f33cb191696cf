// The USER stand-in.
#pragma once

#include <zeptal/platform/user/cursor.h>
#include <zeptal/platform/user/paint.h>
#include <zeptal/platform/user/registered_messages.h>
#include <zeptal/platform/user/resources.h>
#include <zeptal/platform/user/syscolors.h>
