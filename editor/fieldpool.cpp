#include "editor/fieldpool.h"

CMemoryPool<shapefield> &fieldPool()
{
    // Never destroyed: fields in the global list may outlive any other static.
    static auto *pool = new CMemoryPool<shapefield>();
    return *pool;
}

FieldPtr makePooledField(FontConfig *config, FontRenderer *renderer)
{
    CMemoryPool<shapefield> &pool = fieldPool();
    if (shapefield *field = pool.create(config, renderer))
        return FieldPtr(field, [](shapefield *f) { fieldPool().release(f); });
    return makeField(config, renderer);
}

FieldPtr makeField(FontConfig *config, FontRenderer *renderer)
{
    return std::make_shared<shapefield>(config, renderer);
}
