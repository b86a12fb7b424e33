#pragma once
// The one pool the working fields come from, and fields owned through it.

#include "app/globalstate.h"
#include "editor/cmemorypool.h"
#include "editor/shapefield.h"

CMemoryPool<shapefield> &fieldPool();

// A fresh field from the pool; the pointer's deleter gives it back. Falls back
// to the general heap when the pool is exhausted.
FieldPtr makePooledField(FontConfig *config = nullptr, FontRenderer *renderer = nullptr);
// A field on the general heap (fields read from files, copies).
FieldPtr makeField(FontConfig *config = nullptr, FontRenderer *renderer = nullptr);
