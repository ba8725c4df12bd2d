#pragma once
// A tiny master data set for save tests: person 1 and animal 1 owned from the start, person 2 and
// base 1 not, one tap mission.

#include <string>

#include "core/Enums.h"
#include "data/Mst.h"

namespace ougon::test {

inline void loadSmallMasters() {
    const std::string header = "no\tname\tfirst\tprice\tgold\n";
    Mst::facility_mst.clear();
    Mst::facility_mst[FACILITY_TYPE::HUMAN] = Mst::parseMst("Msts/Human", header + "1\tp1\t1\t1\t1\n2\tp2\t0\t5\t8\n");
    Mst::facility_mst[FACILITY_TYPE::ANIMAL] = Mst::parseMst("Msts/Animal", header + "1\ta1\t1\t1\t2\n");
    Mst::facility_mst[FACILITY_TYPE::BASE] = Mst::parseMst("Msts/Base", header + "1\tb1\t0\t1\t0\n");
    Mst::mission_mst = Mst::parseMissionMst("Msts/mission", "h\n7\tm\t1\t0\t1\t1\t0\n");
}

}  // namespace ougon::test
