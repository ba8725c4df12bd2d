/*
 * Turns the tab-separated master data into the facility and mission tables and refuses data that
 * does not fit together. Mst::init() loads one facility resource for each FACILITY_TYPE and then
 * the mission resource; for each row a RowReader checks the column count and converts the fields,
 * and addUnique() files the result under its number. The finished tables stay local until
 * validate() has checked the references between them, and only then replace the shared ones. A
 * problem at any step is thrown as an MstError that names the resource and, where known, the line
 * and field.
 */
#include "data/Mst.h"

#include <charconv>
#include <set>

#include "base/DevLog.h"
#include "core/Common.h"
#include "core/Const.h"
#include "core/Enums.h"
#include "data/TsvReader.h"
#include "platform/Resources.h"

namespace ougon {

MstError::MstError(std::string resource, int line, std::string field, const std::string& problem)
    : std::runtime_error([&] {
          std::string where = "マスタデータ " + resource;
          if (line > 0) where += " " + std::to_string(line) + "行目";
          if (!field.empty()) where += " " + field;
          return where + ": " + problem;
      }()),
      resource_(std::move(resource)),
      line_(line),
      field_(std::move(field)) {}

namespace {

constexpr std::string_view kMstPath = "Msts/";
constexpr std::string_view kMissionName = "mission";

// One row of a resource, with what its errors need to say where they are.
class RowReader {
public:
    // `columns` names the required columns in file order; the names serve the error messages.
    // Extra fields are accepted, which is what lets optionalText() read beyond the list. The row
    // is held by reference and the resource as a view, so a reader must not outlive either.
    RowReader(std::string_view resource, const TsvRow& row, std::initializer_list<std::string_view> columns)
        : resource_(resource), row_(row), columns_(columns) {
        if (row.fields.size() < columns_.size()) {
            fail({}, "列が足りません (" + std::to_string(row.fields.size()) + " / " +
                         std::to_string(columns_.size()) + ")");
        }
    }

    int integer(std::size_t column) const {
        const std::string_view digits = number(column);
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range) fail(columns_[column], "32ビット整数に収まりません「" + raw(column) + "」");
        // from_chars stops at the first character that is no digit, so "12x" yields 12 without an
        // error code; comparing `end` with the end of the field is what rejects it.
        if (ec != std::errc() || end != digits.data() + digits.size()) fail(columns_[column], "整数ではありません「" + raw(column) + "」");
        return value;
    }

    // Displayed gold in the file, internal units in the table.
    BigInt gold(std::size_t column) const {
        const auto value = BigInt::parse(number(column));
        if (!value) fail(columns_[column], "整数ではありません「" + raw(column) + "」");
        return *value * Const::CALC_GOLD_COEFFICIENT;
    }

    std::string text(std::size_t column) const { return raw(column); }
    // A column a table may leave out: "" when the row ends before it.
    std::string optionalText(std::size_t column) const {
        return column < row_.fields.size() ? raw(column) : std::string();
    }

    [[noreturn]] void fail(std::string_view field, const std::string& problem) const {
        throw MstError(std::string(resource_), row_.line, std::string(field), problem);
    }

private:
    std::string raw(std::size_t column) const { return std::string(row_.fields[column]); }

    // The field without surrounding white space and without a leading plus sign.
    std::string_view number(std::size_t column) const {
        std::string_view s = row_.fields[column];
        constexpr std::string_view space = " \t\v\f";
        const std::size_t first = s.find_first_not_of(space);
        if (first == std::string_view::npos) fail(columns_[column], "空です");
        s = s.substr(first, s.find_last_not_of(space) - first + 1);
        // from_chars accepts no plus sign, so "+5" becomes "5" here. "+-5" keeps its plus, since
        // dropping it would let the text pass as -5.
        if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
        return s;
    }

    std::string_view resource_;
    const TsvRow& row_;
    std::vector<std::string_view> columns_;
};

// The number is copied out first because the row is moved into the call, and the error still needs
// it. A repeated number is an error rather than a silent overwrite.
template <typename Row>
void addUnique(OrderedMap<int, Row>& table, Row row, const RowReader& reader) {
    const int no = row.no;
    if (!table.try_emplace(no, std::move(row)).second) reader.fail("no", "番号 " + std::to_string(no) + " が重複しています");
}

std::string resourcePath(std::string_view name) { return std::string(kMstPath) + std::string(name); }

std::string loadText(const std::string& path) {
    try {
        return Resources::text(path);
    } catch (const ResourceError& e) {
        throw MstError(path, 0, {}, e.what());
    }
}

}  // namespace

FacilityMst Mst::parseMst(std::string_view resource, std::string_view text) {
    FacilityMst table;
    for (const TsvRow& row : readTsvRows(text, _delim)) {
        const RowReader r(resource, row, {"no", "name", "first", "price", "gold"});
        MstData data;
        data.no = r.integer(0);
        // A line a row is for developers: a release's console stays readable.
        if (Const::DEBUG) DevLog::info(std::string(resource.substr(resource.rfind('/') + 1)) + " : " + std::to_string(data.no));
        data.name = r.text(1);
        data.first = r.integer(2) != 0;
        data.price = r.gold(3);
        data.gold = r.gold(4);
        // Column 5 is not among the required ones, so a row of five fields passes and gets an
        // empty English name.
        data.name_en = r.optionalText(5);
        addUnique(table, std::move(data), r);
    }
    return table;
}

