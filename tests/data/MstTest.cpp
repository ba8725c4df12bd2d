/*
 * Tests how tab-separated master tables are parsed, validated against each other and published as
 * the static tables of Mst. Parser tests pass text in directly, validation tests take a small
 * valid set and spoil one thing at a time, and the fixture reads the assets the game ships with.
 * Faults are expected as MstError, which carries the resource, line and field. The resource root
 * and the debug flag are global, so a test that changes one saves the old value first and puts it
 * back at its end.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/DevLog.h"
#include "core/Const.h"
#include "core/Common.h"
#include "core/Enums.h"
#include "data/Mst.h"
#include "platform/Resources.h"
#include "support/TempDir.h"

namespace ougon {
namespace {

// Columns of a facility row, in order. The parser skips the first line whatever it says, as the
// cases with a bare "header" show.
constexpr const char* kHeader = "no\tname\tfirst\tprice\tgold\n";
constexpr const char* kMissionHeader = "no\ttitle\ttype\tterm\tnum\tgold\tparent_no\n";

// Lists the row numbers in the table's iteration order. The case with rows 3, 1, 2 expects that
// same order back, so a table that sorted by number would fail.
std::vector<int> numbers(const FacilityMst& table) {
    std::vector<int> out;
    for (const auto& [no, row] : table) out.push_back(no);
    return out;
}

// A line may end in LF, CRLF or a lone CR. CRLF has to count as one end: read as two, it would put
// an empty row after each line, and an empty row is an error.
TEST(MstFormat, LineEndsHeaderAndTrailingLineEnd) {
    struct Case { const char* text; std::vector<int> rows; };
    const Case cases[] = {
        {"no\tname\tfirst\tprice\tgold", {}},
        {"no\tname\tfirst\tprice\tgold\n", {}},
        {"", {}},
        {"header\n1\ta\t1\t10\t2", {1}},
        {"header\n1\ta\t1\t10\t2\n", {1}},
        {"header\r\n1\ta\t1\t10\t2\r\n2\tb\t0\t10\t2\r\n", {1, 2}},
        {"header\r1\ta\t1\t10\t2\r2\tb\t0\t10\t2", {1, 2}},
        {"header\n3\tc\t0\t1\t1\n1\ta\t1\t1\t1\n2\tb\t0\t1\t1\n", {3, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(numbers(Mst::parseMst("Msts/Human", c.text)), c.rows) << c.text;
}

TEST(MstFormat, ReadsEveryColumnAsItsType) {
    const FacilityMst table = Mst::parseMst("Msts/Human", std::string(kHeader) +
                                                              "1\t見習い 鉱夫 \t1\t10\t2\n"
                                                              " 7 \t\t2\t0\t0\n"
                                                              "+8\tx\t0\t123456789012345678901234567890\t-3\n");
    const MstData& first = table.at(1);
    // The trailing space of a name survives, while the number column " 7 " below is read as plain
    // 7.
    EXPECT_EQ(first.name, "見習い 鉱夫 ");
    EXPECT_TRUE(first.first);
    // Price and gold come out at a hundred times the figure in the file: 10 becomes 1000, 2
    // becomes 200 and -3 becomes -300.
    EXPECT_EQ(first.price, 1000);
    EXPECT_EQ(first.gold, 200);
    const MstData& seventh = table.at(7);
    EXPECT_EQ(seventh.name, "");
    // The column holds a number, and 2 counts as true just as 1 does.
    EXPECT_TRUE(seventh.first);
    EXPECT_EQ(seventh.gold, 0);
    EXPECT_FALSE(table.at(8).first);
    // Thirty digits do not fit in 64 bits, so the price has to be a big integer; the factor of 100
    // appends the two zeros.
    EXPECT_EQ(table.at(8).price.toString(), "12345678901234567890123456789000");
    EXPECT_EQ(table.at(8).gold, -300);
}

TEST(MstFormat, MissionColumnsAndExtraFields) {
    // Row 4 has an eighth field after parent_no, which is ignored; too many fields are accepted,
    // too few are not.
    const MissionMst table = Mst::parseMissionMst(
        "Msts/mission", std::string(kMissionHeader) + "4\t100回タップ\t1\t0\t100\t5\t0\textra\n5\tLv\t3\t2\t10\t1\t4\n");
    const MissionMstData& m = table.at(5);
    EXPECT_EQ(m.title, "Lv");
    EXPECT_EQ(m.type, 3);
    EXPECT_EQ(m.term, 2);
    EXPECT_EQ(m.num, 10);
    // Mission gold is scaled by 100 like facility gold, while num stays as written.
    EXPECT_EQ(m.gold, 100);
    EXPECT_EQ(m.parent_no, 4);
    EXPECT_EQ(table.at(4).title, "100回タップ");
}

TEST(MstFormat, BrokenRowsNameResourceLineAndField) {
    struct Case { std::string body; int line; const char* field; };
    const Case cases[] = {
        {"1\ta\t1\t10\t2\n\n", 3, ""},                 // a second line end is an empty row
        {"1\ta\t1\t10\n", 2, ""},                      // too few fields
        {"1\ta\t1\t1,000\t2\n", 2, "price"},
        {"1\ta\t1\t10\t2.5\n", 2, "gold"},
        {"1\ta\tyes\t10\t2\n", 2, "first"},
        {"1\ta\t1\t10\t2\n2147483648\tb\t0\t1\t1\n", 3, "no"},
        {"1\ta\t1\t10\t2\n1\tb\t0\t1\t1\n", 3, "no"},  // number twice
        {"1\ta\t1\t\t2\n", 2, "price"},
        {"1\ta\t1\t+-5\t2\n", 2, "price"},
    };
    for (const Case& c : cases) {
        try {
            Mst::parseMst("Msts/Animal", kHeader + c.body);
            ADD_FAILURE() << "loaded: " << c.body;
        } catch (const MstError& e) {
            EXPECT_EQ(e.resource(), "Msts/Animal");
            EXPECT_EQ(e.line(), c.line) << c.body;
            EXPECT_EQ(e.field(), c.field) << c.body;
            EXPECT_NE(std::string(e.what()).find("Msts/Animal"), std::string::npos);
        }
    }
}

// A line a facility row in development mode only; never one a mission row.
TEST(MstFormat, FacilityRowsAreLoggedInDevelopmentModeMissionRowsNever) {
    const bool debug = Const::DEBUG;
    for (const bool development : {true, false}) {
        Const::DEBUG = development;
        DevLog::clearRecent();
        Mst::parseMst("Msts/Animal", std::string(kHeader) + "4\ta\t1\t1\t1\n");
        Mst::parseMissionMst("Msts/mission", std::string(kMissionHeader) + "1\tt\t1\t0\t1\t1\t0\n");
        // The log was cleared at the start of this pass, so the single line can only come from the
        // facility row; a logged mission row would make it two. The text names the table without
        // its "Msts/" prefix.
        ASSERT_EQ(DevLog::recent().size(), development ? 1u : 0u) << development;
        if (development) EXPECT_EQ(DevLog::recent()[0].text, "Animal : 4");
    }
    Const::DEBUG = debug;
}

TEST(MstFormat, MissingResourceFailsNamingIt) {
    test::TempDir dir;
    const std::string old_root = Resources::root();
    Resources::setRoot(dir.path().string());
    try {
        // The temporary root is empty, so the lookup must fail. The caller passes the bare table
        // name, but the error reports the full resource name.
        Mst::readMstFile("Human");
        ADD_FAILURE() << "loaded a missing resource";
    } catch (const MstError& e) {
        EXPECT_EQ(e.resource(), "Msts/Human");
    }
    Resources::setRoot(old_root);
}

// A small data set that satisfies everything; each case breaks one thing.
struct DataSet {
    std::string human = "1\tH1\t1\t1\t1\n2\tH2\t0\t1\t1\n";
    std::string animal = "1\tA1\t1\t1\t1\n2\tA2\t0\t1\t1\n";
    std::string base = "1\tB1\t1\t1\t0\n2\tB2\t0\t1\t0\n";
    // Mission 2 (type 3, term 2) refers to person 2 and mission 3 (type 5, term 2) to base 2, and
    // each has the mission before it as parent. A case that removes one of those rows has to adapt
    // the missions too, or it breaks two things at once.
    std::string mission = "1\tm\t1\t0\t10\t1\t0\n2\tm\t3\t2\t10\t1\t1\n3\tm\t5\t2\t1\t1\t2\n";

    FacilityMstSet facilities() const {
        FacilityMstSet set;
        set[FACILITY_TYPE::HUMAN] = Mst::parseMst("Msts/Human", kHeader + human);
        set[FACILITY_TYPE::ANIMAL] = Mst::parseMst("Msts/Animal", kHeader + animal);
        set[FACILITY_TYPE::BASE] = Mst::parseMst("Msts/Base", kHeader + base);
        return set;
    }
    MissionMst missions() const { return Mst::parseMissionMst("Msts/mission", kMissionHeader + mission); }
};

// n rows that all start owned, so only their number matters.
std::string ownedRows(int n) {
    std::string rows;
    for (int i = 1; i <= n; ++i) rows += std::to_string(i) + "\tx\t1\t1\t1\n";
    return rows;
}

TEST(MstValidate, EveryRowFindsWhatTheGameLooksUp) {
    DataSet good;
    EXPECT_NO_THROW(Mst::validate(good.facilities(), good.missions()));

    struct Case { const char* what; DataSet data; const char* resource; const char* field; };
    std::vector<Case> cases;
    // Each change is applied to a fresh DataSet, so the cases do not build on one another. The
    // resource and field say where the fault must be reported.
    auto add = [&](const char* what, auto change, const char* resource, const char* field) {
        DataSet d;
        change(d);
        cases.push_back({what, d, resource, field});
    };
    add("person 3 without person 2", [](DataSet& d) { d.human = "1\tH1\t1\t1\t1\n3\tH3\t0\t1\t1\n"; }, "Msts/Human", "no");
    add("animal 3 without base 2",
        [](DataSet& d) {
            d.animal += "3\tA3\t0\t1\t1\n";
            d.base = "1\tB1\t1\t1\t0\n";
            // Animal 3 starts unowned and needs base 2, which was just removed. Mission 3 refers
            // to that base as well, so only mission 1 is kept to leave a single fault.
            d.mission = "1\tm\t1\t0\t10\t1\t0\n";
        },
        "Msts/Animal", "no");
    // An unowned base needs the person and the animal of its own number. Person 2 is still there,
    // so the missing animal alone causes the error, which is reported on the base.
    add("base 2 without animal 2", [](DataSet& d) { d.animal = "1\tA1\t1\t1\t1\n"; }, "Msts/Base", "no");
    // Base 16 is marked as owned, so it needs no predecessor and only the limit of 15 on base
    // numbers can refuse it.
    add("first person with no predecessor is fine, base 16 is not",
        [](DataSet& d) { d.base += "16\tB16\t1\t1\t0\n"; }, "Msts/Base", "no");
    add("base 0", [](DataSet& d) { d.base = "0\tB0\t1\t1\t0\n" + d.base; }, "Msts/Base", "no");
    // 16 + 15 = 31 is one above the limit of 30 for both tables together. No single row is to
    // blame, so the field is empty.
    add("31 people and animals", [](DataSet& d) {
            d.human = ownedRows(16);
            d.animal = ownedRows(15);
        },
        "Msts/Human", "");
    add("missing parent", [](DataSet& d) { d.mission += "4\tm\t1\t0\t1\t1\t9\n"; }, "Msts/mission", "parent_no");
    add("missing person", [](DataSet& d) { d.mission += "4\tm\t3\t7\t1\t1\t0\n"; }, "Msts/mission", "term");
    add("missing base", [](DataSet& d) { d.mission += "4\tm\t5\t3\t1\t1\t0\n"; }, "Msts/mission", "term");
    for (const Case& c : cases) {
        try {
            Mst::validate(c.data.facilities(), c.data.missions());
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const MstError& e) {
            EXPECT_EQ(e.resource(), c.resource) << c.what;
            EXPECT_EQ(e.field(), c.field) << c.what;
        }
    }

    DataSet unknown_type;
    // Type 6 lies outside 3 to 5, the types whose term names a facility, so the term 99 is not
    // looked up.
    unknown_type.mission += "4\tm\t6\t99\t1\t1\t0\n";  // never achieved, but harmless
    EXPECT_NO_THROW(Mst::validate(unknown_type.facilities(), unknown_type.missions()));
}

// Loads the real assets anew for each test. Only the root is restored afterwards; the static
// tables keep the shipped rows.
class ShippedMasters : public ::testing::Test {
protected:
    void SetUp() override {
        old_root_ = Resources::root();
        Resources::setRoot(OUGON_ASSETS_DIR);
        // Must come after setRoot, since init reads the tables from the current root.
        Mst::init();
    }
    void TearDown() override { Resources::setRoot(old_root_); }
    std::string old_root_;
};

TEST_F(ShippedMasters, FifteenOfEachKindAndOnlyTheFirstOwned) {
    for (const FACILITY_TYPE kind : values<FACILITY_TYPE>()) {
        const FacilityMst& table = Mst::facility_mst.at(kind);
        ASSERT_EQ(table.size(), 15u) << name(kind);
        // Counts along with the iteration, so the numbers must run from 1 to 15 in order and
        // without a gap.
        int expected_no = 1;
        for (const auto& [no, row] : table) {
            EXPECT_EQ(no, expected_no++) << name(kind);
            EXPECT_EQ(row.first, no == 1) << name(kind) << " " << no;
            EXPECT_FALSE(row.name.empty());
            EXPECT_GT(row.price, 0);
            // A base may earn nothing, so its gold is not checked.
            if (kind != FACILITY_TYPE::BASE) {
                EXPECT_GT(row.gold, 0);
            }
        }
    }
}

TEST_F(ShippedMasters, EveryPredecessorTermAndParentResolves) {
    const auto& humans = Mst::facility_mst.at(FACILITY_TYPE::HUMAN);
    const auto& animals = Mst::facility_mst.at(FACILITY_TYPE::ANIMAL);
    const auto& bases = Mst::facility_mst.at(FACILITY_TYPE::BASE);
    for (const auto* table : {&humans, &animals}) {
        for (const auto& [no, row] : *table) {
            // An owned row needs no predecessor, and for row 1 there would be no row 0 to look up.
            if (row.first) continue;
            EXPECT_TRUE(table->contains(no - 1)) << row.name;
            EXPECT_TRUE(bases.contains(no - 1)) << row.name;
            // Each step costs more and earns more than the one before.
            EXPECT_GT(row.price, table->at(no - 1).price) << row.name;
            EXPECT_GT(row.gold, table->at(no - 1).gold) << row.name;
        }
    }
    for (const auto& [no, row] : bases) {
        EXPECT_GE(no, 1);
        EXPECT_LE(no, 15);
        if (row.first) continue;
        EXPECT_TRUE(bases.contains(no - 1)) << row.name;
        EXPECT_TRUE(humans.contains(no)) << row.name;
        EXPECT_TRUE(animals.contains(no)) << row.name;
    }
    EXPECT_LE(humans.size() + animals.size(), 30u);

    std::set<int> seen;
    std::set<int> types;
    for (const auto& [no, row] : Mst::mission_mst) {
        EXPECT_FALSE(row.title.empty());
        EXPECT_GT(row.gold, 0) << no;
        // Parents come first, so a chain whose goals are met unfolds in one walk.
        if (row.parent_no != 0) {
            EXPECT_TRUE(seen.contains(row.parent_no)) << "mission " << no;
        }
        if (row.type >= 3 && row.type <= 5) {
            // Subtracting 3 turns mission types 3 to 5 into the facility kind, so type 5 looks up
            // its term among the bases.
            EXPECT_TRUE(Mst::facility_mst.at(static_cast<FACILITY_TYPE>(row.type - 3)).contains(row.term)) << no;
            EXPECT_LE(row.num, 100) << no;
        }
        // Added only after the parent check, so a mission naming itself as parent fails too.
        seen.insert(no);
        types.insert(row.type);
    }
    EXPECT_EQ(types, (std::set{1, 2, 3, 4, 5}));
}

TEST(MstInit, AFaultyDataSetLeavesTheLoadedTablesAlone) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Msts");
    DataSet good;
    test::writeFile(dir.file("Msts/Human.tsv"), kHeader + good.human);
    test::writeFile(dir.file("Msts/Animal.tsv"), kHeader + good.animal);
    test::writeFile(dir.file("Msts/Base.tsv"), kHeader + good.base);
    test::writeFile(dir.file("Msts/mission.tsv"), kMissionHeader + good.mission);
    const std::string old_root = Resources::root();
    Resources::setRoot(dir.path().string());
    // The good set is loaded first, so that the failing init below has tables it could damage.
    Mst::init();
    EXPECT_EQ(Mst::facility_mst.at(FACILITY_TYPE::HUMAN).size(), 2u);
    EXPECT_EQ(numbers(Mst::facility_mst.at(FACILITY_TYPE::BASE)), (std::vector{1, 2}));

    // Mission 4 names parent 77, which does not exist. Each row parses, so the fault shows only
    // when the set is validated. Tables stored before that check would leave four missions here
    // instead of three.
    test::writeFile(dir.file("Msts/mission.tsv"), kMissionHeader + good.mission + "4\tm\t1\t0\t1\t1\t77\n");
    EXPECT_THROW(Mst::init(), MstError);
    EXPECT_EQ(Mst::mission_mst.size(), 3u);
    Resources::setRoot(old_root);
}

}  // namespace
}  // namespace ougon
