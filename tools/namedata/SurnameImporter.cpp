// ND_百家姓.

#include "Importers.h"

namespace namedata {

bool importSurnames(BuildContext& ctx)
{
    ctx.warn("ND_百家姓: not imported yet, left empty");
    return true;
}

} // namespace namedata
