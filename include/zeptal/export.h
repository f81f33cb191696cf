// Symbol export for every shared library of the tree: everything is hidden unless marked.
#pragma once

#define ZEPTAL_EXPORT __attribute__((visibility("default")))
