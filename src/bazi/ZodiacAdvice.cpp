/*
 * Maps an earthly branch to its zodiac animal, and a year pillar to naming advice, both as GBK
 * text. zodiacAnimal slices one fixed GBK string. zodiacAdvice takes the year pillar's branch
 * through branchOf, picks the matching text from its table and converts it to GBK.
 * appendZodiacAdvice adds that advice to a chart's text.
 */
#include "bazi/ZodiacAdvice.h"

#include "text/Gbk.h"

#include <array>
#include <string_view>

namespace quelmo {

std::string zodiacAnimal(int branch)
{
    // Converted to GBK once, where each of these twelve characters takes two bytes, so the string
    // holds 24 bytes.
    static const std::string animals = gbk("鼠牛虎兔龙蛇马羊猴鸡狗猪");
    if (branch < 1 || branch > 12)
        return {};
    // Branch n starts at byte 2(n-1): branch 3 gives offset 4, the two bytes of 虎.
    return animals.substr(static_cast<size_t>(branch - 1) * 2, 2);
}

std::string zodiacAdvice(SexagenaryIndex yearPillar)
{
    // One text per branch, 子 first. The texts of 巳 and 午 end with a blank.
    static const std::array<std::string_view, 12> texts = {
        "生肖属相：鼠。\r\n\r\n鼠年出生的人取名偏旁部首：\r\n\r\n"
        "宜：宀、米、豆、鱼、艹、金、玉、人、木、月、田、钅等部首为吉。\r\n\r\n"
        "忌：山、刀、力、弓、土、穴、心、石、皮、氵、马、酉、才、火、车等部首。",
        "生肖属相：牛。\r\n\r\n牛年出生的人取名偏旁部首：\r\n\r\n"
        "宜：水、艹、豆、米、金、玉、宀、人、木、氵、钅等部首为吉。\r\n\r\n"
        "忌：月、火、田、车、马、石、血、纟、刀、几等部首。",
        "生肖属相：虎。\r\n\r\n虎年出生的人取名偏旁部首：\r\n\r\n"
        "宜：山、玉、金、木、示、水、月、犭、马、氵、钅等部首为吉。\r\n\r\n"
        "忌：日、火、田、口、几、纟、石、刀、血、弓、父、足等部首。",
        "生肖属相：兔。\r\n\r\n兔年出生的人取名偏旁部首：\r\n\r\n"
        "宜：月、艹、山、田、人、禾、木、宀、金、白、玉、豆、钅等部首为吉。\r\n\r\n"
        "忌：马、车、石、刀、力、皮、水、川等部首。",
        "生肖属相：龙。\r\n\r\n龙年出生的人取名偏旁部首：\r\n\r\n"
        "宜：水、金、玉、白、赤、月、鱼、酉、人、氵、钅等部首为吉。\r\n\r\n"
        "忌：土、田、木、禾、示、心、日、石、艹、力、刀、纟、犭、火等部首。",
        "生肖属相：蛇。\r\n\r\n蛇年出生的人取名偏旁部首：\r\n\r\n"
        "宜：艹、虫、豆、鱼、酉、木、田、山、金、玉、月、土、钅等部首为吉。\r\n\r\n"
        "忌：小、石、刀、血、弓、火、人、犭、父、纟等部首。 ",
        "生肖属相：马。\r\n\r\n马年出生的人取名偏旁部首：\r\n\r\n"
        "宜：艹、金、玉、木、禾、虫、米、人、月、土、才、钅等部首为吉。\r\n\r\n"
        "忌：田、日、火、水、车、石、力、刀、酉、马等部首。 ",
        "生肖属相：羊。\r\n\r\n羊年出生的人取名偏旁部首：\r\n\r\n"
        "宜：金、白、玉、月、田、豆、米、马、禾、木、人、艹、鱼等部首为吉。\r\n\r\n"
        "忌：小、犭、纟、车、山、水、日、火等部首。",
        "生肖属相：猴。\r\n\r\n猴年出生的人取名偏旁部首：\r\n\r\n"
        "宜：木、禾、金、玉、豆、米、田、山、月、水、人、氵等部首为吉。\r\n\r\n"
        "忌：火、石、口、冖、纟、刀、力、皮、犭等部首。",
        "生肖属相：鸡。\r\n\r\n鸡年出生的人取名偏旁部首：\r\n\r\n"
        "宜：米、豆、虫、木、禾、玉、月、宀、山、艹、金、钅等部首为吉。\r\n\r\n"
        "忌：石、犭、刀、力、日、酉、血、弓、才、乡、车、马等部首。",
        "生肖属相：狗。\r\n\r\n狗年出生的人取名偏旁部首：\r\n\r\n"
        "宜：鱼、豆、米、宀、马、金、玉、艹、田、木、月、禾、水、人、氵、钅等部首为吉。\r\n\r\n"
        "忌：火、石、纟、山、才、日、酉、车、刀、父、言等部首。",
        "生肖属相：猪。\r\n\r\n猪年出生的人取名偏旁部首：\r\n\r\n"
        "宜：豆、米、鱼、水、金、玉、月、木、人、山、土、艹、氵等部首为吉。\r\n\r\n"
        "忌：纟、石、刀、力、血、弓、几、皮、父等部首。",
    };
    int branch = branchOf(yearPillar);
    // A branch of 0 means branchOf could not place the pillar; returning here keeps branch - 1
    // inside the table's 0..11.
    if (branch == 0)
        return {};
    // The table holds UTF-8 literals, so each call converts the chosen text to GBK anew.
    return gbk(texts[static_cast<size_t>(branch - 1)]);
}

void appendZodiacAdvice(std::string& chartText, SexagenaryIndex yearPillar)
{
    // An empty advice leaves chartText unchanged.
    chartText += zodiacAdvice(yearPillar);
}

} // namespace quelmo
