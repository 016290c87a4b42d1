// ND_EName.

#include "Importers.h"

namespace namedata {

bool importEnglishNames(BuildContext& ctx)
{
    ctx.warn("ND_EName: not imported yet, left empty");
    return true;
}

} // namespace namedata
