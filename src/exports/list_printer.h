// The list on paper or in a PDF: the title 材料清单, the project and the date, the
// table with its header on every page, page numbers and the totals; then, where rows
// are painted, the coating part of the summary.
#pragma once

#include "core/takeoff/list.h"

#include <QString>

#include <optional>
#include <string>

class QPagedPaintDevice;

namespace tolvara::takeoff {

// Paints every page on device (a QPdfWriter or a QPrinter, already set up);
// false when the device cannot be painted on.
bool PaintList(QPagedPaintDevice& device, const List& list, const QString& date);

// An A4 portrait PDF at path, whole or not at all; nothing on success, else the reason.
std::optional<std::string> WritePdf(const List& list, const std::string& path, const std::string& date);

}  // namespace tolvara::takeoff
