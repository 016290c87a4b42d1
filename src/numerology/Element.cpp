#include "numerology/Element.h"

#include "numerology/FiveGrids.h"
#include "text/Gbk.h"

#include <array>

namespace quelmo {

const std::string& elementText(Element e)
{
    static const std::array<std::string, 5> texts = {gbk("木"), gbk("火"), gbk("土"), gbk("金"), gbk("水")};
    return texts[static_cast<size_t>(e)];
}

std::string ThreeTalents::text() const
{
    std::string t;
    t.reserve(6);
    t += elementText(heaven);
    t += elementText(person);
    t += elementText(earth);
    return t;
}

ThreeTalents threeTalentsOf(const FiveGrids& grids)
{
    return {elementOfNumber(grids.heaven), elementOfNumber(grids.person), elementOfNumber(grids.earth)};
}

} // namespace quelmo
