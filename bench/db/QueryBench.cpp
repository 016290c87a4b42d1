// Cost of the lookups generation makes by the thousand: one character row by
// 汉字, one 81-number row by Id, one three-talent row, and the load itself,
// on a database with as many characters as the real one (about 21,000).
#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace quelmo;

// 21,000 more characters, U+4E00 onwards, beside the fixture rows.
const char* kManyChars =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 20999) "
    "INSERT INTO ND_CNWord SELECT 1000 + i, 19968 + i, char(19968 + i), char(19968 + i), "
    "char(19968 + i), 1 + i % 30, 1 + i % 33, 'pin', '', 'p', 'in', '一', '木', 'abcd', "
    "'一段基本解释的文字，长度与真实数据相近。', '一段详细解释的文字。' FROM n;";

struct Shared {
    test::TempDir dir{"quelmo-bench"};
    std::string path;
    NameDatabase db;
    std::vector<std::string> chars; // GBK
    Shared()
    {
        path = test::makeFixtureDb(dir.path(), kManyChars);
        db.load(path, nullptr);
        for (const char* c : {"王", "李", "张", "明", "华", "涛", "琳", "浩", "欧", "阳", "堃", "小"})
            chars.push_back(gbk(c));
    }
};

Shared& shared()
{
    static Shared s;
    return s;
}

void BM_CharLookup(benchmark::State& state)
{
    Shared& s = shared();
    const std::string sql = gbk("select * from ND_CNWord where 汉字=?");
    size_t i = 0;
    for (auto _ : state) {
        DbStatement st = s.db.query(sql, {s.chars[i++ % s.chars.size()]});
        benchmark::DoNotOptimize(s.db.columnText(st, CNWordColumn::Traditional));
        benchmark::DoNotOptimize(s.db.columnInt(st, CNWordColumn::TraditionalStrokes));
        benchmark::DoNotOptimize(s.db.columnText(st, CNWordColumn::Element));
        s.db.finalize(st);
    }
}
BENCHMARK(BM_CharLookup);

void BM_EightyOneLookup(benchmark::State& state)
{
    Shared& s = shared();
    const std::string sql = gbk("select * from ND_八一灵动数 where Id=?");
    std::int64_t n = 0;
    for (auto _ : state) {
        DbStatement st = s.db.query(sql, {1 + n++ % 81});
        benchmark::DoNotOptimize(s.db.columnText(st, EightyOneColumn::Fortune));
        s.db.finalize(st);
    }
}
BENCHMARK(BM_EightyOneLookup);

void BM_ColumnTextChinese(benchmark::State& state)
{
    Shared& s = shared();
    DbStatement st = s.db.query(gbk("select * from ND_CNWord where 汉字=?"), {s.chars[0]});
    for (auto _ : state)
        benchmark::DoNotOptimize(s.db.columnText(st, CNWordColumn::BasicExplanation));
}
BENCHMARK(BM_ColumnTextChinese);

void BM_Load(benchmark::State& state)
{
    Shared& s = shared();
    for (auto _ : state) {
        NameDatabase db;
        benchmark::DoNotOptimize(db.load(s.path, nullptr));
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

} // namespace
