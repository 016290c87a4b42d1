#pragma once

// A started main window on a database of its own, for the window tests that
// run generation: a settings file and a program directory of its own, a fixed
// shuffle seed, every message box caught, the files it would open recorded,
// and the save and print dialogs answered by the test.

#include "WindowTestSupport.h"

#include "app/ui/generation/GenerationBridge.h"
#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/generation/ResultListModel.h"
#include "generation/BuiltinLists.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <set>
#include <sstream>

namespace quelmo {

inline QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The fixture plus a made-up usable row (and fit facts) for every pool character it lacks,
// and every three-talent text graded 吉, so that the high-score and
// super-auspicious modes give long runs worth pausing.
inline std::string fullPoolSql()
{
    std::set<std::string> seen;
    std::ostringstream sql;
    const char* elements[5] = {"金", "木", "水", "火", "土"};
    int id = 9000;
    for (Sex sex : {Sex::Male, Sex::Female}) {
        for (const std::string& c : highScorePool(sex)) {
            if (!seen.insert(c).second)
                continue;
            const unsigned code = (unsigned(static_cast<unsigned char>(c[0])) << 8) | static_cast<unsigned char>(c[1]);
            const unsigned traditional = 3 + (code * 11) % 19;
            const unsigned simplified = traditional - code % 2;
            const std::string utf8 = gbkToUtf8(c);
            sql << "INSERT OR IGNORE INTO ND_CNWord VALUES (" << id++ << ", " << code << ", '" << utf8 << "', '"
                << utf8 << "', '" << utf8 << "', " << simplified << ", " << traditional
                << ", 'x', '', 'x', 'x', 'x', '" << elements[(code / 3) % 5] << "', 'x', '', '');\n";
            // Fit for a name of either sex, so that 只用常用好字 keeps it.
            sql << "INSERT INTO ND_取名用字 SELECT " << id << ", '" << utf8 << "', 1, 1, '宜', '', '中', 1 WHERE NOT EXISTS "
                << "(SELECT 1 FROM ND_取名用字 WHERE 汉字='" << utf8 << "');\n";
        }
    }
    const char* five[5] = {"金", "木", "水", "火", "土"};
    int talent = 900;
    for (auto a : five)
        for (auto b : five)
            for (auto c : five)
                sql << "INSERT OR IGNORE INTO ND_三才配置 VALUES (" << talent++ << ", '" << a << b << c
                    << "', '吉', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');\n";
    return sql.str();
}

// A started window on a database of its own with a fixed shuffle seed.
struct Harness : WindowHarness {
    explicit Harness(NameDatabase& db) : WindowHarness("quelmo-genwindow", &db, 7) { start(); }
};

} // namespace quelmo
