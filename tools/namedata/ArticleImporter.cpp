// ND_育儿百科 and ND_算命风水.

#include "Importers.h"

namespace namedata {

bool importArticles(BuildContext& ctx)
{
    ctx.warn("ND_育儿百科 and ND_算命风水: not imported yet, left empty");
    return true;
}

} // namespace namedata
