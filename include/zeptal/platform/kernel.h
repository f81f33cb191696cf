// The KERNEL stand-in.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/system.h>
#include <zeptal/platform/kernel/atoms.h>
#include <zeptal/platform/kernel/files.h>
#include <zeptal/platform/kernel/memory.h>
#include <zeptal/platform/kernel/modules.h>
#include <zeptal/platform/kernel/profile.h>
#include <zeptal/platform/kernel/strings.h>
#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/platform/kernel/task_switch.h>
#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/handles.h>
