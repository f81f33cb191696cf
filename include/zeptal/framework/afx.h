// The framework's core: objects, runtime classes, exceptions, strings, files, archives,
// collections, time values, extension modules and the application object.
#pragma once

#include <zeptal/framework/object.h>
#include <zeptal/framework/exceptions.h>
#include <zeptal/framework/dump.h>
#include <zeptal/framework/string.h>
#include <zeptal/framework/file.h>
#include <zeptal/framework/archive.h>
#include <zeptal/framework/collections.h>
#include <zeptal/framework/time.h>
#include <zeptal/framework/module.h>
#include <zeptal/framework/app.h>
