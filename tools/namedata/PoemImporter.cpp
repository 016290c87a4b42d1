// ND_全唐诗 and ND_Poet.

#include "Importers.h"

namespace namedata {

bool importPoems(BuildContext& ctx)
{
    ctx.warn("ND_全唐诗 and ND_Poet: not imported yet, left empty");
    return true;
}

} // namespace namedata