MissionMst Mst::parseMissionMst(std::string_view resource, std::string_view text) {
    MissionMst table;
    for (const TsvRow& row : readTsvRows(text, _delim)) {
        const RowReader r(resource, row, {"no", "title", "type", "term", "num", "gold", "parent_no"});
        MissionMstData data;
        data.no = r.integer(0);
        data.title = r.text(1);
        data.type = r.integer(2);
        data.term = r.integer(3);
        data.num = r.integer(4);
        data.gold = r.gold(5);
        data.parent_no = r.integer(6);
        data.title_en = r.optionalText(7);
        addUnique(table, std::move(data), r);
    }
    return table;
}

FacilityMst Mst::readMstFile(std::string_view mst_file_name) {
    const std::string path = resourcePath(mst_file_name);
    // The path that is loaded also serves as the resource name in errors.
    return parseMst(path, loadText(path));
}

MissionMst Mst::readMissionMstFile() {
    const std::string path = resourcePath(kMissionName);
    return parseMissionMst(path, loadText(path));
}

void Mst::init() {
    FacilityMstSet facilities;
    for (const FACILITY_TYPE kind : values<FACILITY_TYPE>()) {
        facilities.insert_or_assign(kind, readMstFile(Common::convertCamel(name(kind))));
    }
    MissionMst missions = readMissionMstFile();
    // Checked while still local: when this or any load above throws, the tables in use stay as
    // they were.
    validate(facilities, missions);
    facility_mst = std::move(facilities);
    mission_mst = std::move(missions);
}

void Mst::validate(const FacilityMstSet& facilities, const MissionMst& missions) {
    // Stands in for a kind that has no table, so a reference into it is reported as missing.
    // Static, because the lambda below returns a reference to it.
    static const FacilityMst kNone;
    auto table = [&](FACILITY_TYPE kind) -> const FacilityMst& {
        auto it = facilities.find(kind);
        return it == facilities.end() ? kNone : it->second;
    };
    auto path = [](FACILITY_TYPE kind) { return resourcePath(Common::convertCamel(name(kind))); };
    const FacilityMst& humans = table(FACILITY_TYPE::HUMAN);
    const FacilityMst& animals = table(FACILITY_TYPE::ANIMAL);
    const FacilityMst& bases = table(FACILITY_TYPE::BASE);

    auto need = [&](FACILITY_TYPE kind, int no, const FacilityMst& in, FACILITY_TYPE needed_kind, int needed_no) {
        if (!in.contains(needed_no)) {
            throw MstError(path(kind), 0, "no",
                           "番号 " + std::to_string(no) + " の解放条件 " + std::string(name(needed_kind)) + " " +
                               std::to_string(needed_no) + " がありません");
        }
    };
    // A row not marked `first` depends on the row before it and on the base before it: human 3
    // needs human 2 and base 2. Number 1 therefore has to be marked `first`, as base 0 is refused
    // further down.
    for (const FACILITY_TYPE kind : {FACILITY_TYPE::HUMAN, FACILITY_TYPE::ANIMAL}) {
        for (const auto& [no, row] : table(kind)) {
            if (row.first) continue;
            need(kind, no, table(kind), kind, no - 1);
            need(kind, no, bases, FACILITY_TYPE::BASE, no - 1);
        }
    }
    // Base numbers run from 1 to the size of the position list. The range is checked for `first`
    // rows too, before they are skipped.
    const int max_base = static_cast<int>(Const::FACILITY_BASE_POS_LIST.size());
    for (const auto& [no, row] : bases) {
        if (no < 1 || no > max_base) {
            throw MstError(path(FACILITY_TYPE::BASE), 0, "no",
                           "拠点の番号 " + std::to_string(no) + " は 1 から " + std::to_string(max_base) + " の範囲外です");
        }
        if (row.first) continue;
        need(FACILITY_TYPE::BASE, no, bases, FACILITY_TYPE::BASE, no - 1);
        // Base 2, unless marked `first`, needs base 1 and also human 2 and animal 2, with the same
        // number as its own.
        need(FACILITY_TYPE::BASE, no, humans, FACILITY_TYPE::HUMAN, no);
        need(FACILITY_TYPE::BASE, no, animals, FACILITY_TYPE::ANIMAL, no);
    }
    const std::size_t places = Const::FACILITY_CHARA_POS_LIST.size();
    // Humans and animals share one list of positions, so their sum is what must fit.
    if (humans.size() + animals.size() > places) {
        throw MstError(path(FACILITY_TYPE::HUMAN), 0, {},
                       "人と動物は合わせて " + std::to_string(places) + " までです (" +
                           std::to_string(humans.size() + animals.size()) + ")");
    }

    const std::string mission_path = resourcePath(kMissionName);
    for (const auto& [no, row] : missions) {
        // Parent 0 means the mission has none.
        if (row.parent_no != 0 && !missions.contains(row.parent_no)) {
            throw MstError(mission_path, 0, "parent_no",
                           "ミッション " + std::to_string(no) + " の親 " + std::to_string(row.parent_no) + " がありません");
        }
        if (row.type >= 3 && row.type <= 5) {
            // Types 3 to 5 stand for the FACILITY_TYPE values 0 to 2, so type 4 selects value 1,
            // and `term` must be a row number in that table. Changing the enum's values would
            // change what the mission data refers to.
            const FACILITY_TYPE kind = static_cast<FACILITY_TYPE>(row.type - 3);
            if (!table(kind).contains(row.term)) {
                throw MstError(mission_path, 0, "term",
                               "ミッション " + std::to_string(no) + " の対象 " + std::string(name(kind)) + " " +
                                   std::to_string(row.term) + " がありません");
            }
        }
    }
}

}  // namespace ougon
