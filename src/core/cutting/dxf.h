// A sheet layout as a DXF drawing for the CNC: the sheet's outline, every part as a
// closed outline where the plan put it, in millimetres, with its label (its mark or
// 序号 and its size), the remnant kept, on layers of their own. AutoCAD R12 (AC1009)
// text, the oldest form every CAD program and CNC post-processor reads; Chinese in its
// labels escaped as DXF escapes it (\U+7B2C), so that the file is plain ASCII.
#pragma once

#include "core/cutting/sheets.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvara::cutting {

// The label of a part: "第 4 项" or a member mark, by the row it is cut for.
using PartLabel = std::function<std::string(std::size_t row)>;

std::string SheetDxf(const PlateGroupPlan& group, const SheetLayout& sheet, const PartLabel& label);

struct Plan;

// The file name of every sheet layout of the plan, in its order (the groups planned,
// their layouts): "钢板-δ12-碳钢-2000x8000-1.dxf", kind, thickness, material, sheet,
// the layout's number in the group; characters a file name cannot hold become "_".
// The names differ even where the file system ignores case: a group whose names an
// earlier group has (Q235/B after Q235:B) is told apart by "(2)", "(3)" after its
// material, and a material too long for a file name (255 bytes) is cut, with "…".
std::vector<std::string> SheetDxfNames(const Plan& plan);

// Why folder cannot take the DXF files (a file is there), or nothing.
std::optional<std::string> DxfFolderProblem(const std::string& folder);

// Every sheet layout of the plan as a DXF file in folder (made when missing), parts
// labelled by their row, in place of the files an earlier plan wrote there: the set
// is written whole in a temporary folder inside it first, then moved in, and the
// earlier plan's files that this one does not replace are removed; other files stay.
// A hidden list in the folder (.tolvara-dxf) names the files of the plan last written,
// so that only those are ever removed. Nothing on success, else the reason for the
// user, with the earlier set as it was. The names written, in order, go to written,
// the earlier plan's files removed to removed.
std::optional<std::string> WriteSheetDxfs(const Plan& plan, const std::string& folder,
                                          std::vector<std::string>* written = nullptr,
                                          std::vector<std::string>* removed = nullptr);

}  // namespace tolvara::cutting
